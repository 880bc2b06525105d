/*
 * Computes indicator series in the shared WorkPrices buffers and draws or erases them. Compute
 * leaves an item's series in WorkPrices, and the drawing that follows plots what it finds there,
 * so the order of computing and drawing matters. Items with a signal line derive it from their
 * first line in the same buffer. Volume groups days into bars and paints these itself, stroke by
 * stroke.
 */
#include "IndicatorItems.h"

#include <algorithm>

#include "Averages.h"
#include "BarGroups.h"
#include "ChartRound.h"
#include "Indicators.h"
#include "WorkBuffers.h"

namespace {

// Draws (or erases) the item with the colour and style given for this line.
void DrawIn(TPlotItem& item, int colour, uint8_t style, bool draw) {
    // The item's own colour and style belong to its first line, so they are only borrowed here and
    // put back at the end.
    const int keepColour = item.Colour;
    const uint8_t keepStyle = item.PenStyle;
    item.Colour = colour;
    item.PenStyle = style;
    // The qualified names bypass the virtual call; a plain Draw would enter the caller's own Paint
    // again and never end.
    draw ? item.TPlotItem::Draw() : item.TPlotItem::Erase();
    item.Colour = keepColour;
    item.PenStyle = keepStyle;
}

} // namespace

void TPlotRateOfChange::Compute() {
    RateOfChange(WorkPrices, WorkPrices2, Period);
}

void TPlotMomentum::Compute() {
    Momentum(WorkPrices, WorkPrices2, MomentumPeriod, Period, Placement);
}

void TPlotMomentum::Draw() {
    Compute();
    TPlotItem::Draw();
}

void TPlotMomentum::Erase() {
    Compute();
    TPlotItem::Erase();
}

void TPlotRSI::Compute() {
    RelativeStrength(WorkPrices, WorkPrices2, Period);
}

// ---- Indicators with a second line ----

void TSignalItem::DrawSignal() {
    // WorkPrices must hold the indicator itself, so Compute has to run first; a second call would
    // smooth the signal line again.
    ComputeSignal();
    DrawIn(*this, SecondColour, SecondStyle, true);
}

void TSignalItem::Paint(bool draw) {
    Compute();
    // The first line must be on the canvas before ComputeSignal replaces it in WorkPrices.
    draw ? TPlotItem::Draw() : TPlotItem::Erase();
    if (!SignalShown) return;
    ComputeSignal();
    DrawIn(*this, draw ? SecondColour : Area.BackColour, SecondStyle, draw);
}

void TSignalItem::Draw() {
    Paint(true);
}

void TSignalItem::Erase() {
    Paint(false);
}

void TPlotMACD::Compute() {
    MACDLine(WorkPrices, WorkPrices2, WorkPrices3, Period, SecondPeriod, Kind, Placement);
}

void TPlotMACD::ComputeSignal() {
    MovingAverage(WorkPrices, SignalPeriod, Kind, Placement);
}

void TPlotMeisels::Compute() {
    Meisels(WorkPrices, WorkPrices2, Period);
}

void TPlotTrix::Compute() {
    Trix(WorkPrices, WorkPrices2, AveragePeriod);
}

void TPlotTrix::ComputeSignal() {
    // This signal is exponential and lagging whatever Kind and Placement the item inherited,
    // unlike the MACD signal, which follows both.
    ExponentialAverage(WorkPrices, SignalPeriod, PlaceLagging);
}

void TPlotWilliams::Compute() {
    WilliamsR(WorkPrices, WorkPrices2, Period);
}

void TPlotStochastic::Compute() {
    Stochastic(WorkPrices, WorkPrices2, KPeriod, Smoothing);
}

void TPlotStochastic::ComputeSignal() {
    SimpleAverage(WorkPrices, DPeriod, PlaceLagging);
}

void TPlotMoneyFlow::Compute() {
    MoneyFlow(WorkPrices, WorkPrices2, Period);
}

