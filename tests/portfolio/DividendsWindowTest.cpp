/*
 * Checks the dividends window from command to stored data: its actions open the shared dividend
 * dialog, the steps fill it in and press OK, and the tests then look at the grid, the dividends
 * table, the total, the transactions and the portfolio's saved flag. The fixture opens the window
 * on a portfolio with one security, and Open() can replace it with one of another width. Since the
 * dialogs are modal, their steps have to be queued before the command is triggered, which
 * WithDialog() does; Trigger() serves commands that should open no dialog or whose steps the test
 * queues itself.
 */
#include "DividendsWindow.h"

#include <functional>

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include "BankAccount.h"
#include "CostSettings.h"
#include "DataGrid.h"
#include "DateTimeEdits.h"
#include "DialogTestKit.h"
#include "DividendDialog.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "PortfolioTestKit.h"
#include "PresentationSettings.h"
#include "ScriptedMessageBox.h"
#include "TotalDialog.h"

namespace {

class DividendsWindowTest : public TPortfolioTest {
protected:
    DividendsWindowTest() {
        acme = Security("Acme", 250);
        TaxRates.Rates = {10, 20, 40, 0, 0};
        Open(900);
    }
    ~DividendsWindowTest() override {
        DividendDlg().hide();
        delete window;
        TaxRates = savedRates;
        MiscPres = savedPres;
    }
    // Replaces the window, so pointers to the old one or its grid are invalid afterwards. For the
    // first call the pointer is null, and deleting null does nothing.
    void Open(int width) {
        delete window;
        window = new TEnterDividends;
        window->resize(width, 500);
        ShowActive(*window);
        window->ShowContents();
        // Set last, after the window has been filled, so that a false seen later comes from the
        // test's own commands.
        FileSaved[KindPortfolio] = true;
    }

    // Runs the command; the dialog it shows modally is filled and closed by the steps.
    void WithDialog(const char* command, const std::function<void(TDividendDlg&)>& steps) {
        // The helper called below needs its leading colons, because this member hides the free
        // function of the same name.
        TDividendDlg& dlg = DividendDlg();
        ::WithDialog(*window, command, dlg, [&] { steps(dlg); });
    }
    // Returns when the command is done. If the command opens a modal dialog, the steps that close
    // it must already be queued, or the test would hang here.
    void Trigger(const char* command) {
        QAction* action = window->findChild<QAction*>(QString::fromLatin1(command));
        ASSERT_NE(action, nullptr) << command;
        action->trigger();
    }
    void Enter(TDividendDlg& dlg, const char* kind, const char* date, const char* net) {
        Choose(Find<QComboBox>(dlg, "DiviType"), kind);
        Choose(Find<QComboBox>(dlg, "DiviSecurityName"), "Acme");
        Type(Find<TDateEdit>(dlg, "DateEdit"), date);
        Type(Find<TNumberEdit>(dlg, "DiviNetEdit"), net);
    }
    TDataGrid& Grid() { return *window->MainGrid(); }
    // Moves the grid to the entry and then runs the window's handler for a newly selected cell, so
    // that the next command acts on that entry.
    void Select(int entry) {
        Grid().GotoEntry(entry);
        window->MainGridNewlySelectedCell();
    }
    static TDividends& Divs() { return *CurrentPortfolio.Dividends; }

    TScriptedMessageBox unexpected;
    // Copied before the constructor's body sets the test rates; the destructor puts the copies
    // back.
    TOptTaxRates savedRates = TaxRates;
    TOptMiscPres savedPres = MiscPres;
    TEnterDividends* window = nullptr;
    int acme = 0;
};

} // namespace

