/*
 * Builds the chart window and answers its window-level events. Creation stacks a cover panel over
 * the chart screen, connects the screen's callbacks to the window's commands and leaves the chart
 * covered; the company switch then sets type and names and uncovers it. Most calls are passed on
 * to the screen, followed by a refresh of the status, ticks and commands that depend on it. Two
 * flags steer the rest: the mini-chart flag, read once at creation, keeps that window away from
 * the main window's shared commands, and the closing flag silences activation and resize handling
 * once shutdown has begun.
 */
#include "ChartWindow.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolBar>
#include <QVBoxLayout>

#include "BasicPlotDialog.h"
#include "DiagramPlotDialog.h"
#include "IndicatorPlotDialog.h"
#include "LinesPlotDialog.h"
#include "ChartNameChoice.h"
#include "ChartScreen.h"
#include "ChartServices.h"
#include "ChartSlots.h"
#include "DataSources.h"
#include "DesktopFonts.h"
#include "FileKinds.h"
#include "Folders.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "ReportExport.h"
#include "SafeFile.h"
#include "SwitchServices.h"
#include "WindowPlace.h"
#include "Win1252.h"

namespace {

// The help context of the specify-report command while it is off.
constexpr int NoSpecifyHelpContext = 4600;

} // namespace

// Children of other classes fail the cast and are left out; the order is that of OpenMdiForms.
QList<TPlotChart4*> OpenChartWindows() {
    QList<TPlotChart4*> windows;
    for (QWidget* form : OpenMdiForms())
        if (auto* chart = qobject_cast<TPlotChart4*>(form)) windows.append(chart);
    return windows;
}

TPlotChart4::TPlotChart4(QWidget* owner) : QMainWindow(owner) {
    setObjectName(QStringLiteral("TPlotChart4"));
    // A main window is a window of its own by default: this one lives inside the main window's
    // client area (or the mini-chart's dock), and must never pass for the program's main window.
    setWindowFlags(Qt::Widget);
    FormCreate();
}

// Covers a window deleted without a close event, for which FormClose never ran.
TPlotChart4::~TPlotChart4() {
    closing_ = true;
    StartWakeTimer(false);
}

// The order matters: the screen area supplies the central widget that the mini-chart's buttons are
// added to and the screen that the chart design is written to, and the commands must exist before
// their ticks are set, because Command returns nullptr for an unknown name.
void TPlotChart4::FormCreate() {
    ApplyClassicFont(*this);
    // Read before anything is built, since the steps below branch on it. It is not asked again, so
    // the window keeps its kind for life.
    quickChart_ = ChartServices().QuickChartCreating();
    setWindowTitle(QString());
    // The plot dialogs live as long as the window, so they keep their state between showings.
    basicDlg_ = new TAskPlotBasicDlg(this);
    indicDlg_ = new TAskPlotIndicDlg(this);
    diagsDlg_ = new TAskPlotDiagsDlg(this);
    linesDlg_ = new TAskPlotLinesDlg(this);
    CreateScreenArea();
    if (quickChart_)
        CreateQuickChartButtons();
    else
        WireScreenEvents();
    ApplyChartDesign();
    CreateCommands();
    CreateToolBars();
    SetDefaultHandlers();
    WatchHeldButtons();
    ShowHistoryCommand();
    UpdateScaleButtons();
    ShowButtonBar = !quickChart_;
    Command(QStringLiteral("Popup_ShowButtonBar"))->setChecked(ShowButtonBar);
    LockToolBars(false);
    SetToolBarTitles(true);
    shown_.fill(true);
    shown_[tbPeriod] = false;
    ApplyDefaultLayout(1);
    Command(QStringLiteral("Popup_Landscape"))->setChecked(ChartDefaults.Landscape == 1);
    Command(QStringLiteral("Popup_Colour"))->setChecked(ChartDefaults.Color == 1);
    if (quickChart_)
        for (QToolBar* bar : toolBars_)
            bar->hide();
    // Painting is allowed only now that the window is complete; the cover then hides the chart
    // until ShowGrids is called.
    screen_->PaintingEnabled = true;
    HideGrids();
    UpdateCommands();
}

