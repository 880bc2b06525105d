// The chart window's nine tool bars on its four docks: their buttons, titles, lock and the four
// default layouts.

#include "ChartWindow.h"

#include <QAction>
#include <QLabel>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "ChartScreen.h"
#include "CommandIcons.h"
#include "NameSelector.h"
#include "WindowPlace.h"

namespace {

// The array is indexed by bar number, so its order must match the tb constants. The null entry is
// a bar with no command to check, and ShowToolBar skips it.
const char* const ToolBarItems[] = {"Bars_Screen",     "Bars_Names",    "Bars_Scale",
                                    nullptr,           "Bars_Plot",     "Bars_Basic",
                                    "Bars_Indicators", "Bars_Diagrams", "Bars_Lines"};

bool AtTopOrBottom(Qt::ToolBarArea area) {
    return area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
}

} // namespace

// Files the bar, its title label and the label's action under the same bar number in three arrays,
// which the other methods index. The title is added here, before the caller adds buttons, so it is
// action 0 and the first button is action 1; RefreshToolBarTitle counts on that.
QToolBar* TPlotChart4::MakeToolBar(int bar, const char* name, const QString& caption,
                                   const QString& title) {
    auto* toolBar = new QToolBar(caption, this);
    toolBar->setObjectName(QString::fromLatin1(name));
    // The buttons that have a picture show it small beside their caption; the others stay text.
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const int icon = ScaledPixels(*this, 16);
    toolBar->setIconSize(QSize(icon, icon));
    auto* label = new QLabel(title, toolBar);
    label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Title"));
    titleLabels_[static_cast<size_t>(bar)] = label;
    // addWidget returns the action that stands for the label. It is kept because hiding the label
    // itself has no lasting effect on a tool bar.
    titleItems_[static_cast<size_t>(bar)] = toolBar->addWidget(label);
    toolBars_[static_cast<size_t>(bar)] = toolBar;
    // The bar is docked before its signals are connected, so this first placing does not run
    // ToolBarMoved.
    addToolBar(Qt::TopToolBarArea, toolBar);
    // Two signals are needed: this one tells of floating and docking, the next of a change between
    // a horizontal and a vertical dock. One drag can fire both, so ToolBarMoved must bear being
    // run twice.
    connect(toolBar, &QToolBar::topLevelChanged, this, [this, bar] { ToolBarMoved(bar); });
    connect(toolBar, &QToolBar::orientationChanged, this, [this, bar] { ToolBarMoved(bar); });
    return toolBar;
}

// Puts the window's own action for each name on the bar, in list order, so a button follows the
// text, check mark and enabled state of its command.
void TPlotChart4::AddToolBarButtons(QToolBar* bar, const QStringList& names) {
    for (const QString& name : names)
        bar->addAction(Command(name));
}

