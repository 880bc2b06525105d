/*
 * Fills the shared work buffers with a derived line or with grouped bars and draws them through
 * the base item or with bar painting of its own. WorkPrices is both input and output: a line
 * replaces the loaded prices, so they must be loaded again before another item uses them. The
 * Ichimoku item keeps a copy in WorkPrices2 for its successive lines. Bars are mapped, grouped to
 * a readable spacing and mapped again before PaintBars runs, with EraseFlag choosing the colours.
 */
#include "PriceItems.h"

#include <algorithm>
#include <cmath>

#include "BarGroups.h"
#include "ChartCanvas.h"
#include "ChartRound.h"
#include "Numbers.h"
#include "WorkBuffers.h"

// ---- Comparison, high and low, stop loss ----

void TPlotComparison::Compute() {
    ComparisonLine(WorkPrices, WorkPrices2, Area.FirstDate);
}

void TPlotHighLow::Compute() {
    HighLowLine(WorkPrices, WorkPrices2, Period, Mode == 0);
}

void TPlotStopLoss::Compute() {
    StopLossLine(WorkPrices, Percent, Area.FirstDate);
}

// ---- Ichimoku ----

void TPlotIchimoku::ComputeBaseLine() {
    MidpointLine(WorkPrices, WorkPrices2, BasePeriod, 0);
    // The next line overwrites WorkPrices.Close, so this one is copied aside.
    WorkPrices3.High = WorkPrices.Close;
}

void TPlotIchimoku::ComputeConversionLine() {
    MidpointLine(WorkPrices, WorkPrices2, ConversionPeriod, 0);
    WorkPrices3.Low = WorkPrices.Close;
}

void TPlotIchimoku::ComputeSpanA() {
    SpanALine(WorkPrices, WorkPrices2, WorkPrices3, BasePeriod, ConversionPeriod, Displacement);
}

void TPlotIchimoku::ComputeSpanB() {
    MidpointLine(WorkPrices, WorkPrices2, SpanBPeriod, SpanBPeriod / 2);
}

void TPlotIchimoku::ComputeLaggingLine() {
    LaggingLine(WorkPrices, WorkPrices2, Lag);
}

// Needs ComputeSpanA and then ComputeSpanB to have run, as it reads one span from each buffer at
// the same index. A stretch is left open when either span is 0 at either end. Between two days the
// cloud is painted column by column.
void TPlotIchimoku::FillCloud() {
    if (!Area.Valid || !Area.Canvas) return;
    const TValueMap map(Area);
    const TCurrentData& b = WorkPrices;
    const TCurrentData::TSeries& a = WorkPrices3.Close;
    const int aboveA = TintColor(SpanAColour, 10);
    const int aboveB = TintColor(SpanBColour, 10);
    for (int i = 1; i < b.Count; ++i) {
        if (a[i] == 0 || b.Close[i] == 0 || a[i + 1] == 0 || b.Close[i + 1] == 0) continue;
        const int x1 = map.X(b.Dates[i]);
        const int x2 = map.X(b.Dates[i + 1]);
        const int ya1 = map.Y(NonZero(a[i]));
        const int ya2 = map.Y(NonZero(a[i + 1]));
        const int yb1 = map.Y(NonZero(b.Close[i]));
        const int yb2 = map.Y(NonZero(b.Close[i + 1]));
        for (int x = x1; x <= x2; ++x) {
            if (!(Area.Left < x && x < Area.Right)) continue;
            const double f = x2 == x1 ? 0 : static_cast<double>(x - x1) / (x2 - x1);
            // From x1 = 100 to x2 = 104 with ya going from 50 to 58, column 101 has f = 0.25 and
            // ya = 52.
            const int ya = RoundPixel(ya1 + f * (ya2 - ya1));
            const int yb = RoundPixel(yb1 + f * (yb2 - yb1));
            // Rows grow downwards, so the smaller y is the higher value. The comparison uses rows
            // before mirroring, which DrawSegment does later, so an inverted axis keeps the same
            // colours.
            SetPen(ya < yb ? aboveA : aboveB, 1);
            DrawSegment(x, ya, x, yb);
        }
    }
}

void TPlotIchimoku::DrawLine(int colour, uint8_t style) {
    Colour = colour;
    PenStyle = style;
    // Named explicitly because a virtual call would come back to TPlotIchimoku::Draw and never
    // end.
    TPlotItem::Draw();
}

