// The portfolio switch's entry windows, and the capital gains report of one sale.

#include "PortfolioSwitch.h"

#include "CGTReportWindow.h"
#include "AssocFilesWindow.h"
#include "CapitalGains.h"
#include "CurrencyDialog.h"
#include "DividendsWindow.h"
#include "FileKinds.h"
#include "InstrumentsWindow.h"
#include "Portfolio.h"
#include "MdiWindows.h"
#include "PortfolioUpdateWindow.h"
#include "SecuritiesWindow.h"
#include "SectorsWindow.h"
#include "SwitchServices.h"
#include "TransactionsWindow.h"

// Raises the transactions window or makes a new one. CanOpenWindow is asked even when the window
// is already open, unlike in ShowReport, so a refusal leaves an open one where it is.
void TPortSwitch::OpenTransactions() {
    if (!GenSwitch().CanOpenWindow()) return;
    auto* window = qobject_cast<TEnterTransactions*>(FindOpenWindow(TransactionsWindowTag));
    if (window != nullptr) {
        // The contents stay hidden while the window is raised and its caption renewed. The
        // ShowContents at the end serves both branches, so a return added in between would leave
        // an open window blank.
        window->HideContents();
        BringForward(window);
    } else {
        window = new TEnterTransactions;
        ShowMdiWindow(window, TransactionsWindowTag);
    }
    window->UpdateCaption();
    window->ShowContents();
}

// Follows the same pattern as OpenTransactions, with a panel in place of hidden contents: it goes
// down only after the title and page are set, so the previous page isn't seen to change.
void TPortSwitch::OpenPortfolioUpdate(int page) {
    if (!GenSwitch().CanOpenWindow()) return;
    auto* window = qobject_cast<TEnterPortPrices*>(FindOpenWindow(PortfolioUpdateTag));
    if (window != nullptr) {
        window->ShowModestyPanel();
        BringForward(window);
    } else {
        window = new TEnterPortPrices;
        ShowMdiWindow(window, PortfolioUpdateTag);
    }
    window->Retitle();
    window->SelectPage(page);
    window->HideModestyPanel();
}

// Unlike ShowCGTReport, this asks for no choices, and an open report is rebuilt as well as raised,
// since it may still show an earlier result.
void TPortSwitch::ShowCGTReportForSale(QObject* sender) {
    (void)sender;
    if (!GenSwitch().CanOpenWindow()) return;
    if (QWidget* open = FindOpenWindow(CGTReportTag)) {
        BringForward(open);
        if (TWindowOperations* report = WindowOperations(open)) report->RebuildReport();
        return;
    }
    // Cleared before the constructor runs, as in CreateCGTReport, because this path doesn't go
    // through that function.
    HiddenEngine = false;
    ShowMdiWindow(new TCGTReportWindow(), CGTReportTag);
}

namespace {

// Opens the list window of the tag, or brings it forward maximised.
template <typename T> T* OpenListWindow(int tag) {
    // A refusal gives null, so callers that go on to use the window must test for it.
    if (!GenSwitch().CanOpenWindow()) return nullptr;
    auto* window = qobject_cast<T*>(FindOpenWindow(tag));
    if (window != nullptr) {
        window->HideContents();
        BringForward(window);
    } else {
        window = new T;
        ShowMdiWindow(window, tag);
    }
    window->UpdateCaption();
    window->ShowContents();
    return window;
}

} // namespace

void TPortSwitch::OpenDividends() {
    OpenListWindow<TEnterDividends>(DividendsWindowTag);
}

void TPortSwitch::OpenSecurities() {
    OpenListWindow<TEnterSecurities>(SecuritiesWindowTag);
}

void TPortSwitch::OpenInstruments() {
    OpenListWindow<TEnterInstruments>(InstrumentsWindowTag);
}

namespace {

// The sectors window on list 0 (business) or 1 (geographic); keeping the page, an open window
// stays on the list it shows.
void OpenSectorsPage(int page, bool keepPage) {
    auto* open = qobject_cast<TEnterSectors*>(FindOpenWindow(SectorsWindowTag));
    // List() counts from 1 and pages from 0: an open window on list 2 gives page 1, the geographic
    // one. This is read before the window is raised, and the page is then selected again in every
    // case.
    if (keepPage && open != nullptr) page = open->List() - 1;
    if (TEnterSectors* window = OpenListWindow<TEnterSectors>(SectorsWindowTag))
        window->SelectList(page);
}

// The associated files window on the portfolio files (0) or the bank files (1).
void OpenAssocFilesPage(int list, bool keepList) {
    auto* open = qobject_cast<TEnterAssocFiles*>(FindOpenWindow(AssocFilesWindowTag));
    // The same idea as for the sectors: an open window's own list replaces the one asked for,
    // which then serves only when no window is open.
    if (keepList && open != nullptr) list = open->ShowsBank() ? 1 : 0;
    if (TEnterAssocFiles* window = OpenListWindow<TEnterAssocFiles>(AssocFilesWindowTag))
        window->ShowList(list == 1);
}

} // namespace

void TPortSwitch::OpenBusSectors() {
    OpenSectorsPage(0, false);
}

void TPortSwitch::OpenGeoSectors() {
    OpenSectorsPage(1, false);
}

// Page 0 is just the starting page for a new window; one that is already open keeps its list.
void TPortSwitch::OpenSectors() {
    OpenSectorsPage(0, true);
}

void TPortSwitch::OpenAssocPortFiles() {
    OpenAssocFilesPage(0, false);
}

void TPortSwitch::OpenAssocBankFiles() {
    OpenAssocFilesPage(1, false);
}

void TPortSwitch::OpenAssocFiles() {
    OpenAssocFilesPage(0, true);
}

// Record 0 of the currencies is the portfolio's own currency. It is written only after the dialog
// is accepted with a different one, so cancelling or confirming the same currency does not mark
// the file as changed.
void TPortSwitch::SetPortfolioCurrency() {
    TCurrencyDlg dlg(MainWindow);
    dlg.Mode = 0;
    dlg.Currency = CurrentPortfolio.Currencies->Records[0];
    // Closed on the currency it was given: the file is not changed.
    if (dlg.exec() != QDialog::Accepted || dlg.Currency == CurrentPortfolio.Currencies->Records[0])
        return;
    // The record is stored before the windows are refreshed, so they redraw with the new currency.
    CurrentPortfolio.Currencies->Records[0] = dlg.Currency;
    GenSwitch().FileChanged(KindPortfolio);
    RefreshAll();
}

// The two strings serve as input and output: they fill the dialog, and are overwritten only when
// it is accepted. On false the caller's values are as they were.
bool TPortSwitch::AskBankCurrency(std::string& name, std::string& symbol) {
    TCurrencyDlg dlg(MainWindow);
    dlg.Mode = 1;
    dlg.Currency.Name = name;
    dlg.Currency.Symbol = symbol;
    if (dlg.exec() != QDialog::Accepted) return false;
    name = dlg.Currency.Name.Str();
    symbol = dlg.Currency.Symbol.Str();
    return true;
}
