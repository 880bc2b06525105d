#pragma once

// The header bar of a pane: the legend text on a grey bar, and, on a screen of several charts,
// the pane's three buttons and the grip of the active pane.

#include <cstdint>
#include <string>

#include "NamedColors.h"

class TChartCanvas;

class TPlotHeader {
public:
    void SetCanvas(TChartCanvas* canvas) { canvas_ = canvas; }
    void Draw();
    // Stores the flag and repaints only when it changes.
    void SetActive(bool active);
    void SetFullHeader(bool full) { FullHeader = full; }
    void SetChartCount(int count) { ChartCount = count; }
    // Text height of "123" + 4 when the full-header or the shown flag is set, else 0.
    int HeaderHeight() const;
    // Whether (x, y) lies on button n (1 close, 2 maximise, 3 minimise; 2, 14 and 26 pixels in
    // from the bar's right end).
    bool IsOnButton(int n, int x, int y) const;
    bool IsOnFirstButton(int x, int y) const { return IsOnButton(1, x, y); }
    bool IsOnSecondButton(int x, int y) const { return IsOnButton(2, x, y); }
    bool IsOnThirdButton(int x, int y) const { return IsOnButton(3, x, y); }

    int BackColour = clRed;
    std::string Legend;
    bool Active = false;
    int32_t GradientOffset = 0; // where the edge gradients start below the bar's top
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    bool FullHeader = false;
    int32_t ChartCount = 1;
    bool BackColourFlag = false; // fill with the back colour instead of the grey tint
    bool Printing = false;
    bool Plain = false; // no buttons, and a closing vertical line
    bool Shown = true;

private:
    int Right() const { return Left + Width; }
    int EdgeColour() const;
    void DrawButtons();
    void DrawGrip();
    void DrawGradients();
    void VerticalLine(int x, int y1, int y2, int colour);
    void HorizontalLine(int x1, int x2, int y, int colour);

    TChartCanvas* canvas_ = nullptr;
};
