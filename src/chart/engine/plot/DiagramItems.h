#pragma once

// The point-and-figure and Kagi diagrams of a diagram pane: the walks of the closes drawn in
// columns from the left edge, with a strip of month letters and years under the plot.

#include <cstdint>
#include <string>
#include <vector>

#include "Diagrams.h"
#include "PlotItem.h"

// Walks the diagrams share: the label strip and the price-to-pixel rows.
class TDiagramItem : public TPlotItem {
public:
    void Draw() override;
    void Erase() override;
    virtual void Paint() = 0;

    bool EraseFlag = false;

protected:
    // The row of a price, mirrored on an inverted axis.
    int Row(double price) const;
    void PaintLabelStrip();
    // The labels of a day at x: the month's letter when the month is later than the last
    // labelled, the two-digit year when the year is.
    void PaintLabel(int x, int day);
    int InkColour() const { return EraseFlag ? Area.BackColour : Colour; }

private:
    void LabelText(int x, int top, const std::string& text);

    int lastMonth_ = 0;
    int lastYear_ = 0;
};

class TPlotPointFigure : public TDiagramItem {
public:
    void Paint() override;

    int32_t Boxes = 4; // reversal boxes
    int32_t Step = 5;
    bool StepPercent = true;
    int UpColour = clBlue;
    int DownColour = clRed;

private:
    // The rows of the rising or falling symbol for the pen style and width.
    std::vector<const char*> Symbol(bool rising) const;
    void PaintSymbol(int x, int y, bool rising);
};

class TPlotKagi : public TDiagramItem {
public:
    void Paint() override;

    int32_t Step = 5;
    bool StepPercent = true;
    int UpColour = clBlue;
    int DownColour = clRed;
    bool ThickYang = true;

private:
    void PaintLine(int x1, int y1, int x2, int y2, bool yang);
};
