#pragma once

// The items of a basic chart that draw a name's prices or lines derived directly from them.

#include <array>
#include <cstdint>

#include "PlotItem.h"
#include "PriceLines.h"

// The close series as loaded.
class TPlotPrice : public TPlotItem {};

// The name's performance against the comparison name (loaded into WorkPrices2).
class TPlotComparison : public TComputedItem {
public:
    void Compute() override;
};

// The highest high (mode 0) or lowest low (mode 1) of the last days.
class TPlotHighLow : public TComputedItem {
public:
    void SetPeriod(int days) { Period = days; }
    void Compute() override;

    uint8_t Mode = 0;
    int32_t Period = 5;
};

class TPlotStopLoss : public TComputedItem {
public:
    void SetPercent(int percent) { Percent = percent; }
    void Compute() override;

    int32_t Percent = 20;
};

class TPlotIchimoku : public TPlotItem {
public:
    // The lines computed from the prices kept in WorkPrices2.
    void ComputeBaseLine();
    void ComputeConversionLine();
    void ComputeSpanA();
    void ComputeSpanB();
    void ComputeLaggingLine();
    // Fills between span B (in WorkPrices) and span A (in WorkPrices3), faintly in the colour
    // of the span that lies above.
    void FillCloud();
    // The cloud, then the five lines.
    void Draw() override;
    // Nothing: the pane repaints when the clouds are hidden.
    void Erase() override {}

    int32_t BasePeriod = 26;
    int32_t ConversionPeriod = 9;
    int32_t Displacement = 26;
    int32_t SpanBPeriod = 52;
    int32_t Lag = 26;
    int BaseColour = clBlue;
    int ConversionColour = clRed;
    int SpanAColour = clGreen;
    int SpanBColour = clRed;
    int LaggingColour = clGreen;
    uint8_t BaseStyle = psSolid;
    uint8_t ConversionStyle = psSolid;
    uint8_t LaggingStyle = psSolid;

private:
    void DrawLine(int colour, uint8_t style);
};

// The regression line of the prices between two dates.
class TPlotTrend : public TPlotItem {
public:
    void Regress();
    // WorkPrices becomes the two ends of the line at the regression range's dates.
    void ComputeEnds();
    double ValueAt(double percent, double date) const;
    // Fits the line between the dates and gives its values at both.
    void SetDateRange(double a, double b);
    void Draw() override;
    void Erase() override;

    double StartDate = 0;
    double EndDate = 0;
    double StartValue = 0;
    double EndValue = 0;
    double From = 0;
    double To = 99999;
    TRegression Line;
};

// Tick modes of open-close-high-low bars: open and close ticks, the close tick only, none.
constexpr int TicksOpenClose = 0;
constexpr int TicksClose = 1;
constexpr int TicksNone = 2;

class TPlotOCHL : public TPlotItem {
public:
    // PlotPoints from the days with a close and an open: x, and y of close, open, high, low.
    void ComputeBarPoints();
    // The days a bar takes so that bars stand 4 pixels apart (6 with thick lines).
    void ComputeBarDays();
    void GroupBars();
    // Half the width of a bar: from the spacing of the bars, 1 to 4, and at most a positive
    // limit.
    int HalfWidth(int limit) const;
    void Draw() override;
    void Erase() override;

    int32_t DaysPerBar = 1;
    int UpColour = clGreen;
    int DownColour = clRed;
    uint8_t TickMode = TicksOpenClose;
    bool EraseFlag = false;

protected:
    void Prepare();
    virtual void PaintBars();
    // The colour of bar k: up when its close lies above its open on the screen.
    int BarColour(int k) const;
};

class TPlotCandle : public TPlotOCHL {
public:
    TPlotCandle() {
        UpColour = clBlack;
        DownColour = clBlack;
    }

    int UpFillColour = clYellow;
    int DownFillColour = clRed;

protected:
    void PaintBars() override;
};
