/*
 * Opens, finds and refreshes the bank's windows, which are known by tag, and takes the bank
 * commands from menus and other windows. A change to the bank data comes in through
 * BankDataChanged, which refreshes the entry windows and then the reports and chart, or closes
 * them all when no bank file is open. Choices for the transactions report are asked for here and
 * reach the report through BankReportSpec when it is rebuilt.
 */
#include "BankSwitch.h"

#include <array>

#include <QMdiSubWindow>

#include "BankAccount.h"
#include "BankCategoriesWindow.h"
#include "BankPopupMenu.h"
#include "BankReport.h"
#include "BankReportDialog.h"
#include "BankReports.h"
#include "BankTransactionsWindow.h"
#include "BankTransfer.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "PieBarChart.h"
#include "ReportWindowFrame.h"
#include "SwitchServices.h"
#include "WindowPlace.h"

namespace {

// RefreshAllWindows covers the tags listed here, so a new bank window needs its tag added, and
// also in the refresh lists further down.
constexpr std::array BankWindowTags = {BankTransactionsWindowTag, BankCategoriesWindowTag,
                                       BankTransactionsReportTag, BankCategoriesReportTag,
                                       BankBarPieTag};
constexpr std::array BankReportTags = {BankTransactionsReportTag, BankCategoriesReportTag};

// Tags without an open window are passed over, so callers can list them all.
template <typename Tags, typename Action> void ForOpenWindows(const Tags& tags, Action action) {
    for (const int tag : tags)
        if (TWindowOperations* window = WindowOperations(FindOpenWindow(tag))) action(*window);
}

template <typename TWindow> TWindow* OpenWindow(int tag) {
    // Null both when no window has the tag and when the window is of another class.
    return qobject_cast<TWindow*>(FindOpenWindow(tag));
}

bool IsMaximised(const QWidget* form) {
    // Inside the MDI area the maximised state belongs to the frame around the form; a form without
    // a frame is asked itself.
    const QMdiSubWindow* frame = MdiFrameOf(form);
    return frame == nullptr ? form->isMaximized() : frame->isMaximized();
}

// Opens the list window of the tag, or brings it forward with its contents covered while it
// grows; then it shows them and takes the focus.
template <typename TWindow> void ShowListWindow(int tag) {
    if (!GenSwitch().CanOpenWindow()) return;
    auto* window = OpenWindow<TWindow>(tag);
    if (window != nullptr) {
        window->HideContents();
        BringForward(window);
    } else {
        window = new TWindow;
        ShowMdiWindow(window, tag);
    }
    // Both paths end here: an existing window's contents were hidden above, and Reactivate shows
    // them again.
    window->UpdateCaption();
    window->Reactivate();
}

} // namespace

TBankSwitch& TBankSwitch::Instance() {
    static TBankSwitch instance;
    return instance;
}

TBankSwitch::TBankSwitch() {
    TReportWindowFrame::SetPopupFactory(KindBank, [](QWidget* owner) -> TGeneralPopupMenu* {
        return new TBankPopupMenu(owner);
    });
    // The command looks up the instance when it is run, not now: Instance() is still constructing
    // it, and entering that initialisation again would be undefined behaviour.
    TReportWindowFrame::SetSpecifyCommand(KindBank,
                                          [] { TBankSwitch::Instance().SpecifyActiveReport(); });
}

// ---- Refresh, retitle and relays ----

void TBankSwitch::BankDataChanged() {
    if (FileOpen[KindBank]) {
        RefreshEntryWindows();
        RefreshReportWindows();
    } else {
        GenSwitch().CloseWindowsOfKind(KindBank);
    }
    // Cleared last, so the flag still has its value while the windows refresh.
    FilesReloaded = false;
}

void TBankSwitch::RefreshAllWindows() {
    // Despite the name, this renews captions only; contents are refreshed through BankDataChanged.
    ForOpenWindows(BankWindowTags, [](TWindowOperations& w) { w.UpdateCaption(); });
}

void TBankSwitch::RefreshEntryWindows() {
    ForOpenWindows(std::array{BankTransactionsWindowTag, BankCategoriesWindowTag},
                   [](TWindowOperations& w) { w.RefreshWindow(); });
}

void TBankSwitch::RefreshReportWindows() {
    // The bar and pie chart rebuilds its figures with the reports.
    ForOpenWindows(std::array{BankTransactionsReportTag, BankCategoriesReportTag, BankBarPieTag},
                   [](TWindowOperations& w) { w.RebuildReport(); });
}