void TPlotChart4::CreateScreenArea() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ChartPanel"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The cover panel lies over the screen; both keep the chart area's size, so that a chart
    // plotted while covered is laid out for the size it will be seen at.
    chartArea_ = new QWidget(central);
    chartArea_->setObjectName(QStringLiteral("ChartArea"));
    chartStack_ = new QStackedLayout(chartArea_);
    chartStack_->setStackingMode(QStackedLayout::StackAll);
    screen_ = new TScreenData(chartArea_);
    // The screen must be able to take the keyboard focus, or the key handling in eventFilter would
    // get no key events.
    screen_->setFocusPolicy(Qt::StrongFocus);
    // Lets eventFilter see the screen's keys before the screen does.
    screen_->installEventFilter(this);
    modestyPanel_ = new QWidget(chartArea_);
    modestyPanel_->setObjectName(QStringLiteral("ModestyPanel"));
    // A plain child widget paints no background of its own, so without this the chart would show
    // through the cover.
    modestyPanel_->setAutoFillBackground(true);
    chartStack_->addWidget(screen_);
    chartStack_->addWidget(modestyPanel_);
    layout->addWidget(chartArea_, 1);
    setCentralWidget(central);
}

// Needs the central widget and its vertical layout from CreateScreenArea. The panel is added
// without a stretch factor while the chart area has 1, so extra height goes to the chart.
void TPlotChart4::CreateQuickChartButtons() {
    buttonPanel_ = new QWidget(centralWidget());
    buttonPanel_->setObjectName(QStringLiteral("ButtonPanel"));
    buttonPanel_->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(buttonPanel_);
    row->setContentsMargins(4, 4, 4, 4);
    row->addStretch();
    auto* help = new QPushButton(QStringLiteral("&Help"), buttonPanel_);
    help->setObjectName(QStringLiteral("HelpBtn"));
    auto* close = new QPushButton(QStringLiteral("Close"), buttonPanel_);
    close->setObjectName(QStringLiteral("CloseBtn"));
    row->addWidget(help);
    row->addWidget(close);
    static_cast<QVBoxLayout*>(centralWidget()->layout())->addWidget(buttonPanel_);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(helpContext_); });
    // The mini-chart lives in a floating dock of the main window: closing closes that.
    connect(close, &QPushButton::clicked, this, [this] {
        QWidget* frame = parentWidget() ? parentWidget() : this;
        frame->close();
    });
}

// Connects the screen's callbacks to the window. The mini-chart skips this, so its screen gets
// none of these handlers.
void TPlotChart4::WireScreenEvents() {
    TScreenData& s = *screen_;
    // Magnifying and date selection each end as the zoom begins, button and mode together, so the
    // tool must be chosen again for another zoom.
    s.OnBeforeZoom = [this] {
        for (const char* name : {"MagnifyBtn", "SelectDatesBtn"})
            if (QAction* item = Command(QString::fromLatin1(name))) item->setChecked(false);
        screen_->Modes.Magnify = false;
        screen_->Modes.SelectDates = false;
    };
    s.OnActivePaneChanged = [this](int) {
        UpdateNameStatus();
        UpdateCommands();
        UpdateNameHint();
        UpdateItemTicks();
    };
    s.OnTrendPicked = [this] {
        UpdateNameStatus();
        UpdateItemTicks();
    };
    // A zoom changes the visible dates, so the price range of each pane is worked out again before
    // the redraw. Panes with a fixed indicator scale keep theirs.
    s.OnZoomed = [this] {
        for (int n = 1; n <= screen_->ChartCount(); ++n) {
            TChartData& pane = screen_->Pane(n);
            if (!pane.Settings.FixedIndicatorScale) pane.ComputePriceRange();
        }
        screen_->ActivePaneData().KeepTextsInside();
        screen_->RefreshScreen();
    };
    s.OnDeletePane = [this](int n) { DeletePane(n); };
    s.OnPaneCollapsed = [this](int n) { PaneCollapsed(n); };
    s.OnTextEditStart = [this] { TickTool("TXT", true); };
    // Only the straight line of the picked tools has a button here.
    s.OnToolPicked = [this] { TickTool("LNE", screen_->Modes.Line); };
    s.OnTrendToolPicked = [this] { TickTool("TRE", true); };
    s.OnTextModeEnd = [this] { TickTool("TXT", false); };
}

