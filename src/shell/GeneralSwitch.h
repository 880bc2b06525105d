#pragma once

// The general command switch: the one object through which every window reaches the main
// window, the general file commands and the shared services (fonts, placement, the splash
// window, the progress box of long updates). It holds no document; it reads and changes the
// file-kind state and calls the documents and the other command switches. The main window
// assigns its callbacks; each relay fires its callback only while the program is not closing.

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QList>
#include <QPointer>
#include <QRect>

#include "Splash.h"
#include "SwitchServices.h"

class QAction;
class QComboBox;
class QFont;
class QFontMetrics;
class QListWidget;
class QMainWindow;
class QMenu;
class QObject;
class QProcess;
class QPoint;
class QScrollBar;
class QToolBar;
class QWidget;
class TLogoWindow;

// How the general switch reaches the WatchDog, which its own area installs: opening the window
// on a page (with the name the search page starts on) and the chooser, and, while the window is
// open, what it shows (0 nothing printable, 1 its report, 2 its chart), the caption of that and
// printing or saving it.
struct TWatchDogHooks {
    std::function<void(int page, const std::string& searchName)> Show;
    std::function<void(const QPoint& at)> ShowChooser;
    std::function<int()> Output;
    std::function<std::string()> Caption;
    std::function<int(int separatorKind, const std::string& path, int copies)> PrintOrSave;
};

class TGenSwitch : public TGenSwitchServices {
public:
    // The program's one switch, created on first use.
    static TGenSwitch& Instance();

    TGenSwitch();
    ~TGenSwitch() override;
    TGenSwitch(const TGenSwitch&) = delete;
    TGenSwitch& operator=(const TGenSwitch&) = delete;

    // ---- State ----
    std::string ActiveName;
    std::string ActiveCode;
    bool ConnectFailed = false;
    // The main window is closing: every relay and window operation returns at once.
    bool Closing = false;
    bool InIdlePass = false;
    bool Minimised = false;
    // From creation until the main window's first idle pass begins; the open-windows question
    // is never asked meanwhile.
    bool StartingUp = true;
    bool FirstIdleRunning = false;
    bool ConnectedByProgram = false;
    bool ConnectionFresh = true;
    // An automatic download run: no questions, no closing of windows by kind, no recent files.
    bool AutoRun = false;
    // The command line's automatic run, from the start to the end of the program: nobody is at
    // it, so what would be asked is noted instead (NotAsked), for the download log.
    bool Unattended = false;
    std::vector<std::string> NotAsked;
    bool Emailing = false;
    bool SavingToFile = false;

    // ---- Callbacks into the main window, in the order the main window assigns them ----
    std::function<void()> OnClearActiveName;
    std::function<void()> OnClearRowStatus;
    std::function<void(int kind)> OnFileChanged;
    std::function<void(bool enabled)> OnEnablePrint;
    std::function<void(bool enabled, int helpContext)> OnEnableSpecify;
    std::function<void(int kind)> OnUpdateFileBar;
    std::function<void(int kind)> OnSetMenuHelp;
    std::function<void(int kind)> OnShowKindPage;
    std::function<void(int position)> OnSetFileBarPosition;
    std::function<void(bool visible, int kind)> OnShowLockedMarks;
    std::function<void()> OnUpdateCommands;
    std::function<void(bool on)> OnSetStopGo;
    std::function<void(int style)> OnSetToolBarStyle;
    std::function<void(const std::string& text)> OnShowBalance;
    std::function<void(const std::string& text, const std::string& hint)> OnShowStatus;
    std::function<void(const std::string& name, int sourceKind, const std::string& code)>
        OnSetActiveName;
    std::function<void(int row, int count, int maximum)> OnShowRowStatus;
    std::function<void(int row, int count, int maximum)> OnShowSecondRowStatus;

    // The MDI main window; owner of every dialog the switch creates.
    QPointer<QMainWindow> MainWindow;
    // The open MDI child forms, most recently activated first.
    QList<QPointer<QWidget>> OpenedWindows;
    bool CalculatorStarted = false;
    bool ProgressBoxSuspended = false;
    bool ProgressBoxHidden = true;
    std::string NotesWindowTitle;
    bool WelcomeWanted = true;
    bool DeclinedSave = false;
    bool SuppressInitialWindows = false;
    bool WindowLimitAsked = false;
    bool WelcomeShowing = false;
    // The update progress box of batch updates, when the download area has made one.
    QPointer<QWidget> NamesDialog;

