/*
 * Drives the tax rates and dealing costs dialog as a user would and checks the grid, the global
 * DealCosts and TaxRates, and the saved costs file. The fixture writes three known rate sets to a
 * file in a test home, so memory and file agree before each test. Open shows the dialog on its
 * dealing page; tests then select a row, trigger a tool and close with OK, Cancel or the window's
 * close. Message boxes are answered from a script, and modal dialogs by an action queued before
 * the command that opens them.
 */
#include "TaxRateOptionsDialog.h"

#include <cerrno>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "DataGrid.h"
#include "DealCostRatesDialog.h"
#include "DealingCostsPage.h"
#include "DialogTestKit.h"
#include "Fixtures.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "Portfolio.h"
#include "PortfolioLists.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "SafeFile.h"
#include "ScriptedMessageBox.h"
#include "TempHome.h"

namespace {

// Basis 'P' gives a rate of 1.5 with a minimum commission of 10; another basis gives 12.5 with no
// minimum.
TBrokerRates Rates(const char* name, char basis) {
    TBrokerRates b;
    b.Name = name;
    b.Basis = basis;
    b.Rates = {basis == 'P' ? 1.5 : 12.5, 0, 0, 0, 0};
    b.MinCommission = basis == 'P' ? 10 : 0;
    return b;
}

// Three rate sets in alphabetical order, no portfolio open, the dialog on its dealing page.
class TaxRateOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VarGloStartUp();
        InstallCostSetup(SetupFile);
        SetupFile.LoadAllSetupParts(); // a first run: presets, no questions
        SetupFile.Changed = {};
        FileOpen[KindPortfolio] = false;
        DealCosts = TDealCosts{};
        // Sets are numbered from 1. InsertBroker at Count + 1 appends and raises Count, so the
        // next line fills the new last place.
        for (const char* name : {"Alpha", "Beta", "Gamma"}) {
            DealCosts.InsertBroker(DealCosts.Count + 1);
            DealCosts.Brokers[size_t(DealCosts.Count)] = Rates(name, 'P');
        }
        // Beta changes its basis alone and keeps the minimum of 10 from Rates, which lets the grid
        // test tell a hidden minimum from a missing one.
        DealCosts.Brokers[2].Basis = 'F';
        DealCosts.Order = 'A';
        // Saving now gives the tests a file to compare with.
        ASSERT_TRUE(SetupFile.SaveSetupPart(SetupPartCost));
        saved = DealCosts;
    }
    // The dialog is destroyed while the rest of the fixture still exists, and the save fault is
    // lifted because it is global and would fail the saves of later tests.
    void TearDown() override {
        dialog.reset();
        SetSaveFault(nullptr);
    }
    // A second call replaces the earlier dialog, and page then points into the new one. A failed
    // ASSERT here leaves this helper only, not the test that called it.
    void Open() {
        dialog = std::make_unique<TOptCostDlg>(nullptr, CostPageDealing);
        ShowActive(*dialog);
        page = qobject_cast<TOptionsDeal*>(dialog->PageForm());
        ASSERT_NE(page, nullptr);
    }
    TDataGrid& Grid() { return *page->MainGrid(); }
    // Selects the row of the entry as a click would; the page hears of it when it is painted.
    void Select(int entry) {
        Grid().GotoEntry(entry);
        Grid().viewport()->repaint();
    }
    QAction* Tool(const char* name) { return Find<QAction>(*page, name); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int n = 1; n <= DealCosts.Count; ++n)
            names.push_back(DealCosts.Brokers[size_t(n)].Name);
        return names;
    }
    static std::string CostFile() {
        return ReadFixture(AddBackslash(IniFilePath()) + "qnt4_cost.ini");
    }
    // Runs the action while the next modal dialog is up.
    static void WhenModal(std::function<void(QWidget*)> action) {
        // A zero timer fires once an event loop runs, which here is the loop of the modal dialog.
        // It must therefore be queued before the command, whose call does not return until that
        // dialog is closed.
        QTimer::singleShot(0, [action] { action(QApplication::activeModalWidget()); });
    }

    TTempHome home;
    TScriptedMessageBox box;
    std::unique_ptr<TOptCostDlg> dialog;
    TOptionsDeal* page = nullptr;
    TDealCosts saved;
};