// Offers the download only when the current data source exists and has a history location. Holds
// is tested first, so Source is not asked for an entry that is not there.
void TPlotChart4::ShowHistoryCommand() {
    QAction* history = Command(QStringLiteral("HistoryBtn"));
    const int source = MasterFiles.CurrentSource;
    const bool offered =
        MasterFiles.Holds(source) && !MasterFiles.Source(source).HistsLocation.empty();
    history->setVisible(offered);
    if (!offered) return;
    // The fixed text takes 37 characters, so the cut at 53 leaves 16 for the source's name.
    const QString hint = (QStringLiteral("Download price history of share from ") +
                          ToQString(MasterFiles.Source(source).Name))
                             .left(53);
    history->setToolTip(hint);
    history->setStatusTip(hint);
}

// The price history of a screen name, fetched from the current data source into its
// companies file; the names then take their prices again.
void TPlotChart4::HistoryCommand() {
    CancelModes();
    const int active = screen_->ActiveName();
    if (!screen_->HasName(active)) return;
    std::vector<std::string> names;
    // Slots are numbered from 1 and may have gaps; the comparison name is included.
    for (int n = 1; n <= ComparisonNameSlot; ++n)
        if (screen_->HasName(n)) names.push_back(screen_->ScreenName(n).Record().Name);
    const TNameRecord& current = screen_->ScreenName(active).Record();
    if (ChartServices().DownloadHistory(names, current.Name, current.CompaniesFile))
        RefreshNamePrices();
}

// Any date method other than DatesPeriod starts the window with all dates.
void TPlotChart4::ApplyChartDesign() {
    screen_->SetDateMethod(ChartDesign.Method == DatesPeriod ? DatesPeriod : DatesAll);
    screen_->SetPeriod(ChartDesign.Period);
    screen_->SetLogScale(ChartDesign.LogScale);
    screen_->SetPriceBasis(ChartDesign.PriceBasis);
}

// ---- What the company switch calls ----

void TPlotChart4::ShowGrids() {
    // Raising the screen is not enough: GridsShown reads the cover's hidden flag, so the cover
    // must be hidden as well.
    chartStack_->setCurrentWidget(screen_);
    modestyPanel_->hide();
    screen_->update();
}

// The cover is shown and also made current, because in StackAll mode the current widget is the one
// on top.
void TPlotChart4::HideGrids() {
    modestyPanel_->show();
    chartStack_->setCurrentWidget(modestyPanel_);
}

// Works from the outside in, since each layout divides the space its parent has just been given.
// Activating them applies pending geometry at once instead of waiting for the event loop, so
// LayoutPanes sees the final size.
void TPlotChart4::SettleLayout() {
    for (QWidget* w :
         {static_cast<QWidget*>(this), centralWidget(), static_cast<QWidget*>(chartArea_)})
        if (w && w->layout()) w->layout()->activate();
    screen_->LayoutPanes();
}

// isHidden tells whether the cover itself was hidden, so the answer holds even while the window is
// not yet on screen; isVisible would also depend on the parents.
bool TPlotChart4::GridsShown() const {
    return modestyPanel_->isHidden();
}

// Also accepts the types beyond the slots. The help context is kept both as a member, for the Help
// button, and as a property readable from outside the class.
void TPlotChart4::SetChartType(int type) {
    screen_->ChartType = type;
    screen_->SetMainChartDates();
    helpContext_ = SlotHelpContext(type);
    setProperty("helpContext", helpContext_);
}

int TPlotChart4::ChartType() const {
    return screen_->ChartType;
}

void TPlotChart4::SetScreenName(int slot, const TNameData& name) {
    screen_->SetScreenName(slot, name);
    UpdateNameStatus();
}

void TPlotChart4::SetComparisonName(const TNameData& name) {
    SetScreenName(ComparisonNameSlot, name);
}

const TNameData& TPlotChart4::ComparisonName() const {
    return screen_->ScreenName(ComparisonNameSlot);
}

void TPlotChart4::SetDefaultName(const TNameData& name) {
    name.GetRecord(screen_->DefaultName);
}

std::string TPlotChart4::ActiveCode() const {
    return screen_->ActiveCode();
}

std::string TPlotChart4::ChartName() const {
    return screen_->ActiveSecurityName();
}

void TPlotChart4::LoadScreenFile(const std::string& path) {
    UpdateCommands();
    update();
    screen_->LoadFromFile(path);
    UpdateCommands();
    UpdateItemTicks();
}

