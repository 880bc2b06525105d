/*
 * Connects the program's modules with the main window through one shared object. Modules call its
 * relays, which pass the call to a callback if one is installed and the program is not closing. It
 * also keeps OpenedWindows, the MDI windows with the most recently active first, and closes from
 * the far end when a limit applies. The remaining methods spread settings to the portfolio, bank
 * and companies switches or answer questions about the open portfolio and the main menus.
 */
#include "GeneralSwitch.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

#include "BankSwitch.h"
#include "CompanySwitch.h"
#include "DataSources.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PortfolioSwitch.h"
#include "ScreenCursors.h"
#include "SecurityTrades.h"
#include "SetupFile.h"
#include "Splash.h"

namespace {

// The open-windows question comes once this many windows are open, whatever the limit option.
constexpr int WindowQuestionThreshold = 5;
constexpr int ProposedWindowLimit = 4;

} // namespace

TGenSwitch& TGenSwitch::Instance() {
    static TGenSwitch instance;
    return instance;
}

// Q_INIT_RESOURCE makes the compiled-in resource available even when it is linked from a static
// library; it has to run before the ":/" path is read. If the picture does not load, no cursor is
// registered.
TGenSwitch::TGenSwitch() {
    // The column-sort cursor of the data grids comes with the program, not from a folder.
    Q_INIT_RESOURCE(shell);
    const QPixmap picture(":/cursors/SortCols.cur");
    if (!picture.isNull()) SetScreenCursor(crSortColumns, QCursor(picture, 0, 0));
}

TGenSwitch::~TGenSwitch() {
    FreeLogoWindow();
}

// Empties the slots, so a relay called afterwards finds nothing to call and passes over it. A
// newly added callback has to be cleared here too, or it could outlive the object it calls into.
void TGenSwitch::ClearCallbacks() {
    OnClearActiveName = nullptr;
    OnClearRowStatus = nullptr;
    OnFileChanged = nullptr;
    OnEnablePrint = nullptr;
    OnEnableSpecify = nullptr;
    OnUpdateFileBar = nullptr;
    OnSetMenuHelp = nullptr;
    OnShowKindPage = nullptr;
    OnSetFileBarPosition = nullptr;
    OnShowLockedMarks = nullptr;
    OnUpdateCommands = nullptr;
    OnSetStopGo = nullptr;
    OnSetToolBarStyle = nullptr;
    OnShowBalance = nullptr;
    OnShowStatus = nullptr;
    OnSetActiveName = nullptr;
    OnShowRowStatus = nullptr;
    OnShowSecondRowStatus = nullptr;
    OnLinkRecentFiles = nullptr;
    OnNameScreenMenuItems = nullptr;
    OnWakeIdle = nullptr;
}

// ---- Relays: each fires its callback only while the program is not closing ----

namespace {

template <typename Slot, typename... Args>
void Fire(bool closing, const Slot& slot, Args&&... args) {
    if (slot && !closing) slot(std::forward<Args>(args)...);
}

} // namespace

// The callback runs before the fields are cleared, so it can still read the old name. The fields
// are cleared even while the program is closing.
void TGenSwitch::ClearActiveName() {
    Fire(Closing, OnClearActiveName);
    ActiveName.clear();
    ActiveCode.clear();
}

void TGenSwitch::ClearRowStatus() {
    Fire(Closing, OnClearRowStatus);
}

void TGenSwitch::FileChanged(int kind) {
    Fire(Closing, OnFileChanged, kind);
}

void TGenSwitch::EnablePrintCommands(bool enabled) {
    Fire(Closing, OnEnablePrint, enabled);
}

void TGenSwitch::EnableSpecifyCommand(bool enabled, int helpContext) {
    Fire(Closing, OnEnableSpecify, enabled, helpContext);
}

void TGenSwitch::UpdateFileBar(int kind) {
    Fire(Closing, OnUpdateFileBar, kind);
}

void TGenSwitch::SetMenuHelpContexts(int kind) {
    Fire(Closing, OnSetMenuHelp, kind);
}

void TGenSwitch::ShowKindToolbarPage(int kind) {
    Fire(Closing, OnShowKindPage, kind);
}

void TGenSwitch::SetFileBarPosition(int position) {
    Fire(Closing, OnSetFileBarPosition, position);
}

void TGenSwitch::UpdateCommands() {
    Fire(Closing, OnUpdateCommands);
}

void TGenSwitch::SetStopGoLight(bool on) {
    Fire(Closing, OnSetStopGo, on);
}

void TGenSwitch::SetToolBarStyle(int style) {
    Fire(Closing, OnSetToolBarStyle, style);
}

void TGenSwitch::ShowBalanceText(const std::string& text) {
    Fire(Closing, OnShowBalance, text);
}

void TGenSwitch::ShowStatusText(const std::string& text, const std::string& hint) {
    Fire(Closing, OnShowStatus, text, hint);
}

