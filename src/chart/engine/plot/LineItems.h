#pragma once

// What the user draws with the mouse, given by two points in dates and prices: a straight
// line, Fibonacci arcs, fans and retracement levels, speed lines, Gann angles, and the
// vertical buy/sell and trigger marker lines. The ray computations serve the items and the
// rubber-band drawing of the chart screen.

#include <array>
#include <cstdint>

#include "PlotItem.h"

struct TPixelPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPixelPoint&) const = default;
};

struct TPixelRay {
    TPixelPoint Start;
    TPixelPoint End;
    bool operator==(const TPixelRay&) const = default;
};

// The ray from the left point through the other point's x at `level` per cent of the rise,
// to the plot's edge.
TPixelRay ComputeFanRay(TPixelPoint p1, TPixelPoint p2, double level, const TPlotArea& area);
// The same with the rise multiplied by the factor.
TPixelRay ComputeGannRay(TPixelPoint p1, TPixelPoint p2, double factor, const TPlotArea& area);
TPixelRay ComputeSpeedRay(TPixelPoint p1, TPixelPoint p2, double level, const TPlotArea& area);
// The horizontal line at `level` per cent of the rise from the left point to the right edge.
TPixelRay ComputeLevelLine(TPixelPoint p1, TPixelPoint p2, double level, const TPlotArea& area);

class TPlotLine : public TPlotItem {
public:
    // The pixel points of the two points; false when they cannot be drawn (empty ranges, or a
    // price of 0 on a logarithmic axis).
    bool ComputePixels();
    virtual void Paint();
    void Draw() override;
    void Erase() override;

    int32_t X1 = 0;
    int32_t X2 = 0;
    int32_t Y1 = 0;
    int32_t Y2 = 0;
    double Date1 = 0;
    double Date2 = 0;
    double Price1 = 0;
    double Price2 = 0;

protected:
    void DrawRay(const TPixelRay& ray) {
        DrawSegment(ray.Start.X, ray.Start.Y, ray.End.X, ray.End.Y);
    }
    TPixelPoint Point1() const { return {X1, Y1}; }
    TPixelPoint Point2() const { return {X2, Y2}; }
};

// Fibonacci modes.
constexpr int FibArcs = 1;
constexpr int FibFan = 2;
constexpr int FibLevels = 3;

class TPlotFibonacci : public TPlotLine {
public:
    void Paint() override;

    int32_t Mode = FibArcs;

private:
    void PaintArcs();
};

class TPlotSpeedLines : public TPlotFibonacci {
public:
    void Paint() override;
};

class TPlotGannAngles : public TPlotLine {
public:
    void Paint() override;
    bool GetAngle(int k) const;
    void SetAngle(int k, bool on);

    std::array<bool, 18> Angles{};
};

class TPlotBuySell : public TPlotLine {
public:
    // A vertical line across the plot at the first date.
    void Paint() override;
};

// Trigger lines are drawn as straight lines between their two points.
class TPlotTrigger : public TPlotLine {};
