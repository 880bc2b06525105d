#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>

#include "BankSwitch.h"
#include "Calendar.h"
#include "CommandIcons.h"
#include "CompanySwitch.h"
#include "DialogKit.h"
#include "DownloadSwitch.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "HelpTopic.h"
#include "Switches.h"
#include "Globals.h"
#include "IdleEvents.h"
#include "IndexSeries.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "NamePickerDialog.h"
#include "PortfolioSwitch.h"
#include "PracticeWizard.h"
#include "PriceUpdateHost.h"
#include "PriceIndexes.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "SetupFile.h"
#include "OpenWithFile.h"
#include "SingleInstance.h"
#include "UnattendedMessages.h"
#include "Win1252.h"

namespace {

// The client area never gets shorter than this.
constexpr int MinimumClientHeight = 82;
constexpr int IndexKinds = 2;

// Parameters 1 to 4 of the command line, in the local 8-bit form both copies of the program use.
void ReadCommandLine() {
    std::vector<std::string> args;
    for (const QString& arg : QCoreApplication::arguments())
        args.push_back(arg.toLocal8Bit().toStdString());
    std::vector<const char*> argv;
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    CmdParams.ReadParams(static_cast<int>(argv.size()), argv.data());
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this)) {
    setObjectName("TMainForm");
    mdiArea_->setObjectName("MDIClient");
    setCentralWidget(mdiArea_);
    FormCreate();
}

TMainForm::~TMainForm() {
    FormDestroy();
}

void TMainForm::FormCreate() {
    setAcceptDrops(true);
    // The desktop's font, as every form takes it (the general switch's fonts).
    QFont font = this->font();
    Gen().ApplyClassicFont(font);
    setFont(font);
    // The desktop's Qt style draws the bars and controls: there is no theme to choose.
    themed_ = Gen().ThemesActive();
    fileBarPosition_ = -1;
    Gen().ShowLogoWindow();
    idleHook_ = new TIdleHook([this](bool& done) { AppIdle(done); }, this);
    Gen().OnWakeIdle = [this] { idleHook_->Wake(); };
    setWindowTitle(ToQString(EditionTitle));
    // Every window of the program, child windows included, shows the program's icon.
    QApplication::setWindowIcon(ProgramIcon());
    CreateMenus();
    CreateToolBars();
    CreateClientPopup();
    CreateRecentFileMenus();
    CreateStatusBar();
    ApplyCommandIcons(this);
    CreateStandardKeys();
    StatusBarNormalMode();
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] { ActiveFormChange(); });
    mdiArea_->viewport()->installEventFilter(this);
    // Pop-up hints, or with the "Hint" option off the hint in the status bar.
    qApp->installEventFilter(this);
    setMinimumHeight(MinimumClientHeight);

    ReadCommandLine();
    TRunOnlyOnce& guard = TRunOnlyOnce::Instance();
    guard.OnParameters = [this](const std::vector<std::string>& params) {
        ParametersReceived(params);
    };
    guard.OnRestore = [this] {
        // Back to the state it was minimised from: maximised stays maximised.
        if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
        if (!isVisible()) show();
        raise();
        activateWindow();
    };
    guard.OnOpenPortfolioCommand = [this] {
        showMaximized();
        Gen().OpenFileDialog(KindPortfolio);
    };
    // What second copies hand over waits until the start-up, and its password, are done.
    guard.HoldWork(true);

    TGenSwitch& gen = Gen();
    gen.StartingUp = true;
    gen.Closing = false;
    gen.InIdlePass = false;
    gen.AutoRun = false;
    gen.Unattended = false;
    gen.NotAsked.clear();
    gen.MainWindow = this;
    TPortSwitch::Instance().MainWindow = this;
    TPortSwitch::Instance().ShowPracticeWizard = [this] {
        TWizVirtual wizard(this);
        wizard.exec();
    };
    TBankSwitch::Instance().MainWindow = this;
    TCompSwitch::Instance().MainWindow = this;
    TDownSwitch::Instance().MainWindow = this;
    InstallPriceUpdateHost(this);
    SetNamePicker(&TGetNameDlg::Pick);
    // The one popup calendar of every date field lives for the run.
    Calendar = new TCalendar(this);
    for (int kind = KindPortfolio; kind <= KindBank; ++kind)
        ShowFileNames(kind);
    EnableFileCommands();
    EnableWindowCommands();
    EnableNotesAndMiniChart();
    EnableActiveNameCommands(0);
    AssignSwitchCallbacks();
}