    // Unassigns every callback of the main window.
    void ClearCallbacks();

    // ---- Relays ----
    void ClearActiveName() override;
    void ClearRowStatus() override;
    void FileChanged(int kind) override;
    void EnablePrintCommands(bool enabled) override;
    void EnableSpecifyCommand(bool enabled, int helpContext) override;
    void UpdateFileBar(int kind) override;
    void SetMenuHelpContexts(int kind) override;
    void ShowKindToolbarPage(int kind) override;
    void SetFileBarPosition(int position) override;
    void UpdateCommands() override;
    void SetStopGoLight(bool on) override;
    void SetToolBarStyle(int style) override;
    void ShowBalanceText(const std::string& text) override;
    void ShowStatusText(const std::string& text, const std::string& hint) override;
    void SetActiveName(const std::string& name, const std::string& code, int sourceKind) override;
    void ShowRowStatus(int row, int count, int maximum) override;
    void ShowSecondRowStatus(int row, int count, int maximum) override;

    // ---- What the core asks ----
    std::pair<int, int> ScreenSize() override;
    bool AutomaticMode() override { return AutoRun; }
    bool IsStartingUp() override { return FirstIdleRunning; }

    // ---- Window register ----
    bool IsMDIChild(const QWidget* form) const;
    // An MDI child whose tag is the tag (any tag for 0; a negative tag never matches).
    bool IsOpenWindow(const QWidget* form, int tag) const;
    bool FormExists(const QWidget* form) const;
    bool ActiveIsMDIChild() const;
    bool CanOpenWindow() override { return CheckWindowLimit(); }
    // With 5 or more windows open, asks once a run whether to limit them to 4; false on Cancel.
    bool CheckWindowLimit();
    void CloseActiveWindow();
    void CloseAllWindows();
    void CloseWindowsOfKind(int kind) override;
    void CloseDownloadLists();
    // Called whenever the active form changes: most recently activated first, and the windows
    // beyond the "Max Windows" limit released.
    void UpdateWindowList();
    void PruneWindowList();
    // Releases the least recently activated windows until at most n remain.
    void CloseOldestWindows(int n) override;

    // ---- Captions and file change ----
    std::string MakeCaption(int kind, const std::string& title) const;
    void SetFileLocked(int kind, bool locked) override;
    void RefreshAllSwitches();
    void ApplyReportSettings() override;
    void ResetKindWindows(int kind);

    // ---- Active security and queries ----
    // Walks the open portfolio's transactions from position (advanced past each one read) to
    // the next of the active security; false at the end or when no portfolio is open.
    bool NextActiveNameTrade(int& position, char& typeLetter, std::string& dateText) const;
    bool PortfolioHasSecurity(const std::string& name, const std::string& code) const;
    bool MatchingFilesOn() const;
    bool CanPlotTotal() const override;
    // True for a command that came from anything but a plain menu item of a child window's own
    // menu (the main window's menus and tool bars count as tool-bar items).
    bool IsNotMenuItem(const QObject* sender) const;
    QWidget* MainMenuBar() const;
    QMenu* AnalysisMenu() const;
    QMenu* PieBarMenu() const;

    // ---- Fonts and looks ----
    // Every form takes the desktop's font: a Windows face named for a form is not used here.
    void ApplyUIFont(QFont& font) const;
    void ApplyClassicFont(QFont& font) const;
    bool IsVistaOrLater() const;
    // The desktop's Qt style always draws the controls.
    bool ThemesActive() const { return true; }
    void StyleComboBox(QComboBox* box) const;
    void SetListItemHeight(QListWidget* list) const;

    // ---- Placement ----
    void CentreOnMainForm(QWidget& form) const;
    void KeepOnWorkArea(QWidget& form) const;
    void RememberMainWindowPlacement();
    void RestoreMainWindowPlacement();
    // 0 left half, 1 right half of the screen beside the task bar, 2 maximised.
    void PlaceMainWindow(int mode);