TEST_F(DividendsWindowTest, DividendsAddedEditedAndDeletedShowInTheGridAndTheTotal) {
    EXPECT_EQ(1, Grid().EntryCount); // the blank row
    WithDialog("AddBtn", [&](TDividendDlg& dlg) {
        Enter(dlg, "Ordinary", "01Jun10", "80");
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    ASSERT_EQ(1, Divs().Count);
    // One row for the dividend and the blank one after it, where the cursor stands after adding.
    EXPECT_EQ(2, Grid().EntryCount);
    EXPECT_EQ("Acme", Grid().GetCellString(0, 1));
    EXPECT_EQ(" Ord", Grid().GetCellString(2, 1));
    // A net of 80 at 20% gives a gross of 100, so the credit is 20.
    EXPECT_DOUBLE_EQ(20, Grid().GetCellReal(3, 1));
    EXPECT_DOUBLE_EQ(80, Grid().GetCellReal(4, 1));
    EXPECT_DOUBLE_EQ(80, Divs().DividendsTotal);
    EXPECT_FALSE(FileSaved[KindPortfolio]);
    EXPECT_EQ(2, Grid().CurrentEntry());
    EXPECT_NE(std::string::npos,
              window->findChild<QAction*>("TotalDivisBtn")->toolTip().toStdString().find("80.00]"));

    Select(1);
    WithDialog("EditBtn", [&](TDividendDlg& dlg) {
        EXPECT_EQ("Edit dividend", dlg.windowTitle());
        // A new gross is taxed at the rate again: 200 less 40 leaves 160, and the total must
        // follow from 80 to 160.
        Type(Find<TNumberEdit>(dlg, "DiviGrossEdit"), "200");
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    EXPECT_DOUBLE_EQ(160, Grid().GetCellReal(4, 1));
    EXPECT_DOUBLE_EQ(160, Divs().DividendsTotal);

    // Without confirmation the dividend goes at once; with it, only after the dialog's Delete.
    Trigger("Edit_ConfirmDelete");
    EXPECT_EQ("&Delete", window->findChild<QAction*>("Edit_DeleteEntry")->text());
    Add(acme, 'B', "01Jan10", 1000, 250, 2500); // keeps the security
    Select(1);
    Trigger("DeleteBtn");
    EXPECT_EQ(0, Divs().Count);
    EXPECT_DOUBLE_EQ(0, Divs().DividendsTotal);
    EXPECT_EQ(1, Grid().EntryCount);
}

// The scrip dividend has to reach three places: the dividend itself, with 100 x 250p = 250.00 as
// its net, a second transaction of type D, and the holding, which grows from 1000 to 1100.
// Deleting the dividend must undo the last two as well.
TEST_F(DividendsWindowTest, AScripDividendEnteredThroughTheWindowAddsItsShares) {
    Add(acme, 'B', "01Jan10", 1000, 250, 2500);
    WithDialog("AddBtn", [&](TDividendDlg& dlg) {
        Choose(Find<QComboBox>(dlg, "DiviType"), "Scrip");
        Choose(Find<QComboBox>(dlg, "DiviSecurityName"), "Acme");
        Type(Find<TDateEdit>(dlg, "DateEdit"), "01Jun10");
        Type(Find<TNumberEdit>(dlg, "NoRecdEdit"), "100");
        Type(Find<TNumberEdit>(dlg, "PriceEachEdit"), "250");
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    ASSERT_EQ(1, Divs().Count);
    EXPECT_DOUBLE_EQ(250, Divs().At(1).Net);
    EXPECT_DOUBLE_EQ(62.50, Divs().At(1).TaxCredit);
    ASSERT_EQ(2, CurrentPortfolio.Transactions->Count);
    EXPECT_EQ('D', Trans(2).TypeLetter);
    EXPECT_DOUBLE_EQ(1100, Sec(acme).NumberHeld);

    // Deleting, after the dialog's Delete, takes the shares away again.
    Select(1);
    WithDialog("DeleteBtn", [&](TDividendDlg& dlg) {
        EXPECT_EQ("Delete dividend", dlg.windowTitle());
        // The number of new shares is not a field of the dividend typed here; the window has to
        // find it again and pass it in the links.
        EXPECT_DOUBLE_EQ(100, dlg.Links.NewShares);
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    EXPECT_EQ(1, CurrentPortfolio.Transactions->Count);
    EXPECT_DOUBLE_EQ(1000, Sec(acme).NumberHeld);
}

TEST_F(DividendsWindowTest, AFullTableOpensNoDialogUnlessOldDividendsMayGo) {
    // The count alone is raised to the limit, without filling the entries, and goes back to 0 at
    // the end so that they are not taken for real dividends.
    Divs().Count = MaxDividends;
    Divs().DeletionDate = "01Jan05";
    TScriptedMessageBox box({mrOk});
    Trigger("AddBtn");
    EXPECT_EQ("Portfolio File Full", box.Last().Heading);
    EXPECT_EQ("There is no room to enter more dividends in this file.\r\rThe maximum number is "
              "2500.\r\rYou can either delete some old dividends manually or do it "
              "automatically.\r\rTo do it automatically, go to Options | Operation | Deletion "
              "dates and set 'OK to delete dividends entered before' to a date later than your "
              "earliest dividends.\r\rThat date is currently set to 01Jan05.",
              box.Last().Message);
    EXPECT_FALSE(DividendDlg().isVisible());
    Divs().Count = 0;
}

// The columns depend on the width and on ShowFID, so the reference column has another index in
// each layout; counted from 0, it is the last one. Sorting must go by what the column holds, not
// by a fixed index.
TEST_F(DividendsWindowTest, AHeaderClickSortsAndTheMarkerFollowsInEveryLayout) {
    const struct {
        int Width;
        bool ShowFID;
        int Columns;
        int Reference;
    } layouts[] = {{650, false, 7, 6}, {720, false, 8, 7}, {800, true, 9, 8}, {900, true, 10, 9}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.Width);
        // Set before Open(), so that the new window is built with it.
        MiscPres.ShowFID = l.ShowFID;
        Open(l.Width);
        TDividends& d = Divs();
        // Empties the table but keeps its deletion date; otherwise the entries of the previous
        // layout would still be there.
        d.InitEmpty(d.DeletionDate);
        for (const char* ref : {"b", "c", "a"}) {
            d.InsertEntry(d.Count + 1);
            d.At(d.Count).SecurityNo = acme;
            d.At(d.Count).Reference = ref;
        }
        window->RefreshWindow();
        ASSERT_EQ(l.Columns, Grid().ColCount());
        window->MainGridSortTable(l.Reference);
        EXPECT_EQ('R', d.SortState.Letter);
        EXPECT_EQ("a", d.At(1).Reference);
        EXPECT_EQ(l.Reference, Grid().SortColumn);
        // Raising an entry orders by hand; the marker goes.
        Select(3);
        Trigger("UpBtn");
        EXPECT_EQ('M', d.SortState.Letter);
        EXPECT_EQ("c", d.At(2).Reference);
        EXPECT_EQ(-1, Grid().SortColumn);
    }
}

TEST_F(DividendsWindowTest, TheTotalOfDividendsIsEditedAndKept) {
    bool ran = false;
    // The total's dialog is found as a child of the window once the command is running, so the
    // helper that takes a ready dialog does not fit. If the lookup fails, the lambda returns early
    // and ran stays false.
    QTimer::singleShot(0, [&] {
        auto* dlg = window->findChild<TTotalDlg*>();
        ASSERT_NE(dlg, nullptr);
        ShowActive(*dlg);
        Type(Find<TNumberEdit>(*dlg, "AmountEdit"), "123.45");
        Click(Find<QPushButton>(*dlg, "OKBtn"));
        ran = true;
    });
    Trigger("TotalDivisBtn");
    EXPECT_TRUE(ran);
    EXPECT_DOUBLE_EQ(123.45, Divs().DividendsTotal);
    EXPECT_FALSE(FileSaved[KindPortfolio]);
}

// A dividend closed with OK as the dialog showed it leaves the portfolio unmodified; one with a
// new net is stored and the portfolio is modified.
TEST_F(DividendsWindowTest, ADividendClosedUnchangedLeavesThePortfolioUnmodified) {
    Add(acme, 'B', "01Jan10", 1000, 250, 2500);
    WithDialog("AddBtn", [&](TDividendDlg& dlg) {
        Enter(dlg, "Ordinary", "01Jun10", "80");
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    ASSERT_EQ(1, Divs().Count);
    Select(1);
    // The flag is set to saved before the second pass, so the final check covers an edit with no
    // sorting left to do.
    for (int i = 0; i < 2; ++i) {
        // The first edit also sorts the table after the addition, which is a change.
        if (i == 1) FileSaved[KindPortfolio] = true;
        WithDialog("EditBtn", [&](TDividendDlg& dlg) {
            Click(Find<QPushButton>(dlg, "OKBtn"));
            EXPECT_EQ(QDialog::Accepted, dlg.result());
        });
    }
    EXPECT_TRUE(FileSaved[KindPortfolio]);

    WithDialog("EditBtn", [&](TDividendDlg& dlg) {
        // The counterpart: with a net that really differs, the same command must store it and
        // clear the saved flag.
        Type(Find<TNumberEdit>(dlg, "DiviNetEdit"), "90");
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    EXPECT_DOUBLE_EQ(90, Divs().At(1).Net);
    EXPECT_FALSE(FileSaved[KindPortfolio]);
}
