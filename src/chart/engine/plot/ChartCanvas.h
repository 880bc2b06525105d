#pragma once

// What the chart engine draws on: a canvas with one pen, one font and one clipping rectangle,
// drawing the way the chart's pixel rules expect (a line leaves out its end pixel, a filled
// rectangle leaves out its right column and bottom row). The program's canvas paints into an
// image; the engine itself never sees the drawing library.

#include <string>

#include "ChartCodes.h"

struct TCanvasFont {
    std::string Name; // empty: the canvas's own face
    int Height = 0;   // pixels; 0: the canvas's own size
    bool Bold = false;
    bool operator==(const TCanvasFont&) const = default;
};

class TChartCanvas {
public:
    virtual ~TChartCanvas() = default;

    // Lines: colour 0x00BBGGRR, width in pixels, solid or the system's dashed and dotted
    // patterns (gaps left unpainted).
    virtual void SetPen(int colour, int width, TPenStyle style) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // A line from the current point, without its end pixel; the end becomes the current point.
    virtual void LineTo(int x, int y) = 0;
    // The outline of the rectangle left..right-1, top..bottom-1 with the pen.
    virtual void FrameRect(int left, int top, int right, int bottom) = 0;
    // The arc of the ellipse in the rectangle, counter-clockwise from the ray towards
    // (startX, startY) to the ray towards (endX, endY), with the pen.
    virtual void Arc(int left, int top, int right, int bottom, int startX, int startY, int endX,
                     int endY) = 0;

    virtual void SetPixel(int x, int y, int colour) = 0;
    // 0x00BBGGRR; black outside the canvas.
    virtual int Pixel(int x, int y) const = 0;
    // Fills left..right-1, top..bottom-1.
    virtual void FillRect(int left, int top, int right, int bottom, int colour) = 0;

    virtual void SetFont(const TCanvasFont& font) = 0;
    virtual TCanvasFont Font() const = 0;
    // Size of the canvas's own font in points.
    virtual int FontPointSize() const = 0;
    virtual int TextWidth(const std::string& text) const = 0;
    virtual int TextHeight(const std::string& text) const = 0;
    // Writes the text (Windows-1252) with its top-left corner at (x, y), leaving the background.
    virtual void TextOut(int x, int y, const std::string& text, int colour) = 0;

    // Limits every later drawing to left..right-1, top..bottom-1 until cleared.
    virtual void SetClipRect(int left, int top, int right, int bottom) = 0;
    virtual void ClearClip() = 0;
};
