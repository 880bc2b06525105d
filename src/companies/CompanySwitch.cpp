/*
 * Opens, refreshes and drives the companies windows, reports and dialogs on behalf of the rest of
 * the program. Windows are found by a numeric tag whose hundreds give their kind, so one loop can
 * reach the companies windows through the TWindowOperations interface without knowing their
 * classes. Entry windows, and reports with or without a specify dialog, each follow a fixed
 * open-or-bring-forward path that keeps one window per tag. The singleton's constructor installs
 * the callbacks that report frames and the update engine use to reach back here, so the instance
 * must be created before those are relied on.
 */
#include "CompanySwitch.h"

#include <QMdiSubWindow>

#include "Companies.h"
#include "CompaniesUpdate.h"
#include "CompaniesUpdateHost.h"
#include "AdjustmentsDialog.h"
#include "CompaniesListDialog.h"
#include "CompanyNameCheckDialog.h"
#include "CompanyNamesWindow.h"
#include "CompanyPopupMenu.h"
#include "CompanyNamesReport.h"
#include "CompanyPricesReport.h"
#include "CompanyPricesWindow.h"
#include "CompanyReportTags.h"
#include "ImportCompDialog.h"
#include "PricesReportDialog.h"
#include "ReportWindowFrame.h"
#include "PerformanceReport.h"
#include "PerformanceReportDialog.h"
#include "ResultsReport.h"
#include "ResultsReportDialog.h"
#include "ResultsWindow.h"

#include "FileKinds.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "NameIndex.h"
#include "PieBarChart.h"
#include "PriceDigitsQuestion.h"
#include "PriceMerge.h"
#include "SwitchServices.h"

namespace {

// The splash window's progress bar follows the files indexed.
class TSplashProgress : public TIndexProgress {
public:
    void SetMax(int files) override { GenSwitch().SetLogoProgressMax(files); }
    void Step() override { GenSwitch().StepLogoProgress(); }
};

// The kind comes from integer division of the tag: 201 / 100 and 224 / 100 both give 2, so entry
// windows and reports pass the same test. A form that passes but offers no TWindowOperations is
// skipped.
template <typename Action> void ForOpenCompaniesWindows(Action action) {
    for (QWidget* form : OpenMdiForms()) {
        const int tag = WindowTag(form);
        if (tag / 100 != KindCompanies) continue;
        if (TWindowOperations* window = WindowOperations(form)) action(*window);
    }
}

// Opens the entry window of the tag, or brings it forward with its contents covered while it
// grows to its maximised size; then it shows them and takes the focus.
template <typename TWindow> void OpenEntryWindow(int tag) {
    if (!GenSwitch().CanOpenWindow()) return;
    auto* window = qobject_cast<TWindow*>(FindOpenWindow(tag));
    if (window != nullptr) {
        // A window that is already maximised has no growing to hide, so its contents stay visible;
        // one without a frame is treated like one that is not maximised.
        if (!MdiFrameOf(window) || !MdiFrameOf(window)->isMaximized()) window->HideContents();
        BringForward(window);
    } else {
        window = new TWindow;
        ShowMdiWindow(window, tag);
    }
    // Both paths end here, so a new window and a reused one get their caption before their
    // contents appear.
    window->UpdateCaption();
    window->ShowContents();
}

// Shows the report of the tag, or brings it forward; a maximised report asked for from a
// tool-bar button is specified again. A new report is made only when it was specified.
template <typename TReport, typename Specify>
void ShowSpecifiedReport(int tag, bool fromToolBar, Specify specify) {
    if (!GenSwitch().CanOpenWindow()) return;
    if (QWidget* open = FindOpenWindow(tag)) {
        const QMdiSubWindow* frame = MdiFrameOf(open);
        // A report that is not maximised is only brought forward, even from the tool bar; the
        // specify dialog runs only in the other branch, and a cancelled dialog leaves the report
        // as it was.
        if (!frame || !frame->isMaximized())
            BringForward(open);
        else if (fromToolBar && specify())
            WindowOperations(open)->RebuildReport();
        return;
    }
    // The dialog runs before the report is constructed, so cancelling it leaves no window behind.
    if (specify()) ShowMdiWindow(new TReport, tag);
}

} // namespace

TCompSwitch& TCompSwitch::Instance() {
    // Constructed on the first call and kept until the program ends.
    static TCompSwitch instance;
    return instance;
}

TCompSwitch::TCompSwitch() {
    UpdateCompPrices().SetHost(&ProgramCompaniesUpdateHost());
    TReportWindowFrame::SetPopupFactory(KindCompanies, [](QWidget* owner) -> TGeneralPopupMenu* {
        return new TCompPopupMenu(owner);
    });
    // The lambda calls Instance() only when the command is used. Calling it directly from this
    // constructor would re-enter the static's initialisation, which is undefined.
    TReportWindowFrame::SetSpecifyCommand(KindCompanies,
                                          [] { TCompSwitch::Instance().SpecifyActiveReport(); });
}

