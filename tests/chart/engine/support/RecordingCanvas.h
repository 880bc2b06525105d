#pragma once

// A canvas that records what is drawn on it, with fixed text metrics (every character 6 pixels
// wide, texts 12 high, a 9-point font), so that tests can check labels and lines exactly.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ChartCanvas.h"

struct TRecordedText {
    int X = 0;
    int Y = 0;
    std::string Text;
    int Colour = 0;
};

struct TRecordedLine {
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
    int Colour = 0;
    TPenStyle Style = psSolid;
};

class TRecordingCanvas : public TChartCanvas {
public:
    void SetPen(int colour, int width, TPenStyle style) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void FrameRect(int left, int top, int right, int bottom) override;
    void Arc(int, int, int, int, int, int, int, int) override { ++Arcs; }
    void SetPixel(int x, int y, int colour) override { Pixels[{x, y}] = colour; }
    int Pixel(int x, int y) const override;
    void FillRect(int left, int top, int right, int bottom, int colour) override;
    void SetFont(const TCanvasFont& font) override { font_ = font; }
    TCanvasFont Font() const override { return font_; }
    int FontPointSize() const override { return 9; }
    int TextWidth(const std::string& text) const override;
    int TextHeight(const std::string&) const override;
    void TextOut(int x, int y, const std::string& text, int colour) override;
    void SetClipRect(int, int, int, int) override {}
    void ClearClip() override {}

    // The texts written, in order.
    std::vector<std::string> TextsWritten() const;
    // Whether a line was drawn between the two points (in either direction).
    bool HasLine(int x1, int y1, int x2, int y2) const;

    std::vector<TRecordedText> Texts;
    std::vector<TRecordedLine> Lines;
    std::map<std::pair<int, int>, int> Pixels;
    std::vector<std::vector<int>> Fills; // left, top, right, bottom, colour
    int Arcs = 0;

private:
    TCanvasFont font_;
    int colour_ = 0;
    TPenStyle style_ = psSolid;
    int x_ = 0;
    int y_ = 0;
};
