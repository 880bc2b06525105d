/*
 * Carries out commands on the portfolio's open windows by finding each one by its tag and calling
 * the operations they share; tags without an open window are passed over. No window pointers are
 * kept between calls, so a window closed meanwhile leaves nothing stale. RefreshWindows is the
 * central path: with a portfolio open it renews the entry windows and then the reports, otherwise
 * it closes the portfolio's windows. The last functions open the bar or pie chart and guard the
 * start of the practice wizard.
 */
#include "PortfolioSwitch.h"

#include <array>

#include <QMdiSubWindow>

#include "CGTReportWindow.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "PresentationSettings.h"
#include "PieBarChart.h"
#include "PortfolioPopupMenu.h"
#include "ReportView.h"
#include "ReportWindowFrame.h"
#include "Win1252.h"

namespace {

constexpr int TransactionsReportTag = 123;
constexpr int DividendsReportTag = 124;

// Retitled in this order.
constexpr std::array<int, 17> AllWindowTags = {101, 102, 103, 104, 105, 106, 107, 121, 122,
                                               123, 124, 131, 132, 133, 126, 127, 128};
constexpr std::array<int, 7> MoreWindowTags = {129, 130, 141, 511, 512, 0, 0};
// Decides what counts as a portfolio report. Tag 141 is not in it, so PrintOrSaveActive admits
// that one separately.
constexpr std::array<int, 14> ReportTags = {121, 122, 123, 124, 131, 132, 133,
                                            126, 127, 128, 129, 130, 511, 512};

// The result is nullptr when there is no window to operate on, and callers test it before use.
TWindowOperations* OpenOperations(int tag) {
    return WindowOperations(FindOpenWindow(tag));
}

// Each window is looked up just before its own action, so one that an earlier action closed is no
// longer found.
template <typename Tags, typename Action> void ForOpenWindows(const Tags& tags, Action action) {
    for (int tag : tags)
        if (TWindowOperations* window = OpenOperations(tag)) action(*window);
}

bool IsReportTag(int tag) {
    for (int t : ReportTags)
        if (t == tag) return true;
    return false;
}

} // namespace

TPortSwitch& TPortSwitch::Instance() {
    static TPortSwitch instance;
    return instance;
}

TPortSwitch::TPortSwitch() {
    // Report windows get a function that makes a new menu for each owner. It is installed by
    // constructing the switch, so Instance() has to run before a report window needs this menu.
    TReportWindowFrame::SetPortfolioPopupFactory(
        [](QWidget* owner) -> TGeneralPopupMenu* { return new TPortPopupMenu(owner); });
}

void TPortSwitch::ResetWindows() {
    const auto retitle = [](TWindowOperations& w) { w.UpdateCaption(); };
    ForOpenWindows(AllWindowTags, retitle);
    ForOpenWindows(MoreWindowTags, retitle);
}

void TPortSwitch::RefreshEntryWindows() {
    // The loop relies on the entry windows' tags being consecutive; a window with a tag outside
    // 101 to 107 would not be refreshed here.
    for (int tag = 101; tag <= 107; ++tag)
        if (TWindowOperations* window = OpenOperations(tag)) window->RefreshWindow();
}

void TPortSwitch::RefreshReports(bool closeLists) {
    const auto rebuild = [](TWindowOperations& w) { w.RebuildReport(); };
    ForOpenWindows(std::array{121, 122}, rebuild);
    for (int tag : {TransactionsReportTag, DividendsReportTag}) {
        if (closeLists)
            ReleaseMdiWindow(FindOpenWindow(tag));
        else if (TWindowOperations* window = OpenOperations(tag))
            window->RebuildReport();
    }
    ForOpenWindows(std::array{131, 132}, rebuild);
    // The capital gains report describes one sale as it was.
    ReleaseMdiWindow(FindOpenWindow(CGTReportTag));
    ForOpenWindows(std::array{126, 127, 128, 129, 130, 141, 511, 512}, rebuild);
}

