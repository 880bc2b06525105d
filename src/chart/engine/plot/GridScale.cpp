/*
 * Draws a price or date axis, either as a scale with ticks and labels or as grid levels across the
 * plot. Draw and Erase differ only in the pen colour, so erasing needs the same range, fonts and
 * settings as the drawing. For prices, PaintPrices picks a step and walks its multiples, and
 * PaintPriceTick turns each into a pixel row and paints a labelled tick or, through
 * PaintGridLevel, a grid line.
 */
#include "GridScale.h"

#include <cmath>

#include "ChartCanvas.h"
#include "ChartColors.h"
#include "ChartRound.h"
#include "Numbers.h"
#include "PaneSettings.h"
#include "PixelPatterns.h"
#include "PresentationSettings.h"

void TChartGridScale::SetKind(int kind) {
    Kind = static_cast<uint8_t>(kind);
    if (kind == ScaleKindScale) {
        Colour = ChartColor(ChartDefaults.ScaleColor);
        GridPenStyle = psSolid;
    } else {
        // Stored grid style 0 gives pen style 2 (pixel blocks), 1 gives 1 (the dotted pen).
        Colour = ChartColor(ChartDefaults.GridColor);
        GridPenStyle =
            LineStyleToPen(ChartDefaults.GridStyle, static_cast<TPenStyle>(GridPenStyle));
    }
}

// Keeps the value as given and passes the scaled one to the area: with ValueFactor 10, 50 is kept
// and Area.Maximum becomes 500. The factor counts as it stands at the call.
void TChartGridScale::SetMaxPrice(double value) {
    MaxAsSet = value;
    Area.Maximum = value * ValueFactor;
}

void TChartGridScale::SetMinPrice(double value) {
    MinAsSet = value;
    Area.Minimum = value * ValueFactor;
}

void TChartGridScale::Draw() {
    penColour_ = Colour;
    Paint();
}

void TChartGridScale::Erase() {
    penColour_ = Area.BackColour;
    Paint();
}

void TChartGridScale::Paint() {
    if (!Area.Canvas) return;
    if (AxisType == AxisPrices)
        PaintPrices();
    else
        PaintDates();
    // Leaves the canvas with a thin solid pen, whatever the axis used.
    Area.Canvas->SetPen(penColour_, 1, psSolid);
}

void TChartGridScale::Line(int x1, int y1, int x2, int y2) {
    Area.Canvas->MoveTo(x1, y1);
    Area.Canvas->LineTo(x2, y2);
}

int TChartGridScale::TextHeight123() const {
    return Area.Canvas->TextHeight("123");
}

// ---- Prices ----

void TChartGridScale::PaintPrices() {
    const TPlotArea& a = Area;
    if (!a.Valid || a.Maximum == a.Minimum) return;
    // A minimum that is not above 0 draws this axis linear.
    bool log = a.Logarithmic;
    const double step =
        ChoosePriceStep(a.Maximum, a.Minimum, a.Bottom - a.Top, TextHeight123(), log);
    // Kept for PaintPriceTick, which formats its labels by the step.
    PriceStep = step;
    // A step of 0 would divide by zero, and more than 100 steps draw no ticks: a range of 500 with
    // step 2 would need 250.
    if (step == 0 || (a.Maximum - a.Minimum) / step > 100) return;
    TChartCanvas& canvas = *a.Canvas;
    canvas.SetPen(penColour_, Area.PenWidth, psSolid);
    const bool left = Position == ScaleLeft || Position == ScaleBoth;
    const bool right = Position == ScaleRight || Position == ScaleBoth;
    if (Kind == ScaleKindScale) {
        if (left) Line(a.Left, a.Top, a.Left, a.Bottom);
        if (right) Line(a.Right, a.Top, a.Right, a.Bottom);
        if (Depth) {
            Line(a.Left + DepthX, a.Top - DepthY, a.Left + DepthX, a.Bottom - DepthY);
            PixelDots(canvas, a.Right + DepthX, a.Top - DepthY, a.Right + DepthX, a.Bottom - DepthY,
                      1, penColour_);
        }
    }
    auto tick = [&](double v) {
        if (left) PaintPriceTick(v, true, log);
        if (right) PaintPriceTick(v, false, log);
    };
    // A log axis starting below two steps gets one extra tick near its foot. With step 10 and 5
    // substeps, a minimum of 13 gives d = 6 and a tick at 14; a minimum of 17 gives none, as 18 is
    // the last substep before 20.
    if (log && std::trunc(a.Minimum / step) < 2) {
        const int b = SubStepCount(step);
        const long long d = static_cast<long long>(std::trunc((a.Minimum - 0.00001) / (step / b)));
        if ((d + 1) % b < b - 1) tick(TidyValue(step / b * static_cast<double>(d + 1)));
    }
    // Starts one step early because the loop adds before it draws. From a minimum of 13 with step
    // 10 the first value is 10, which PaintPriceTick drops as below the minimum, then 20.
    double v = std::trunc(a.Minimum / step) * step - step;
    if (a.Minimum < 0) v -= step;
    for (;;) {
        v += step;
        if (a.Maximum + 0.0005 < v) break;
        tick(v);
    }
}

