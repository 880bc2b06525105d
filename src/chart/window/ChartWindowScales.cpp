// The chart window's scale commands: the date range scrolled and stretched (repeating while a
// button is held), all prices, the price basis, log or linear and inverted scales, quarters
// and the line width.

#include "ChartWindow.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "ChartScreen.h"
#include "DateSteps.h"
#include "Dates.h"
#include "Keyboard.h"

namespace {

// The held buttons and the way each moves the dates: scroll or zoom, and the sign of its step.
struct THeldButton {
    const char* Name;
    // True stretches or shrinks the range through ZoomDates, false shifts it through ScrollDates.
    bool Zoom;
    // Multiplied by the step size. When scrolling, plus leads to earlier dates; when zooming, plus
    // widens the range.
    int Sign;
};
// The position of a row is also its index in held_ and heldActed_ and the argument of
// StepHeldButton, so those arrays need a slot for each row.
constexpr THeldButton HeldButtons[] = {{"EarlierBtn", false, 1},
                                       {"LaterBtn", false, -1},
                                       {"ExpandBtn", true, -1},
                                       {"CompressBtn", true, 1}};

} // namespace

void TPlotChart4::SetScaleHandlers() {
    for (size_t i = 0; i < std::size(HeldButtons); ++i)
        SetCommandHandler(QString::fromLatin1(HeldButtons[i].Name), [this, i] {
            // A button that was held has moved the dates already; its click ends the repeat.
            if (heldActed_[i]) {
                // The press has already made the first step, so acting on the click as well would
                // move the dates twice. A command triggered without a mouse press has the flag
                // clear and makes its one step below.
                heldActed_[i] = false;
                StopHeldButtons();
                return;
            }
            CancelModes();
            StepHeldButton(static_cast<int>(i), 1);
        });
    SetCommandHandler(QStringLiteral("AllPricesBtn"), [this] { AllPricesCommand(); });
    SetCommandHandler(QStringLiteral("PriceBasisBtn"), [this] { PriceBasisCommand(); });
    SetCommandHandler(QStringLiteral("LogLinBtn"), [this] { LogLinCommand(); });
    SetCommandHandler(QStringLiteral("InvertBtn"), [this] { InvertCommand(); });
    SetCommandHandler(QStringLiteral("QuartersBtn"), [this] { QuartersCommand(); });
    SetCommandHandler(QStringLiteral("LineWidthBtn"), [this] { LineWidthCommand(); });
    repeat_ = new QTimer(this);
    connect(repeat_, &QTimer::timeout, this, [this] { RepeatHeldButtons(); });
}

// An action reports being triggered but not being pressed, so the filter goes on the widget that
// the toolbar made for it. The toolbar must therefore be filled before this is called.
void TPlotChart4::WatchHeldButtons() {
    QToolBar* bar = ToolBar(tbScales);
    if (!bar) return;
    for (const THeldButton& held : HeldButtons)
        if (QAction* action = Command(QString::fromLatin1(held.Name)))
            if (QWidget* button = bar->widgetForAction(action)) button->installEventFilter(this);
}

// Starts the repeat on a left press and ends it on release or a wheel turn. It returns false
// throughout, so the button still handles the event itself and its click reaches the handler set
// in SetScaleHandlers.
bool TPlotChart4::HeldButtonEvent(QObject* watched, QEvent* event) {
    QToolBar* bar = ToolBar(tbScales);
    if (!bar || !watched->isWidgetType() || static_cast<QWidget*>(watched)->parent() != bar)
        return false;
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::Wheel) {
        StopHeldButtons();
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress) return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
    for (size_t i = 0; i < std::size(HeldButtons); ++i) {
        QAction* action = Command(QString::fromLatin1(HeldButtons[i].Name));
        // A disabled command does not start a repeat, and comparing the widgets finds which of the
        // four buttons was pressed.
        if (!action || !action->isEnabled() || bar->widgetForAction(action) != watched) continue;
        CancelModes();
        held_[i] = true;
        heldActed_[i] = true;
        StepHeldButton(static_cast<int>(i), 1);
        // The tick count sets the pace in RepeatHeldButtons, so each new press has to start again
        // from 0, slow and with single steps.
        repeatTicks_ = 0;
        repeat_->start(KeyboardDelayMs());
    }
    return false;
}

void TPlotChart4::RepeatHeldButtons() {
    // The first three repeats come at the keyboard delay and the later ones 100 ms apart. The step
    // stays 1 for the first 20 repeats and is 4 from the 21st on.
    repeat_->setInterval(repeatTicks_ < 2 ? KeyboardDelayMs() : 100);
    const int step = repeatTicks_ < 20 ? 1 : 4;
    for (size_t i = 0; i < std::size(HeldButtons); ++i)
        if (held_[i]) StepHeldButton(static_cast<int>(i), step);
    ++repeatTicks_;
}

void TPlotChart4::StopHeldButtons() {
    // Leaves heldActed_ as it is, because the click that follows the release still has to find it
    // set.
    if (repeat_) repeat_->stop();
    held_.fill(false);
}