void TBankSwitch::ApplySmartScroll() {
    ForOpenWindows(BankReportTags, [](TWindowOperations& w) { w.RefreshLayout(); });
}

void TBankSwitch::ApplyReportSettings() {
    ForOpenWindows(BankReportTags, [](TWindowOperations& w) { w.RefreshLayout(); });
}

// ---- Windows ----

void TBankSwitch::ShowTransactionsWindow() {
    ShowListWindow<TEnterBankTransactions>(BankTransactionsWindowTag);
}

void TBankSwitch::ShowCategoriesWindow() {
    ShowListWindow<TEnterBankCategories>(BankCategoriesWindowTag);
}

void TBankSwitch::ChooseCurrency() {
    // The dialog gets copies, so Cancel leaves the account untouched and the comparison below can
    // tell whether anything changed.
    std::string name = BankAccount.CurrencyName.Str();
    std::string symbol = BankAccount.CurrencySymbol.Str();
    // Closed on the currency it was given: the file is not changed.
    if (!PortSwitch().AskBankCurrency(name, symbol) ||
        (name == BankAccount.CurrencyName.Str() && symbol == BankAccount.CurrencySymbol.Str()))
        return;
    BankAccount.SetCurrencyName(name);
    BankAccount.SetCurrencySymbol(symbol);
    // The file is marked as changed only after both values are set, and the windows are refreshed
    // after that.
    GenSwitch().FileChanged(KindBank);
    BankDataChanged();
}

void TBankSwitch::ShowTransactionsReport(bool fromToolBar) {
    if (!GenSwitch().CanOpenWindow()) return;
    if (QWidget* open = FindOpenWindow(BankTransactionsReportTag)) {
        // An open report that is not maximised is just brought forward. A maximised one asks for
        // new choices if the call came from the toolbar, and is rebuilt on OK; from elsewhere
        // nothing happens.
        if (!IsMaximised(open))
            BringForward(open);
        else if (fromToolBar && AskReportSpecification())
            WindowOperations(open)->RebuildReport();
        return;
    }
    ShowMdiWindow(new TBankTransactionsReport, BankTransactionsReportTag);
}

void TBankSwitch::ShowCategoriesReport() {
    if (!GenSwitch().CanOpenWindow()) return;
    if (QWidget* open = FindOpenWindow(BankCategoriesReportTag)) {
        BringForward(open);
        return;
    }
    ShowMdiWindow(new TBankCategoriesReport, BankCategoriesReportTag);
}

void TBankSwitch::ShowBarPieChart(int chartKind) {
    // Kind 1 passes true to the chart; every other value passes false.
    OpenPieBarChart(PieBarBank, BankBarPieTag, chartKind == 1, "Bank Bar/Pie Chart",
                    [](QWidget* owner) -> TGeneralPopupMenu* { return new TBankPopupMenu(owner); });
}

bool TBankSwitch::AskReportSpecification() {
    TBankReportDlg dlg(MainWindow != nullptr ? MainWindow : ApplicationMainForm());
    // On OK the dialog has already written BankReportSpec, so a caller that gets true only has to
    // rebuild the report.
    return dlg.exec() == QDialog::Accepted;
}

void TBankSwitch::SpecifyActiveReport() {
    QWidget* active = ActiveMdiForm();
    // The tag is tested first, so the dialog appears only when the transactions report is the
    // active window.
    if (WindowTag(active) != BankTransactionsReportTag || !AskReportSpecification()) return;
    WindowOperations(active)->RebuildReport();
}

// ---- Printing and queries ----

bool TBankSwitch::ActiveIsBankReport() const {
    const int tag = WindowTag(ActiveMdiForm());
    return tag == BankTransactionsReportTag || tag == BankCategoriesReportTag;
}

int TBankSwitch::PrintOrSaveActive(int separatorKind, const std::string& fileName, int copies) {
    // Returns -1 when the active window is not one of the bank's printable ones. The chart is
    // tested separately because ActiveIsBankReport counts the two reports only.
    if (!ActiveIsBankReport() && WindowTag(ActiveMdiForm()) != BankBarPieTag) return -1;
    return WindowOperations(ActiveMdiForm())->PrintOrSave(separatorKind, fileName, copies);
}

// ---- Start-up ----

void TBankSwitch::RecoverInterruptedTransfer() {
    RecoverBankTransfer();
}