    // ---- Tool bars, menus and scroll bars ----
    int ToolbarItemLeft(QToolBar* bar, QAction* item) const;
    int ToolbarItemWidth(QToolBar* bar, QAction* item) const;
    void FitPanelHeight(QWidget* panel, QToolBar* bar) const;
    void FitPanelWidth(QWidget* panel, QToolBar* bar) const;
    bool SubmenuHasItem(const QWidget* container, QAction* item) const;
    bool PopupHasItem(const QWidget* container, QAction* item) const;
    bool ToolbarHasItem(const QWidget* container, QAction* item) const;
    void RemoveSubmenuItem(QWidget* container, QAction* item) const;
    void RemovePopupItem(QWidget* container, QAction* item) const;
    void RemoveToolbarItem(QWidget* container, QAction* item) const;
    void MoveIntoSubmenu(QMenu* submenu, int index, QAction* item) const;
    void SetupScrollBar(QScrollBar* bar, int visibleRows, bool hideWhenNotNeeded,
                        int totalRows) const;
    void ClampScrollPos(const QScrollBar* bar, int& position) const;
    void DisableReportCommands(const std::string& formName) override;

    // ---- Other utilities ----
    std::string ShortenPath(const std::string& path, const QFontMetrics& metrics, int width) const;
    int KeyboardDelayMs() const;
    void ShowLogoWindow();
    void FreeLogoWindow();
    void StepLogoProgress() override;
    void SetLogoProgressMax(int maximum) override;
    void RepaintLogoWindow();
    TLogoWindow* LogoWindow() const { return logoWindow_; }
    // The application's title during long runs: the short code and "[n:m]"; n below 0 gives
    // the edition's title back.
    void ShowTitleProgress(int n, int m) override;
    // Lets the idle handler run again.
    void WakeIdle() override;
    std::function<void()> OnWakeIdle;
    void ShowNamesDialog();
    void HideNamesDialog();
    void SuspendNamesPicker();
    void ResumeNamesPicker();
    bool NamesDialogFlag() const;

    // ---- Start-up and shut-down services ----
    bool CheckInstallationFiles();
    bool AskProgramPassword();
    void AskUpdateNamesList();
    void AskDownloadPrices(bool alwaysAsk);
    // A dial-up connection is known, or the user entered it now; false to give up.
    bool DialupConnectionReady();
    void ShowWelcomeWizard();
    // Carries out the action a button of the welcome wizard chose.
    void RunWelcomeAction(int code);
    void NameScreenMenuItems();
    bool EnsureFirstDateFile();
    // Notes a question an unattended run did not ask, with the answer taken for it: the heading
    // and the first paragraph of its text.
    void NoteNotAsked(const std::string& heading, const std::string& text, int answer);

    // ---- New, rename and description of files; the choosers ----
    // File, New: the question, the "New File" dialog and the follow-ups; false when cancelled.
    bool NewFileCommand(int kind);
    // A new file of the kind and what follows it: the matching file, new bank files for a new
    // portfolio, the first entry window.
    bool NewFileWithFollowUps(int kind, const std::string& name, const std::string& description);
    // The question, then the new file without the dialog (matching files, wizards).
    bool NewFileOfKind(int kind, const std::string& name, const std::string& description);
    // The empty document of the kind under the name, in its data folder, marked modified.
    bool CreateNewFile(int kind, const std::string& name, const std::string& description);
    void ShowFirstEntryWindow(int kind);
    // After a new portfolio: offers new bank files to go with it.
    void OfferNewBankFile();
    // True when the file got its new name.
    bool RenameCurrentFile(int kind);
    // True when the description changed.
    bool EditFileDescription(int kind);
    // The choosers shown just below a tool-bar button; the switch carries out their choice.
    void ShowAskNewFile(const QPoint& at);
    void ShowAskOpenFile(const QPoint& at);
    void ShowAskSaveFile(const QPoint& at);
    void ShowAskReport(const QPoint& at);
    // A report chooser's code (101 current summary ... 301 bank transactions).
    void RunReportChoice(int code, QObject* sender);

