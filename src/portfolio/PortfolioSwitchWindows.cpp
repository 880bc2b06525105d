// The portfolio switch's entry windows, and the capital gains report of one sale.

#include "PortfolioSwitch.h"

#include "CGTReportWindow.h"
#include "CapitalGains.h"
#include "DividendsWindow.h"
#include "MdiWindows.h"
#include "SecuritiesWindow.h"
#include "SwitchServices.h"
#include "TransactionsWindow.h"

void TPortSwitch::OpenTransactions() {
    if (!GenSwitch().CanOpenWindow()) return;
    auto* window = qobject_cast<TEnterTransactions*>(FindOpenWindow(TransactionsWindowTag));
    if (window != nullptr) {
        window->HideContents();
        BringForward(window);
    } else {
        window = new TEnterTransactions;
        ShowMdiWindow(window, TransactionsWindowTag);
    }
    window->UpdateCaption();
    window->ShowContents();
}

void TPortSwitch::ShowCGTReportForSale(QObject* sender) {
    (void)sender;
    if (!GenSwitch().CanOpenWindow()) return;
    if (QWidget* open = FindOpenWindow(CGTReportTag)) {
        BringForward(open);
        if (TWindowOperations* report = WindowOperations(open)) report->RebuildReport();
        return;
    }
    HiddenEngine = false;
    ShowMdiWindow(new TCGTReportWindow(), CGTReportTag);
}

namespace {

// Opens the list window of the tag, or brings it forward maximised.
template <typename T> T* OpenListWindow(int tag) {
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
