/*
 * Turns the value series in the shared WorkPrices buffer into pixel points in PlotPoints and draws
 * them as clipped segments. Draw and Erase take the same path: map the points, join them in the
 * item's colour or the back colour, then add the two levels. TComputedItem runs Compute before
 * that, which puts its curve into WorkPrices. As the buffers are shared, the series must be loaded
 * before a call, and the points are mapped afresh each time.
 */
#include "PlotItem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ChartCanvas.h"
#include "ChartRound.h"
#include "PixelPatterns.h"
#include "WorkBuffers.h"

// ---- TCustomPlot ----

void TCustomPlot::SetPen(int colour, int width) {
    // Kept beside the canvas pen because the dashed and dotted patterns take their colour as an
    // argument.
    penColour_ = colour;
    if (Area.Canvas) Area.Canvas->SetPen(colour, width, psSolid);
}

void TCustomPlot::DrawSegment(int x1, int y1, int x2, int y2) {
    if (!Area.Canvas) return;
    // The clipping steps walk from the left end to the right end.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const TPlotArea& a = Area;
    if (x1 < a.Left) {
        if (x2 < a.Left) return;
        // x1 lies left of the edge and x2 does not, so the divisor is above 0. With Left = 10, a
        // segment from (0, 20) to (20, 40) now starts at (10, 30).
        y1 = RoundPixel(static_cast<double>(y2 - y1) / (x2 - x1) * (a.Left - x1) + y1);
        x1 = a.Left;
    }
    if (x2 > a.Right) {
        if (x1 > a.Right) return;
        y2 = RoundPixel(static_cast<double>(y2 - y1) / (x2 - x1) * (a.Right - x1) + y1);
        x2 = a.Right;
    }
    // x of the line at height y.
    auto along = [&](int y) {
        return RoundPixel(static_cast<double>(y - y1) * (x2 - x1) / (y2 - y1) + x1);
    };
    if (y1 > a.Bottom) {
        if (y2 > a.Bottom) return;
        // The lambda reads the current ends by reference, so x1 must be computed before y1 moves;
        // afterwards y - y1 would be 0 and x1 would stay put. The ends differ in height here,
        // since y2 is not below the edge.
        x1 = along(a.Bottom);
        y1 = a.Bottom;
    }
    if (y1 < a.Top) {
        if (y2 < a.Top) return;
        x1 = along(a.Top);
        y1 = a.Top;
    }
    if (y2 > a.Bottom) {
        x2 = along(a.Bottom);
        y2 = a.Bottom;
    } else if (y2 < a.Top) {
        x2 = along(a.Top);
        y2 = a.Top;
    }
    // Mirroring follows the clipping because it maps the range onto itself: with Top = 10 and
    // Bottom = 110, row 30 becomes row 90.
    if (a.Inverted) {
        y1 = a.Bottom + a.Top - y1;
        y2 = a.Bottom + a.Top - y2;
    }
    switch (PenStyle) {
    case psSolid:
        a.Canvas->MoveTo(x1, y1);
        a.Canvas->LineTo(x2, y2);
        break;
    case psDash:
        DashedPixels(*a.Canvas, x1, y1, x2, y2, penColour_);
        break;
    case psDot:
        DottedPixels(*a.Canvas, x1, y1, x2, y2, penColour_);
        break;
    default:
        break;
    }
}

void TCustomPlot::DrawPlainLine(int x1, int y1, int x2, int y2) {
    if (!Area.Canvas) return;
    Area.Canvas->MoveTo(x1, y1);
    Area.Canvas->LineTo(x2, y2);
}

void TCustomPlot::DrawPointLines() {
    if (!Area.Valid) return;
    for (int k = 1; k < PointCount; ++k)
        DrawSegment(PlotPoints.X[k], PlotPoints.Y1[k], PlotPoints.X[k + 1], PlotPoints.Y1[k + 1]);
}

