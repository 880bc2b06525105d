/*
 * Places lines given by two dates and prices on the pixel grid and draws the figures built on
 * them. Draw and Erase set the pen and call the virtual Paint, so most figures override Paint
 * alone. There ComputePixels fills X1 to Y2 from the dates and prices, and the ray functions
 * extend lines from these points to the plot's edge. The buy/sell marker needs only its first date
 * and finds its own x.
 */
#include "LineItems.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ChartCanvas.h"
#include "ChartRound.h"
#include "PixelPatterns.h"

namespace {

// The left point first.
void Order(TPixelPoint& s, TPixelPoint& e) {
    // Points with the same x are swapped too, so on a vertical pair the one passed second becomes
    // the start.
    if (s.X >= e.X) std::swap(s, e);
}

// Aims first at the top or bottom edge and falls back to the right edge if that lies too far out.
// From (100, 300) through (200, 200) at rise 0.5, ye is 250 and the top edge at y 0 is met at x
// 700; with Right at 400 the ray ends at (400, 150) instead.
TPixelRay RisingRay(TPixelPoint s, TPixelPoint e, double rise, const TPlotArea& a) {
    Order(s, e);
    const double ye = s.Y + (e.Y - s.Y) * rise;
    TPixelPoint end{a.Right, s.Y};
    // A flat ray would divide by zero here; it keeps the horizontal end at the right edge.
    if (ye != s.Y) {
        end.Y = s.Y < e.Y ? a.Bottom : a.Top;
        end.X = RoundPixel((e.X - s.X) / (ye - s.Y) * (end.Y - s.Y)) + s.X;
    }
    if (end.X < a.Left || end.X > a.Right) {
        end.X = a.Right;
        end.Y =
            e.X == s.X ? a.Bottom : RoundPixel((ye - s.Y) / (e.X - s.X) * (a.Right - s.X)) + s.Y;
    }
    return {s, end};
}

} // namespace

TPixelRay ComputeFanRay(TPixelPoint p1, TPixelPoint p2, double level, const TPlotArea& area) {
    return RisingRay(p1, p2, level / 100, area);
}

TPixelRay ComputeGannRay(TPixelPoint p1, TPixelPoint p2, double factor, const TPlotArea& area) {
    return RisingRay(p1, p2, factor, area);
}

TPixelRay ComputeSpeedRay(TPixelPoint p1, TPixelPoint p2, double level, const TPlotArea& area) {
    return ComputeFanRay(p1, p2, level, area);
}

TPixelRay ComputeLevelLine(TPixelPoint p1, TPixelPoint p2, double level, const TPlotArea& area) {
    Order(p1, p2);
    // Level 0 lies at the left point and 100 at the right one: from y 300 to y 100, level 38.2
    // gives 300 - 76.4, rounded to 224.
    const int y = RoundPixel((p2.Y - p1.Y) * level / 100 + p1.Y);
    return {{p1.X, y}, {area.Right, y}};
}

// ---- TPlotLine ----

bool TPlotLine::ComputePixels() {
    const TPlotArea& a = Area;
    // Both ranges are divisors below. On failure X1 to Y2 keep their former values, so callers
    // must not draw from them.
    if (a.FirstDate + 1 >= a.LastDate || a.Maximum == a.Minimum) return false;
    if (a.Logarithmic && (Price1 == 0 || Price2 == 0)) return false;
    auto x = [&](double date) {
        return RoundPixel((date - a.FirstDate) / (a.LastDate - a.FirstDate) * (a.Right - a.Left) +
                          a.Left);
    };
    // On a logarithmic axis equal ratios take equal heights: between 1 and 100, price 10 lies
    // halfway up. The result is for an upright axis even when Area.Inverted is set.
    auto y = [&](double price) {
        const double f = a.Logarithmic ? (std::log(price) - std::log(a.Minimum)) /
                                             (std::log(a.Maximum) - std::log(a.Minimum))
                                       : (price - a.Minimum) / (a.Maximum - a.Minimum);
        return RoundPixel(a.Bottom - f * (a.Bottom - a.Top));
    };
    X1 = x(Date1);
    X2 = x(Date2);
    Y1 = y(Price1);
    Y2 = y(Price2);
    return true;
}

void TPlotLine::Paint() {
    if (ComputePixels()) DrawSegment(X1, Y1, X2, Y2);
}

void TPlotLine::Draw() {
    SetPen(Colour, Area.PenWidth);
    Paint();
    SetPen(Colour, 1);
}

// Erasing repeats the same Paint in the background colour, so the points and the area must still
// be those of the drawing.
void TPlotLine::Erase() {
    SetPen(Area.BackColour, Area.PenWidth);
    Paint();
    SetPen(Area.BackColour, 1);
}

// ---- Fibonacci, speed lines, Gann angles ----