// The name "auto01" becomes the file auto01 in the screens folder, with the extension of the
// screen kind.
void TPlotChart4::SaveAutoPlotScreen(const std::string& name, bool withoutFirstName) {
    screen_->SaveToFile(AddBackslash(DataPaths[KindScreen]) + name + "." +
                            KindsTable.Extension[KindScreen],
                        withoutFirstName);
}

// When no price changed it returns before touching the display, so a refresh without news costs no
// redraw.
bool TPlotChart4::RefreshNamePrices() {
    if (!screen_->RefreshNamesFromOpenFile()) return false;
    screen_->UpdateScreen();
    UpdateNameHint();
    UpdateNameStatus();
    UpdateItemTicks();
    UpdateCommands();
    return true;
}

// An empty file name means printing. The two uses return different codes: printing gives
// ReportSaved or ReportNotPrinted, while saving gives the screen's own save status, after the user
// has been told of a failure.
int TPlotChart4::PrintOrSave(int separatorKind, const std::string& fileName, int copies) {
    (void)separatorKind;
    const int status = screen_->PrintOrSaveChart(fileName, copies);
    if (fileName.empty()) return status == SaveWritten ? ReportSaved : ReportNotPrinted;
    if (status != SaveWritten)
        ShowTaskMessage("Cannot Save File",
                        std::string(status == SaveDiscFull ? "Disc Full: " : "") +
                            "Cannot save chart picture\r\r" + FileNameText(fileName),
                        true, mbOK, mtWarning);
    return status;
}

// The new background is set before the screen is cleared and redrawn, so that both steps can use
// it.
void TPlotChart4::ApplyPresentationOptions() {
    screen_->SetDefaultBackground();
    screen_->ClearScreen();
    screen_->RefreshScreen();
}

// The mark is set even while the chart is covered; only the immediate display is skipped.
void TPlotChart4::MarkDate(double day) {
    screen_->ActivePaneData().MarkDate(day);
    if (GridsShown()) screen_->DisplayScreenBitmap();
}

void TPlotChart4::EnableTotalItem() {
    if (QAction* item = Command(QStringLiteral("Plot_PortfolioTotal")))
        item->setEnabled(GenSwitch().CanPlotTotal());
}

// ---- Activation, closing and size ----

bool TPlotChart4::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    else if (event->type() == QEvent::WindowDeactivate)
        FormDeactivate();
    return QMainWindow::event(event);
}

// The main window's commands and status fields are shared by its child windows, so the one coming
// to the front sets them to its own state. The mini-chart only resets its interaction and leaves
// them alone.
void TPlotChart4::FormActivate() {
    if (closing_) return;
    screen_->ResetInteraction();
    if (!quickChart_) {
        GenSwitch().EnablePrintCommands(true);
        // The chart holds no report to specify; a report behind it must not leave the command
        // on, where it would do nothing. The child in front takes the main window's activation
        // last, so this holds whatever the windows behind did.
        GenSwitch().EnableSpecifyCommand(false, NoSpecifyHelpContext);
        GenSwitch().ClearRowStatus();
        ChartServices().NotifyChartStatusBar();
        // AutoPlot and pause belong to each window, so the main window is told this one's state in
        // place of the previous window's.
        ChartServices().NotifyAutoPlot(autoPlot_);
        ChartServices().NotifyPause(autoPaused_);
        UpdateNameHint();
        UpdateNameStatus();
        EnableTotalItem();
        RefreshCustomCaptions();
        Command(QStringLiteral("Plot_MiniChart"))->setChecked(ChartServices().QuickChartShowing());
    }
    activated_ = true;
}

// The mini-chart did not switch the print commands on, so it must not switch them off for the
// window that did.
void TPlotChart4::FormDeactivate() {
    if (closing_ || quickChart_) return;
    GenSwitch().EnablePrintCommands(false);
    CancelModes();
}

bool TPlotChart4::FormCloseQuery() {
    // The AutoPlot screen is kept for the next run, which takes its own first name; with no name
    // at all the save would leave "auto01" holding no chart, so it is skipped.
    if (ChartType() == AutoPlotSlot && screen_->HasName(1)) SaveAutoPlotScreen("auto01", true);
    return true;
}

