// The two date tools of the screen: the percentage change of the active name's price between
// two dates, and a trend line fitted to its prices between two dates. Each shows a vertical
// line at both dates; dragging one moves its date, dragging the line between moves both.

#include "ChartScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QPainter>

namespace {

constexpr int NearPixels = 5;

} // namespace

// ---- Percentage change ----

void TScreenData::SetPercentMode(bool on) {
    if (on == Modes.Percent) return;
    Modes.Percent = on;
    if (!on) {
        SetReadOut("");
        setCursor(Qt::ArrowCursor);
        update();
        return;
    }
    ActivePaneData().DrawScales();
    tool_ = QLine(PlotPoint(20, 50), PlotPoint(80, 50));
    PlacePercentPoints();
    update();
}

// Both points sit on the active name's price at their dates.
void TScreenData::PlacePercentPoints() {
    TChartData& pane = ActivePaneData();
    const auto onPrice = [&](QPoint p) {
        const double price = pane.Prices().PriceAtDate(pane.XToDate(p.x()));
        return price > 0 ? KeptInPlot(QPoint(p.x(), pane.PriceToY(price))) : p;
    };
    tool_ = QLine(onPrice(tool_.p1()), onPrice(tool_.p2()));
    ShowDateToolReadOut();
}

// ---- Trend lines ----

void TScreenData::SetTrendMode(bool on) {
    if (on == Modes.Trend) return;
    Modes.Trend = on;
    if (!on) {
        SetReadOut("");
        setCursor(Qt::ArrowCursor);
        update();
        return;
    }
    TChartData& pane = ActivePaneData();
    pane.DrawScales();
    const int name = pane.Settings.ActiveName;
    // Every trend slot of the name in use: the mode is on, but nothing is placed or stored.
    trendSlot_ = pane.FindFreeTrend(name);
    if (trendSlot_ == 0) return;
    pane.PlotName(name).CurrentTrend = trendSlot_;
    pane.PlotName(name).Trend(trendSlot_).Shown = false;
    tool_ = QLine(PlotPoint(10, 50), PlotPoint(90, 50));
    FitTrendPoints();
    update();
}

// The trend takes the dates of the two x's, is fitted to the prices between them, and the
// points follow the fitted line.
void TScreenData::FitTrendPoints() {
    TChartData& pane = ActivePaneData();
    const int name = pane.Settings.ActiveName;
    if (trendSlot_ == 0 || name < 1 || name > PaneNames) return;
    pane.SetTrendPoints(trendSlot_, tool_.x1(), tool_.y1(), tool_.x2(), tool_.y2());
    pane.FitTrendLine(trendSlot_);
    const TTrendData& t = pane.PlotName(name).Trend(trendSlot_);
    tool_ = QLine(pane.DateToX(t.FirstDate), pane.PriceToY(t.FirstPrice), pane.DateToX(t.LastDate),
                  pane.PriceToY(t.LastPrice));
    ShowDateToolReadOut();
}

void TScreenData::AcceptTrend() {
    if (trendSlot_ == 0) return;
    TChartData& pane = ActivePaneData();
    pane.PlotName(pane.Settings.ActiveName).CurrentTrend = trendSlot_;
    pane.ShowTrend();
    trendSlot_ = 0;
}

void TScreenData::CancelTrend() {
    if (trendSlot_ == 0) return;
    ActivePaneData().DeleteTrend(trendSlot_);
    trendSlot_ = 0;
}

// A shown trend of any name of the active chart near the point: its name becomes the chart's
// active name and the trend is taken off the chart to be placed again.
bool TScreenData::PickTrend(QPoint p) {
    TChartData& pane = ActivePaneData();
    for (int name = 1; name <= PaneNames; ++name)
        for (int t = 1; t <= TrendsPerName; ++t) {
            const TTrendData& trend = pane.PlotName(name).Trend(t);
            if (!trend.Shown) continue;
            const QLine line(pane.DateToX(trend.FirstDate), pane.PriceToY(trend.FirstPrice),
                             pane.DateToX(trend.LastDate), pane.PriceToY(trend.LastPrice));
            if (!NearLine(p, line)) continue;
            pane.SetActiveName(name);
            pane.PlotName(name).CurrentTrend = t;
            pane.HideTrend();
            Modes.Trend = true;
            trendSlot_ = t;
            tool_ = line;
            DisplayScreenBitmap();
            FitTrendPoints();
            if (OnTrendPicked) OnTrendPicked();
            if (OnTrendToolPicked) OnTrendToolPicked();
            return true;
        }
    return false;
}

// ---- Both ----

void TScreenData::ShowDateToolReadOut() {
    TChartData& pane = ActivePaneData();
    double d1 = pane.XToDate(tool_.x1());
    double d2 = pane.XToDate(tool_.x2());
    double p1 = pane.YToPrice(tool_.y1());
    double p2 = pane.YToPrice(tool_.y2());
    if (Modes.Trend) {
        const int name = pane.Settings.ActiveName;
        if (trendSlot_ == 0 || name < 1 || name > PaneNames) return;
        const TTrendData& t = pane.PlotName(name).Trend(trendSlot_);
        SetReadOut(pane.TrendGrowthText(t.FirstDate, t.FirstPrice, t.LastDate, t.LastPrice));
        return;
    }
    if (d2 < d1) {
        std::swap(d1, d2);
        std::swap(p1, p2);
    }
    const double change = p1 == 0 ? 0 : (p2 - p1) / p1 * 100;
    char figure[32];
    std::snprintf(figure, sizeof figure, "%0.1f", change);
    SetReadOut(std::string(figure) + "% [" + pane.TrendGrowthText(d1, p1, d2, p2) + "]");
}

// 1 or 2 for the end whose date line is under the point (the second when both are).
int TScreenData::DateHandleAt(QPoint p) const {
    int handle = 0;
    if (std::abs(p.x() - tool_.x1()) < NearPixels) handle = 1;
    if (std::abs(p.x() - tool_.x2()) < NearPixels) handle = 2;
    return handle;
}

void TScreenData::DragDates(QPoint delta) {
    const int handle = mouse_.Handle;
    const auto moved = [&](QPoint end) {
        return QPoint(KeptInPlot(QPoint(end.x() + delta.x(), end.y())).x(), end.y());
    };
    if (handle == 1 || handle == 3) tool_.setP1(moved(tool_.p1()));
    if (handle == 2 || handle == 3) tool_.setP2(moved(tool_.p2()));
    if (Modes.Percent)
        PlacePercentPoints();
    else
        FitTrendPoints();
    update();
}

void TScreenData::DrawDateTool(QPainter& painter) {
    const QRect plot = PlotRect();
    for (int x : {tool_.x1(), tool_.x2()})
        painter.drawLine(x, plot.top(), x, plot.bottom());
    painter.drawLine(tool_);
}