void TPlotChart4::StepHeldButton(int i, int step) {
    const THeldButton& held = HeldButtons[static_cast<size_t>(i)];
    // With a step of 4, a held "ExpandBtn" gives ZoomDates(-4) and "CompressBtn" gives
    // ZoomDates(4).
    if (held.Zoom)
        ZoomDates(held.Sign * step);
    else
        ScrollDates(held.Sign * step);
}

void TPlotChart4::ScrollDates(int step) {
    MoveDates(step, false);
}

void TPlotChart4::ZoomDates(int step) {
    MoveDates(step, true);
}

// The common path of scrolling and zooming: a new range is worked out within the limits, set on
// the active pane, and the shown panes are fitted to it before the dates are locked and the screen
// redrawn.
void TPlotChart4::MoveDates(int step, bool zoom) {
    TScreenData& s = *screen_;
    TChartData& pane = s.ActivePaneData();
    TPaneSettings& p = pane.Settings;
    if (p.ActiveName == 0 || !p.ScalesValid) return;
    // Shift turns the direction of a scroll round; a zoom ignores it.
    if (!zoom && ShiftHeld) step = -step;
    p.DateMethod = DatesFixed;
    // The limits are the first and last dates of the data, together with the two dates held as
    // text.
    const TDateLimits limits{p.DataFirstDate, p.DataLastDate, TextToDay(FirstDateText()),
                             TextToDay(LastDateText())};
    const TDateRange range = zoom ? ZoomedDates({p.FirstDate, p.LastDate}, limits, step)
                                  : ScrolledDates({p.FirstDate, p.LastDate}, limits, step);
    // The dates must be set before FitPriceRange, which works out the price range from what the
    // pane then shows.
    pane.SetFirstDate(range.First);
    pane.SetLastDate(range.Last);
    for (int n = 1; n <= s.ShownPaneCount(); ++n)
        FitPriceRange(s.Pane(n));
    pane.KeepTextsInside();
    s.LockDates(range.Last, range.First);
    s.RefreshScreen();
}

// A pane whose prices are not fixed takes the range of the prices it now shows.
void TPlotChart4::FitPriceRange(TChartData& pane) {
    if (pane.Settings.FixedIndicatorScale || pane.Settings.ActiveName == 0) return;
    const int basis = pane.Settings.PriceBasis;
    pane.SetScalesValid(false);
    // The range is worked out in actual prices, and the pane's basis is applied again afterwards.
    // With basis 2 the setting goes to 0, the scales are computed and SetPriceBasis(2) follows.
    pane.Settings.PriceBasis = 0;
    pane.ComputeScales();
    if (basis != 0) pane.SetPriceBasis(basis);
}

void TPlotChart4::AllPricesCommand() {
    CancelModes();
    TScreenData& s = *screen_;
    if (!s.HasName(1)) return;
    TChartData& pane = s.ActivePaneData();
    if (pane.Settings.ActiveName == 0 || !pane.Settings.ScalesValid) return;
    // Unlike AllScalesCommand, this releases a fixed scale on any chart type and leaves the date
    // range alone.
    pane.Settings.FixedIndicatorScale = false;
    pane.SetScalesValid(false);
    pane.ComputeScales();
    pane.KeepTextsInside();
    pane.Settings.Spare2 = true;
    s.RefreshScreen();
}

void TPlotChart4::PriceBasisCommand() {
    TScreenData& s = *screen_;
    if (!s.HasName(1)) return;
    TChartData& pane = s.ActivePaneData();
    // Steps through the three bases in a circle, 0, 1, 2 and back to 0, which the button shows as
    // [A], [%] and [1].
    pane.SetPriceBasis((pane.Settings.PriceBasis + 1) % 3);
    FitPriceRange(pane);
    UpdateCommands();
    s.RefreshScreen();
}

void TPlotChart4::LogLinCommand() {
    CancelModes();
    TScreenData& s = *screen_;
    if (!s.HasName(1) || s.ActiveName() == 0) return;
    TChartData& pane = s.ActivePaneData();
    pane.SetLogScale(!pane.Settings.LogScale);
    // The caption "Log" or "Lin" is taken from the pane's setting, so it has to be renewed after
    // the change.
    UpdateCommands();
    s.RefreshScreen();
}

void TPlotChart4::InvertCommand() {
    CancelModes();
    TScreenData& s = *screen_;
    if (!s.HasName(1) || s.ActiveName() == 0) return;
    TChartData& pane = s.ActivePaneData();
    pane.SetInverted(!pane.Settings.Inverted);
    UpdateCommands();
    s.RefreshScreen();
}

void TPlotChart4::QuartersCommand() {
    CancelModes();
    screen_->ChangeQuarters(!screen_->Quarters());
    // The tick is read back from the screen, so it tells the layout in force after the call
    // whatever the click did to it.
    if (QAction* item = Command(QStringLiteral("QuartersBtn")))
        item->setChecked(screen_->Quarters());
    UpdateNameStatus();
    UpdateCommands();
}

void TPlotChart4::LineWidthCommand() {
    CancelModes();
    // Switches between two widths: 2 becomes 1, and any other value becomes 2.
    screen_->SetLineWidth(screen_->Settings().LineWidth == 2 ? 1 : 2);
    UpdateCommands();
    screen_->UpdateScreen();
}
