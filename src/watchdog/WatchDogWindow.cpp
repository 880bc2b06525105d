/*
 * Runs the WatchDog window: it builds five tabs, keeps one page alive at a time and lays a report
 * or chart over it. Every tab holds a stack whose first widget is the page's scroll area;
 * CoverPage adds a panel on top and UncoverPage takes it back. A tab change closes chart and
 * report, then ClosePage saves the old page's choices into States and ShowPage makes the next page
 * and loads them. The first page is made when the window shows and the last one closed when it
 * hides. reportOrigin_ and chartOrigin_ hold the covered tab, or -1.
 */
#include "WatchDogWindow.h"

#include <algorithm>
#include <array>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "ChartScreen.h"
#include "CompanySwitch.h"
#include "DataGrid.h"
#include "DesktopFonts.h"
#include "DialogFrames.h"
#include "GeneralSwitch.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "PresentationSettings.h"
#include "ReportView.h"
#include "SetupFile.h"
#include "WatchDogSizes.h"
#include "WatchFile.h"
#include "WatchPage.h"
#include "WatchPages.h"
#include "WindowPlace.h"

int LastWatchPage = -1;
TWatchDog* WatchDogWindow = nullptr;

namespace {

struct TTab {
    const char* Name;
    const char* Caption;
};
// In the order of TWatchTab: the same index picks the caption here, the page in MakeWatchPage and
// the help context.
constexpr std::array<TTab, WatchTabCount> Tabs = {{
    {"PriceChanges", "Biggest movers"},
    {"PortChanges", "Share watch"},
    {"StopLosses", "Stop losses"},
    {"Valuations", "Valuations"},
    {"ShareSearch", "Portfolio search"},
}};

} // namespace

TWatchDog::TWatchDog(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TWatchDog"));
    setWindowTitle(QStringLiteral("WatchDog"));
    // Unlike the program's dialogs, the WatchDog is a window the user sizes to what it shows.
    TDialogFrames::MakeResizable(*this);
    ApplyClassicFont(*this);
    BuildTabs();
    sizeBtn_ = new QPushButton(this);
    sizeBtn_->setObjectName(QStringLiteral("SizeBtn"));
    connect(sizeBtn_, &QPushButton::clicked, this, &TWatchDog::SizeBtnClick);
    helpBtn_ = new QPushButton(QStringLiteral("&Help"), this);
    helpBtn_->setObjectName(QStringLiteral("HelpBtn"));
    helpBtn_->setAutoDefault(false);
    connect(helpBtn_, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(property("helpContext").toInt()); });
    closeBtn_ = new QPushButton(QStringLiteral("Close"), this);
    closeBtn_->setObjectName(QStringLiteral("CloseBtn"));
    closeBtn_->setAutoDefault(false);
    connect(closeBtn_, &QPushButton::clicked, this, &QDialog::reject);
    // Comes after the tabs and all buttons exist, since it uses pages_ and sizeBtn_ and the resize
    // places the rest. Passing the stored setting leaves the setup unmarked as changed.
    SetLargeSize(MiscPres.LargeWatchDog);
    // Only a default: SetStartPage may replace startPage_ until the window shows, and showEvent
    // then records the page really used.
    startPage_ = LastWatchPage = StartWatchPage(LastWatchPage, WatchList.EntryCount());
    WatchDogWindow = this;
}

TWatchDog::~TWatchDog() {
    // The page goes here, while States still exists for SaveStates to write to. Left to the
    // QDialog destructor, it would be deleted as a child after the members were gone.
    ClosePage();
    if (WatchDogWindow == this) WatchDogWindow = nullptr;
}

