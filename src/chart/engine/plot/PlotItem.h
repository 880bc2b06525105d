#pragma once

// The base of every plot item: the mapping of a value series to pixels on a linear or
// logarithmic price axis, segments clipped to the plot rectangle and mirrored on an inverted
// axis, the three pen styles drawn as pixel patterns, and two horizontal reference levels.

#include <cstdint>

#include "ChartCodes.h"
#include "NamedColors.h"
#include "PlotArea.h"

// The mapping of dates and values to pixels of a plot area, with the degenerate ranges widened
// (last date = first + 1, maximum = minimum + 1) and, on a logarithmic axis, a negative minimum
// taken as 0 and both ends kept above 0.
struct TValueMap {
    explicit TValueMap(const TPlotArea& area);
    int X(double date) const;
    int Y(double value) const;

    double First = 0;
    double Last = 1;
    double Maximum = 1;
    double Minimum = 0;
    bool Logarithmic = false;
    double XScale = 0;
    double YScale = 0;
    double LogMinimum = 0;
    int Left = 0;
    int Bottom = 0;
};

class TCustomPlot {
public:
    virtual ~TCustomPlot() = default;

    void SetCanvas(TChartCanvas* canvas) { Area.Canvas = canvas; }
    // One segment clipped to the plot rectangle, mirrored when inverted, in the pen style: solid
    // as a line without its end pixel, dashed and dotted as pixel patterns, other styles not at
    // all. The pen colour and width must be set.
    void DrawSegment(int x1, int y1, int x2, int y2);
    // A line as given: no clipping, no mirroring.
    void DrawPlainLine(int x1, int y1, int x2, int y2);
    // Segments between the points of PlotPoints, 1 .. PointCount.
    void DrawPointLines();
    void DrawPoints() { PointLinesIn(Colour); }
    void ErasePoints() { PointLinesIn(Area.BackColour); }

    TPlotArea Area;
    int32_t PointCount = 0;
    int Colour = clBlack;
    uint8_t PenStyle = psSolid;

protected:
    // The colour DrawSegment draws in.
    int penColour_ = clBlack;
    void SetPen(int colour, int width);

private:
    void PointLinesIn(int colour);
};

class TPlotItem : public TCustomPlot {
public:
    // Maps the value series of WorkPrices to PlotPoints (x and the first y array); values of 0,
    // and negative values on a logarithmic axis, are left out.
    void ComputePoints();
    // One reference level in the level's colour (or the back colour), style and the pen width:
    // nothing for a level that is not shown, is 0, or lies outside the value range.
    void DrawLevel(int colour, uint8_t style, bool useColour, bool shown, double level);
    // Computes the item's curve into WorkPrices; the price line has none of its own.
    virtual void Compute() {}
    virtual void Draw();
    virtual void Erase();

    int32_t Level1 = 0;
    int32_t Level2 = 0;
    int Level1Colour = clGreen;
    int Level2Colour = clRed;
    uint8_t Level1Style = psSolid;
    uint8_t Level2Style = psSolid;
    int SecondColour = clBlack; // the second line of MACD, Trix and stochastic
    uint8_t SecondStyle = psSolid;
    bool RangeFlag = false; // set by the RSI and Williams %R items; nothing reads it
    bool Level1Shown = false;
    bool Level2Shown = false;

protected:
    void DrawLevels(bool useColour);
};

// An item that computes its curve into WorkPrices before it draws or erases it.
class TComputedItem : public TPlotItem {
public:
    void Compute() override = 0;
    void Draw() override;
    void Erase() override;
};
