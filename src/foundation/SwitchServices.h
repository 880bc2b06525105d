#pragma once

// What the core asks of the main window's general command switch and of the download switch.
// Those switches implement these interfaces and install themselves at start-up; until then (and
// in tests) a minimal default answers.

#include <string>
#include <utility>

// What came of an open that first offers to save the open file of its kind: the user may cancel
// at that question, which keeps the open file and is no failure to report.
enum class TOpenOutcome { Opened, Cancelled, Failed };

class TGenSwitchServices {
public:
    virtual ~TGenSwitchServices() = default;

    // A document changed itself: mark the file of the kind modified and refresh its windows.
    // The default marks FileSaved[kind] false.
    virtual void FileChanged(int kind);
    // True when "firstdate.dt2" exists in the settings folder; its absence means the first run
    // of a new installation.
    virtual bool FirstDateFileExists();
    virtual void SetToolBarStyle(int style) { (void)style; }
    virtual void SetFileBarPosition(int position) { (void)position; }
    virtual void LinkRecentFiles() {}
    // Width and height of the screen in pixels (the main window's presets depend on them).
    virtual std::pair<int, int> ScreenSize() { return {1024, 768}; }
    // True while the program runs an automatic download or a batch that must not ask.
    virtual bool AutomaticMode() { return false; }
    // True while the main window's first idle pass runs (name index, checks, the optional
    // automatic download): a download list that cannot be opened is then not reported.
    virtual bool IsStartingUp() { return false; }
    // The main window's stop-go light, lit while a download list file is open.
    virtual void SetStopGoLight(bool on) { (void)on; }
    // Offers to save the open file of the kind, then opens the named file as that kind; true
    // when it was opened. The default opens nothing.
    virtual bool OpenNamedFile(int kind, const std::string& path) {
        (void)kind, (void)path;
        return false;
    }
    // The same open, telling a cancel at the question from a failure.
    virtual TOpenOutcome OpenNamedFileOutcome(int kind, const std::string& path) {
        return OpenNamedFile(kind, path) ? TOpenOutcome::Opened : TOpenOutcome::Failed;
    }
    // Saves the open file of the kind under its own name through the save command; true when
    // saved. The default saves nothing.
    virtual bool SaveFile(int kind) {
        (void)kind;
        return false;
    }
    virtual void UpdateFileBar(int kind) { (void)kind; }
    // Locks or unlocks the open file of the kind (a locked file is never updated
    // automatically); the file counts as changed. The default does that and nothing else.
    virtual void SetFileLocked(int kind, bool locked);
    virtual void UpdateCommands() {}
    // The report options changed: the open reports take the new settings and repaint.
    virtual void ApplyReportSettings() {}

    // The "Active name" status panel and the remembered active security.
    virtual void SetActiveName(const std::string& name, const std::string& code, int kind) {
        (void)name, (void)code, (void)kind;
    }
    virtual void ClearActiveName() {}
    // The main window's commands that follow the active report window.
    virtual void EnablePrintCommands(bool on) { (void)on; }
    virtual void EnableSpecifyCommand(bool on, int helpContext) { (void)on, (void)helpContext; }
    // Disables the report commands when the active window is the named form.
    virtual void DisableReportCommands(const std::string& formName) { (void)formName; }
    virtual void SetMenuHelpContexts(int kind) { (void)kind; }
    // The general commands a report window's popup menu offers.
    virtual void PrintActiveWindow() {}
    virtual void ShowPresentationOptions(int page) { (void)page; }
    virtual void OpenFileDialog(int kind) { (void)kind; }
    // The open dialog only when no file of the kind is open; both without the initial window.
    virtual void OpenFileIfClosed(int kind) { (void)kind; }
    virtual void OpenFilePlain(int kind) { (void)kind; }
    // The notes editor on a text file.
    virtual void OpenInNotepad(const std::string& path) { (void)path; }
    // The web page in the desktop's browser, after connecting where the program dials; an
    // address without a scheme of its own is a "http://" address, and one of any scheme but
    // http or https is refused with a message (BrowserAddress). The default opens nothing.
    virtual void OpenBrowser(const std::string& address) { (void)address; }
    // Offers to hang up the internet connection the program made.
    virtual void AskDisconnect() {}
    // The modified-file question before the kind's file is replaced; false means stop. The
    // default asks nothing.
    virtual bool AskSaveModified(int kind) {
        (void)kind;
        return true;
    }
    virtual void ShowOperationOptions(int page) { (void)page; }
    // "Options: Download" on a page (1 the internet connection).
    virtual void ShowDownloadOptions(int page) { (void)page; }
    // "Options: Tax Rates" on its page 0 (tax rates) or 1 (dealing costs).
    virtual void ShowTaxRateOptions(int page) { (void)page; }
    virtual void SaveCommand(int kind) { (void)kind; }