// Undoes what activation set up. It repeats the work of FormDeactivate because a deactivation that
// arrives after closing_ is set returns at once.
void TPlotChart4::FormClose() {
    if (quickChart_) {
        ChartServices().NotifyQuickChartClosed();
    } else {
        GenSwitch().ClearActiveName();
        ChartServices().NotifyAutoPlot(false);
        ChartServices().NotifyPause(false);
        GenSwitch().EnablePrintCommands(false);
        CancelModes();
    }
    StartWakeTimer(false);
    // Set last; from here on activation, deactivation and resizing are ignored, and a second close
    // event is simply accepted.
    closing_ = true;
}

// The AutoPlot screen is saved before the shutdown steps run. A repeated close event must not save
// or notify again, so it is accepted straight away.
void TPlotChart4::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    FormCloseQuery();
    FormClose();
    event->accept();
}

// The base class goes first, so the tool bars and central widget are laid out before the window
// reacts.
void TPlotChart4::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

// A new size ends any drawing in progress, except on the mini-chart, which leaves its modes as
// they are.
void TPlotChart4::FormResize() {
    if (closing_) return;
    if (!quickChart_) CancelModes();
    EnforceMinimumSize();
}

void TPlotChart4::EnforceMinimumSize() {
    // The window's layout adds the tool bars to the chart area's least size, and the MDI frame
    // keeps the window no smaller: a small window still shows a chart with its scales, with
    // 20 pixels more when it holds several.
    const int more = screen_->ChartCount() > 1 ? ScaledPixels(*this, 20) : 0;
    screen_->setMinimumHeight(screen_->ScalesShowingHeight() + more);
}

// Only the first paint wakes the idle work. The flag is cleared before the call, so a paint caused
// by it does not wake it again.
void TPlotChart4::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    if (!firstPaintPending_) return;
    firstPaintPending_ = false;
    GenSwitch().WakeIdle();
}

void TPlotChart4::contextMenuEvent(QContextMenuEvent* event) {
    QWidget* at = childAt(mapFromGlobal(event->globalPos()));
    bool onBars = false;
    // The click may land on a button inside a tool bar, so the parents are searched up to this
    // window. With no child at the point the loop does not run, and the position test below
    // decides.
    for (QWidget* w = at; w && w != this; w = w->parentWidget())
        if (qobject_cast<QToolBar*>(w)) onBars = true;
    if (onBars || !centralWidget()->geometry().contains(event->pos()))
        toolBarPopup_->exec(event->globalPos());
    else
        chartPopup_->exec(event->globalPos());
}

// ---- Keys ----

bool TPlotChart4::eventFilter(QObject* watched, QEvent* event) {
    // A press that KeyDown uses up is not passed on to the screen. The result of KeyUp is not
    // used, so releases still reach it.
    if (watched == screen_) {
        if (event->type() == QEvent::KeyPress && KeyDown(static_cast<QKeyEvent*>(event)->key()))
            return true;
        // A held key sends repeated releases as well as presses; without this test, holding Enter
        // would run the accept command again and again.
        if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            KeyUp(static_cast<QKeyEvent*>(event)->key());
    }
    // The filter also serves the buttons that act while held, so events of every watched object
    // are offered here.
    HeldButtonEvent(watched, event);
    return QMainWindow::eventFilter(watched, event);
}

// True means the key is used up. Shift and Ctrl are only noted and return false, so the screen
// still receives them; keys without a case of their own go to the cross-hair.
bool TPlotChart4::KeyDown(int key) {
    // Keys typed into the text entry box are the text's.
    if (screen_->EditingText()) return false;
    switch (key) {
    case Qt::Key_Shift:
        ShiftHeld = true;
        return false;
    case Qt::Key_Control:
        CtrlHeld = true;
        return false;
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        RunCommand(QStringLiteral("CancelBtn"));
        return true;
    default:
        return CrossHairKey(key);
    }
}

// Enter accepts on release, whereas Escape and Delete cancel on the press.
bool TPlotChart4::KeyUp(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        RunCommand(QStringLiteral("AcceptBtn"));
        return true;
    case Qt::Key_Shift:
        // Cleared before the accept command runs, so the command already finds Shift released. In
        // a drawing made with Shift held, letting go of the key is what finishes it.
        ShiftHeld = false;
        if (screen_->Modes.ShiftDrawing) RunCommand(QStringLiteral("AcceptBtn"));
        return false;
    case Qt::Key_Control:
        CtrlHeld = false;
        return false;
    default:
        return false;
    }
}
