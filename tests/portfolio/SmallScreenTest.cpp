/*
 * Opens a series of portfolio dialogs and checks that each stays within a small screen through the
 * choices it offers. One test body runs over a table of cases; a case names a dialog, holds a
 * function that prepares it and, where needed, another that types into it first. The prepared
 * dialog comes back as a TOpened, so that dialogs shared by the whole program and dialogs made for
 * one case go through the same steps: show, fill, try the choices, hide.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QDialog>

#include "AssocFileDialog.h"
#include "AssocFilesReport.h"
#include "CompareCostsDialog.h"
#include "CurrencyDialog.h"
#include "Dates.h"
#include "DealCostRatesDialog.h"
#include "DealCostsDialog.h"
#include "DialogTestKit.h"
#include "DividendDialog.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "ImportDialog.h"
#include "ImportLayouts.h"
#include "InstrumentDialog.h"
#include "MaxPriceDialog.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "PortfolioUpdateDialog.h"
#include "PortfolioTestKit.h"
#include "ScriptedMessageBox.h"
#include "SectorDialog.h"
#include "SecurityDialog.h"
#include "SelectPricesFileDialog.h"
#include "SeparateBankFileDialog.h"
#include "SmallScreen.h"
#include "StopLossDialog.h"
#include "TakeoverDialog.h"
#include "TotalDialog.h"
#include "TransactionDialog.h"

namespace {

// The dialog a case opens, shown as the program shows it; kept when it is one of its own.
struct TOpened {
    QDialog* Dialog = nullptr;
    // Null for a shared dialog, which must not be deleted here.
    std::unique_ptr<QDialog> Owned;
};

struct TPortfolioDialogCase {
    const char* Name;
    // Receives the number of the fixture's Acme, for dialogs that start from a held security; the
    // others ignore it.
    std::function<TOpened(int acme)> Open;
    // What a user types before the choices, where it brings more of the dialog into view.
    std::function<void(QDialog&)> Fill = {};
};

// GoogleTest finds this by the type's namespace and prints a case by its name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const TPortfolioDialogCase& c, std::ostream* out) {
    *out << c.Name;
}

// The dialog lives on the heap, so Dialog still points to it after the TOpened, and Owned with it,
// has been moved to the caller.
template <class T> TOpened Own() {
    TOpened opened;
    opened.Owned = std::make_unique<T>();
    opened.Dialog = opened.Owned.get();
    return opened;
}

TOpened Shared(QDialog& dialog) {
    return {&dialog, nullptr};
}

// The shared dialog keeps what its last use left, so mode, record and position are all set again
// before Prepare.
TOpened Transaction(int) {
    TTransactionDlg& dlg = TransactionDlg();
    dlg.Mode = 0;
    TTransactions::ClearEntry(dlg.Transaction);
    dlg.EditPosition = 0;
    dlg.Prepare();
    return Shared(dlg);
}

// Returns an opener for one type letter, K for a takeover and E for a demerger. The letter is
// captured by value, because the opener is called long after this function has returned.
std::function<TOpened(int)> Takeover(char type) {
    return [type](int acme) {
        TMergeTakeDlg& dlg = MergeTakeDlg();
        dlg.Mode = 0;
        TTransactionRec& w = dlg.Records.WorkRec;
        TTransactions::ClearEntry(w);
        w.TypeLetter = type;
        w.SecurityNo = acme;
        // The date is held both as text and as a day number; both come from the same text, so that
        // they agree.
        w.DateText = "01Jun15";
        w.DateValue = TextToDay("01Jun15");
        dlg.Records.EditPosition = 0;
        dlg.Records.ClearNewRecs();
        dlg.PrepareDialog();
        return Shared(dlg);
    };
}

// Cash as well as new shares adds the cash's rows and its treatment.
void TypeCash(QDialog& dlg) {
    Type(Find<TNumberEdit>(dlg, "OldShareEdit"), "1");
    Type(Find<TNumberEdit>(dlg, "NewShare01Edit"), "1");
    Type(Find<TNumberEdit>(dlg, "NewCashEdit"), "50");
}

TOpened Dividend(int) {
    TDividendDlg& dlg = DividendDlg();
    dlg.Mode = 0;
    TDividends::ClearEntry(dlg.Dividend);
    dlg.Links = TDividendLinks{};
    dlg.SetupDialog();
    return Shared(dlg);
}

TOpened Security(int) {
    TSecurityDlg& dlg = SecurityDlg();
    dlg.Mode = 0;
    TSecurities::ClearEntry(dlg.Security);
    dlg.SetupDialog();
    return Shared(dlg);
}

std::function<TOpened(int)> Import(int mode) {
    return [mode](int) {
        // Set before the dialog is created, so that the mode is in place whenever the dialog reads
        // it.
        ImportMode = mode;
        return Own<TImportPortDlg>();
    };
}

TOpened StopLoss(int acme) {
    auto opened = Own<TStopLossDlg>();
    // Own hands the dialog back as a plain QDialog; the cast is valid because it was created as a
    // TStopLossDlg just above.
    CurrentPortfolio.Securities->GetDetails(acme,
                                            static_cast<TStopLossDlg&>(*opened.Dialog).Details);
    return opened;
}

TOpened DealCosts(int) {
    TShowDealCostsDlg& dlg = ShowDealCostsDlg();
    // The leading colons reach the program's DealCosts; without them the name would mean this
    // function.
    dlg.Rates = ::DealCosts.Brokers[1];
    return Shared(dlg);
}

TOpened DealCostRates(int) {
    TDealCostRatesDlg& dlg = DealCostRatesDlg();
    dlg.Mode = 0;
    dlg.Rates = TBrokerRates{};
    dlg.ShowRates();
    return Shared(dlg);
}

// Acme held since 2010, a bank file, and a file of trades to import.
class PortfolioDialogsFitTest : public TPortfolioTest,
                                public ::testing::WithParamInterface<TPortfolioDialogCase> {
protected:
    PortfolioDialogsFitTest() {
        // Inside the class, Security is the inherited helper that adds a security, not the opener
        // of that name above.
        acme = Security("Acme");
        Sec(acme).PriceDivisor = 1;
        // With a divisor of 1 the price is in pounds: 1000 shares at 1.20 cost 1200.
        Add(acme, 'B', "01Jun10", 1000, 1.20, 1200);
        // A bank account to credit brings its entry date into view.
        BankFile("cash", false);
        WriteLinesCrLf(DataPaths[KindPortfolio] + "/trades.csv",
                       {"Acme,12/03/2021,Buy,150,1000,1512.50,R1"});
    }
    int acme = 0;
};

TEST_P(PortfolioDialogsFitTest, EveryChoiceKeepsTheDialogOnALaptopScreen) {
    // A choice that is refused says so; the dialog must still fit after it.
    TScriptedMessageBox box({mrOk, mrOk, mrOk, mrOk, mrOk, mrOk, mrOk, mrOk});
    TOpened opened = GetParam().Open(acme);
    ShowActive(*opened.Dialog);
    // Calling an empty std::function throws, so a case without Fill skips this. It comes after
    // ShowActive, as the typing goes into a window that is already up.
    if (GetParam().Fill) GetParam().Fill(*opened.Dialog);
    ExpectFitsInEveryChoice(*opened.Dialog);
    // A shared dialog outlives the test and would otherwise still be showing when the next case
    // starts.
    opened.Dialog->hide();
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// made of letters, digits and underscores, so a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(
    PortfolioDialogs, PortfolioDialogsFitTest,
    ::testing::Values(
        TPortfolioDialogCase{"Transaction", Transaction},
        TPortfolioDialogCase{"Takeover", Takeover('K'), TypeCash},
        TPortfolioDialogCase{"Demerger", Takeover('E')}, TPortfolioDialogCase{"Dividend", Dividend},
        TPortfolioDialogCase{"Security", Security},
        TPortfolioDialogCase{"ImportTransactions", Import(0)},
        TPortfolioDialogCase{"ImportDividends", Import(1)},
        TPortfolioDialogCase{"StopLoss", StopLoss},
        TPortfolioDialogCase{"MaxPrice", [](int) { return Own<TMaxPriceDlg>(); }},
        TPortfolioDialogCase{"DealCosts", DealCosts},
        TPortfolioDialogCase{"DealCostRates", DealCostRates},
        TPortfolioDialogCase{"CompareCosts", [](int) { return Own<TCompareCostsDlg>(); }},
        TPortfolioDialogCase{"Currency", [](int) { return Own<TCurrencyDlg>(); }},
        TPortfolioDialogCase{"Sector", [](int) { return Shared(SectorDlg()); }},
        TPortfolioDialogCase{"AssocFile", [](int) { return Shared(AssocFileDlg()); }},
        TPortfolioDialogCase{"SeparateBankFile", [](int) { return Own<TBW2AssocFileDlg>(); }},
        TPortfolioDialogCase{"SelectPricesFile",
                             [](int) { return Own<TSelectPricesFileDialog>(); }}),
    [](const ::testing::TestParamInfo<TPortfolioDialogCase>& info) { return info.param.Name; });

} // namespace