    // ---- What the windows of every area ask ----
    // Asked before a window is created; false when the user cancelled the open-windows question,
    // and then nothing is opened.
    virtual bool CanOpenWindow() { return true; }
    // Releases the windows of the kind (tags kind x 100 to kind x 100 + 99).
    virtual void CloseWindowsOfKind(int kind) { (void)kind; }
    // Releases the least recently activated windows until at most n remain.
    virtual void CloseOldestWindows(int n) { (void)n; }
    // The status bar: row read-outs of the active grid, a status text, the balance text.
    virtual void ShowRowStatus(int row, int count, int maximum) {
        (void)row, (void)count, (void)maximum;
    }
    virtual void ShowSecondRowStatus(int row, int count, int maximum) {
        (void)row, (void)count, (void)maximum;
    }
    virtual void ClearRowStatus() {}
    virtual void ShowStatusText(const std::string& text, const std::string& hint) {
        (void)text, (void)hint;
    }
    virtual void ShowBalanceText(const std::string& text) { (void)text; }
    // Brings the kind's tool-bar page to the front.
    virtual void ShowKindToolbarPage(int kind) { (void)kind; }
    // Lets the main window's idle handler run again soon (it rests while nothing happens).
    virtual void WakeIdle() {}
    // Writes the active report or chart to the file (asked for when the path is empty); the
    // path written, or empty when none was.
    virtual std::string SaveReportToFile(const std::string& path = "",
                                         const std::string& defaultExtension = "") {
        (void)path, (void)defaultExtension;
        return {};
    }
    // A portfolio is open and names the companies file that keeps its stored totals.
    virtual bool CanPlotTotal() const { return false; }
    // The splash window's progress bar while the name index of the companies files is built.
    // The application's title during long runs: step n of m; n below 0 gives the title back.
    virtual void ShowTitleProgress(int n, int m) { (void)n, (void)m; }
    virtual void SetLogoProgressMax(int maximum) { (void)maximum; }
    virtual void StepLogoProgress() {}
};

// What the windows of the data model ask of the portfolio command switch.
class TPortSwitchServices {
public:
    virtual ~TPortSwitchServices() = default;
    // Shows the specify dialog of the active portfolio report and rebuilds it on OK.
    virtual void SpecifyActiveReport() {}
    // Every open portfolio window and report shows the documents again.
    virtual void RefreshAll() {}
    // The open portfolio reports are rebuilt (they show associated bank files); the lists of
    // transactions and dividends are closed instead when closeLists is set.
    virtual void RefreshReports(bool closeLists) { (void)closeLists; }
    // The currency dialog in its bank mode on a currency name and symbol; true on OK, and then
    // they hold what the user chose.
    virtual bool AskBankCurrency(std::string& name, std::string& symbol) {
        (void)name, (void)symbol;
        return false;
    }
    // The RPI (kind 1) or CPI (kind 2) table window, opened or brought forward.
    virtual void OpenIndexTable(int kind) { (void)kind; }
    // The index report of values (0) or annual inflation rates (1), opened or rebuilt.
    virtual void ShowIndexReport(int kind, int inflation) { (void)kind, (void)inflation; }
    // The open RPI and CPI reports list their tables again.
    virtual void RefreshIndexReports() {}
    // The Portfolio Update window, brought forward.
    virtual void ShowPortfolioUpdate() {}
    // The stop-loss alarm list of a portfolio file (empty: the list's own choice); forced from a
    // menu, otherwise only when there are alarms.
    virtual void ShowStopLossAlarms(const std::string& fileName, bool forced) {
        (void)fileName, (void)forced;
    }
};

// A window caption for a file kind, in UTF-8 as window titles take it: for kinds 1 to 10 with a
// file open, the title (program text), ": " and the file's name as titles show it (the file
// system's), then "(+L)" marks for modified and locked; for the index tables (101, 102) when
// loaded, " (+)" when modified; otherwise the title alone.
std::string MakeCaption(int kind, const std::string& title);

class TDownSwitchServices {
public:
    virtual ~TDownSwitchServices() = default;
    virtual void NotifySourcesChanged() {}
    virtual void NotifySourceChanged() {}
};

// Writes the first-run marker "firstdate.dt2" (today's date text) into the settings folder when
// it is missing; the program does this at shut-down. False when it could not be written.
bool EnsureFirstDateFile();

// True when a file can be created in the folder: a test file is created there and deleted
// again. Asked before a file is rewritten in place of another through renames in that folder.
bool FolderWritable(const std::string& folder);

// The installed switches; nullptr restores the defaults.
void SetGenSwitch(TGenSwitchServices* services);
TGenSwitchServices& GenSwitch();
void SetDownSwitch(TDownSwitchServices* services);
TDownSwitchServices& DownSwitch();
void SetPortSwitch(TPortSwitchServices* services);
TPortSwitchServices& PortSwitch();