void TPlotIchimoku::Draw() {
    // The lines below are computed from this copy, since each of them overwrites WorkPrices.
    WorkPrices2.Assign(WorkPrices);
    const uint8_t style = PenStyle;
    // The cloud is painted with DrawSegment, which follows PenStyle; a dashed style would leave
    // holes in the fill.
    PenStyle = psSolid;
    ComputeSpanA();
    ComputeSpanB();
    FillCloud();
    ComputeBaseLine();
    DrawLine(BaseColour, BaseStyle);
    ComputeConversionLine();
    DrawLine(ConversionColour, ConversionStyle);
    // Both spans are computed a second time because the base and conversion lines have since
    // replaced WorkPrices.
    ComputeSpanA();
    DrawLine(SpanAColour, psSolid);
    ComputeSpanB();
    DrawLine(SpanBColour, psSolid);
    ComputeLaggingLine();
    DrawLine(LaggingColour, LaggingStyle);
    PenStyle = style;
}

// ---- Trend ----

void TPlotTrend::Regress() {
    Line = ::Regress(WorkPrices, From, To, Area.FirstDate, Area.Logarithmic);
}

double TPlotTrend::ValueAt(double percent, double date) const {
    return Line.ValueAt(percent, date, Area.Logarithmic);
}

// Discards the prices in WorkPrices, so any fit with Regress must come before it. Draw and Erase
// do not fit again; they use the Line stored last.
void TPlotTrend::ComputeEnds() {
    WorkPrices.Clear();
    WorkPrices.Count = 2;
    WorkPrices.Dates[1] = From;
    WorkPrices.Dates[2] = To;
    WorkPrices.Close[1] = ValueAt(0, From);
    WorkPrices.Close[2] = ValueAt(0, To);
}

void TPlotTrend::SetDateRange(double a, double b) {
    // The dates may come in either order. Both fields must be set before Regress, which reads
    // them.
    From = std::min(a, b);
    To = std::max(a, b);
    Regress();
    StartDate = From;
    EndDate = To;
    StartValue = ValueAt(0, From);
    EndValue = ValueAt(0, To);
}

void TPlotTrend::Draw() {
    ComputeEnds();
    TPlotItem::Draw();
}

void TPlotTrend::Erase() {
    ComputeEnds();
    TPlotItem::Erase();
}

// ---- Bars ----

void TPlotOCHL::ComputeBarPoints() {
    PointCount = 0;
    if (!Area.Valid) return;
    const TValueMap map(Area);
    const TCurrentData& w = WorkPrices;
    int k = 0;
    for (int j = 1; j <= w.Count; ++j) {
        if (w.Close[j] == 0 || w.Open[j] == 0) continue;
        ++k;
        PlotPoints.X[k] = map.X(w.Dates[j]);
        PlotPoints.Y1[k] = map.Y(w.Close[j]);
        PlotPoints.Y2[k] = map.Y(w.Open[j]);
        // Row 0 marks a missing high or low; the candle painting tests for it before drawing a
        // wick.
        PlotPoints.Y3[k] = w.High[j] == 0 ? 0 : map.Y(w.High[j]);
        PlotPoints.Y4[k] = w.Low[j] == 0 ? 0 : map.Y(w.Low[j]);
    }
    PointCount = k;
}

void TPlotOCHL::ComputeBarDays() {
    DaysPerBar = ::DaysPerBar(PlotPoints.X, PointCount, Area.PenWidth == 2 ? 6 : 4);
}

void TPlotOCHL::GroupBars() {
    ::GroupBars(WorkPrices, WorkPrices2, DaysPerBar);
}

// Takes the first spacing, then any smaller one that still gives at least 1. Points 8 pixels apart
// give 9 / 2 = 4.5, cut to 4, less 1 = 3. With fewer than two points the width stays 0 and the
// clamp makes it 1. A limit of 0 means no limit.
int TPlotOCHL::HalfWidth(int limit) const {
    int width = 0;
    bool first = true;
    for (int k = 1; k < PointCount; ++k) {
        if (PlotPoints.X[k] == 0) continue;
        const int w = TruncPixel((PlotPoints.X[k + 1] - PlotPoints.X[k] + 1) / 2.0) - 1;
        if (first || (w >= 1 && w < width)) width = w;
        first = false;
    }
    width = std::clamp(width, 1, 4);
    if (limit > 0 && limit < width) width = limit;
    return width;
}

// The first mapping, at one bar a day, only serves to measure the spacing. Grouping then changes
// WorkPrices, so the points must be mapped again to match the grouped bars.
void TPlotOCHL::Prepare() {
    ComputeBarPoints();
    ComputeBarDays();
    GroupBars();
    ComputeBarPoints();
}