void TMainForm::AssignSwitchCallbacks() {
    TGenSwitch& gen = Gen();
    gen.OnClearActiveName = [this] { ClearActiveName(); };
    gen.OnClearRowStatus = [this] { ClearRowStatus(); };
    gen.OnFileChanged = [this](int kind) { FileChanged(kind); };
    gen.OnEnablePrint = [this](bool on) { EnablePrintCommands(on); };
    gen.OnEnableSpecify = [this](bool on, int help) { EnableSpecifyCommand(on, help); };
    gen.OnUpdateFileBar = [this](int kind) { ShowFileNames(kind); };
    gen.OnSetMenuHelp = [this](int kind) { SetMenuHelpContexts(kind); };
    gen.OnShowKindPage = [this](int kind) { SelectToolbarPage(kind); };
    gen.OnSetFileBarPosition = [this](int position) { SetFileBarPosition(position); };
    gen.OnShowLockedMarks = [this](bool visible, int kind) { ShowLockedMarks(visible, kind); };
    gen.OnUpdateCommands = [this] { EnableFileCommands(); };
    gen.OnSetStopGo = [this](bool on) { SetStopGoLight(on); };
    gen.OnSetToolBarStyle = [this](int style) { SetToolBarStyle(style); };
    gen.OnShowBalance = [this](const std::string& text) { ShowBalanceText(text); };
    gen.OnShowStatus = [this](const std::string& text, const std::string& hint) {
        ShowStatusText(text, hint);
    };
    gen.OnSetActiveName = [this](const std::string& name, int kind, const std::string& code) {
        SetActiveName(name, kind, code);
    };
    gen.OnShowRowStatus = [this](int row, int count, int max) { ShowRowStatus(row, count, max); };
    gen.OnShowSecondRowStatus = [this](int row, int count, int max) {
        ShowSecondRowStatus(row, count, max);
    };
    gen.OnLinkRecentFiles = [this] { LinkRecentFiles(); };
    gen.OnNameScreenMenuItems = [this] { NameScreenMenuItems(); };
    TDownSwitch& down = TDownSwitch::Instance();
    down.OnSourceChanged = [this] { EnableDownloadCommands(); };
    down.OnSourcesChanged = [this] { UpdateDownloadSources(); };
    TCompSwitch& comp = TCompSwitch::Instance();
    comp.NotifyQuickChartClosed = [this](bool state) { SetQuickChartChecked(state); };
    comp.NotifyAutoPlot = [this](bool on) { findChild<QAction*>("AutoPlot")->setChecked(on); };
    comp.NotifyPause = [this](bool on) { findChild<QAction*>("Pause")->setChecked(on); };
    comp.NotifyChartHints = [this](const std::array<std::string, 6>& hints) {
        SetChartButtonHints(hints);
    };
    comp.NotifyChartStatusBar = [this] { StatusBarChartMode(); };
    comp.NotifyChartStatus = [this] { StatusBarReadoutMode(); };
    comp.NotifyScreenMenu = [this] { NameScreenMenuItems(); };
    comp.OnUpdatePortfolioFiles = [](const std::string& date, bool allCompanies, bool allFiles,
                                     const std::string& file, const std::string& folder) {
        Port().UpdatePortfolioFiles(date, allCompanies, allFiles, file, folder);
    };
    comp.OnOpenSecurities = [] { Port().OpenSecurities(); };
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TMainForm::BeginAutomaticRun() {
    if (!IsAutomaticRun(CmdParams)) return;
    TGenSwitch& gen = Gen();
    gen.AutoRun = true;
    gen.Unattended = true;
    unattended_ = std::make_unique<TUnattendedMessages>();
}

void TMainForm::FormShow() {
    BeginAutomaticRun();
    // Only now: an automatic run notes in its log, rather than shows, why the guard could not
    // start; nobody is there to answer a box.
    TRunOnlyOnce::Instance().CreateParams();
    // A settings file recreated from presets is told of once the window stands in its place,
    // in front of it: the first idle pass shows the warning.
    SetupFile.HoldWarnings(true);
    SetupFile.LoadAllSetupParts();
    Gen().RestoreMainWindowPlacement();
    Gen().NameScreenMenuItems();
    Gen().RepaintLogoWindow();
    for (int table = 1; table <= IndexKinds; ++table) {
        PlaceShippedIndexFile(table, ShippedIndexFolder());
        ReadIndexFile(table);
    }
    placed_ = true;
    idleHook_->Wake();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TMainForm::FormResize() {
    if (Gen().Closing) return;
    LayoutStatusBar();
    SetupFile.Changed[SetupPartOper] = true;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (StandardKeyPressed(watched, event) || MenuItemHelpKey(event) ||
        DialogHelpKeyPressed(watched, event))
        return true;
    if (event->type() == QEvent::ToolTip && !MiscPres.Hint) {
        AppHint(qobject_cast<QWidget*>(watched));
        return true;
    }
    if (watched == statusBar() && event->type() == QEvent::Leave) StatusPanel(0)->clear();
    // A click on the client area dismisses the splash window.
    if (watched == mdiArea_->viewport() && event->type() == QEvent::MouseButtonPress)
        Gen().FreeLogoWindow();
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        if (isMinimized() && !Gen().Minimised) AppMinimize();
        if (!isMinimized() && Gen().Minimised) AppRestore();
    }
    QMainWindow::changeEvent(event);
}

void TMainForm::AppMinimize() {
    Gen().Minimised = true;
    Gen().SuspendNamesPicker();
}

void TMainForm::AppRestore() {
    Gen().Minimised = false;
    Gen().ResumeNamesPicker();
}

void TMainForm::ActiveFormChange() {
    if (Gen().Closing) return;
    Gen().UpdateWindowList();
    QWidget* active = ActiveMdiForm();
    const std::string caption = active ? FromQString(active->windowTitle()) : "";
    if (caption != TCompSwitch::Instance().QuickChartCaption())
        TCompSwitch::Instance().CloseQuickChart();
    MergeChildMenus(active);
    TellChildrenOfActivation(active);
    EnableWindowCommands();
}

void TMainForm::TellChildrenOfActivation(QWidget* active) {
    // Qt tells a child window only of the main window's own activation, not that another child
    // has come in front: the windows save, re-sort and renew the status bar on these events.
    QWidget* previous = lastActiveForm_;
    lastActiveForm_ = active;
    if (previous == active || !isActiveWindow()) return;
    if (previous) {
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(previous, &deactivate);
    }
    if (active) {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(active, &activate);
    }
}

void TMainForm::MergeChildMenus(QWidget* child) {
    // A window released while active has taken its menus along before its frame goes.
    for (const QPointer<QAction>& merged : std::as_const(mergedMenus_))
        if (merged) menuBar()->removeAction(merged);
    mergedMenus_.clear();
    const QList<QAction*> mainItems = menuBar()->actions();
    for (QAction* item : mainItems)
        item->setVisible(true);
    for (QMenu* menu : GroupedMenus(child)) {
        const int group = MenuGroup(menu);
        for (QAction* item : mainItems) {
            if (!item->menu() || MenuGroup(item->menu()) != group) continue;
            menuBar()->insertAction(item, menu->menuAction());
            item->setVisible(false);
            mergedMenus_.append(menu->menuAction());
            break;
        }
    }
}

// ---- Closing ----

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TMainForm::SaveSetupBeforeClosing() {
    for (;;) {
        if (SetupFile.SaveChangedSetupParts() && Gen().EnsureFirstDateFile()) return true;
        const std::string folder = IniFilePath();
        // Nobody is at an automatic run to put a card back: it ends without its settings.
        if (Gen().Unattended) {
            Gen().NoteNotAsked("Save Setup File",
                               "Cannot save the Setup files (*.ini) in the folder " + folder + ".",
                               mrAbort);
            return true;
        }
        // A settings folder on a fixed drive that cannot be written is not asked about again
        // and again: the user is told and may try once more, close without the settings, or
        // stay. A folder that can never be written must not keep the program from closing.
        const bool replaceable = IsMissingDrive(folder) || IsRemovableDrive(folder);
        if (replaceable) {
            const int answer = ShowTaskMessage(
                "Save Setup File",
                "Cannot save the Setup files (*.ini).\r\rIf the program is on a removable disc / "
                "card you will need to put that back in the computer now to save the Setup "
                "file.\r\rDo you want to save the Setup files before closing the program?",
                true, mbYesNoCancel, mtWarning);
            if (answer == mrYes) continue;
            return answer == mrNo;
        }
        const int answer = ShowTaskMessage(
            "Save Setup File",
            "Cannot save the Setup files (*.ini) in the folder\r      " + FileNameText(folder) +
                "\r\rThe changed settings will be lost if the program closes now.\r\r"
                "Retry: check that the folder can be written, then try again.\r"
                "Close: close the program without saving the settings.\r"
                "Cancel: keep the program open.",
            true, mbRetry | mbAbort | mbCancel, mtWarning);
        if (answer == mrRetry) continue;
        return answer == mrAbort;
    }
}

bool TMainForm::FormCloseQuery() {
    TGenSwitch& gen = Gen();
    Gen().RememberMainWindowPlacement();
    if (!SaveSetupBeforeClosing()) return false;
    bool canClose = true;
    for (int kind = KindPortfolio; kind <= KindClub && canClose; ++kind)
        canClose = gen.AskSaveModified(kind);
    if (canClose) canClose = gen.AskSaveNotes();
    // Changed index tables are saved even when the closing stops.
    if (IndexLoaded[1] && !IndexSaved[1]) gen.SaveFile(KindRpi);
    if (IndexLoaded[2] && !IndexSaved[2]) gen.SaveFile(KindCpi);
    if (canClose)
        for (int kind = KindPortfolio; kind <= KindClub; ++kind)
            if (FileOpen[static_cast<size_t>(kind)] && !FileSaved[static_cast<size_t>(kind)])
                FileShortName[static_cast<size_t>(kind)] = "-";
    gen.Closing = canClose;
    return canClose;
}

void TMainForm::FormClose() {
    if (!Gen().AutoRun) Gen().CloseAllWindows();
    Gen().CloseDesktopTools();
}

void TMainForm::FormDestroy() {
    // The children go after this form: their last signals must not reach it.
    mdiArea_->disconnect(this);
    mdiArea_->viewport()->removeEventFilter(this);
    qApp->removeEventFilter(this);
    TCompSwitch::Instance().CloseDown();
    // The switches outlive this form: dialogs they show later must not take it as their owner.
    TPortSwitch::Instance().MainWindow = nullptr;
    TBankSwitch::Instance().MainWindow = nullptr;
    TCompSwitch::Instance().MainWindow = nullptr;
    TDownSwitch::Instance().MainWindow = nullptr;
    TPortSwitch::Instance().ShowPracticeWizard = nullptr;
    Gen().FreeLogoWindow();
    RemovePriceUpdateHost();
    Gen().ClearCallbacks();
    TDownSwitch::Instance().OnSourceChanged = nullptr;
    TDownSwitch::Instance().OnSourcesChanged = nullptr;
    TDownSwitch::Instance().OnEmailLog = nullptr;
    TCompSwitch& comp = TCompSwitch::Instance();
    comp.NotifyQuickChartClosed = nullptr;
    comp.NotifyAutoPlot = nullptr;
    comp.NotifyPause = nullptr;
    comp.NotifyChartHints = nullptr;
    comp.NotifyChartStatusBar = nullptr;
    comp.NotifyChartStatus = nullptr;
    comp.NotifyScreenMenu = nullptr;
    TRunOnlyOnce& guard = TRunOnlyOnce::Instance();
    guard.OnParameters = nullptr;
    guard.OnRestore = nullptr;
    guard.OnOpenPortfolioCommand = nullptr;
    guard.DropHeldWork();
    guard.HoldWork(false);
}

// ---- Switch callbacks ----

void TMainForm::FileChanged(int kind) {
    if (kind >= 1 && kind <= KindCount && FileOpen[static_cast<size_t>(kind)]) {
        FileSaved[static_cast<size_t>(kind)] = false;
        if (kind == KindCompanies && FileShortName[KindCompanies] == "rpi")
            FileSaved[KindCompanies] = true;
    }
    ShowModifiedMarks();
    if (kind == KindPortfolio) TPortSwitch::Instance().ResetWindows();
    if (kind == KindCompanies) TCompSwitch::Instance().ResetWindows();
    if (kind == KindBank) TBankSwitch::Instance().RefreshAllWindows();
}