void TCustomPlot::PointLinesIn(int colour) {
    SetPen(colour, Area.PenWidth);
    DrawPointLines();
    SetPen(colour, 1);
}

// ---- TPlotItem ----

TValueMap::TValueMap(const TPlotArea& a)
    : First(a.FirstDate), Last(a.LastDate), Maximum(a.Maximum), Minimum(a.Minimum),
      Logarithmic(a.Logarithmic), Left(a.Left), Bottom(a.Bottom) {
    if (!(Last > First)) Last = First + 1;
    if (!(Maximum > Minimum)) Maximum = Minimum + 1;
    if (Logarithmic) {
        if (Minimum < 0) Minimum = 0;
        Maximum = NonZero(Maximum);
        Minimum = NonZero(Minimum);
    }
    LogMinimum = Logarithmic ? std::log(Minimum) : 0;
    const double span = Logarithmic ? std::log(Maximum) - LogMinimum : Maximum - Minimum;
    XScale = (a.Right - a.Left) / (Last - First);
    YScale = (a.Bottom - a.Top) / span;
}

int TValueMap::X(double date) const {
    return RoundPixel(XScale * (date - First) + Left);
}

// With Minimum = 50 and a span of 100 over 200 pixels, YScale is 2 and the value 100 lies 100
// pixels above Bottom. On a logarithmic axis the value must be above 0.
int TValueMap::Y(double value) const {
    const double d = Logarithmic ? std::log(value) - LogMinimum : value - Minimum;
    return RoundPixel(Bottom - YScale * d);
}

void TPlotItem::ComputePoints() {
    PointCount = 0;
    if (!Area.Valid) return;
    const TValueMap map(Area);
    std::fill(PlotPoints.X.begin(), PlotPoints.X.end(), 0);
    std::fill(PlotPoints.Y1.begin(), PlotPoints.Y1.end(), 0);
    const TCurrentData& w = WorkPrices;
    int k = 0;
    for (int j = 1; j <= w.Count; ++j) {
        const double v = w.Close[j];
        // k advances for accepted values alone, so a skipped day leaves no gap: its neighbours are
        // joined by one straight segment.
        if (v == 0 || (map.Logarithmic && v < 0)) continue;
        ++k;
        PlotPoints.X[k] = map.X(w.Dates[j]);
        PlotPoints.Y1[k] = map.Y(v);
    }
    PointCount = k;
}

void TPlotItem::DrawLevel(int colour, uint8_t style, bool useColour, bool shown, double level) {
    const TPlotArea& a = Area;
    if (!shown || std::fabs(level) <= 0.000001 || !(a.Maximum > a.Minimum) || a.Top >= a.Bottom)
        return;
    if (level < a.Minimum || level > a.Maximum || !a.Canvas) return;
    a.Canvas->SetPen(useColour ? colour : a.BackColour, a.PenWidth, static_cast<TPenStyle>(style));
    const int y = a.Top + RoundPixel((1 - (level - a.Minimum) / (a.Maximum - a.Minimum)) *
                                     (a.Bottom - a.Top));
    DrawPlainLine(a.Left, y, a.Right, y);
    // Leaves a thin solid pen, so the level's style and width do not carry over to later drawing.
    a.Canvas->SetPen(useColour ? colour : a.BackColour, 1, psSolid);
}

void TPlotItem::DrawLevels(bool useColour) {
    DrawLevel(Level1Colour, Level1Style, useColour, Level1Shown, Level1);
    DrawLevel(Level2Colour, Level2Style, useColour, Level2Shown, Level2);
}

void TPlotItem::Draw() {
    ComputePoints();
    DrawPoints();
    DrawLevels(true);
}

void TPlotItem::Erase() {
    ComputePoints();
    ErasePoints();
    DrawLevels(false);
}

void TComputedItem::Draw() {
    Compute();
    TPlotItem::Draw();
}

void TComputedItem::Erase() {
    Compute();
    TPlotItem::Erase();
}
