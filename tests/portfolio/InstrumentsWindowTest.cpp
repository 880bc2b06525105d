/*
 * Drives the window that lists a portfolio's types of security, and its entry dialog, through the
 * same actions and buttons a user would press. The fixture opens the window over a new portfolio,
 * and helpers add a type, highlight a row or read back the names listed. The tests then compare
 * the grid with the instrument records, because a type's place in the list and its record number
 * can differ. They cover adding, sorting, deleting, refused names and the limit on the number of
 * types.
 */
#include "InstrumentsWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "CostSettings.h"
#include "DataGrid.h"
#include "DialogTestKit.h"
#include "FileKinds.h"
#include "Globals.h"
#include "InstrumentDialog.h"
#include "MessageBox.h"
#include "PortfolioTestKit.h"
#include "ScriptedMessageBox.h"

namespace {

class InstrumentsWindowTest : public TPortfolioTest {
protected:
    InstrumentsWindowTest() {
        window = new TEnterInstruments;
        window->resize(800, 500);
        ShowActive(*window);
        window->ShowContents();
        // Set last, after the window has filled, so that a false value later shows that the test's
        // own entry changed the portfolio.
        FileSaved[KindPortfolio] = true;
    }
    ~InstrumentsWindowTest() override {
        // The dialog is shared and not owned by the window, so it is hidden here rather than left
        // open for the next test.
        InstrumentDlg().hide();
        delete window;
    }
    void Enter(const char* name, bool pence = true) {
        ::WithDialog(*window, "AddBtn", InstrumentDlg(), [&] {
            TInstrumentDlg& dlg = InstrumentDlg();
            Type(Find<QLineEdit>(dlg, "InstrumentName"), name);
            // A click toggles the box, so it is clicked only where its state differs from the one
            // wanted.
            if (Find<QCheckBox>(dlg, "BuyInPenceCheckBox")->isChecked() != pence)
                Click(Find<QCheckBox>(dlg, "BuyInPenceCheckBox"));
            Choose(Find<QComboBox>(dlg, "CGTScaleBox"), "Business");
            Click(Find<QPushButton>(dlg, "OKBtn"));
        });
    }
    void Trigger(const char* command) { window->findChild<QAction*>(command)->trigger(); }
    TDataGrid& Grid() { return *window->MainGrid(); }
    void Select(int entry) {
        Grid().GotoEntry(entry);
        window->MainGridNewlySelectedCell();
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> names;
        // Row 0 holds the headings, and blank rows are skipped, so the result counts from 0:
        // Rows()[1] is the second type listed.
        for (int row = 1; row < Grid().RowCount(); ++row)
            if (!Grid().GetCellString(0, row).empty())
                names.push_back(Grid().GetCellString(0, row));
        return names;
    }
    static TInstruments& Types() { return *CurrentPortfolio.Instruments; }

    // Has no answers scripted; a test that expects a message makes its own box.
    TScriptedMessageBox unexpected;
    TEnterInstruments* window = nullptr;
};

} // namespace

TEST_F(InstrumentsWindowTest, ATypeAddedByNameWaitsAtTheEndUntilTheListIsSorted) {
    // A new portfolio has five types in manual order.
    ASSERT_EQ(5, Types().Count);
    EXPECT_EQ("Share", Grid().GetCellString(0, 1));
    EXPECT_EQ("Yes", Grid().GetCellString(1, 1));
    EXPECT_EQ("Non-business", Grid().GetCellString(4, 1));
    // The highlight starts on the place after the five types, which is why Bond is added at the
    // end.
    EXPECT_EQ(6, Grid().CurrentEntry());
    Trigger("Edit_SortABC");
    EXPECT_EQ((std::vector<std::string>{"AIM Share", "Gilt", "NISA", "Share", "Unit trust"}),
              Rows());

    Enter("Bond", false);
    ASSERT_EQ(6, Types().Count);
    // Records count from 1, so the sixth type is Records[6]. Entered without pence it gets a
    // divisor of 1, against 100 for the pence entry in the next test.
    const TInstrumentRec& bond = Types().Records[6];
    EXPECT_EQ(1, bond.PriceDivisor);
    EXPECT_EQ(0, bond.InPence);
    EXPECT_EQ(2, bond.CgtScale);
    EXPECT_EQ("Bond", Rows().back());
    EXPECT_FALSE(FileSaved[KindPortfolio]);
    Trigger("Edit_SortABC");
    EXPECT_EQ("Bond", Rows()[1]);
}