void TCompSwitch::IndexCompanyNames(const std::string& dateText) {
    // The progress object lives on the stack, so its address is good only during the call. The
    // leading :: is needed because this method's name hides the free function of the same name.
    TSplashProgress progress;
    ::IndexCompanyNames(dateText, &progress);
}

void TCompSwitch::ResetWindows() {
    ForOpenCompaniesWindows([](TWindowOperations& w) { w.UpdateCaption(); });
}

void TCompSwitch::RefreshAllClosing() {
    RefreshAll();
}

void TCompSwitch::RefreshAll() {
    // With no companies file open there is nothing to show, so the windows are closed instead of
    // refreshed. Otherwise each window gets both calls, since the loop does not tell entry windows
    // from reports, and the charts follow after all of them.
    if (!FileOpen[KindCompanies]) {
        GenSwitch().CloseWindowsOfKind(KindCompanies);
    } else {
        ForOpenCompaniesWindows([](TWindowOperations& w) {
            w.RefreshWindow();
            w.RebuildReport();
        });
        RefreshCharts();
    }
    // Cleared last and on both paths, so the flag keeps its value while the windows refresh.
    FilesReloaded = false;
}

// The call goes to the open reports as well; what it does in each window is decided by that
// window's override.
void TCompSwitch::RefreshEntryWindows() {
    ForOpenCompaniesWindows([](TWindowOperations& w) { w.RefreshWindow(); });
}

void TCompSwitch::RefreshReports() {
    ForOpenCompaniesWindows([](TWindowOperations& w) { w.RebuildReport(); });
}

void TCompSwitch::ApplySmartScroll() {
    ForOpenCompaniesWindows([](TWindowOperations& w) { w.RefreshLayout(); });
}

void TCompSwitch::ApplyReportSettings() {
    ForOpenCompaniesWindows([](TWindowOperations& w) { w.RefreshLayout(); });
}

// ---- Windows ----

void TCompSwitch::OpenCompanyPrices() {
    OpenEntryWindow<TEnterCompPrices>(CompanyPricesTag);
}

void TCompSwitch::GotoPricesName(const std::string& name, const std::string& code) {
    // A window that is not open gives a null pointer, and the request is then dropped without
    // opening one.
    if (auto* window = qobject_cast<TEnterCompPrices*>(FindOpenWindow(CompanyPricesTag)))
        window->SelectEntry(name, code);
}

// ---- Commands whose windows come with the companies windows and the charts ----

bool TCompSwitch::CopyPortfolioPrices(const std::string& folder, bool allFiles,
                                      const std::string& file) {
    // The run is followed on the prices window, so it is opened first. Opening can be refused by
    // CanOpenWindow, which is why the engine is asked afterwards whether it has a window.
    OpenCompanyPrices();
    TUpdateCompPrices& engine = UpdateCompPrices();
    if (!engine.WindowOpen()) return false;
    engine.UseWindow = true;
    // The caller has already offered to save the open file, so the engine is told so before the
    // run starts.
    engine.SaveOffered = true;
    engine.UpdateFiles(SourceOpenPortfolio, folder, allFiles, file);
    // No download log follows a run from the portfolio: it says once what it rounded.
    if (!engine.Rounded.Empty())
        ShowTaskMessage("Prices Rounded", engine.Rounded.MessageText(), true, mbOK, mtInformation);
    // Success means at least one file was updated: a count of 0 gives false, 1 or more gives true.
    return engine.FilesUpdated > 0;
}
void TCompSwitch::OpenCompanyNames() {
    if (!GenSwitch().CanOpenWindow()) return;
    auto* window = qobject_cast<TEnterCompNames*>(FindOpenWindow(CompanyNamesTag));
    if (window != nullptr) {
        // Unlike OpenEntryWindow, the contents are covered here even when the window is already
        // maximised.
        window->HideContents();
        BringForward(window);
    } else {
        window = new TEnterCompNames;
        ShowMdiWindow(window, CompanyNamesTag);
    }
    window->UpdateCaption();
    window->ShowContents();
}
void TCompSwitch::ShowPriceAdjustments() {
    TAdjustmentsDlg dialog(MainWindow);
    dialog.exec();
}
void TCompSwitch::GotoNamesName(const std::string& name, const std::string& code) {
    if (auto* window = qobject_cast<TEnterCompNames*>(FindOpenWindow(CompanyNamesTag)))
        window->SelectEntry(name, code);
}
void TCompSwitch::OpenCompanyResults() {
    OpenEntryWindow<TEnterResults>(CompanyResultsTag);
}
void TCompSwitch::ShowPricesReport(bool fromToolBar) {
    ShowSpecifiedReport<TCompPricesReport>(CompPricesReportTag, fromToolBar,
                                           [this] { return SpecifyPricesReport(); });
}

