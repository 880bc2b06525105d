#pragma once

// The walks of the point-and-figure and Kagi diagrams: both follow the closes from the pane's
// first date and open a new column only when the price reverses by a set amount, so their
// horizontal position is a column count. A walk gives the marks to draw, in order.

#include <vector>

#include "PriceBuffer.h"

struct TDiagramMark {
    enum TKind { Box, Label, Vertical, Horizontal };
    TKind Kind = Box;
    int Column = 0;      // from 0
    double Level = 0;    // a box's level, a line's start level
    double ToLevel = 0;  // a vertical line's end level
    bool Rising = false; // a rising box; a Kagi line while yang
    int Day = 0;         // the buffer position of the day a label names
    bool operator==(const TDiagramMark&) const = default;
};

// The box (or step) size of a day: step per cent of the close, rounded, or the step; a size of
// 0 becomes 1.
int DiagramBoxSize(double close, int step, bool percent);

// Point and figure: boxes of the box size; a column turns after a reversal of `reversal` boxes.
// Labels come at each new column, and before the first one at the first boxes.
std::vector<TDiagramMark> PointFigureWalk(const TCurrentData& w, double firstDate, double lastDate,
                                          int reversal, int step, bool percent);
// Kagi: the line turns after a reversal of one step, at a shoulder (a high) or a waist (a low);
// it turns yang when it breaks above the last shoulder and yin below the last waist.
std::vector<TDiagramMark> KagiWalk(const TCurrentData& w, double firstDate, double lastDate,
                                   int step, bool percent);