    // ---- Commands of the main window and the windows' popup menus ----
    void ShowRestoreDialog();
    void ShowBackupDialog();
    void ShowOperationOptions(int page) override;
    void ShowPresentationOptions(int page) override;
    // After OK in the presentation options: the open windows take what changed.
    void ApplyPresentationOptions(bool options, bool display, bool background);
    // After the presentation options were dropped: bars and windows follow the settings again.
    void ReapplyPresentationOptions();
    void ShowDownloadOptions(int page) override;
    void ShowTaxRateOptions(int page) override;
    void ShowPasswordOptions();
    void ShowWatchDog(int page);
    TWatchDogHooks WatchDogHooks;
    // What the open WatchDog shows for printing: 0 nothing, 1 its report, 2 its chart.
    int WatchDogOutput() const;
    void ShowNameCheck(int check);
    void DeleteScreenFile();
    void EditScreenMenu();
    void ShowAskPlotChart(const QPoint& at);
    void ShowAskPieBar(const QPoint& at);
    // A bar and pie chooser's code (101 portfolio bar ... 302 bank pie).
    void RunPieBarChoice(int code);
    void ShowAskWatchDog(const QPoint& at);
    // The recent-file menus are built again and linked under File, Reopen and the Open buttons.
    void LinkRecentFiles() override;
    std::function<void()> OnLinkRecentFiles;
    std::function<void()> OnNameScreenMenuItems;

    // ---- Printing, saving and e-mailing the active report or chart ----
    // Something printable is active: a window of the main window.
    bool CanPrintActive() const;
    bool ActiveIsChart() const;
    bool ActiveIsReport() const;
    // The file name proposed for the active report or chart; "*" for none.
    std::string SuggestReportFileName() const;
    // The save dialog of a report or chart; the path or empty.
    std::string AskReportFileName(const std::string& defaultExtension);
    // Writes the active report or chart to the path (asked for when empty) in the kind its
    // extension gives; the path written, or empty when none was.
    std::string SaveReportToFile(const std::string& path = "",
                                 const std::string& defaultExtension = "") override;
    // Prints (empty path) or saves through the owner of the active window; -1 when none acts.
    int PrintOrSaveActive(int separatorKind, const std::string& path, int copies);
    void PrintActiveWindow() override;
    void PrinterSetup();
    // Mode 0 starts on sending the active window, 1 on files already saved.
    void EmailWindow(int mode);
    void EmailActiveWindow();
    void EmailSavedReports();
    void SelectFilesToEmail(std::vector<std::string>& files, bool asAttachment);
    // The small page that shows a chart picture as the message itself; false when not written.
    bool WriteEmailPictureHtml(const std::string& htmlPath, const std::string& picturePath);
    // 101 the download log; file kinds 1, 2, 3, 6; with the maker's address the message says
    // what to send first. True when the mail program took the message.
    bool EmailDataFile(int kind, const std::string& address);
    bool SendFileByMail(const std::string& path, const std::string& address);
    // The files made for messages the mail program took; called as the program ends.
    void DeleteEmailFiles();

    // ---- Browser, manuals, calculator and notes ----
    void OpenBrowser(const std::string& address) override;
    void OpenManual(const std::string& fileName);
    // Starts the desktop's calculator, once: asked again while it runs, nothing happens.
    void ShowCalculator();
    // Ends the calculator the program started.
    void CloseCalculator();
    // The notes file of a security (named after its code, else its name), made on request.
    void OpenNotesFile(const std::string& name, const std::string& code);
    void OpenOrCreateNotes(const std::string& path, const std::string& name);
    void CreateNotesFile(const std::string& path, const std::string& name);
    // The notes editor on the file (none when it cannot be read); the last one is closed first.
    void OpenInNotepad(const std::string& path) override;
    void CloseNotepad();
    void OpenNotesFileDialog();
    void DeleteNotesFileDialog();
    // As the program is asked to end: the question of each notes window with changes, in the
    // order they were opened; false when one was cancelled or its notes could not be saved.
    bool AskSaveNotes();
    // As the program ends: the calculator it started and every notes window close, and the
    // files made for e-mails go.
    void CloseDesktopTools();

    // ---- Internet connection: a dial-up connection brought up and down through the facade ----
    void ConnectInternet();
    void HangUpInternet();
    void AskDisconnect() override;