// Must run before any method that looks up a bar, since those use the stored pointers without a
// null test. The order of creation does not matter to the arrays, because each bar is stored by
// its number.
void TPlotChart4::CreateToolBars() {
    AddToolBarButtons(MakeToolBar(tbScreen, "ScreenToolbar", QStringLiteral("Layout"),
                                  QStringLiteral(" Screen:")),
                      {"SetLayoutBtn", "QuartersBtn", "LineWidthBtn", "DeleteChartBtn",
                       "LoadScreenBtn", "SaveScreenBtn"});
    AddToolBarButtons(MakeToolBar(tbScales, "ScalesToolbar", QStringLiteral("Scales"),
                                  QStringLiteral(" Scales:")),
                      {"SetScalesBtn", "LogLinBtn", "InvertBtn", "MagnifyBtn", "SelectDatesBtn",
                       "EarlierBtn", "LaterBtn", "ExpandBtn", "CompressBtn", "AllPricesBtn",
                       "AllScalesBtn", "PriceBasisBtn"});
    // This bar is filled in steps because the selector, a widget and not a command, sits between
    // the first button and the last three.
    QToolBar* names =
        MakeToolBar(tbNames, "NamesToolbar", QStringLiteral("Names"), QStringLiteral(" Names:"));
    AddToolBarButtons(names, {"ScreenNamesBtn"});
    nameSelector_ = new TNameSelector(names);
    // The selector ignores its arrows until this is set; true means the up arrow.
    nameSelector_->OnStep = [this](bool up) { StepActiveName(up); };
    names->addWidget(nameSelector_);
    AddToolBarButtons(names, {"NewNameBtn", "AddNameBtn", "HistoryBtn"});
    AddToolBarButtons(MakeToolBar(tbBasic, "BasicToolbar", QStringLiteral("Basic lines"),
                                  QStringLiteral(" Basic:")),
                      {"BasicBtn", "PriceBtn", "OCHLBtn", "CandlesticksBtn", "Av1Btn", "Av2Btn",
                       "Av3Btn", "Av4Btn", "BollBtn", "HiBtn", "LoBtn", "StopBtn", "ComBtn"});
    AddToolBarButtons(MakeToolBar(tbIndicators, "IndicatorsToolbar", QStringLiteral("Indicators"),
                                  QStringLiteral(" Indic:")),
                      {"IndicBtn", "ROCBtn", "MomBtn", "MACDBtn", "MFIBtn", "ForBtn", "VolBtn"});
    AddToolBarButtons(
        MakeToolBar(tbLines, "LinesToolbar", QStringLiteral("Lines"), QStringLiteral(" Lines:")),
        {"LinesBtn", "GridBtn", "TextBtn", "DrawLineBtn", "TrendBtn", "BuySellBtn", "FindPriceBtn",
         "PerCentBtn", "AcceptBtn", "CancelBtn"});
    AddToolBarButtons(MakeToolBar(tbDiagrams, "DiagramsToolbar", QStringLiteral("Diagrams"),
                                  QStringLiteral(" Diag:")),
                      {"DiagsBtn", "PAFBtn", "KagiBtn"});
    AddToolBarButtons(
        MakeToolBar(tbPlot, "PlotToolbar", QStringLiteral("Plot"), QStringLiteral(" Plot:")),
        {"PlotLayoutBtn", "PlotScalesBtn", "PlotBasicBtn", "PlotIndicatorsBtn", "PlotDiagramsBtn"});
    // The period tool bar belongs to other editions: it stays hidden.
    MakeToolBar(tbPeriod, "PeriodToolbar", QStringLiteral("Period"), QStringLiteral(" Period:"));
    // Comes before the titles are refreshed: a tool button takes its icon from its action again
    // when the action changes, which would replace the arrow that RefreshToolBarTitle puts on the
    // button.
    ApplyCommandIcons(this);
    for (int bar = 0; bar < ChartToolBarCount; ++bar)
        RefreshToolBarTitle(bar);
}

// Records the wish apart from what is seen: on a quick chart the bar stays hidden, yet shown_ and
// the command's check mark still hold the requested state. The period bar is forced to hidden
// whatever the caller asks.
void TPlotChart4::ShowToolBar(int bar, bool shown) {
    if (bar == tbPeriod) shown = false;
    shown_[static_cast<size_t>(bar)] = shown;
    ToolBar(bar)->setVisible(shown && !quickChart_);
    if (const char* item = ToolBarItems[bar]) Command(QString::fromLatin1(item))->setChecked(shown);
}

void TPlotChart4::SetToolBarTitles(bool on) {
    titles_ = on;
    Command(QStringLiteral("Bars_Titles"))->setChecked(on);
    for (int bar = 0; bar < ChartToolBarCount; ++bar)
        RefreshToolBarTitle(bar);
}

// Works out the title and the arrow afresh from titles_ and the bar's present dock, so it can be
// called after either has changed. A title needs both titles_ on and a bar that lies across the
// window; on a side dock it is hidden even with titles on.
void TPlotChart4::RefreshToolBarTitle(int bar) {
    QToolBar* toolBar = ToolBar(bar);
    const bool across = AtTopOrBottom(toolBarArea(toolBar));
    // A widget on a tool bar shows and hides through its action.
    titleItems_[static_cast<size_t>(bar)]->setVisible(titles_ && across);
    // The first button opens the tool bar's dialog: its arrow points the way the bar runs.
    const QList<QAction*> items = toolBar->actions();
    // Action 0 is the title, so a bar with fewer than two actions has no button. The period bar
    // ends here.
    if (items.size() < 2) return;
    if (auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(items[1]))) {
        button->setIcon(
            style()->standardIcon(across ? QStyle::SP_ArrowRight : QStyle::SP_ArrowDown));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
}

