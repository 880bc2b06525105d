// The drawing modes of the screen that the chart window turns on and off: the straight line and
// the Fibonacci, Gann and speed-line tools, the cross-hair that reads date and price, magnify
// and select dates; accepting and cancelling a tool; the read-out of the mode in use.

#include "ChartScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "Dates.h"

namespace {

// Percent of span added to from, rounded to the nearest pixel: from 50, span 400, percent 30 gives
// 50 + 120 = 170.
int At(int from, int span, int percent) {
    return from + static_cast<int>(std::lround(span * percent / 100.0));
}

} // namespace

// The corners are given as two points, so Right and Bottom are themselves inside the rectangle and
// its width is Right - Left + 1.
QRect TScreenData::PlotRect() const {
    const TPaneSettings& s = ActivePaneData().Settings;
    return QRect(QPoint(s.Left, s.Top), QPoint(s.Right, s.Bottom));
}

// Each coordinate is limited on its own. std::clamp needs its low bound not above its high one, so
// the pane's Left must not exceed Right, nor Top exceed Bottom.
QPoint TScreenData::KeptInPlot(QPoint point) const {
    const QRect plot = PlotRect();
    return QPoint(std::clamp(point.x(), plot.left(), plot.right()),
                  std::clamp(point.y(), plot.top(), plot.bottom()));
}

// Percentages run from the left and from the top, so (30, 70) lies in the lower left part of the
// plot and (70, 30) in the upper right.
QPoint TScreenData::PlotPoint(int xPercent, int yPercent) const {
    const QRect plot = PlotRect();
    return QPoint(At(plot.left(), plot.width(), xPercent), At(plot.top(), plot.height(), yPercent));
}

// ---- The two-point tools: straight lines, Fibonacci, Gann and speed lines ----

int TScreenData::ToolSlot() const {
    const TPaneSettings& s = ActivePaneData().Settings;
    // A number outside 1..count becomes 0, which callers read as "nothing to place" even though
    // the mode itself is on.
    const auto within = [](int n, int count) { return n >= 1 && n <= count ? n : 0; };
    // The first mode found on decides the slot, so at most one of the four tool modes may be on at
    // a time.
    if (Modes.Line) return within(s.CurrentLine, LineSlots);
    if (Modes.Fib) return within(s.CurrentFib, FibSlots);
    if (Modes.Gann) return within(s.CurrentGann, GannSlots);
    if (Modes.Speed) return within(s.CurrentSpeed, SpeedSlots);
    return 0;
}

bool TScreenData::HasToolLine() const {
    return ToolSlot() != 0;
}

// The mode is on; with a slot (0: every slot in use, nothing is stored) its points are placed,
// and it is not drawn into the chart while it is being edited.
void TScreenData::BeginTool(bool& mode, int slot, QPoint p1, QPoint p2) {
    // mode refers to one of the flags in Modes. It must be set first, because ToolSlot,
    // StoreToolLine and ShowToolReadOut all find the tool through those flags.
    mode = true;
    if (slot == 0) return;
    tool_ = QLine(p1, p2);
    StoreToolLine();
    TChartData& pane = ActivePaneData();
    if (Modes.Line) pane.Line(slot).Shown = false;
    if (Modes.Fib) pane.Fib(slot).Shown = false;
    if (Modes.Gann) pane.Gann(slot).Shown = false;
    if (Modes.Speed) pane.Speed(slot).Shown = false;
    // Comes after StoreToolLine because the read-out is made from the slot's dates and prices, not
    // from the pixels in tool_.
    ShowToolReadOut();
    update();
}

// Leaves the slot alone: keeping or dropping the tool is the work of the Accept and Cancel
// methods. StartAtMouse is cleared here so that the next line starts at its usual place again.
void TScreenData::EndTool(bool& mode) {
    mode = false;
    Modes.StartAtMouse = false;
    Modes.ShiftDrawing = false;
    SetReadOut("");
    update();
}

void TScreenData::SetLineMode(bool on) {
    // Asking for the state already in force does nothing; otherwise a second call would look for
    // another free slot and leave the line in hand.
    if (on == Modes.Line) return;
    if (!on) return EndTool(Modes.Line);
    TChartData& pane = ActivePaneData();
    pane.DrawScales();
    const int n = pane.FindFreeLine();
    pane.SetCurrentLine(n);
    // A line begun with Shift has both ends at the press, and StartDrag then lets the first end
    // follow the mouse. Without Shift a rising line is offered across the middle of the plot.
    if (Modes.StartAtMouse)
        BeginTool(Modes.Line, n, mouse_.Down, mouse_.Down);
    else
        BeginTool(Modes.Line, n, PlotPoint(30, 70), PlotPoint(70, 30));
}