    // ---- Opening, saving and closing files (kinds 1 to 5; 101 and 102 the RPI and CPI) ----
    // The modified-file question before the kind's file is replaced or the program ends; false
    // means stop, and nothing may replace the open document.
    bool AskSaveModified(int kind) override;
    // File, Open: the question, the "Open File" dialog, then OpenFileAndShow.
    void OpenFileDialog(int kind) override;
    // The open dialog only when no file of the kind is open; neither opens the initial window.
    void OpenFileIfClosed(int kind) override;
    void OpenFilePlain(int kind) override;
    // The same dialog choosing a file without opening it; the path or empty.
    std::string ChooseFileOfKind(int kind);
    // The question, then the open without the corrupt-file question (batches); false when no
    // file was opened.
    bool OpenNamedFile(int kind, const std::string& path) override;
    TOpenOutcome OpenNamedFileOutcome(int kind, const std::string& path) override;
    void OpenFileAndShow(int kind, const std::string& path);
    // Reads the file as the kind's document; false when it was not opened. A file that cannot
    // be read leaves the document that was open.
    bool OpenFileOfKind(int kind, const std::string& path, bool askIfCorrupt);
    // The window the opening options choose for the kind.
    void ShowInitialWindow(int kind);
    // With matching files on, opens (or for a portfolio creates) the companies or portfolio
    // file of the same name.
    bool OpenMatchingFile(int kind);
    // At start-up, with "AutoLoad" on: the last companies, bank and portfolio files.
    void ReopenLastFiles();
    // File, Import QIF file; true when a file was imported.
    bool ImportQifFile();
    // The safe save of the kind's document to the path, or without one to its own file; false
    // when not saved (said in a message). The new place becomes the file's place.
    bool SaveFileOfKind(int kind, const std::string& path, bool noHistory);
    bool SaveFile(int kind) override;
    bool SaveFile(int kind, const std::string& path);
    bool SaveFileNoHistory(int kind, const std::string& path);
    // File, Save: a file that lies outside its data folder, or is named "corrupt", goes to Save
    // as.
    void SaveCommand(int kind) override;
    void SaveFileAs(int kind);
    // Empties the kind's document in memory.
    void ClearFileOfKind(int kind);
    // The kind's open document is the file at the path: where it was opened, or where its next
    // save writes.
    bool HoldsFile(int kind, const std::string& path) const;
    // The kind's open document read again from the file copied over it (a restore), so that no
    // save writes the document it replaced back over it; a file that cannot be read closes the
    // document instead.
    void ReloadFileOfKind(int kind, const std::string& path);
    // Moves the kind's open file to the desktop's trash; true when it went.
    bool DeleteCurrentFile(int kind);
    bool RecycleFile(const std::string& path);
    static std::string FileKindFilter(int kind);
    static std::string CsvFilter();
    static std::string TsvFilter();
    static std::string TxtFilter();
    static std::string AnyFileFilter();
    void RecordLastFile(int kind, const std::string& path);

private:
    QRect MainWindowFrame() const;
    std::string RunOpenFileDialog(int kind, bool choosing, int helpContext);
    // The "Open File" dialog over the notes folder in a mode; the path or empty.
    std::string ChooseNotesFile(int mode);
    bool AskOpenCorrupt(int kind, const std::string& path);
    void CopyTypesAndSectors();

    QPointer<TLogoWindow> logoWindow_;
    QPointer<QProcess> calculator_;
    std::vector<std::string> emailFiles_;
};

// The short code and the counters for ShowTitleProgress; the edition's title for n below 0.
std::string TitleProgressText(int n, int m);
// The main window's frame on the left (mode 0) or right (1) half of the screen beside the task
// bar, found as the edge where the work area leaves the screen.
QRect HalfScreenFrame(int mode, const QRect& screen, const QRect& workArea);

// Whether the name's extension, in any case, is that of a picture type a chart is saved as.
bool IsPictureFileName(const std::string& path);
// The separator kind of a report file by its extension, in any case: ".tsv" tab, ".csv" comma,
// anything else fixed columns.
int ReportSeparatorKind(const std::string& path);
// The name=value list of an e-mail of the files: the report or chart as the message itself, or
// the files attached with a line saying so.
std::vector<std::string> EmailMessageList(const std::string& subject,
                                          const std::vector<std::string>& files, bool mainMessage);
// A notes file's name from a code or a name: lower case, every character but letters, digits,
// "_" and "-" turned into "_".
std::string NotesFileBase(const std::string& codeOrName);
// The files of the installation that are missing from the folder, in the order given.
std::vector<std::string> MissingInstallationFiles(const std::string& folder,
                                                  const std::vector<std::string>& names);
// The heading and text of the message that names missing installation files.
std::pair<std::string, std::string>
InstallationFilesMessage(const std::vector<std::string>& missing, const std::string& folder);