TEST_F(InstrumentsWindowTest, InManualOrderANewTypeTakesTheHighlightedPlace) {
    // Highlights Unit trust, the third type. Bond takes that place in the list and moves the rest
    // down, yet its record is still number 6.
    Select(3);
    Enter("Bond");
    EXPECT_EQ(
        (std::vector<std::string>{"Share", "AIM Share", "Bond", "Unit trust", "Gilt", "NISA"}),
        Rows());
    EXPECT_EQ(100, Types().Records[6].PriceDivisor);
}

TEST_F(InstrumentsWindowTest, ATypeInUseStaysAndDeletingAnotherRenumbersTheSecurities) {
    const int gilt = Security("Treasury", 100, 4);
    const int nisa = Security("Fund", 100, 5);
    Select(4); // Gilt
    TScriptedMessageBox box({mrOk});
    Trigger("DeleteBtn");
    EXPECT_EQ("Securities Entered", box.Last().Heading);
    EXPECT_EQ("Securities have been entered for this instrument; cannot delete.",
              box.Last().Message);
    EXPECT_EQ(5, Types().Count);

    // Without confirmation a type no security has goes at once.
    Trigger("Edit_ConfirmDelete");
    // Removing type 3 closes the gap in the numbers: Gilt goes from 4 to 3 and NISA from 5 to 4,
    // and the securities that refer to them must follow.
    Select(3); // Unit trust
    Trigger("DeleteBtn");
    EXPECT_EQ(4, Types().Count);
    EXPECT_EQ(3, Sec(gilt).SecurityType);
    EXPECT_EQ(4, Sec(nisa).SecurityType);
    EXPECT_EQ((std::vector<std::string>{"Share", "AIM Share", "Gilt", "NISA"}), Rows());
}

TEST_F(InstrumentsWindowTest, TheDialogRefusesADuplicateAndAnEmptyName) {
    TInstrumentDlg& dlg = InstrumentDlg();
    ::WithDialog(*window, "AddBtn", dlg, [&] {
        TScriptedMessageBox box({mrOk, mrOk});
        // Differs from "Share" only in case and still counts as a duplicate. The message comes on
        // leaving the text, before OK, and the field is emptied, so the OK below meets an empty
        // name.
        Type(Find<QLineEdit>(dlg, "InstrumentName"), "share");
        EXPECT_EQ("Duplicate Name", box.Last().Heading);
        EXPECT_EQ("", Find<QLineEdit>(dlg, "InstrumentName")->text());
        Click(Find<QPushButton>(dlg, "OKBtn"));
        EXPECT_EQ("Incomplete Information", box.Last().Heading);
        EXPECT_TRUE(dlg.isVisible());
        // The rates list shows the tax-rate settings.
        EXPECT_EQ(5, Find<QComboBox>(dlg, "DiviTaxRateBox")->count());
    });
    EXPECT_EQ(5, Types().Count);
}

TEST_F(InstrumentsWindowTest, ATwentyFirstTypeIsRefused) {
    // Adds entries 6 to 20 straight to the records, without the window, which is why it has to be
    // refreshed before the command is tried.
    for (int i = Types().Count; i < MaxInstruments; ++i)
        Types().InsertEntry(i + 1);
    window->RefreshWindow();
    TScriptedMessageBox box({mrOk});
    Trigger("AddBtn");
    EXPECT_EQ("There is no room to enter more types of security in this file.\r\rThe maximum "
              "number is 20.",
              box.Last().Message);
    EXPECT_FALSE(InstrumentDlg().isVisible());
}