void TScreenData::SetFibMode(bool on) {
    if (on == Modes.Fib) return;
    if (!on) return EndTool(Modes.Fib);
    TChartData& pane = ActivePaneData();
    pane.DrawScales();
    const int n = pane.FindFreeFib();
    pane.SetCurrentFib(n);
    // The slot remembers its kind in Value2, from which PickTool restores Modes.FibKind when the
    // tool is picked up again.
    if (n != 0) pane.Fib(n).Value2 = Modes.FibKind;
    BeginTool(Modes.Fib, n, PlotPoint(20, 60), PlotPoint(40, 30));
}

void TScreenData::SetFibKind(int kind) {
    // Kept in Modes even when no slot is free, so the next SetFibMode(true) still uses this kind.
    Modes.FibKind = kind;
    TChartData& pane = ActivePaneData();
    const int n = pane.FindFreeFib();
    pane.SetCurrentFib(n);
    if (n != 0) pane.Fib(n).Value2 = kind;
}

void TScreenData::SetGannMode(bool on) {
    if (on == Modes.Gann) return;
    if (!on) return EndTool(Modes.Gann);
    TChartData& pane = ActivePaneData();
    pane.DrawScales();
    const int n = pane.FindFreeGann();
    pane.SetCurrentGann(n);
    BeginTool(Modes.Gann, n, PlotPoint(20, 60), PlotPoint(40, 40));
}

void TScreenData::SetSpeedMode(bool on) {
    if (on == Modes.Speed) return;
    if (!on) return EndTool(Modes.Speed);
    TChartData& pane = ActivePaneData();
    pane.DrawScales();
    const int n = pane.FindFreeSpeed();
    pane.SetCurrentSpeed(n);
    BeginTool(Modes.Speed, n, PlotPoint(20, 60), PlotPoint(40, 40));
}

// Needs a tool in hand, that is ToolSlot not 0, since the number is passed on unchecked. BeginTool
// returns early without a slot and mouseMoveEvent asks HasToolLine before dragging.
void TScreenData::StoreToolLine() {
    TChartData& pane = ActivePaneData();
    const int n = ToolSlot();
    const auto [x1, y1, x2, y2] = std::tuple(tool_.x1(), tool_.y1(), tool_.x2(), tool_.y2());
    if (Modes.Line) pane.SetLinePoints(n, x1, y1, x2, y2);
    if (Modes.Fib) pane.SetFibPoints(n, x1, y1, x2, y2);
    if (Modes.Gann) pane.SetGannPoints(n, x1, y1, x2, y2);
    if (Modes.Speed) pane.SetSpeedPoints(n, x1, y1, x2, y2);
}

void TScreenData::ShowToolReadOut() {
    const int n = ToolSlot();
    // Growth is shown for lines and Fibonacci tools; for Gann and speed lines the read-out stays
    // as it was.
    if (n == 0 || !(Modes.Line || Modes.Fib)) return;
    TChartData& pane = ActivePaneData();
    // The casts give both branches one type, so the reference binds to the slot itself and not to
    // a copy.
    const TLineRecord& line = Modes.Line ? static_cast<const TLineRecord&>(pane.Line(n))
                                         : static_cast<const TLineRecord&>(pane.Fib(n));
    SetReadOut(
        pane.TrendGrowthText(line.FirstDate, line.FirstPrice, line.LastDate, line.LastPrice));
}

// Works on the current slot and does not touch the mode, which SetLineMode(false) ends.
void TScreenData::AcceptLine() {
    TChartData& pane = ActivePaneData();
    const int n = pane.Settings.CurrentLine;
    if (n < 1 || n > LineSlots) return;
    const TLineData& line = pane.Line(n);
    // Both ends on the same date and price make no line, as when a Shift press is released without
    // moving; the slot is given back instead of drawn.
    if (line.FirstDate == line.LastDate && line.FirstPrice == line.LastPrice) {
        pane.DeleteLine(n);
        return;
    }
    pane.DrawLine();
    pane.AddItemLabel(
        pane.TrendGrowthText(line.FirstDate, line.FirstPrice, line.LastDate, line.LastPrice),
        line.Colour);
}

void TScreenData::CancelLine() {
    TChartData& pane = ActivePaneData();
    // The slot number is read from the settings, so the delete has to come before the current slot
    // is set to 0. From then on ToolSlot gives 0 and no tool is in hand.
    pane.DeleteLine(pane.Settings.CurrentLine);
    pane.SetCurrentLine(0);
}

void TScreenData::AcceptFib() {
    ActivePaneData().DrawFib();
}

void TScreenData::CancelFib() {
    TChartData& pane = ActivePaneData();
    pane.DeleteFib(pane.Settings.CurrentFib);
    pane.SetCurrentFib(0);
}

void TScreenData::AcceptGann() {
    ActivePaneData().DrawGann();
}

void TScreenData::CancelGann() {
    TChartData& pane = ActivePaneData();
    pane.DeleteGann(pane.Settings.CurrentGann);
    pane.SetCurrentGann(0);
}

