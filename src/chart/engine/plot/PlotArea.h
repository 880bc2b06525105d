#pragma once

// The plot area every drawing object of a pane works in: the canvas, the pixel rectangle, the
// date and value ranges and the axis. The pane hands the same values to each object whenever
// they change; an object may adapt its own copy for one drawing (a volume item forces a linear
// axis) without touching the others.

#include "NamedColors.h"

class TChartCanvas;

struct TPlotArea {
    TChartCanvas* Canvas = nullptr;
    int BackColour = clRed; // erasing draws again in this colour
    bool Inverted = false;  // price axis upside down
    int PenWidth = 1;
    int Right = 0;
    int Left = 0;
    int Bottom = 0; // the larger y
    int Top = 0;
    bool Valid = false; // the pane's scales are valid: nothing is computed or drawn without
    double LastDate = 0;
    double FirstDate = 0;
    double Maximum = 0;
    double Minimum = 0;
    bool Logarithmic = true;
};
