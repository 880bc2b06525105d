#pragma once

// The program's MDI main window: it starts the program up (settings, placement, RPI and CPI
// tables, then the first idle pass), answers the command switches' callbacks, carries every menu
// and tool-bar command, and shuts the program down with its questions and the settings save.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QPointer>

#include "OperationSettings.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QShortcut;
class QTabWidget;
class QToolBar;
class QToolButton;
class QPoint;
class QContextMenuEvent;
class QDragEnterEvent;
class QDropEvent;
class QAction;
class QKeySequence;
class TIdleHook;
class TLastFilesPopupMenu;
class TUnattendedMessages;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    QMdiArea* MdiArea() const { return mdiArea_; }

    // ---- Start-up ----
    // One pass of the application's idle event; the first pass finishes the start-up.
    void AppIdle(bool& done);
    // The command line's automatic run ("/a", a data source, a number of files), once the
    // start-up steps are done; the program then ends.
    void RunAutomaticDownload();
    // Opens command-line parameter 1 as the program's own start would.
    void OpenParameterFile(bool closeAfterwards);
    void OpenWithFile(const std::string& fileName, bool closeAfterwards);
    // Parameters handed over by a second start of the program.
    void ParametersReceived(const std::vector<std::string>& params);
    // The first file dropped on the window opens as a file named on the command line would.
    void WMDropFiles(const std::string& fileName);
    // A company's price history, merged into its companies file (or a temporary one).
    void OpenPriceHistoryFile(const std::string& fileName);
    // A price file of the current data source updates its download list; with closeAfterwards
    // (a program started for the file) the program then ends.
    void OpenDownloadedPriceFile(const std::string& fileName, bool closeAfterwards);
    // A new file of the kind after the modified-file question; false when none was made.
    bool CreateTemporaryFile(int kind, const std::string& name, const std::string& description);

    // ---- Import commands ----
    void File_ImportTransClick();
    void File_ImportDivisClick();
    void File_ImportPricesClick();
    void File_ImportQIFClick();
    void WarnNoFileForImport(int kind, const std::string& what);
    // True on Yes.
    bool ConfirmImport(int kind, const std::string& what);

    // ---- File commands ----
    void RenameFileCommand(int kind);
    void DeleteFileCommand(int kind);
    void DescribeFileCommand(int kind);

    // ---- Switch callbacks ----
    void FileChanged(int kind);
    void ShowFileNames(int kind);
    void EnableFileCommands();
    void EnableWindowCommands();
    void EnablePrintCommands(bool enabled);
    void EnableSpecifyCommand(bool enabled, int helpContext);
    void SetMenuHelpContexts(int kind);
    void SelectToolbarPage(int kind);
    // The tool-bar page of that name comes to the front.
    void ShowToolbarPage(const char* name);
    void SetFileBarPosition(int position);
    void ShowLockedMarks(bool visible, int kind);
    void SetStopGoLight(bool on);
    void SetToolBarStyle(int style);
    void ShowBalanceText(const std::string& text);
    void ShowStatusText(const std::string& text, const std::string& hint);
    void SetActiveName(const std::string& name, int sourceKind, const std::string& code);
    void ClearActiveName();
    void ClearRowStatus();
    void ShowRowStatus(int row, int count, int maximum);
    void ShowSecondRowStatus(int row, int count, int maximum);
    // The "+" marks of the name panel and the file bar follow the documents' modified flags.
    void ShowModifiedMarks();
    void ShowFileBarPanel(int kind);
    // The recent-file menus under File, Reopen and the Open buttons.
    void LinkRecentFiles();
    // The four custom-screen items and buttons from the saved screens.
    void NameScreenMenuItems();
    void StatusBarChartMode();
    void StatusBarReadoutMode();
    void SetChartButtonHints(const std::array<std::string, 6>& hints);
    void EnableActiveNameCommands(int level);
    void SetQuickChartChecked(bool state);
    void EnableDownloadCommands();
    void UpdateDownloadSources();
    // With pop-up hints off, the hint of what the mouse points at goes to status panel 0.
    void AppHint(const QWidget* pointedAt);
    void StatusBarNormalMode();
    void LayoutStatusBar();

    // A status panel (0 to 6).
    QLabel* StatusPanel(int n) const { return statusPanels_.at(static_cast<size_t>(n)); }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    void FormCreate();
    // Known from the command line before anything can ask: the automatic run asks nothing.
    void BeginAutomaticRun();
    void FormShow();
    bool AskProgramPassword();
    // The start-up steps after the password: the names question, the automatic run, or the
    // file of the command line, the prices question, the last files and the stop-loss alarms.
    void FinishStartUp();
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();
    void FormResize();
    void AppMinimize();
    void AppRestore();
    void ActiveFormChange();
    void AssignSwitchCallbacks();
    void CreateMenus();
    void CreateFileMenu(QMenuBar* bar);
    void CreateEditMenu(QMenuBar* bar);
    void CreateEntriesMenu(QMenuBar* bar);
    void CreateReportsMenu(QMenuBar* bar);
    void CreateChartsMenu(QMenuBar* bar);
    void CreateAnalysisMenu(QMenuBar* bar);
    void CreateOptionsMenu(QMenuBar* bar);
    void CreateToolsMenu(QMenuBar* bar);
    void CreateEmailMenu(QMenu* tools);
    void CreateWindowMenu(QMenuBar* bar);
    void CreateHelpMenu(QMenuBar* bar);
    QMenu* AddMenu(QWidget* parent, const char* name, const QString& caption, int help);
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption, int help,
                     std::function<void(QObject*)> action, const QKeySequence& shortCut = {});
    void CreateToolBars();
    // Ctrl+S, Ctrl+O, Ctrl+F4 and Ctrl+Q where the windows give them no command of their own.
    void CreateStandardKeys();
    bool StandardKeyPressed(QObject* watched, QEvent* event);
    bool DialogHelpKeyPressed(QObject* watched, QEvent* event);
    // True when the active window's menu showed the key and its command was carried out.
    bool CloseKeyPressed();
    void SaveKeyPressed();
    void OpenKeyPressed();
    QPoint BelowMenuBar() const;
    QAction* AddButton(QToolBar* bar, const char* name, const QString& caption, const QString& hint,
                       int help, std::function<void(QObject*)> action);
    // Where a chooser opens: just below the pressed tool-bar button.
    QPoint BelowButton(QObject* item) const;
    QToolBar* AddPage(int page);
    QWidget* CreateLeftToolBar(QWidget* parent);
    QWidget* CreateNamePanel(QWidget* parent);
    QToolBar* CreateFileBar();
    void CreateBarPopups();
    void ChooseToolBarStyle(int style);
    void CreatePortfolioPages();
    void CreateChartPages();
    void CreateSingleToolBar();
    void CreateClientPopup();
    void ButtonBarPagesChange();
    void SetPageHelpContext();
    void HelpBtnTClick();
    void FillWindowList();
    // The page of the window in front, else the contents (or index) page.
    void ShowHelpContents(int page);
    void PlotCustomScreen(int n, QAction* item);
    void CreateStatusBar();
    QToolBar* CreateChartButtons(QWidget* parent);
    QToolButton* CreateActiveNameButton(QWidget* parent);
    void SetStatusBarMode(int panel1, int panel2, bool chart);
    // Status panel 1 or 2 shows the read-out whole.
    void ShowReadOut(int n, const std::string& text, const std::string& hint);
    void FitReadOut(int n);
    // "Notes for active name" and its buttons, and the mini-chart item, follow the active name.
    void EnableNotesAndMiniChart();
    void CreateRecentFileMenus();
    // A right click on a recent-file entry offers to pin, unpin, remove, raise or lower it.
    void WMItemRightClick(QAction* item, const QPoint& at);
    void EnableRecentFilePopup();
    TLastFileList* RightClickedList(int& n) const;
    void PinRecentFile(bool pinned);
    void RemoveRecentFile();
    void MoveRecentFileEntry(int step);
    // Closing: the settings are saved first; false when the user chose to stay.
    bool SaveSetupBeforeClosing();
    // The main window's menus give way to the active child's menus of the same group.
    void MergeChildMenus(QWidget* child);
    void TellChildrenOfActivation(QWidget* active);

    QMdiArea* mdiArea_;
    TIdleHook* idleHook_ = nullptr;
    std::array<QLabel*, 7> statusPanels_{};
    // The menu items of the active window in the menu bar; they go with their window.
    QList<QPointer<QAction>> mergedMenus_;
    QPointer<QWidget> lastActiveForm_;
    QAction* windowListStart_ = nullptr;
    QToolBar* tabbedBar_ = nullptr;
    QToolBar* singleBar_ = nullptr;
    QToolBar* fileBar_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QMenu* toolBarPopup_ = nullptr;
    QMenu* fileBarPopup_ = nullptr;
    QMenu* clientPopup_ = nullptr;
    // The client menu's short cuts, live while no child window is active.
    QList<QShortcut*> clientPopupKeys_;
    QAction* singleBarItem_ = nullptr;
    QAction* tabbedBarItem_ = nullptr;
    int pageHelpContext_ = 0;
    bool stopGoOn_ = false;
    QToolBar* chartButtons_ = nullptr;
    QToolButton* activeNameButton_ = nullptr;
    TLastFilesPopupMenu* lastFiles_ = nullptr;
    QMenu* recentPopup_ = nullptr;
    QPointer<QAction> rightClickedItem_;
    // Keeps the status bar's hint in step with the hint of the button it was shown for.
    QMetaObject::Connection hintFollow_;
    bool shown_ = false;
    // The window stands where it was last left: until then no idle pass may note its place
    // or start the start-up's steps.
    bool placed_ = false;
    std::unique_ptr<TUnattendedMessages> unattended_;
    bool themed_ = false;
    int fileBarPosition_ = -1;
};
