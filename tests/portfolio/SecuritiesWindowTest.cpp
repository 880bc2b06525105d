/*
 * Exercises the securities window: adding, editing, deleting, sorting, moving, filling in codes
 * and finding a security. Tests either work through the shared dialog from SecurityDlg() or change
 * CurrentPortfolio directly, and in the second case call Refresh() before reading the grid.
 * Results are checked both in the grid and in the portfolio's own lists, whose entries are
 * numbered from 1. Some tests also fill the global Companies file and CompanyNameIndex, which the
 * fixture empties again afterwards.
 */
#include "SecuritiesWindow.h"

#include <functional>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "Companies.h"
#include "DataGrid.h"
#include "DataSources.h"
#include "DialogTestKit.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MessageBox.h"
#include "OperationSettings.h"
#include "PortfolioTestKit.h"
#include "PriceDataList.h"
#include "ScriptedMessageBox.h"
#include "SecurityDialog.h"

namespace {

class SecuritiesWindowTest : public TPortfolioTest {
protected:
    // Currency 0 gets a pound sign and "p" because the unit column and the PenceOrPounds box show
    // these symbols. MatchingFiles is off so that a delete does not involve the companies file
    // unless a test turns it on. FileSaved is set last, after everything that could count as a
    // change.
    SecuritiesWindowTest() {
        TCurrencyRec& c = CurrentPortfolio.Currencies->Records[0];
        c.Symbol = "\xA3";
        c.MinorSymbol = "p";
        MiscOper.MatchingFiles = false;
        window = new TEnterSecurities;
        window->resize(900, 500);
        ShowActive(*window);
        window->ShowContents();
        FileSaved[KindPortfolio] = true;
    }
    // The dialog, the companies file and the name index are globals that outlive the fixture;
    // names left in them would be found by the next test in the same process.
    ~SecuritiesWindowTest() override {
        SecurityDlg().hide();
        delete window;
        CompanyNameIndex.Clear();
        Companies.NewFile();
        FileOpen[KindCompanies] = false;
    }

    // The leading :: on the inner call is required: this member hides the test kit's function of
    // the same name, and an unqualified call would look no further than the class.
    void WithDialog(const char* command, const std::function<void(TSecurityDlg&)>& steps) {
        TSecurityDlg& dlg = SecurityDlg();
        ::WithDialog(*window, command, dlg, [&] { steps(dlg); });
    }
    void Trigger(const char* command) {
        QAction* action = window->findChild<QAction*>(QString::fromLatin1(command));
        // A failed ASSERT returns from this helper only, which avoids the null call below; the
        // test itself carries on with its next line.
        ASSERT_NE(action, nullptr) << command;
        action->trigger();
    }
    TDataGrid& Grid() { return *window->MainGrid(); }
    // Calls the window's selection handler directly after moving the grid, so that the window has
    // dealt with the new entry before a command is triggered.
    void Select(int entry) {
        Grid().GotoEntry(entry);
        window->MainGridNewlySelectedCell();
    }
    void Refresh() { window->RefreshWindow(); }
    // The names in the window's order.
    std::vector<std::string> Rows() {
        // Row 0 is the header, so names start at row 1. Rows with an empty name are skipped, as
        // the grid can have a free row after the last security.
        std::vector<std::string> names;
        for (int row = 1; row <= Grid().RowCount() - 1; ++row)
            if (!Grid().GetCellString(0, row).empty())
                names.push_back(Grid().GetCellString(0, row));
        return names;
    }

    TScriptedMessageBox unexpected;
    TEnterSecurities* window = nullptr;
};

} // namespace