// ---- Aroon ----

void TPlotAroon::Compute(bool up) {
    Aroon(WorkPrices, WorkPrices2, Period, up);
}

void TPlotAroon::Paint(bool draw) {
    Compute(true);
    DrawIn(*this, UpColour, UpStyle, draw);
    Compute(false);
    DrawIn(*this, DownColour, DownStyle, draw);
}

void TPlotAroon::Draw() {
    Paint(true);
}

void TPlotAroon::Erase() {
    Paint(false);
}

void TPlotAccumDist::Compute() {
    AccumDist(WorkPrices);
}

void TPlotForceIndex::Compute() {
    ForceIndex(WorkPrices, Period);
}

void TPlotChaikinMoney::Compute() {
    ChaikinMoney(WorkPrices, WorkPrices2, Period);
}

// ---- Volume ----

void TPlotVolume::Prepare() {
    Area.Valid = true;
    ComputePoints();
    // The grouping is measured from pixel positions, so the points are needed before it.
    // GroupVolumeBars then changes WorkPrices, which is why Paint computes the points a second
    // time.
    DaysPerBar = ::DaysPerBar(PlotPoints.X, PointCount, 1);
    GroupVolumeBars(WorkPrices, WorkPrices2, DaysPerBar);
}

void TPlotVolume::PaintBars() {
    const TPlotData& p = PlotPoints;
    int a = 0;
    bool first = true;
    for (int k = 1; k < PointCount; ++k) {
        // The narrowest usable gap sets the half-width for all bars: a gap of 10 gives 5 - 1 = 4,
        // a bar 9 wide with 1 pixel free. Gaps under 2 give -1 and are passed over, and the clamp
        // keeps bars at 9 pixels or less.
        const int w = TruncPixel((p.X[k + 1] - p.X[k]) / 2.0) - 1;
        if (w < 0) continue;
        if (first || w < a) a = w;
        first = false;
    }
    a = std::clamp(a, 0, 4);
    // The bars keep their closes in the open series and their volumes in the close series. A
    // bar without volume has no point, so a point's bar is found by skipping those, and each
    // bar is compared with the bar before it, with volume or not.
    const TCurrentData& bars = WorkPrices;
    int bar = 0;
    // Every bar is drawn, the newest included.
    for (int k = 1; k <= PointCount; ++k) {
        // Bars count from 1. With volumes 500, 0 and 300, point 2 belongs to bar 3, whose close is
        // compared with that of bar 2.
        while (++bar < bars.Count && bars.Close[bar] == 0) {
        }
        // The first bar has nothing before it and counts as up; an unchanged close counts as down.
        const bool up = k == 1 || bars.Open[bar] > bars.Open[bar - 1];
        SetPen(EraseFlag ? Area.BackColour : up ? UpColour : DownColour, Area.PenWidth);
        for (int j = -a; j <= a; ++j)
            DrawSegment(p.X[k] + j, Area.Bottom, p.X[k] + j, p.Y1[k]);
    }
    SetPen(Colour, 1);
}

void TPlotVolume::Paint(bool erase) {
    const bool log = Area.Logarithmic;
    // Bars stand on 0, which has no logarithm, so the axis is linear until the pane's setting is
    // put back below.
    Area.Logarithmic = false;
    Prepare();
    ComputePoints();
    EraseFlag = erase;
    PaintBars();
    Area.Logarithmic = log;
}

void TPlotVolume::Draw() {
    Paint(false);
}

void TPlotVolume::Erase() {
    Paint(true);
}

// ---- Volatility ----

void TPlotVolatility::Compute() {
    Volatility(WorkPrices, WorkPrices2);
}

void TPlotVolatility::Draw() {
    const bool log = Area.Logarithmic;
    Area.Logarithmic = false;
    TComputedItem::Draw();
    Area.Logarithmic = log;
}