// The callback takes the source kind before the code, unlike this method. ActiveName and
// ActiveCode still hold the previous security while it runs.
void TGenSwitch::SetActiveName(const std::string& name, const std::string& code, int sourceKind) {
    Fire(Closing, OnSetActiveName, name, sourceKind, code);
    ActiveName = name;
    ActiveCode = code;
}

void TGenSwitch::ShowRowStatus(int row, int count, int maximum) {
    Fire(Closing, OnShowRowStatus, row, count, maximum);
}

void TGenSwitch::ShowSecondRowStatus(int row, int count, int maximum) {
    Fire(Closing, OnShowSecondRowStatus, row, count, maximum);
}

std::pair<int, int> TGenSwitch::ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the base class supplies the size.
    if (!screen) return TGenSwitchServices::ScreenSize();
    return {screen->size().width(), screen->size().height()};
}

// ---- Window register ----

bool TGenSwitch::IsMDIChild(const QWidget* form) const {
    return form && MdiFrameOf(form) && OpenMdiForms().contains(const_cast<QWidget*>(form));
}

// Tag 0 accepts any open MDI window, a positive tag only a window with exactly that tag, and a
// negative tag none.
bool TGenSwitch::IsOpenWindow(const QWidget* form, int tag) const {
    if (Closing || tag < 0 || !IsMDIChild(form)) return false;
    return tag == 0 || WindowTag(form) == tag;
}

// Only compares addresses with the application's widgets and does not follow the pointer. Hidden
// widgets and those outside the MDI area count too.
bool TGenSwitch::FormExists(const QWidget* form) const {
    return form && QApplication::allWidgets().contains(const_cast<QWidget*>(form));
}

bool TGenSwitch::ActiveIsMDIChild() const {
    return ActiveMdiForm() != nullptr;
}

// Tells the caller whether to go on opening a window; only Cancel, or dismissing the question,
// gives false. With 4 windows open nothing is asked, with 5 the question appears. Yes stores a
// limit of 4, marks the operation settings as changed and closes the oldest listed windows until 4
// are left.
bool TGenSwitch::CheckWindowLimit() {
    const int open = static_cast<int>(OpenMdiForms().size());
    if (StartingUp || Closing || WindowLimitAsked || open < WindowQuestionThreshold) return true;
    const int answer = ShowTaskMessage(
        "Open Windows",
        "There are " + std::to_string(open) + " open windows open in the program. " +
            "A lot of open windows uses resources and slows the program. " + "\r" +
            "A limit can be set in Options | Operation | Miscellaneous." + "\r\r" + "Normally " +
            std::to_string(ProposedWindowLimit) + " open windows is quite adequate." + "\r\r" +
            "Do you want to set the limit to that now?",
        true, mbYesNoCancel, mtWarning);
    // Set whatever the answer, so the question comes once and later calls return true.
    WindowLimitAsked = true;
    if (answer == mrYes) {
        MiscOper.MaxWindows = ProposedWindowLimit;
        SetupFile.Changed[SetupPartOper] = true;
        CloseOldestWindows(ProposedWindowLimit);
    }
    return answer == mrYes || answer == mrNo;
}

void TGenSwitch::CloseActiveWindow() {
    if (Closing) return;
    if (QMdiArea* area = MainMdiArea()) area->closeActiveSubWindow();
}

// Unlike CloseActiveWindow, this one does not test Closing, so it also works while the program
// shuts down.
void TGenSwitch::CloseAllWindows() {
    if (QMdiArea* area = MainMdiArea()) area->closeAllSubWindows();
}

// A kind owns the hundred tags from kind * 100: kind 2 covers 200 to 299. Nothing is closed during
// an automatic run.
void TGenSwitch::CloseWindowsOfKind(int kind) {
    if (Closing || AutoRun) return;
    for (QWidget* form : OpenMdiForms()) {
        const int tag = WindowTag(form);
        if (tag >= kind * 100 && tag <= kind * 100 + 99) ReleaseMdiWindow(form);
    }
}

void TGenSwitch::CloseDownloadLists() {
    if (Closing || AutoRun) return;
    // Every tag: a source deleted in the options leaves its window beyond the count.
    for (int n = 1; n <= TMasterFiles::MaxSources; ++n)
        ReleaseMdiWindow(FindOpenWindow(2100 + n));
}

// Moves the active window to the front of OpenedWindows, adding it if it is new. Pruning comes
// first, so that windows already gone do not count towards the limit.
void TGenSwitch::UpdateWindowList() {
    if (Closing) return;
    PruneWindowList();
    QWidget* active = ActiveMdiForm();
    if (!active) return;
    const auto at = std::find(OpenedWindows.begin(), OpenedWindows.end(), active);
    if (at != OpenedWindows.end()) {
        OpenedWindows.move(static_cast<int>(at - OpenedWindows.begin()), 0);
        return;
    }
    // Makes room before the new window is added, so it cannot be closed itself: with a limit of 4
    // the list shrinks to 3 and then grows to 4. A limit of 0 means none.
    if (MiscOper.MaxWindows > 0) CloseOldestWindows(MiscOper.MaxWindows - 1);
    OpenedWindows.prepend(active);
}