void TPortSwitch::RefreshWindows(bool closeLists) {
    if (FileOpen[KindPortfolio]) {
        RefreshEntryWindows();
        RefreshReports(closeLists);
    } else {
        GenSwitch().CloseWindowsOfKind(KindPortfolio);
    }
    // Cleared last, so the flag still has its value while the windows refresh or close.
    FilesReloaded = false;
}

void TPortSwitch::ApplyReportSettings() {
    // These are the tags of ReportTags written out again, so a report added to one list belongs in
    // the other too.
    ForOpenWindows(std::array{121, 122, 123, 124, 131, 132, 133, 126, 127, 128, 129, 130, 511, 512},
                   [](TWindowOperations& w) { w.RefreshLayout(); });
}

void TPortSwitch::ApplySmartScroll() {
    // The capital gains summaries keep their own scrolling.
    for (int tag : {121, 122, 123, 124, 133, 126, 127, 128, 129, 130, 511, 512})
        if (QWidget* form = FindOpenWindow(tag))
            for (TReportView* report : form->findChildren<TReportView*>())
                report->ChangeSmartScroll(MiscPres.Scroll);
}

bool TPortSwitch::ActiveIsPortfolioReport() const {
    return IsReportTag(WindowTag(ActiveMdiForm()));
}

int TPortSwitch::PrintOrSaveActive(int separatorKind, const std::string& fileName, int copies) {
    QWidget* active = ActiveMdiForm();
    const int tag = WindowTag(active);
    TWindowOperations* window = WindowOperations(active);
    // A window without operations gives -1, as does a tag that is neither a report nor 141. With
    // 141 active this goes on to print or save, although ActiveIsPortfolioReport says false.
    if (!window || !(IsReportTag(tag) || tag == 141)) return -1;
    return window->PrintOrSave(separatorKind, fileName, copies);
}

// ---- Commands whose windows come with the portfolio windows and reports ----

void TPortSwitch::ShowPortfolioBarPie(int chartKind) {
    // Only kind 1 passes true; every other value passes false.
    OpenPieBarChart(PieBarPortfolio, PortfolioBarPieTag, chartKind == 1, "Portfolio Bar/Pie Chart",
                    [](QWidget* owner) -> TGeneralPopupMenu* { return new TPortPopupMenu(owner); });
}
void TPortSwitch::RunVirtualWizard() {
    // The question comes first and a refusal ends the command. The wizard function is tested
    // before the call because calling an empty std::function throws.
    if (CheckPracticePortfolio() && ShowPracticeWizard) ShowPracticeWizard();
}

bool TPortSwitch::CheckPracticePortfolio() {
    // Only this first name is looked for, so virtual portfolios under other names do not bring up
    // the question.
    const std::string name = std::string("virt01.") + KindsTable.Extension[KindPortfolio];
    const std::string path = FindFileNoCase(AddBackslash(DataPaths[KindPortfolio]) + name);
    if (path.empty()) return true;
    // Yes goes on to a further portfolio; any other answer leads to the offer to open the existing
    // one.
    if (ShowTaskMessage("Virtual Portfolio Exists",
                        "There is already at least one virtual Portfolio.\r\r    [One Portfolio "
                        "is called " +
                            name + "]" + "\r\r" +
                            "If you continue you will create another virtual Portfolio." + "\r\r" +
                            "Do you want to continue?",
                        true, mbYesNo, mtConfirmation) == mrYes)
        return true;
    if (ShowTaskMessage("Open Virtual Portfolio",
                        "Do you want to open the virtual Portfolio [" + FileNameText(name) +
                            "] now?",
                        true, mbYesNo, mtConfirmation) == mrYes)
        GenSwitch().OpenNamedFile(KindPortfolio, path);
    // Reached once the user has declined another portfolio. The result is false whether or not the
    // existing one was opened, so RunVirtualWizard does not start the wizard.
    return false;
}
