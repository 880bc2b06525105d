// The drawing modes of the screen that the chart window turns on and off: the straight line,
// the cross-hair that reads date and price, magnify and select dates; accepting and cancelling
// a line; the read-out of the mode in use.

#include "ChartScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Dates.h"

namespace {

int At(int from, int span, int percent) {
    return from + static_cast<int>(std::lround(span * percent / 100.0));
}

} // namespace

QRect TScreenData::PlotRect() const {
    const TPaneSettings& s = ActivePaneData().Settings;
    return QRect(QPoint(s.Left, s.Top), QPoint(s.Right, s.Bottom));
}

QPoint TScreenData::KeptInPlot(QPoint point) const {
    const QRect plot = PlotRect();
    return QPoint(std::clamp(point.x(), plot.left(), plot.right()),
                  std::clamp(point.y(), plot.top(), plot.bottom()));
}

void TScreenData::SetLineMode(bool on) {
    if (on == Modes.Line) return;
    TChartData& pane = ActivePaneData();
    if (!on) {
        Modes.Line = false;
        Modes.StartAtMouse = false;
        Modes.ShiftDrawing = false;
        SetReadOut("");
        update();
        return;
    }
    pane.DrawScales();
    const int n = pane.FindFreeLine();
    pane.SetCurrentLine(n);
    Modes.Line = true;
    // Every line slot in use: the mode is on, but nothing is drawn or stored.
    if (n == 0) return;
    const QRect plot = PlotRect();
    if (Modes.StartAtMouse) {
        tool_ = QLine(mouse_.Down, mouse_.Down);
    } else {
        tool_ = QLine(At(plot.left(), plot.width(), 30), At(plot.top(), plot.height(), 70),
                      At(plot.left(), plot.width(), 70), At(plot.top(), plot.height(), 30));
    }
    StoreToolLine();
    pane.Line(n).Shown = false;
    ShowToolReadOut();
    update();
}

void TScreenData::StoreToolLine() {
    TChartData& pane = ActivePaneData();
    pane.SetLinePoints(pane.Settings.CurrentLine, tool_.x1(), tool_.y1(), tool_.x2(), tool_.y2());
}

bool TScreenData::HasToolLine() const {
    const int n = ActivePaneData().Settings.CurrentLine;
    return Modes.Line && n >= 1 && n <= LineSlots;
}

void TScreenData::ShowToolReadOut() {
    if (!HasToolLine()) return;
    TChartData& pane = ActivePaneData();
    const TLineRecord& line = pane.Line(pane.Settings.CurrentLine);
    SetReadOut(
        pane.TrendGrowthText(line.FirstDate, line.FirstPrice, line.LastDate, line.LastPrice));
}

void TScreenData::AcceptLine() {
    TChartData& pane = ActivePaneData();
    const int n = pane.Settings.CurrentLine;
    if (n < 1 || n > LineSlots) return;
    const TLineData& line = pane.Line(n);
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
    pane.DeleteLine(pane.Settings.CurrentLine);
    pane.SetCurrentLine(0);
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
    crossDate_ = ActivePaneData().XToDate(cross_.x());
    FollowCrossDate();
    update();
}

void TScreenData::FollowCrossDate() {
    TChartData& pane = ActivePaneData();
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
    if (dy != 0 && !Modes.FollowPrice) cross_ = KeptInPlot(QPoint(cross_.x(), cross_.y() + dy));
    FollowCrossDate();
    update();
}

std::string CrossHairText(double date, double price) {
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
    if (on) Modes.SelectDates = false;
    setCursor(Qt::ArrowCursor);
}

void TScreenData::SetSelectDatesMode(bool on) {
    Modes.SelectDates = on;
    if (on) Modes.Magnify = false;
    setCursor(Qt::ArrowCursor);
}

void TScreenData::ZoomActivePane(QRect band, bool prices) {
    if (OnBeforeZoom) OnBeforeZoom();
    TChartData& pane = ActivePaneData();
    band = band.normalized();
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
        pane.Settings.FixedIndicatorScale = true;
        pane.SetMaxPrice(top);
        pane.SetMinPrice(bottom);
    } else {
        pane.ComputeScales();
    }
    pane.KeepTextsInside();
    pane.RepaintChart();
    LockDates(last, first);
    DisplayScreenBitmap();
    if (OnZoomed) OnZoomed();
}
