/*
 * Switches the plot items, averages and trend lines of the pane's active name on and off. A method
 * records the new state in the name's own data, loads the settings into a shared plot item, copies
 * the pane's prices to WorkPrices and lets the item draw or erase. Showing also adds a caption
 * where one is needed; hiding deletes the caption and redisplays the chart. Items and work buffers
 * are shared, so settings and prices have to be loaded before each painting.
 */
#include "ChartPane.h"
#include "PaneItems.h"
#include "WorkBuffers.h"

void TChartData::ShowItem(TPlotKind kind) {
    const int name = ActiveNameOrZero();
    if (name == 0) return;
    TPlotNameData& p = PlotName(name);
    // Asked before SetShown below, since afterwards the item would count as shown already and get
    // no label unless Relabel is set.
    const bool labelNeeded = !p.Shows(kind) || Settings.Relabel;
    p.Block(kind).SetShown(true);
    TPlotItem& item = LoadItemSettings(kind);
    if (!Settings.ScalesDrawn) DrawScales();
    // Copied afresh because painting may overwrite the buffer: an average, for one, replaces its
    // closes in place.
    WorkPrices.Assign(*prices_);
    if (kind == pkComparison) WorkPrices2.LoadFromName(Name(ComparisonNameSlot));
    item.Draw();
    if (labelNeeded) AddItemLabel(ItemLabel(name, kind), item.Colour);
}

void TChartData::HideItem(TPlotKind kind) {
    const int name = ActiveNameOrZero();
    if (name == 0) return;
    PlotName(name).Block(kind).SetShown(false);
    TPlotItem& item = LoadItemSettings(kind);
    WorkPrices.Assign(*prices_);
    if (kind == pkComparison) WorkPrices2.LoadFromName(Name(ComparisonNameSlot));
    // Erasing retraces the item, so it needs the same settings and prices as the drawing had.
    item.Erase();
    DeleteTextByCaption(ItemLabel(name, kind));
    RedisplayChart();
}

void TChartData::ShowAverage() {
    const int name = ActiveNameOrZero();
    const int n = Settings.CurrentAverage;
    // Averages are numbered from 1; a number outside the range leaves data and chart untouched.
    if (name == 0 || n < 1 || n > AveragesPerName) return;
    TAverageData& a = PlotName(name).Average(n);
    const bool labelNeeded = !a.Shown || Settings.Relabel;
    a.Shown = true;
    LoadAverageSettings(name, n);
    if (!Settings.ScalesDrawn) DrawScales();
    WorkPrices.Assign(*prices_);
    items_->Average.Draw();
    if (labelNeeded) AddItemLabel(AverageLabel(name, n), a.Colour);
}

void TChartData::HideAverage() {
    const int name = ActiveNameOrZero();
    const int n = Settings.CurrentAverage;
    if (name == 0 || n < 1 || n > AveragesPerName) return;
    PlotName(name).Average(n).Shown = false;
    LoadAverageSettings(name, n);
    WorkPrices.Assign(*prices_);
    items_->Average.Erase();
    DeleteTextByCaption(AverageLabel(name, n));
    RedisplayChart();
}

// Works from the trend's present fit: ValueAt supplies the price at both dates, so the trend must
// have had its own date range set first.
void TChartData::DrawTrendExtension(int offset, int colour, bool draw, int style, double date1,
                                    double date2) {
    const TPlotTrend& trend = items_->Trend;
    TPlotLine& line = items_->Line;
    // The line item is shared, so its colour and pen style are put back at the end; its dates and
    // prices stay changed.
    const int keepColour = line.Colour;
    const uint8_t keepStyle = line.PenStyle;
    line.Colour = colour;
    line.PenStyle = static_cast<uint8_t>(style);
    line.Date1 = date1;
    line.Date2 = date2;
    line.Price1 = trend.ValueAt(offset, date1);
    line.Price2 = trend.ValueAt(offset, date2);
    draw ? line.Draw() : line.Erase();
    line.Colour = keepColour;
    line.PenStyle = keepStyle;
}

namespace {

// The trend line, its extensions and its channel lines, drawn or erased.
void PaintTrend(TChartData& pane, TTrendData& t, bool draw) {
    TPlotTrend& trend = pane.Items().Trend;
    const TPaneSettings& s = pane.Settings;
    trend.Colour = t.Colour;
    trend.PenStyle = psSolid;
    WorkPrices.Assign(pane.Prices());
    trend.SetDateRange(t.FirstDate, t.LastDate);
    draw ? trend.Draw() : trend.Erase();
    t.FirstPrice = trend.StartValue;
    t.LastPrice = trend.EndValue;
    if (t.Extend) {
        pane.DrawTrendExtension(0, t.Colour, draw, psDot, s.FirstDate, t.FirstDate);
        pane.DrawTrendExtension(0, t.Colour, draw, psDot, t.LastDate, s.LastDate);
    }
    // An offset of 30 gives two lines, at +30 and -30; 0 or less gives none. With Extend they span
    // the pane's whole date range.
    if (t.ChannelOffset > 0) {
        const double from = t.Extend ? s.FirstDate : t.FirstDate;
        const double to = t.Extend ? s.LastDate : t.LastDate;
        for (int sign : {1, -1})
            pane.DrawTrendExtension(sign * t.ChannelOffset, t.Colour, draw, psDot, from, to);
    }
}

} // namespace

// Refreshes the stored end prices without painting: SetDateRange alone brings StartValue and
// EndValue up to date, once the prices are in WorkPrices.
void TChartData::FitTrendLine(int n) {
    const int name = ActiveNameOrZero();
    if (name == 0 || n < 1 || n > TrendsPerName) return;
    TTrendData& t = PlotName(name).Trend(n);
    TPlotTrend& trend = items_->Trend;
    WorkPrices.Assign(*prices_);
    trend.SetDateRange(t.FirstDate, t.LastDate);
    t.FirstPrice = trend.StartValue;
    t.LastPrice = trend.EndValue;
}

void TChartData::ShowTrend() {
    const int name = ActiveNameOrZero();
    if (name == 0) return;
    const int n = PlotName(name).CurrentTrend;
    if (n < 1 || n > TrendsPerName) return;
    TTrendData& t = PlotName(name).Trend(n);
    const bool labelNeeded = !t.Shown || Settings.Relabel || TrendRelabel;
    t.Shown = true;
    if (!Settings.ScalesDrawn) DrawScales();
    PaintTrend(*this, t, true);
    if (labelNeeded) AddItemLabel(TrendLabel(name, t), t.Colour);
}

void TChartData::HideTrend() {
    const int name = ActiveNameOrZero();
    if (name == 0) return;
    const int n = PlotName(name).CurrentTrend;
    if (n < 1 || n > TrendsPerName) return;
    TTrendData& t = PlotName(name).Trend(n);
    t.Shown = false;
    // Built before PaintTrend, which rewrites the trend's end prices. ShowTrend makes its label
    // after they are stored, so both work from the stored values and the captions can match.
    const std::string label = TrendLabel(name, t);
    PaintTrend(*this, t, false);
    DeleteTextByCaption(label);
    RedisplayChart();
}