bool TCompSwitch::SpecifyPricesReport() {
    TChartPricesReportDlg dialog(MainWindow);
    return dialog.exec() == QDialog::Accepted;
}
// This report has no specify dialog, so an open one is just brought forward and a new one is made
// without asking.
void TCompSwitch::ShowNamesReport() {
    if (!GenSwitch().CanOpenWindow()) return;
    if (QWidget* open = FindOpenWindow(CompNamesReportTag))
        BringForward(open);
    else
        ShowMdiWindow(new TCompNamesReport, CompNamesReportTag);
}
void TCompSwitch::ShowPerformanceReport(bool fromToolBar) {
    ShowSpecifiedReport<TPerformanceReport>(PerformanceReportTag, fromToolBar,
                                            [this] { return SpecifyPerformanceReport(); });
}

bool TCompSwitch::SpecifyPerformanceReport() {
    TPerfReportDlg dialog(MainWindow);
    return dialog.exec() == QDialog::Accepted;
}
void TCompSwitch::ShowResultsReport(bool fromToolBar) {
    ShowSpecifiedReport<TResultsReport>(ResultsReportTag, fromToolBar,
                                        [this] { return SpecifyResultsReport(); });
}

bool TCompSwitch::SpecifyResultsReport() {
    TResultsReportDlg dialog(MainWindow);
    return dialog.exec() == QDialog::Accepted;
}
void TCompSwitch::ShowPricesBarChart() {
    OpenPieBarChart(PieBarPrices, PricesBarChartTag, true, "Prices Bar Chart",
                    [](QWidget* owner) -> TGeneralPopupMenu* { return new TCompPopupMenu(owner); });
}
void TCompSwitch::ShowResultsBarChart() {
    OpenPieBarChart(PieBarResults, ResultsBarChartTag, true, "Results Bar Chart",
                    [](QWidget* owner) -> TGeneralPopupMenu* { return new TCompPopupMenu(owner); });
}
void TCompSwitch::ShowCompaniesList() {
    TListCompaniesDlg dialog(MainWindow);
    dialog.exec();
}
void TCompSwitch::SpecifyActiveReport() {
    QWidget* active = ActiveMdiForm();
    const int tag = WindowTag(active);
    // Stays false when the active window is none of the three reports below or its dialog is
    // cancelled, and then nothing is rebuilt. The names report has no branch, as it has nothing to
    // specify.
    bool specified = false;
    if (tag == CompPricesReportTag) specified = SpecifyPricesReport();
    if (tag == ResultsReportTag) specified = SpecifyResultsReport();
    if (tag == PerformanceReportTag) specified = SpecifyPerformanceReport();
    if (specified) WindowOperations(active)->RebuildReport();
}
void TCompSwitch::CheckCompanyNames(int check) {
    TCompNameCheckDlg dialog(MainWindow);
    // The starting filter has to be set before exec(), which returns only when the dialog has
    // closed.
    dialog.SetStartFilter(check);
    dialog.exec();
}
bool TCompSwitch::ImportPricesCommand() {
    TImportCompDlg dialog(MainWindow);
    return dialog.exec() == QDialog::Accepted;
}

bool TCompSwitch::ActiveIsCompaniesReport() const {
    const int tag = WindowTag(ActiveMdiForm());
    // Both ends count: 221 and 224 are reports, while the prices entry window at 201 is not.
    return tag >= 221 && tag <= 224;
}

int TCompSwitch::PrintOrSaveActive(int separatorKind, const std::string& fileName, int copies) {
    QWidget* active = ActiveMdiForm();
    TWindowOperations* window = WindowOperations(active);
    // Integer division again: tags 1100 to 1199 give 11, the kind accepted below beside the
    // companies windows.
    const int kind = WindowTag(active) / 100;
    // The companies windows and the chart windows are the area's.
    if (!window || (kind != KindCompanies && kind != 11)) return -1;
    return window->PrintOrSave(separatorKind, fileName, copies);
}

void TCompSwitch::RunMergeToName(const std::string& fileName, const std::string& security) {
    int rows = 0;
    // Detecting leaves the rows of the last layout tried in the buffer: the best is read again.
    const int layout = Companies.DetectImportLayout(fileName, rows);
    // The import is run only for a layout above 0, and before the merge, so that the merge finds
    // the rows of the chosen layout.
    if (layout > 0) Companies.ImportTextFile(fileName, layout);
    TPriceMerge merge;
    // AskWidenRanges is handed over as a callback, which leaves the question to the user outside
    // the merge class.
    merge.RunMergeToName(security, AskWidenRanges);
}
