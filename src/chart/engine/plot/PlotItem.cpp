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

void TPlotItem::ComputePoints() {
    PointCount = 0;
    if (!Area.Valid) return;
    double first = Area.FirstDate;
    double last = Area.LastDate;
    double maximum = Area.Maximum;
    double minimum = Area.Minimum;
    if (!(last > first)) last = first + 1;
    if (!(maximum > minimum)) maximum = minimum + 1;
    const bool log = Area.Logarithmic;
    if (log) {
        if (minimum < 0) minimum = 0;
        maximum = NonZero(maximum);
        minimum = NonZero(minimum);
    }
    const double span = log ? std::log(maximum) - std::log(minimum) : maximum - minimum;
    const double xScale = (Area.Right - Area.Left) / (last - first);
    const double yScale = (Area.Bottom - Area.Top) / span;
    std::fill(PlotPoints.X.begin(), PlotPoints.X.end(), 0);
    std::fill(PlotPoints.Y1.begin(), PlotPoints.Y1.end(), 0);
    const TCurrentData& w = WorkPrices;
    int k = 0;
    for (int j = 1; j <= w.Count; ++j) {
        const double v = w.Close[j];
        if (v == 0 || (log && v < 0)) continue;
        ++k;
        const double d = log ? std::log(v) - std::log(minimum) : v - minimum;
        PlotPoints.X[k] = RoundPixel(xScale * (w.Dates[j] - first) + Area.Left);
        PlotPoints.Y1[k] = RoundPixel(Area.Bottom - yScale * d);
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
