#pragma once

// The plot area the pane tests draw in: x 40 .. 540, y 20 .. 320.

#include "ChartPane.h"

inline void FramePane(TChartData& pane, TChartCanvas* canvas = nullptr) {
    pane.SetCanvas(canvas);
    pane.SetLeftEdge(40);
    pane.SetRightEdge(540);
    pane.SetTopEdge(20);
    pane.SetBottomEdge(320);
}