TEST_F(TaxRateOptionsTest, TheGridShowsEachSetWithItsUnitAndADashForAFixedMinimum) {
    Open();
    EXPECT_EQ(dialog->windowTitle(), "Options: Tax Rates");
    EXPECT_FALSE(dialog->OptPages()->isTabVisible(2));
    EXPECT_EQ(dialog->property("helpContext").toInt(), 7062);
    // The sets start below the header rows: Alpha at row, Beta at row + 1, Gamma at row + 2, and
    // the empty row for a new set at row + 3.
    const int row = Grid().HeaderRows;
    EXPECT_EQ(Grid().GetCellString(0, row), "Alpha");
    EXPECT_EQ(Grid().GetCellString(1, row), "  %");
    EXPECT_EQ(Grid().GetCellString(1, row + 1), "  \xA3");
    EXPECT_EQ(Grid().GetCellReal(3, row), 10.0);
    // Beta still holds a minimum of 10, but with a fixed basis the cell shows a dash in its place.
    EXPECT_EQ(QString::fromStdString(Grid().Cell(3, row + 1)).trimmed(), "-");
    EXPECT_EQ(Grid().GetCellString(0, row + 3), "");
    EXPECT_EQ(Find<QLabel>(*page, "NumberPanel")->text(), "1:3[20]");
}

TEST_F(TaxRateOptionsTest, TheNumberPanelAndCompareLineUpWithTheGrid) {
    Open();
    // Pending layout events must run first, or the positions read below could be those from before
    // the layout.
    QCoreApplication::processEvents();
    auto* number = Find<QWidget>(*page, "NumberPanel");
    auto* compare = Find<QWidget>(*page, "CompareBtn");
    auto* bar = Find<QWidget>(*page, "VertScrollBar");
    // The grid and its scroll bar count as one block. A hidden bar adds an empty rectangle, which
    // leaves the union equal to the grid's own.
    const QRect grid = Grid().geometry().united(bar->isVisible() ? bar->geometry() : QRect());
    EXPECT_EQ(number->x(), grid.left());
    EXPECT_EQ(compare->geometry().right(), grid.right());
}