void TChartGridScale::PaintPriceTick(double v, bool leftSide, bool log) {
    const TPlotArea& a = Area;
    if (v < a.Minimum || v > a.Maximum) return;
    if (v == a.Minimum && Kind == ScaleKindGrid) return;
    const double divisor = LabelDivisor(a.Maximum);
    const double maximum = a.Maximum > a.Minimum ? a.Maximum : a.Minimum + 1;
    // The share of the height above the minimum: from 10 to 1000, a price of 100 lies at 0.5 on a
    // log axis but at about 0.09 on a linear one.
    const double f =
        log ? (std::log(v) - std::log(a.Minimum)) / (std::log(maximum) - std::log(a.Minimum))
            : (v - a.Minimum) / (maximum - a.Minimum);
    int y = RoundPixel(a.Bottom - f * (a.Bottom - a.Top));
    if (a.Inverted) y = a.Bottom + a.Top - y;
    // Compared with a tolerance of a thousandth of the range, since v is a sum of steps and may
    // miss BaseValue slightly. The scale draws a full line at this level and the grid leaves it
    // out.
    const bool nearBase = std::fabs(BaseValue - v) < (maximum - a.Minimum) / 1000;
    if (Kind != ScaleKindScale) {
        if (v > a.Minimum && !nearBase) PaintGridLevel(y);
        return;
    }
    TChartCanvas& canvas = *a.Canvas;
    if (nearBase) {
        Line(a.Left, y, a.Right, y);
        if (Depth) Line(a.Left + DepthX, y - DepthY, a.Right + DepthX, y - DepthY);
    }
    const int length = canvas.FontPointSize() / 2 + 1;
    std::string label = PriceLabel(v / divisor, PriceStep);
    int x = 0;
    if (leftSide) {
        Line(a.Left - length, y, a.Left, y);
        Line(a.Right + 2, y, a.Right, y);
        x = a.Left - length - 2 - canvas.TextWidth(label);
    } else {
        Line(a.Right + length, y, a.Right, y);
        Line(a.Left - 2, y, a.Left, y);
        // Left labels are set by their width to end at the tick; right ones begin there, where
        // leading blanks would show as a gap.
        label = TrimLeadingBlanks(label);
        x = a.Right + length + 2;
    }
    canvas.TextOut(x, y - TextHeight123() / 2, label, penColour_);
    if (!TicksOnly) {
        PixelDots(canvas, a.Left, y, a.Right, y, 1, penColour_);
        if (Depth) {
            Line(a.Left, y, a.Left + DepthX, y - DepthY);
            PixelDots(canvas, a.Right, y, a.Right + DepthX, y - DepthY, 1, penColour_);
            PixelDots(canvas, a.Left + DepthX, y - DepthY, a.Right + DepthX, y - DepthY, 1,
                      penColour_);
        }
    }
}

void TChartGridScale::PaintGridLevel(int y) {
    const TPlotArea& a = Area;
    const int width = std::max(a.PenWidth, 1);
    if (GridPenStyle == GridDottedPen) {
        a.Canvas->SetPen(penColour_, 1, psDot);
        // A wider dotted line is made of one-pixel lines stacked upwards: width 3 at row 100 fills
        // 100, 99 and 98.
        for (int k = 0; k < width; ++k)
            Line(a.Left + 4, y - k, a.Right, y - k);
        // The next tick relies on the solid pen set in PaintPrices.
        a.Canvas->SetPen(penColour_, a.PenWidth, psSolid);
    } else if (GridPenStyle == GridPixelBlocks) {
        PixelDots(*a.Canvas, a.Left + 4, y, a.Right - width + 1, y, width, penColour_);
    }
}