int TPlotOCHL::BarColour(int k) const {
    if (EraseFlag) return Area.BackColour;
    // A smaller y is a higher price, and an equal open and close counts as down. The rows are not
    // yet mirrored, so inverting the axis does not swap the colours.
    return PlotPoints.Y1[k] < PlotPoints.Y2[k] ? UpColour : DownColour;
}

void TPlotOCHL::PaintBars() {
    const TPlotData& p = PlotPoints;
    const int t = 1;
    const bool thick = Area.PenWidth == 2;
    // Every bar is drawn, the newest included.
    for (int k = 1; k <= PointCount; ++k) {
        const int x = p.X[k];
        SetPen(BarColour(k), 1);
        DrawSegment(x, p.Y3[k], x, p.Y4[k]);
        if (thick) DrawSegment(x - 1, p.Y3[k], x - 1, p.Y4[k]);
        // The end pixel of a solid segment is not drawn, hence the + 1: at x = 100 a thin open
        // tick covers 98 to 100 and a close tick 100 to 102. Thick lines repeat the ticks one row
        // higher.
        for (int row = 0; row <= (thick ? 1 : 0); ++row) {
            if (TickMode == TicksOpenClose)
                DrawSegment(x - 2 * t - (thick ? 1 : 0), p.Y2[k] - row, x + 1, p.Y2[k] - row);
            if (TickMode == TicksOpenClose || TickMode == TicksClose)
                DrawSegment(thick ? x - 1 : x, p.Y1[k] - row, x + 2 * t + 1, p.Y1[k] - row);
        }
    }
}

void TPlotOCHL::Draw() {
    Prepare();
    EraseFlag = false;
    PaintBars();
}

void TPlotOCHL::Erase() {
    Prepare();
    EraseFlag = true;
    PaintBars();
}

void TPlotCandle::PaintBars() {
    if (!Area.Canvas) return;
    TChartCanvas& canvas = *Area.Canvas;
    const TPlotData& p = PlotPoints;
    const int a = HalfWidth(0);
    const bool thick = Area.PenWidth == 2;
    // Candles are drawn on the screen's rows: mirrored like every other item when inverted.
    auto screen = [this](int y) {
        // Candles go straight to the canvas, past the mirroring in DrawSegment. Row 0 is passed
        // through so that it still means a missing value.
        return Area.Inverted && y != 0 ? Area.Bottom + Area.Top - y : y;
    };
    for (int k = 1; k <= PointCount; ++k) {
        const int x = p.X[k];
        // Taken after mirroring, so c is the upper row of the body on either axis.
        const int c = std::min(screen(p.Y1[k]), screen(p.Y2[k]));
        const int d = std::max(screen(p.Y1[k]), screen(p.Y2[k]));
        const int high = screen(p.Y3[k]);
        const int low = screen(p.Y4[k]);
        const int outline = BarColour(k);
        canvas.SetPen(outline, 1, psSolid);
        if (c == d) {
            // Open equal to close: a flat box.
            canvas.MoveTo(x - a, c);
            canvas.LineTo(x + a, c);
        } else if (thick) {
            canvas.FrameRect(x - a - 1, c, x + a, d);
            canvas.FrameRect(x - a, c + 1, x + a - 1, d - 1);
        } else {
            canvas.FrameRect(x - a, c, x + a, d);
        }
        for (int wick = 0; wick <= (thick ? 1 : 0); ++wick) {
            if (high != 0 && high < c) DrawPlainLine(x - wick, high, x - wick, c);
            if (low != 0 && low > d) DrawPlainLine(x - wick, d, x - wick, low);
        }
        const int fill = EraseFlag           ? Area.BackColour
                         : p.Y1[k] < p.Y2[k] ? UpFillColour
                                             : DownFillColour;
        canvas.SetPen(fill, 1, psSolid);
        if (!thick && c < d) {
            // With a = 3 this fills columns x - 2 to x + 2 in rows c + 1 to d - 1.
            for (int i = 0; i < a; ++i)
                for (int xi : {x - i, x + i})
                    DrawPlainLine(xi, c + 1, xi, d);
        } else if (thick && c + 3 < d) {
            // The second frame takes one more pixel on each side, so with a = 3 the loop covers x
            // - 1 to x + 1 and the line after it adds x - 2. The condition c + 3 < d leaves at
            // least one row to fill.
            for (int i = 0; i <= a - 2; ++i)
                for (int xi : {x - i, x + i})
                    DrawPlainLine(xi, c + 2, xi, d - 1);
            DrawPlainLine(x - a + 1, c + 2, x - a + 1, d - 1);
        }
    }
}
