#pragma once

// The chart canvas over an image: the engine's drawing goes through a painter on a QImage, so
// charts are drawn, printed and tested without a window.

#include <string>
#include <unordered_map>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>

#include "ChartCanvas.h"

class TImageCanvas : public TChartCanvas {
public:
    // Paints on the image until destroyed; the image must outlive the canvas. The desktop's
    // font is the canvas's own font unless one is given.
    explicit TImageCanvas(QImage& image, const QFont& font = QFont());
    ~TImageCanvas() override;
    TImageCanvas(const TImageCanvas&) = delete;
    TImageCanvas& operator=(const TImageCanvas&) = delete;

    void SetPen(int colour, int width, TPenStyle style) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void FrameRect(int left, int top, int right, int bottom) override;
    void Arc(int left, int top, int right, int bottom, int startX, int startY, int endX,
             int endY) override;
    void SetPixel(int x, int y, int colour) override;
    int Pixel(int x, int y) const override;
    void FillRect(int left, int top, int right, int bottom, int colour) override;
    void SetFont(const TCanvasFont& font) override;
    TCanvasFont Font() const override { return font_; }
    int FontPointSize() const override;
    int TextWidth(const std::string& text) const override;
    int TextHeight(const std::string& text) const override;
    void TextOut(int x, int y, const std::string& text, int colour) override;
    // The height of a text in that font on that device.
    static int LineHeight(const QFont& font, const QPaintDevice* device);
    void SetClipRect(int left, int top, int right, int bottom) override;
    void ClearClip() override;

private:
    QImage& image_;
    QPainter painter_;
    QFont baseFont_;
    TCanvasFont font_;
    int x_ = 0;
    int y_ = 0;
    bool thinSolid_ = true; // the pen is one pixel wide and solid
    int penColour_ = 0;
    // The last colour converted, since runs of pixels share one, with its pixel value.
    const QColor& Colour(int colour);
    int cachedColour_ = -1;
    QColor cachedQColor_;
    QRgb cachedPixel_ = 0;
    bool cachedOpaque_ = false;

    // Charts fill tens of thousands of small rectangles (grid dots, the steps of price lines)
    // a drawing; the painter's set-up for each costs many times the pixels it sets. On a 32-bit
    // image painted one pixel to a pixel, opaque fills are written straight into the pixels the
    // painter paints, as it would write them: the first row of the image, or null.
    uchar* pixels_ = nullptr;
    qsizetype rowBytes_ = 0;
    // The painter's clipping rectangle within the image, or the whole image.
    QRect clip_;

    // Widths measured in the canvas's own font, kept: every drawing measures the same scale
    // figures and labels again. Texts in other fonts (logos) are measured each time.
    bool ownFont_ = true;
    mutable std::unordered_map<std::string, int> ownFontWidths_;
    int MeasureWidth(const std::string& text) const;
};

// The image of a chart: a white RGB picture of the size.
QImage MakeChartImage(int width, int height);