void TScreenData::AcceptSpeed() {
    ActivePaneData().DrawSpeed();
}

void TScreenData::CancelSpeed() {
    TChartData& pane = ActivePaneData();
    pane.DeleteSpeed(pane.Settings.CurrentSpeed);
    pane.SetCurrentSpeed(0);
}

// ---- The cross-hair ----

void TScreenData::SetFindMode(bool on) {
    if (on == Modes.Find) return;
    Modes.Find = on;
    if (!on) {
        setCursor(Qt::ArrowCursor);
        SetReadOut("");
        update();
        return;
    }
    ActivePaneData().DrawScales();
    const QRect plot = PlotRect();
    cross_ = plot.center();
    // The date must follow the new x before FollowCrossDate, which looks up the price by that
    // date.
    crossDate_ = ActivePaneData().XToDate(cross_.x());
    FollowCrossDate();
    update();
}

void TScreenData::FollowCrossDate() {
    TChartData& pane = ActivePaneData();
    // With FollowPrice on and a name chosen, the horizontal line sits on the price of the date. A
    // date without a price above 0 leaves it where it was, and a price off the scale is held at
    // the plot's edge.
    if (Modes.FollowPrice && pane.Settings.ActiveName != 0) {
        const double price = pane.Prices().PriceAtDate(crossDate_);
        if (price > 0) cross_.setY(KeptInPlot(QPoint(cross_.x(), pane.PriceToY(price))).y());
    }
    ShowCrossReadOut();
}

void TScreenData::MoveCrossHair(int dx, int dy) {
    if (!Modes.Find) return;
    TChartData& pane = ActivePaneData();
    if (dx != 0) {
        cross_ = KeptInPlot(QPoint(cross_.x() + dx, cross_.y()));
        crossDate_ = pane.XToDate(cross_.x());
    }
    // Up and down steps are ignored while the cross-hair follows the price.
    if (dy != 0 && !Modes.FollowPrice) cross_ = KeptInPlot(QPoint(cross_.x(), cross_.y() + dy));
    FollowCrossDate();
    update();
}

std::string CrossHairText(double date, double price) {
    // The larger the price, the fewer decimals: 1234.6 shows as 1235 and 123.46 as 123.5. The
    // limits are strict, so exactly 100 still gets two decimals. The figure is padded to seven
    // characters.
    const int decimals = price > 1000 ? 0 : price > 100 ? 1 : price > 10 ? 2 : 3;
    char figure[32];
    std::snprintf(figure, sizeof figure, "%7.*f", decimals, price);
    return DayToText(date) + " " + figure;
}

void TScreenData::ShowCrossReadOut() {
    SetReadOut(CrossHairText(crossDate_, ActivePaneData().YToPrice(cross_.y())));
}

void TScreenData::SetReadOut(const std::string& text) {
    readOut_ = text;
    if (OnReadOut) OnReadOut(text);
}

// ---- Magnify and select dates ----

void TScreenData::SetMagnifyMode(bool on) {
    Modes.Magnify = on;
    // Magnify and select dates exclude each other; switching one off leaves the other as it is.
    if (on) Modes.SelectDates = false;
    setCursor(Qt::ArrowCursor);
}

void TScreenData::SetSelectDatesMode(bool on) {
    Modes.SelectDates = on;
    if (on) Modes.Magnify = false;
    setCursor(Qt::ArrowCursor);
}

void TScreenData::ZoomActivePane(QRect band, bool prices) {
    // Called before any setting changes, so the handler still finds the old range.
    if (OnBeforeZoom) OnBeforeZoom();
    TChartData& pane = ActivePaneData();
    band = band.normalized();
    // Both dates are read before either end of the range is set. The band was normalized first, so
    // left and right are in order whichever way it was dragged.
    double last = pane.XToDate(band.right());
    double first = pane.XToDate(band.left());
    TChartData::OrderDateRange(last, first);
    pane.Settings.DateMethod = DatesFixed;
    pane.SetFirstDate(first);
    pane.SetLastDate(last);
    if (prices) {
        double top = pane.YToPrice(band.top());
        double bottom = pane.YToPrice(band.bottom());
        TChartData::OrderPriceRange(top, bottom);
        // Marks the price range as chosen by hand: RefreshNames skips ComputeScales for such a
        // pane, so the range outlives fresh prices.
        pane.Settings.FixedIndicatorScale = true;
        pane.SetMaxPrice(top);
        pane.SetMinPrice(bottom);
    } else {
        // A date band says nothing about prices, so the scales are worked out anew for the new
        // dates.
        pane.ComputeScales();
    }
    pane.KeepTextsInside();
    pane.RepaintChart();
    LockDates(last, first);
    DisplayScreenBitmap();
    if (OnZoomed) OnZoomed();
}