TEST_F(TaxRateOptionsTest, MovingASetOrdersByHandAndSortingByNameOrdersAlphabetically) {
    Open();
    Select(3);
    // Gamma changes places with Beta and the selection follows it, from entry 3 to 2. The order
    // mark turns from 'A' to 'M'.
    Tool("UpBtn")->trigger();
    EXPECT_EQ(DealCosts.Order, 'M');
    EXPECT_EQ(Names(), std::vector<std::string>({"Alpha", "Gamma", "Beta"}));
    EXPECT_EQ(page->SelectedBroker(), 2);
    EXPECT_TRUE(dialog->DealingChanged);
    // Sorting by the name column moves Gamma back to third place, and the selection goes with it
    // again.
    page->MainGridSortTable(0);
    EXPECT_EQ(DealCosts.Order, 'A');
    EXPECT_EQ(Names(), std::vector<std::string>({"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(page->SelectedBroker(), 3);
}

TEST_F(TaxRateOptionsTest, DeletingWithoutConfirmationRemovesTheSetAtOnce) {
    Open();
    // The popup item is a toggle: one trigger turns the confirmation off, so the delete below goes
    // through with no answer scripted.
    Find<QAction>(*page, "PopupConfirmDelete")->trigger();
    EXPECT_FALSE(page->ConfirmDelete);
    Select(2);
    Tool("DeleteBtn")->trigger();
    EXPECT_EQ(Names(), std::vector<std::string>({"Alpha", "Gamma"}));
    Select(3); // the empty row
    EXPECT_FALSE(Tool("DeleteBtn")->isEnabled());
    EXPECT_FALSE(Tool("EditBtn")->isEnabled());
    EXPECT_TRUE(Tool("AddBtn")->isEnabled());
}

TEST_F(TaxRateOptionsTest, ASecondRateWithoutAChangeoverIsRefusedWhenAdding) {
    Open();
    // One answer is enough, since the first OK is refused with a message and the second is
    // accepted.
    box.Answer({mrOk});
    WhenModal([](QWidget* modal) {
        auto* rates = qobject_cast<TDealCostRatesDlg*>(modal);
        ASSERT_NE(rates, nullptr);
        Type(Find<QLineEdit>(*rates, "BrokerName"), "Delta");
        Type(Find<TNumberEdit>(*rates, "Rate1Edit"), "1");
        Type(Find<TNumberEdit>(*rates, "Rate2Edit"), "0.5");
        Click(Find<QPushButton>(*rates, "OKBtn"));
        // The refusal must leave the dialog open with its entries, so that the changeover can be
        // added and OK pressed again in the same action.
        EXPECT_TRUE(rates->isVisible());
        Type(Find<TNumberEdit>(*rates, "Change1Edit"), "5000");
        Click(Find<QPushButton>(*rates, "OKBtn"));
    });
    Tool("AddBtn")->trigger();
    EXPECT_EQ(box.Headings(), std::vector<std::string>({"Changeover Point Missing"}));
    ASSERT_EQ(DealCosts.Count, 4);
    EXPECT_EQ(DealCosts.Brokers[4].Name, "Delta");
    EXPECT_EQ(DealCosts.Brokers[4].Changeovers[0], 5000.0);
    // Delta became entry 4, yet the grid stands on 5, the empty row, ready for another set.
    EXPECT_EQ(Grid().CurrentEntry(), 5);
    EXPECT_TRUE(dialog->DealingChanged);
}

TEST_F(TaxRateOptionsTest, OkSavesTheCostSettingsOnlyAfterAChange) {
    // Read before the dialog opens, so the comparison shows that OK without a change leaves the
    // file's content as it was.
    const std::string before = CostFile();
    Open();
    Click(Find<QPushButton>(*dialog, "OKBtn"));
    EXPECT_EQ(CostFile(), before);

    Open();
    Select(3);
    Tool("UpBtn")->trigger();
    Click(Find<QPushButton>(*dialog, "OKBtn"));
    // The moved set must be in the file under its new number, with the line ends of a Windows ini
    // file. The costs part then no longer counts as changed.
    EXPECT_NE(CostFile().find("[Broker 2]\r\nName=Gamma\r\n"), std::string::npos);
    EXPECT_FALSE(SetupFile.Changed[SetupPartCost]);
}

TEST_F(TaxRateOptionsTest, CancelPutsBackTheSetsAndLeavesOtherSettingsAlone) {
    // The mark of an unrelated settings part is set beforehand to show that Cancel does not clear
    // it while undoing its own changes.
    SetupFile.Changed[SetupPartOper] = true;
    const TOptTaxRates taxRates = TaxRates;
    Open();
    Select(3);
    Tool("UpBtn")->trigger();
    // Set directly in the global, past the dialog's edits, so Cancel has to bring back the tax
    // rates as well as the sets.
    TaxRates.Vat = 99;
    Click(Find<QPushButton>(*dialog, "CancelBtn"));
    EXPECT_EQ(Names(), std::vector<std::string>({"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(DealCosts.Order, 'A');
    EXPECT_EQ(TaxRates, taxRates);
    EXPECT_TRUE(SetupFile.Changed[SetupPartOper]);
    EXPECT_FALSE(SetupFile.Changed[SetupPartCost]);
}

TEST_F(TaxRateOptionsTest, ClosingAfterAChangeAsksAndNoPutsTheSetsBack) {
    Open();
    Select(3);
    Tool("UpBtn")->trigger();
    // Cancel answers the first close and keeps the dialog open; No answers the second, which
    // closes it and drops the move of Gamma.
    box.Answer({mrCancel, mrNo});
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    dialog->close();
    EXPECT_EQ(box.Headings(),
              std::vector<std::string>({"Options File Modified", "Options File Modified"}));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Names(), std::vector<std::string>({"Alpha", "Beta", "Gamma"}));
}

TEST_F(TaxRateOptionsTest, ATaxRateChangeReachesTheOpenPortfolioAndTheCostSettings) {
    CurrentPortfolio.InitEmpty();
    FileOpen[KindPortfolio] = true;
    std::vector<int> changed;
    // The callback sits in a singleton and refers to a local variable of this test, so it has to
    // be cleared before the test returns.
    TGenSwitch::Instance().OnFileChanged = [&changed](int kind) { changed.push_back(kind); };
    dialog = std::make_unique<TOptCostDlg>(nullptr, CostPageTaxRates);
    ShowActive(*dialog);
    EXPECT_EQ(dialog->PageForm()->objectName(), "TOptionsTax");
    EXPECT_EQ(dialog->property("helpContext").toInt(), 7061);
    Type(Find<TNumberEdit>(*dialog, "TaxVATEdit"), "17.5");
    EXPECT_TRUE(dialog->TaxChanged);
    Click(Find<QPushButton>(*dialog, "OKBtn"));
    // OK carries the new rate into the first currency record of the open portfolio, reports that
    // portfolio as changed once, and writes the rate to the costs file.
    EXPECT_EQ(CurrentPortfolio.Currencies->Records[0].VatRate, 17.5);
    EXPECT_EQ(changed, std::vector<int>({KindPortfolio}));
    EXPECT_NE(CostFile().find("VAT=17.5"), std::string::npos);
    TGenSwitch::Instance().ClearCallbacks();
    FileOpen[KindPortfolio] = false;
}

TEST_F(TaxRateOptionsTest, ACostsFileThatCannotBeSavedIsReported) {
    Open();
    Select(3);
    Tool("UpBtn")->trigger();
    // The fault returns an error number for the write step and 0, meaning go on, for the other
    // steps, so the save fails in the middle of its work.
    SetSaveFault(
        [](TSaveStep step, const std::string&) { return step == TSaveStep::Write ? EIO : 0; });
    box.Answer({mrOk});
    Click(Find<QPushButton>(*dialog, "OKBtn"));
    EXPECT_EQ(box.Last().Heading, "Cannot Save Tax / Costs Setup File");
}

} // namespace