void TGenSwitch::PruneWindowList() {
    const QList<QWidget*> children = OpenMdiForms();
    if (children.isEmpty()) {
        OpenedWindows.clear();
        return;
    }
    // The list holds QPointers, which turn null when their window is destroyed; those go, and so
    // do forms that are no longer open MDI windows.
    OpenedWindows.removeIf(
        [&](const QPointer<QWidget>& form) { return !form || !children.contains(form.data()); });
}

// Keeps the n most recently active windows; 0 closes all listed ones and a negative n does
// nothing.
void TGenSwitch::CloseOldestWindows(int n) {
    if (n < 0) return;
    while (OpenedWindows.size() > n) {
        // The entry leaves the list before its window is released, so the loop moves on whatever
        // becomes of the window.
        QPointer<QWidget> oldest = OpenedWindows.takeLast();
        if (IsMDIChild(oldest)) ReleaseMdiWindow(oldest);
    }
}

// ---- Captions and file change ----

std::string TGenSwitch::MakeCaption(int kind, const std::string& title) const {
    // The leading :: picks the free function; without it the method would call itself.
    return ::MakeCaption(kind, title);
}

// Ignores unknown kinds, closed files and a lock that is already as asked. The new state is stored
// before the relays run, so their callbacks read the current value.
void TGenSwitch::SetFileLocked(int kind, bool locked) {
    if (kind < 1 || kind > KindCount) return;
    const auto k = static_cast<size_t>(kind);
    if (!FileOpen[k] || FileLocked[k] == locked) return;
    FileLocked[k] = locked;
    FileChanged(kind);
    UpdateFileBar(kind);
}

void TGenSwitch::RefreshAllSwitches() {
    TPortSwitch::Instance().ApplySmartScroll();
    TBankSwitch::Instance().ApplySmartScroll();
    TCompSwitch::Instance().ApplySmartScroll();
}

void TGenSwitch::ApplyReportSettings() {
    TPortSwitch::Instance().ApplyReportSettings();
    TBankSwitch::Instance().ApplyReportSettings();
    TCompSwitch::Instance().ApplyReportSettings();
}

void TGenSwitch::ResetKindWindows(int kind) {
    if (kind == KindPortfolio) TPortSwitch::Instance().ResetWindows();
    if (kind == KindCompanies) TCompSwitch::Instance().ResetWindows();
    if (kind == KindBank) TBankSwitch::Instance().RefreshAllWindows();
}

// ---- Active security and queries ----

bool TGenSwitch::NextActiveNameTrade(int& position, char& typeLetter, std::string& dateText) const {
    if (!FileOpen[KindPortfolio]) return false;
    TSecurityTrade trade;
    if (!NextSecurityTrade(CurrentPortfolio, ActiveName, ActiveCode, MiscDown.UpdateByCode,
                           position, trade))
        return false;
    typeLetter = trade.TypeLetter;
    dateText = trade.DateText;
    return true;
}

bool TGenSwitch::PortfolioHasSecurity(const std::string& name, const std::string& code) const {
    return FileOpen[KindPortfolio] &&
           PortfolioHoldsSecurity(CurrentPortfolio, name, code, MiscDown.UpdateByCode);
}

bool TGenSwitch::MatchingFilesOn() const {
    return MiscOper.MatchingFiles && MasterFiles.StartSource == 0;
}

// A total file of "-" stands for none, just as an empty one does, so neither can be plotted.
bool TGenSwitch::CanPlotTotal() const {
    if (!FileOpen[KindPortfolio]) return false;
    const std::string total = CurrentPortfolio.TotalFile.Str();
    return !total.empty() && total != "-";
}

// A sender without the plainMenuItem property counts as not a menu item, because the missing
// property reads as false. A null sender gives false.
bool TGenSwitch::IsNotMenuItem(const QObject* sender) const {
    return sender && !sender->property("plainMenuItem").toBool();
}

QWidget* TGenSwitch::MainMenuBar() const {
    return MainWindow ? MainWindow->menuBar() : nullptr;
}

// Found by object name among the main window's children, so renaming the menu object breaks this.
// The result is null without a main window or a match.
QMenu* TGenSwitch::AnalysisMenu() const {
    return MainWindow ? MainWindow->findChild<QMenu*>("Analysis") : nullptr;
}

QMenu* TGenSwitch::PieBarMenu() const {
    return MainWindow ? MainWindow->findChild<QMenu*>("Analysis_Specify") : nullptr;
}
