/*
 * Places a text by its date and price, or at a given pixel, and writes it clipped to the plot
 * area. Draw and Erase differ in the ink, which UseInk sets before Paint finds the corner and
 * PaintAt writes there. The logo has its own centred layout in Paint and picks its ink itself,
 * under the same range check.
 */
#include "PlotText.h"

#include <algorithm>
#include <cmath>

#include "ChartCanvas.h"
#include "ChartRound.h"
#include "Numbers.h"

namespace {

// The dates must lie more than one day apart and the values must differ, because Position divides
// by both spans.
bool RangesUsable(const TPlotArea& a) {
    return a.Valid && a.FirstDate + 1 < a.LastDate && a.Maximum != a.Minimum && a.Canvas;
}

} // namespace

// ---- TPlotText ----

int TPlotText::TextWidth() const {
    return Area.Canvas ? Area.Canvas->TextWidth(Text) : 0;
}

int TPlotText::TextHeight() const {
    return Area.Canvas ? Area.Canvas->TextHeight(Text) : 0;
}

bool TPlotText::Position(int& x, int& y) const {
    const TPlotArea& a = Area;
    if (!RangesUsable(a)) return false;
    x = RoundPixel((Date - a.FirstDate) / (a.LastDate - a.FirstDate) * (a.Right - a.Left) + a.Left);
    // A price of 0 goes to pixel row 0, which also keeps it away from the logarithm.
    if (Price == 0) {
        y = 0;
    } else {
        const double f = a.Logarithmic ? (std::log(Price) - std::log(a.Minimum)) /
                                             (std::log(a.Maximum) - std::log(a.Minimum))
                                       : (Price - a.Minimum) / (a.Maximum - a.Minimum);
        y = RoundPixel(a.Bottom - f * (a.Bottom - a.Top));
        // The pane places texts in the pixels of the inverted axis.
        if (a.Inverted) y = a.Bottom + a.Top - y;
    }
    return true;
}

void TPlotText::Paint() {
    int x = 0;
    int y = 0;
    if (Position(x, y)) PaintAt(x, y);
}

void TPlotText::PaintAt(int x, int y) {
    if (!RangesUsable(Area)) return;
    X = x;
    Y = y;
    const TPlotArea& a = Area;
    TChartCanvas& canvas = *a.Canvas;
    if (Boxed) {
        // A box partly outside is cut at the plot edges: with Left = 10, x = 5 and a text 30 wide,
        // it runs from 11 to 36. One wholly outside shrinks to no width or height.
        const int l = std::clamp(x - 1, a.Left + 1, a.Right + 1);
        const int r = std::clamp(x + TextWidth() + 1, a.Left + 1, a.Right + 1);
        const int t = std::clamp(y - 1, a.Top, a.Bottom);
        const int b = std::clamp(y + TextHeight() + 1, a.Top, a.Bottom);
        canvas.FillRect(l, t, r, b, boxColour_);
    }
    canvas.SetClipRect(a.Left, a.Top, a.Right, a.Bottom);
    canvas.TextOut(x, y, Text, inkColour_);
    canvas.ClearClip();
}

void TPlotText::UseInk(int colour) {
    boxColour_ = Area.BackColour;
    inkColour_ = colour;
}

void TPlotText::Draw() {
    UseInk(TextColour);
    Paint();
}

void TPlotText::Erase() {
    UseInk(Area.BackColour);
    Paint();
}

void TPlotText::DrawAt(int x, int y) {
    UseInk(TextColour);
    PaintAt(x, y);
}

void TPlotText::EraseAt(int x, int y) {
    UseInk(Area.BackColour);
    PaintAt(x, y);
}

// ---- TPlotLogo ----

void TPlotLogo::Paint() {
    const TPlotArea& a = Area;
    if (!RangesUsable(a) || Text.empty()) return;
    TChartCanvas& canvas = *a.Canvas;
    const TCanvasFont saved = canvas.Font();
    TCanvasFont font{"Arial", RoundPixel((a.Bottom - a.Top) / 1.5), true};
    canvas.SetFont(font);
    int width = canvas.TextWidth(Text);
    const int limit = RoundPixel((a.Right - a.Left) / 1.3);
    if (width > limit) {
        // A height of 200 that gives a width of 800 against a limit of 600 becomes 150. The width
        // is measured again because the centring below needs that of the new font.
        font.Height = RoundPixel(static_cast<double>(font.Height) * limit / width);
        canvas.SetFont(font);
        width = canvas.TextWidth(Text);
    }
    const int x = a.Left + (a.Right - a.Left - width) / 2;
    const int y = a.Top + (a.Bottom - a.Top - font.Height) / 2;
    canvas.TextOut(x, y, Text, inkColour_);
    canvas.SetFont(saved);
}

void TPlotLogo::Draw() {
    // Thick lines raise a strength of 5 to 6.
    const int strength = Area.PenWidth == 2 ? RoundPixel(TintStrength * 1.2) : TintStrength;
    inkColour_ = BackColourFlag ? Area.BackColour : TintColor(LogoColour, strength);
    Paint();
}

void TPlotLogo::Erase() {
    inkColour_ = Area.BackColour;
    Paint();
}
