#pragma once

// Lines set pixel by pixel, for patterns that must look the same on every canvas.

class TChartCanvas;

// Dashes of two pixels and a gap of one: the pixels at distances 3n and 3n + 1 from the start,
// for n = 0 .. max(round(length / 3), 1). A segment of no length sets only its start pixel.
void DashedPixels(TChartCanvas& canvas, int x1, int y1, int x2, int y2, int colour);
// Dots: with m = max(round(length / 2), 1), the pixels at start + f * (end - start) / m for
// f = 0 .. m.
void DottedPixels(TChartCanvas& canvas, int x1, int y1, int x2, int y2, int colour);
// Blocks of size x size pixels: with m = max(round(length / (size + 3)), 1), a block whose
// lower-right corner is start + f * (end - start) / m for f = 0 .. m.
void PixelDots(TChartCanvas& canvas, int x1, int y1, int x2, int y2, int size, int colour);
