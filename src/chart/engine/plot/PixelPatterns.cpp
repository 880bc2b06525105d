/*
 * Draws dashes, dots and blocks by setting pixels at rounded distances along a segment,
 * independent of the canvas's pen styles. Each function works out a number of steps from the
 * length, at least 1, and walks from the start point.
 */
#include "PixelPatterns.h"

#include <algorithm>
#include <cmath>

#include "ChartCanvas.h"
#include "ChartRound.h"

namespace {

double Length(int x1, int y1, int x2, int y2) {
    return std::hypot(static_cast<double>(x2 - x1), static_cast<double>(y2 - y1));
}

// The point f / m of the way from (x1, y1) to (x2, y2), rounded.
void PointAlong(int x1, int y1, int x2, int y2, int f, int m, int& x, int& y) {
    x = RoundPixel(x1 + static_cast<double>(f) * (x2 - x1) / m);
    y = RoundPixel(y1 + static_cast<double>(f) * (y2 - y1) / m);
}

} // namespace

void DashedPixels(TChartCanvas& canvas, int x1, int y1, int x2, int y2, int colour) {
    const double length = Length(x1, y1, x2, y2);
    // A segment of no length has no direction; zeros keep every pixel on the start.
    const double ux = length > 0 ? (x2 - x1) / length : 0;
    const double uy = length > 0 ? (y2 - y1) / length : 0;
    const int last = std::max(RoundPixel(length / 3), 1);
    for (int n = 0; n <= last; ++n)
        for (int d : {3 * n, 3 * n + 1})
            canvas.SetPixel(RoundPixel(x1 + d * ux), RoundPixel(y1 + d * uy), colour);
}

void DottedPixels(TChartCanvas& canvas, int x1, int y1, int x2, int y2, int colour) {
    const int m = std::max(RoundPixel(Length(x1, y1, x2, y2) / 2), 1);
    for (int f = 0; f <= m; ++f) {
        int x = 0;
        int y = 0;
        PointAlong(x1, y1, x2, y2, f, m, x, y);
        canvas.SetPixel(x, y, colour);
    }
}

void PixelDots(TChartCanvas& canvas, int x1, int y1, int x2, int y2, int size, int colour) {
    const int n = std::max(size, 1);
    // Blocks sit about size + 3 apart: length 100 at size 2 gives 20 steps of 5. The minimum of 1
    // protects the division in PointAlong.
    const int m = std::max(RoundPixel(Length(x1, y1, x2, y2) / (n + 3)), 1);
    for (int f = 0; f <= m; ++f) {
        int x = 0;
        int y = 0;
        PointAlong(x1, y1, x2, y2, f, m, x, y);
        // The right and bottom bounds are exclusive, so the block grows left and up from its
        // point.
        canvas.FillRect(x - n + 1, y - n + 1, x + 1, y + 1, colour);
    }
}