// Runs on each floating, docking or change of direction, and brings the title and arrow into line
// before the screen is updated.
void TPlotChart4::ToolBarMoved(int bar) {
    // Signals that arrive once closing_ is set must not reach the bars or screen_.
    if (closing_) return;
    RefreshToolBarTitle(bar);
    QToolBar* toolBar = ToolBar(bar);
    if (bar == tbLines) {
        // Accept and Cancel keep a size that can be hit, across or down the window.
        const bool across = AtTopOrBottom(toolBarArea(toolBar));
        for (const char* name : {"AcceptBtn", "CancelBtn"})
            if (QWidget* button = toolBar->widgetForAction(Command(QString::fromLatin1(name)))) {
                // The 0 clears the minimum left from the other direction. Across the window the
                // height is held at a scaled 22 and the width is free; down the side it is the
                // reverse.
                button->setMinimumWidth(across ? 0 : ScaledPixels(*this, 22));
                button->setMinimumHeight(across ? ScaledPixels(*this, 22) : 0);
            }
    }
    // The Plot and Lines bars update the screen only once activated_ is set; a move of another bar
    // does so at once.
    if ((bar == tbPlot || bar == tbLines) && !activated_) return;
    screen_->UpdateScreen();
}

void TPlotChart4::LockToolBars(bool locked) {
    locked_ = locked;
    for (QToolBar* bar : toolBars_)
        bar->setMovable(!locked);
    Command(QStringLiteral("Bars_Lock"))->setChecked(locked);
}

// Takes all bars off the window and docks them again from a list. Layouts 2, 3 and 4 have their
// own lists, and any other number gets the default: two rows at the top, the second starting at
// the Basic bar. A bar left out of the list ends up hidden.
void TPlotChart4::ApplyDefaultLayout(int layout) {
    struct TPlace {
        int Bar;
        Qt::ToolBarArea Area;
        bool NewRow;
    };
    std::vector<TPlace> places;
    const auto top = Qt::TopToolBarArea;
    const auto left = Qt::LeftToolBarArea;
    switch (layout) {
    case 2:
        places = {{tbScreen, left, false}, {tbScales, left, false},    {tbNames, top, false},
                  {tbBasic, top, false},   {tbIndicators, top, false}, {tbDiagrams, top, false},
                  {tbLines, top, false}};
        break;
    case 3:
        places = {{tbScreen, left, false},
                  {tbScales, left, false},
                  {tbNames, top, false},
                  {tbBasic, top, false},
                  {tbIndicators, top, false},
                  {tbDiagrams, top, false},
                  {tbLines, Qt::RightToolBarArea, false}};
        break;
    case 4:
        places = {{tbNames, top, false}, {tbPlot, top, false}, {tbLines, top, false}};
        break;
    default:
        places = {{tbScreen, top, false},  {tbNames, top, false}, {tbScales, top, false},
                  {tbLines, top, false},   {tbBasic, top, true},  {tbIndicators, top, false},
                  {tbDiagrams, top, false}};
        break;
    }
    // Everything is removed first, because Qt places bars in the order they are added and old
    // positions would mix with the new. The break goes before its bar, as it is looked up through
    // the bar. removeToolBar hides a bar but does not delete it.
    for (QToolBar* bar : toolBars_) {
        if (toolBarBreak(bar)) removeToolBarBreak(bar);
        removeToolBar(bar);
    }
    std::array<bool, ChartToolBarCount> placed{};
    for (const TPlace& p : places) {
        // A break applies to the next bar added to that area, so it must come just before
        // addToolBar.
        if (p.NewRow) addToolBarBreak(p.Area);
        addToolBar(p.Area, ToolBar(p.Bar));
        placed[static_cast<size_t>(p.Bar)] = true;
    }
    for (int bar = 0; bar < ChartToolBarCount; ++bar) {
        // Bars outside the layout are docked at the top too, so that showing one later finds it in
        // a place. ShowToolBar then sets the visibility of each bar, which is needed because
        // removal hid them all.
        if (!placed[static_cast<size_t>(bar)]) addToolBar(Qt::TopToolBarArea, ToolBar(bar));
        ShowToolBar(bar, placed[static_cast<size_t>(bar)]);
    }
    // A default layout also resets the titles to off and the bars to locked, whatever they were
    // before.
    SetToolBarTitles(false);
    LockToolBars(true);
}