void TWatchDog::BuildTabs() {
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("WatchPages"));
    for (int i = 0; i < WatchTabCount; ++i) {
        // Made without a parent because addTab takes ownership of it.
        auto* tab = new QWidget;
        tab->setObjectName(QString::fromLatin1(Tabs.at(size_t(i)).Name));
        auto* layout = new QVBoxLayout(tab);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* stack = new QStackedWidget(tab);
        layout->addWidget(stack);
        // A page wider or higher than its tab scrolls rather than being cut.
        auto* scroll = new QScrollArea(stack);
        scroll->setObjectName(QStringLiteral("PageScroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* holder = new QWidget;
        holder->setObjectName(QStringLiteral("PageHolder"));
        scroll->setWidget(holder);
        // Added first, so it has index 0, which UncoverPage relies on to bring the page back.
        stack->addWidget(scroll);
        stacks_.at(size_t(i)) = stack;
        pageHolders_.at(size_t(i)) = holder;
        pages_->addTab(tab, QString::fromLatin1(Tabs.at(size_t(i)).Caption));
    }
    reportPanel_ = BuildReportPanel();
    chartPanel_ = BuildChartPanel();
    // Connected only after the tabs are added: the first addTab already emits currentChanged, and
    // a page would otherwise be made in an unfinished window.
    connect(pages_, &QTabWidget::currentChanged, this, &TWatchDog::PageTabChanged);
}

QAction* TWatchDog::AddTool(QToolBar* bar, const char* name, const char* caption,
                            const char* hint) {
    QAction* action = bar->addAction(QString::fromLatin1(caption));
    // The object name is what the chart's Find looks up later, so changing it here or at a caller
    // means changing it there too.
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(QString::fromLatin1(hint));
    PressedByItsLetter(action);
    // Needs the action on the bar already, since the bar's button for it is what gets measured.
    FitToolWidth(bar, action);
    return action;
}

void TWatchDog::FitToolWidth(QToolBar* bar, QAction* action) {
    // Never narrower than its caption: a bar without room for all its items hands the last
    // ones to its extension menu rather than cutting captions.
    if (QWidget* button = bar->widgetForAction(action))
        button->setMinimumWidth(std::max(ScaledPixels(*this, 60), button->sizeHint().width()));
}

// The Email, Print and Close items sit at the right end of a tab's tool bar.
static QWidget* Spacer(QToolBar* bar, const char* name) {
    auto* spacer = new QLabel(bar);
    spacer->setObjectName(QString::fromLatin1(name));
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    return spacer;
}

QWidget* TWatchDog::BuildReportPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Report"));
    panel->hide();
    auto* bar = new QToolBar(panel);
    bar->setObjectName(QStringLiteral("ReportToolbar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Spacer(bar, "ReportSpacerItem");
    connect(AddTool(bar, "EmailReportBtn", "&Email", ""), &QAction::triggered, this,
            [] { TGenSwitch::Instance().EmailActiveWindow(); });
    connect(AddTool(bar, "PrintReportBtn", "&Print", "Print this report"), &QAction::triggered,
            this, [] { TGenSwitch::Instance().PrintActiveWindow(); });
    connect(AddTool(bar, "CloseReportBtn", "&Close", "Close this report"), &QAction::triggered,
            this, &TWatchDog::CloseReport);
    auto* reportHolder = new QWidget(panel);
    reportHolder->setObjectName(QStringLiteral("ReportPanel"));
    report_ = new TReportView(reportHolder);
    report_->ShowCommas = true;
    report_->ShowIdentifier = false;
    report_->ApplyPresentationOptions();
    auto* holderLayout = new QVBoxLayout(reportHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(report_);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(reportHolder, 1);
    return panel;
}

void TWatchDog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window is centred and given its first page only once, however often it is shown.
    if (shown_) return;
    shown_ = true;
    if (QWidget* main = ApplicationMainForm()) CentreOnMainForm(*main, *this);
    TCompSwitch::Instance().CloseQuickChart();
    LastWatchPage = startPage_;
    // setCurrentIndex emits nothing when the tab is already current, so that tab's page is made by
    // a direct call. Otherwise the signal does it, with the index kept in range: 7 would become 4.
    if (pages_->currentIndex() == startPage_)
        PageTabChanged(startPage_);
    else
        pages_->setCurrentIndex(std::clamp(startPage_, 0, WatchTabCount - 1));
}

void TWatchDog::hideEvent(QHideEvent* event) {
    // Chart and report go before the page, because closing them returns the panels to the window
    // and gives the focus to the grid of the page, which must still exist.
    CloseChart();
    CloseReport();
    ClosePage();
    QDialog::hideEvent(event);
}

void TWatchDog::SetHelpContext(int context) {
    // The Help button reads this property at each click, so it follows whatever is shown now.
    setProperty("helpContext", context);
}

// ---- Pages ----

int TWatchDog::ActivePageIndex() const {
    return pages_->currentIndex();
}

void TWatchDog::PageTabChanged(int index) {
    if (changingTabs_) return;
    // A report or chart shown over another page goes first, bringing that page back.
    CloseChart();
    CloseReport();
    ShowPage(index);
    // Set last, as closing a chart or report has just set the context of the page it covered. Tab
    // 3 gives 8501 + 3 = 8504.
    SetHelpContext(WatchFirstPageHelp + index);
    LastWatchPage = index;
}

void TWatchDog::ShowPage(int index) {
    // The old page saves its choices before the new one loads States, so showing the same page
    // again keeps them. An index out of range, such as -1 for no tab, ends here with no page.
    ClosePage();
    if (index < 0 || index >= WatchTabCount) return;
    TWatchPage* page = MakeWatchPage(index, this);
    if (page == nullptr) {
        ShowTaskMessage("Error", "Cannot show page", true, mbOK, mtWarning);
        return;
    }
    page_ = page;
    // The choices are loaded before the page is shown, so its first display already follows them.
    page->LoadStates(States);
    page->ShowIn(pageHolders_.at(size_t(index)));
}

void TWatchDog::FitPageWidth(const TWatchPage& page) {
    GrowToShow(page.NeededWidth());
}

// Each call leaves a window that is wide enough alone, so after both it fits the wider of page and
// tool bar, as far as the screen allows.
void TWatchDog::FitShownWidth() {
    if (page_) FitPageWidth(*page_);
    if (ChartShown()) GrowToShow(chartToolbar_->sizeHint().width());
}

void TWatchDog::GrowToShow(int contentWidth) {
    // The window's width around the tabs is added to the content, plus 12. In a window of 600 with
    // tabs of 584, content of 700 needs 700 + 16 + 12 = 728, while content of 570 needs 598 and
    // changes nothing.
    const int needed = contentWidth + width() - pages_->width() + 12;
    if (needed <= width()) return;
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    const int target = std::min(needed, screenArea.width());
    const QRect old = geometry();
    setGeometry(KeepCentre(old.left(), old.width(), target), old.top(), target, old.height());
    if (isVisible()) KeepOnWorkArea(*this);
}

void TWatchDog::ClosePage() {
    if (page_ == nullptr) return;
    // page_ is cleared first, so that anything reached while the page saves, hides or is deleted
    // finds no current page instead of a dying one.
    TWatchPage* page = std::exchange(page_, nullptr);
    page->SaveStates(States);
    page->hide();
    delete page;
}

void TWatchDog::ClearSelection() {
    SelectedName.clear();
    SelectedCode.clear();
}

// ---- The report tab ----

void TWatchDog::CoverPage(int originTab, QWidget* panel) {
    QStackedWidget* stack = stacks_.at(size_t(originTab));
    // addWidget makes the stack the panel's parent. The panel was hidden when built or uncovered,
    // hence the show.
    stack->addWidget(panel);
    panel->show();
    stack->setCurrentWidget(panel);
}

void TWatchDog::UncoverPage(int originTab) {
    QStackedWidget* stack = stacks_.at(size_t(originTab));
    stack->setCurrentIndex(0);
    for (QWidget* panel : {reportPanel_, chartPanel_})
        if (stack->indexOf(panel) >= 0) {
            // removeWidget takes the panel out of the stack but leaves the stack as its parent. It
            // is given back to the window so that it waits there, hidden, for the next tab that
            // needs it.
            stack->removeWidget(panel);
            panel->hide();
            panel->setParent(this);
            panel->hide();
        }
}

void TWatchDog::ShowReport(int originTab) {
    if (originTab < 0 || originTab >= WatchTabCount) return;
    // Closed before the report covers the tab, since it would set the help context and focus back
    // to the page.
    CloseChart();
    reportOrigin_ = originTab;
    CoverPage(originTab, reportPanel_);
    SetHelpContext(WatchReportHelp);
    report_->setFocus();
}

void TWatchDog::CloseReport() {
    if (reportOrigin_ < 0) return;
    const int origin = std::exchange(reportOrigin_, -1);
    UncoverPage(origin);
    SetHelpContext(WatchFirstPageHelp + origin);
    if (page_) page_->MainGrid()->setFocus();
}

int TWatchDog::PrintOrSave(int separatorKind, const std::string& fileName, int copies) {
    return report_->PrintOrSave(separatorKind, fileName, copies);
}

std::string TWatchDog::ShownCaption() const {
    if (ChartShown()) return ChartCode();
    const int index = ActivePageIndex();
    return index < 0 ? std::string() : Tabs.at(size_t(index)).Caption;
}

// ---- Keys and the wheel scroll the report ----

void TWatchDog::keyPressEvent(QKeyEvent* event) {
    // While a report shows, every key but Escape goes to it. Escape still reaches QDialog, which
    // closes the whole window and not just the report.
    if (ReportShown() && event->key() != Qt::Key_Escape) {
        report_->ScrollByKey(event->key(), event->modifiers());
        return;
    }
    QDialog::keyPressEvent(event);
}

void TWatchDog::wheelEvent(QWheelEvent* event) {
    if (!ReportShown()) {
        QDialog::wheelEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // A negative vertical angle means the wheel was turned towards the user, which scrolls down;
    // zero goes the other way with the positive angles.
    if (event->angleDelta().y() < 0)
        report_->WheelDown(event->modifiers(), at);
    else
        report_->WheelUp(event->modifiers(), at);
}

// ---- Size ----

void TWatchDog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    // Fixed places, all measured from the window's size. At 600 by 400 the tabs take 584 by 352
    // and end at 360, the buttons start at 368, Close spans 390 to 470 and Help 480 to 560.
    pages_->setGeometry(8, 8, w - 16, h - 48);
    const int buttonHeight = helpBtn_->sizeHint().height();
    helpBtn_->setGeometry(w - 120, h - 32, 80, buttonHeight);
    closeBtn_->setGeometry(w - 210, h - 32, 80, buttonHeight);
    sizeBtn_->setGeometry(8, h - 32, sizeBtn_->sizeHint().width(), buttonHeight);
}

void TWatchDog::SetLargeSize(bool large) {
    large_ = large;
    // Only a real change of size marks the presentation part of the setup as changed.
    if (MiscPres.LargeWatchDog != large) {
        MiscPres.LargeWatchDog = large;
        SetupFile.Changed[SetupPartPres] = true;
    }
    sizeBtn_->setIcon(style()->standardIcon(large ? QStyle::SP_TitleBarNormalButton
                                                  : QStyle::SP_TitleBarMaxButton));
    sizeBtn_->setToolTip(large ? QStringLiteral("Click to decrease size of WatchDog")
                               : QStringLiteral("Click to increase size of WatchDog"));
    // The size is chosen from the whole screen; a visible window is then brought onto the work
    // area below. Without a screen, 1024 by 768 is assumed.
    const QRect screenArea = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    const TWatchSize size = WatchDogSize(large, screenArea.width(), screenArea.height());
    setMinimumSize(WatchMinClientWidth, WatchMinClientHeight);
    const QRect old = geometry();
    pages_->hide();
    setGeometry(KeepCentre(old.left(), old.width(), size.Width),
                KeepCentre(old.top(), old.height(), size.Height), size.Width, size.Height);
    if (isVisible()) KeepOnWorkArea(*this);
    pages_->show();
}

void TWatchDog::SizeBtnClick() {
    SetLargeSize(!large_);
    // The smaller size may be too narrow for the page or the chart's tool bar, so the window
    // widens again where they need it.
    FitShownWidth();
}
