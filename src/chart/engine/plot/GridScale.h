#pragma once

// One axis of a chart or the grid lines belonging to it: a price axis with ticks and labels at
// a step chosen from the value range and the pixel height, or a date axis with labels at a
// step chosen from the date span and the pixel width. A pane owns four: the price scale, the
// date scale and their two grids; the bar chart uses one price scale with a depth effect.

#include <cstdint>
#include <string>

#include "ChartCodes.h"
#include "NamedColors.h"
#include "PlotArea.h"
#include "ScaleSteps.h"

constexpr int ScaleKindGrid = 0;
constexpr int ScaleKindScale = 1;
constexpr int AxisPrices = 0;
constexpr int AxisDates = 1;
// Grid pen styles: lines drawn with the system's dotted pen, or as pixel blocks.
constexpr int GridDottedPen = 1;
constexpr int GridPixelBlocks = 2;

class TChartGridScale {
public:
    void SetCanvas(TChartCanvas* canvas) { Area.Canvas = canvas; }
    // A scale takes the scale colour of the chart defaults and a solid pen; a grid the grid
    // colour and the pen of the stored grid style.
    void SetKind(int kind);
    // Stores the value and the value times the value factor.
    void SetMaxPrice(double value);
    void SetMinPrice(double value);
    void Draw();
    void Erase();
    void Paint();

    TPlotArea Area;        // Maximum and Minimum hold the values times the value factor
    uint8_t DateStyle = 0; // 0 two rows, 1 one row of seven-character dates
    uint8_t Kind = ScaleKindScale;
    double ValueFactor = 1.0;
    int Colour = clBlack;
    uint8_t GridPenStyle = GridDottedPen;
    uint8_t AxisType = AxisPrices;
    uint8_t Position = 0; // price scale at the left (0), right (1) or both sides (2)
    bool LabelsShown = true;
    bool Depth = false;
    bool TicksOnly = true; // when clear, every labelled price gets a dotted line across
    int32_t BaseValue = 0; // 100 or 1 on rebased charts
    int32_t DepthX = 10;
    int32_t DepthY = 10;
    double PriceStep = 0;
    TDateStep DateStep;
    double MaxAsSet = 0;
    double MinAsSet = 0;

private:
    void PaintPrices();
    void PaintPriceTick(double v, bool leftSide, bool logarithmic);
    void PaintGridLevel(int y);
    void PaintDates();
    void PaintOneRow(bool labels);
    void PaintTwoRows();
    // The vertical grid line at x.
    void PaintGridDate(int x);
    void Line(int x1, int y1, int x2, int y2);
    int DateX(double date) const;
    int TextHeight123() const;

    int penColour_ = clBlack;
};