TEST_F(SecuritiesWindowTest, SecuritiesAddedAndEditedShowTheirTypeSectorsAndUnit) {
    CurrentPortfolio.BusSectors->InsertEntry(1);
    CurrentPortfolio.BusSectors->Names[1] = "Oils";
    window->RefreshWindow();
    WithDialog("AddBtn", [&](TSecurityDlg& dlg) {
        Type(Find<QLineEdit>(dlg, "NameEdit"), "Acme");
        // Typed in small letters on purpose: the grid is expected to show the code as "ACM".
        Type(Find<QLineEdit>(dlg, "CodeEdit"), "acm");
        Choose(Find<QComboBox>(dlg, "SecurityType"), "Gilt");
        Choose(Find<QComboBox>(dlg, "BusinessSector"), "Oils");
        Choose(Find<QComboBox>(dlg, "GeographicSector"), "Unclassified");
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    ASSERT_EQ(1, CurrentPortfolio.Securities->Count);
    EXPECT_EQ("Acme", Grid().GetCellString(0, 1));
    EXPECT_EQ("ACM", Grid().GetCellString(1, 1));
    EXPECT_EQ("Gilt", Grid().GetCellString(2, 1));
    EXPECT_EQ("Oils", Grid().GetCellString(3, 1));
    EXPECT_EQ("-", Grid().GetCellString(4, 1));
    EXPECT_EQ("\xA3", Grid().GetCellString(5, 1)); // a gilt is bought in pounds
    EXPECT_FALSE(FileSaved[KindPortfolio]);
    // The one security is entry 1; after an add the highlight stands on the free place below it.
    EXPECT_EQ(2, Grid().CurrentEntry());

    Select(1);
    WithDialog("EditBtn", [&](TSecurityDlg& dlg) {
        EXPECT_EQ("Edit security", dlg.windowTitle());
        Choose(Find<QComboBox>(dlg, "PenceOrPounds"), "p");
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    EXPECT_EQ("p", Grid().GetCellString(5, 1));
    // A price in pence is divided by 100 to give pounds, so changing the unit must change the
    // divisor as well as the symbol shown.
    EXPECT_EQ(100, Sec(1).PriceDivisor);
}

TEST_F(SecuritiesWindowTest, DeletingASecurityTakesItsEntriesAndRenumbersTheRest) {
    const int acme = Security("Acme", 250);
    const int bp = Security("BP", 480);
    Add(acme, 'B', "01Jan10", 100, 250, 250);
    Add(bp, 'B', "01Jan10", 100, 480, 480);
    TDividends& d = *CurrentPortfolio.Dividends;
    // Both inserts are at entry 1, so Acme's dividend ends up ahead of BP's. Deleting Acme must
    // then remove the first entry and keep the one behind it.
    d.InsertEntry(1);
    d.At(1).SecurityNo = bp;
    d.InsertEntry(1);
    d.At(1).SecurityNo = acme;
    Refresh();
    Select(1);
    WithDialog("DeleteBtn", [&](TSecurityDlg& dlg) {
        EXPECT_EQ("Delete security", dlg.windowTitle());
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    ASSERT_EQ(1, CurrentPortfolio.Securities->Count);
    EXPECT_EQ("BP", Sec(1).Name);
    ASSERT_EQ(1, CurrentPortfolio.Transactions->Count);
    // BP was security 2 and is now 1, so its transaction and its dividend must both be renumbered.
    // The 100 held checked below is BP's own purchase.
    EXPECT_EQ(1, Trans(1).SecurityNo);
    ASSERT_EQ(1, d.Count);
    EXPECT_EQ(1, d.At(1).SecurityNo);
    EXPECT_DOUBLE_EQ(100, Sec(1).NumberHeld);
    EXPECT_EQ(std::vector<std::string>{"BP"}, Rows());
}

TEST_F(SecuritiesWindowTest, ThePriceHistoryInTheMatchingFileGoesOnlyWhenAskedFor) {
    MiscOper.MatchingFiles = true;
    MasterFiles.StartSource = 0;
    Companies.NewFile();
    FileOpen[KindCompanies] = true;
    FileShortName[KindCompanies] = "mine";
    Companies.AddName("Acme", "ACM", 250);
    Companies.AddName("BP", "BP", 480);
    Security("Acme", 250);
    Security("BP", 480);
    Refresh();
    // Switches off the confirming dialog: the deletes below run without any dialog steps, and the
    // question about the price history is the only one left to answer.
    Trigger("Edit_ConfirmDelete");
    // Each pass deletes whichever security is then entry 1, so the second pass works on the one
    // that moved up. The name is read before the delete because its row is gone afterwards.
    for (int answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer);
        Select(1);
        const std::string name = Grid().GetCellString(0, 1);
        TScriptedMessageBox box({answer});
        Trigger("DeleteBtn");
        EXPECT_EQ("Delete Price History", box.Last().Heading);
        EXPECT_NE(std::string::npos, box.Last().Message.find("[mine.oc1]"));
        // No leaves the name in the companies file and Yes removes it; the security itself leaves
        // the portfolio either way, as the count of 0 after both passes shows.
        EXPECT_EQ(answer == mrYes ? 0 : 1, Companies.IndexOfName(name) > 0 ? 1 : 0);
    }
    EXPECT_EQ(0, CurrentPortfolio.Securities->Count);
    // A name the file does not hold asks nothing.
    Security("Shell", 300);
    Refresh();
    Select(1);
    Trigger("DeleteBtn");
    EXPECT_EQ(0, CurrentPortfolio.Securities->Count);
}

TEST_F(SecuritiesWindowTest, SortedByCodeUntilMovedByHandAndThenAddedInPlace) {
    Sec(Security("Alpha")).Code = "ZZZ";
    Sec(Security("Beta")).Code = "AAA";
    Sec(Security("Gamma")).Code = "MMM";
    Refresh();
    // Column 1 is the code, so AAA, MMM, ZZZ gives Beta, Gamma, Alpha, the reverse of the order by
    // name at both ends.
    window->MainGridSortTable(1);
    EXPECT_EQ('C', CurrentPortfolio.Securities->SortState3.Letter);
    EXPECT_EQ((std::vector<std::string>{"Beta", "Gamma", "Alpha"}), Rows());
    EXPECT_EQ(1, Grid().SortColumn);
    Select(3);
    // Raising entry 3 swaps Alpha with Gamma above it. The order no longer follows any column, so
    // the sort letter becomes M and the grid has no sort column.
    Trigger("Edit_Raise");
    EXPECT_EQ('M', CurrentPortfolio.Securities->SortState3.Letter);
    EXPECT_EQ((std::vector<std::string>{"Beta", "Alpha", "Gamma"}), Rows());
    EXPECT_EQ(-1, Grid().SortColumn);

    // In manual order a new security takes the highlighted place.
    Select(2);
    WithDialog("AddBtn", [&](TSecurityDlg& dlg) {
        Type(Find<QLineEdit>(dlg, "NameEdit"), "Delta");
        Choose(Find<QComboBox>(dlg, "SecurityType"), "Share");
        Choose(Find<QComboBox>(dlg, "BusinessSector"), "Unclassified");
        Choose(Find<QComboBox>(dlg, "GeographicSector"), "Unclassified");
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    // Entry 2 was highlighted, so Delta takes that place and pushes Alpha and Gamma down.
    EXPECT_EQ((std::vector<std::string>{"Beta", "Delta", "Alpha", "Gamma"}), Rows());
}

TEST_F(SecuritiesWindowTest, AddCodeNamesFillsOnlyMissingCodes) {
    Sec(Security("Acme")).Code = "";
    Sec(Security("BP")).Code = "BP.";
    Sec(Security("Unknown")).Code = "";
    // BP is in the index under a different code from the one it already has, which would show up
    // if existing codes were overwritten. "Unknown" is left out of the index, so its code has to
    // stay empty.
    for (const auto& [name, code] : {std::pair("Acme", "ACM.L"), std::pair("BP", "BPX.L")}) {
        TPriceDataEntry entry;
        entry.FileName = "prices";
        entry.Name = name;
        entry.Code = code;
        CompanyNameIndex.AddEntry(entry);
    }
    Refresh();
    Trigger("Edit_AddCodeNames");
    EXPECT_EQ("ACM.L", Sec(1).Code);
    EXPECT_EQ("BP.", Sec(2).Code);
    EXPECT_EQ("", Sec(3).Code);
    EXPECT_FALSE(FileSaved[KindPortfolio]);

    // Nothing more to fill: the portfolio stays as saved.
    FileSaved[KindPortfolio] = true;
    Trigger("Edit_AddCodeNames");
    EXPECT_TRUE(FileSaved[KindPortfolio]);
}

TEST_F(SecuritiesWindowTest, GotoSecurityFindsByCodeOrName) {
    Sec(Security("Acme")).Code = "ACM";
    Sec(Security("BP")).Code = "BP";
    Refresh();
    // The arguments are a name and a code that point to different securities: the code wins,
    // giving entry 2. With an empty code the name decides, and when neither is found the highlight
    // stays where it was.
    window->GotoSecurity("Acme", "BP");
    EXPECT_EQ(2, Grid().CurrentEntry());
    window->GotoSecurity("Acme", "");
    EXPECT_EQ(1, Grid().CurrentEntry());
    window->GotoSecurity("Nobody", "");
    EXPECT_EQ(1, Grid().CurrentEntry());
}