void TPlotFibonacci::Paint() {
    if (!ComputePixels()) return;
    DrawSegment(X1, Y1, X2, Y2);
    switch (Mode) {
    case FibArcs:
        PaintArcs();
        break;
    case FibFan:
        for (double level : {38.2, 50.0, 61.8})
            DrawRay(ComputeFanRay(Point1(), Point2(), level, Area));
        break;
    case FibLevels:
        for (double level : {0.0, 38.2, 50.0, 61.8, 100.0})
            DrawRay(ComputeLevelLine(Point1(), Point2(), level, Area));
        break;
    default:
        break;
    }
}

void TPlotFibonacci::PaintArcs() {
    const TPlotArea& a = Area;
    if (!a.Canvas) return;
    // Arcs go straight to the canvas, so the inversion is applied here: with Top 100 and Bottom
    // 300, y 150 becomes 250.
    auto screen = [&a](int y) { return a.Inverted ? a.Bottom + a.Top - y : y; };
    const int x1 = X1;
    const int y1 = screen(Y1);
    const int x2 = X2;
    const int y2 = screen(Y2);
    const double distance = std::hypot(x2 - x1, y2 - y1);
    // The arcs are centred on point 2 and may reach beyond the plot, so they are clipped to it.
    a.Canvas->SetClipRect(a.Left, a.Top, a.Right, a.Bottom);
    for (double level : {38.2, 50.0, 61.8}) {
        // For points 300 apart in x and 400 in y the distance is 500, which gives radii of 191,
        // 250 and 309.
        const int r = RoundPixel(distance * level / 100);
        // Towards point 1: the lower half when point 2 lies above it.
        if (y2 < y1)
            a.Canvas->Arc(x2 - r, y2 - r, x2 + r + 1, y2 + r + 1, x2 - r, y2, x2 + r, y2);
        else
            a.Canvas->Arc(x2 - r, y2 - r, x2 + r + 1, y2 + r + 1, x2 + r, y2, x2 - r, y2);
    }
    a.Canvas->ClearClip();
}

// The inherited Mode plays no part here.
void TPlotSpeedLines::Paint() {
    if (!ComputePixels()) return;
    DrawSegment(X1, Y1, X2, Y2);
    for (double level : {33.3, 66.7})
        DrawRay(ComputeSpeedRay(Point1(), Point2(), level, Area));
}

// Angles are numbered from 1; a number outside 1 to 18 reads as off, and setting it does nothing.
bool TPlotGannAngles::GetAngle(int k) const {
    return k >= 1 && k <= 18 && Angles[static_cast<size_t>(k - 1)];
}

void TPlotGannAngles::SetAngle(int k, bool on) {
    if (k >= 1 && k <= 18) Angles[static_cast<size_t>(k - 1)] = on;
}

void TPlotGannAngles::Paint() {
    if (!ComputePixels()) return;
    DrawSegment(X1, Y1, X2, Y2); // the 1 x 1 angle
    for (int k : {12, 13, 14, 18, 2, 3, 4, 8}) {
        if (!GetAngle(k)) continue;
        // Numbers from 12 stand for fractions and the others for multiples of the rise: 12 gives
        // 1/2, 18 gives 1/8 and 8 gives 8. Other stored angles are not drawn.
        const double factor = k >= 12 ? 1.0 / (k - 10) : k;
        DrawRay(ComputeGannRay(Point1(), Point2(), factor, Area));
    }
}

// ---- Buy/sell marker ----

void TPlotBuySell::Paint() {
    const TPlotArea& a = Area;
    if (!a.Valid || !a.Canvas || a.LastDate == a.FirstDate) return;
    TChartCanvas& canvas = *a.Canvas;
    const int x = RoundPixel(
        (Date1 - a.FirstDate) / (a.LastDate - a.FirstDate) * (a.Right - a.Left) + a.Left);
    // A date outside the shown range has no place on the chart.
    if (x < a.Left || x > a.Right) return;
    const int width = std::max(a.PenWidth, 1);
    const int y1 = a.Bottom - 4;
    const int y2 = a.Top + width - 1;
    switch (PenStyle) {
    case psSolid:
        DrawPlainLine(x, y1, x, y2);
        break;
    // Dash is drawn with the system's dotted pen as one-pixel lines side by side, and dot as pixel
    // blocks. The solid pen is put back afterwards.
    case psDash:
        canvas.SetPen(penColour_, 1, psDot);
        for (int k = 0; k < width; ++k)
            DrawPlainLine(x - k, y1, x - k, y2);
        canvas.SetPen(penColour_, a.PenWidth, psSolid);
        break;
    case psDot:
        PixelDots(canvas, x, y1, x, y2, width, penColour_);
        break;
    default:
        break;
    }
}
