#include "ImageCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include <QFontMetrics>
#include <QPen>

#include "NamedColors.h"
#include "QtText.h"
#include "ReportDraw.h"

namespace {

Qt::PenStyle QtPenStyle(TPenStyle style) {
    switch (style) {
    case psSolid:
        return Qt::SolidLine;
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    default:
        return Qt::NoPen;
    }
}

// Angle of the ray from the centre towards (x, y), in sixteenths of a degree, counted
// counter-clockwise from three o'clock as the painter counts them.
int RayAngle(double cx, double cy, int x, int y) {
    const double radians = std::atan2(cy - y, x - cx);
    return static_cast<int>(std::lround(radians * 180 / std::numbers::pi * 16));
}

// The pixel next to the end of a line from (x1, y1) to (x2, y2), one step of the line drawn
// back from its end.
QPoint PixelBeforeEnd(int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? -1 : 1;
    const int sy = y1 < y2 ? -1 : 1;
    if (dx >= dy) return {x2 + sx, y2 + sy * ((2 * dy >= dx) ? 1 : 0)};
    return {x2 + sx * ((2 * dx >= dy) ? 1 : 0), y2 + sy};
}

} // namespace

TImageCanvas::TImageCanvas(QImage& image, const QFont& font)
    : image_(image), painter_(&image), baseFont_(font), clip_(image.rect()) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setFont(baseFont_);
    painter_.setBrush(Qt::NoBrush);
    SetPen(clBlack, 1, psSolid);
    const QImage::Format format = image_.format();
    const bool packed = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                        format == QImage::Format_ARGB32_Premultiplied;
    // The painter has made the image's pixels its own as it began: these are the ones it paints.
    if (painter_.isActive() && packed && image_.devicePixelRatio() == 1) {
        pixels_ = image_.bits();
        rowBytes_ = image_.bytesPerLine();
    }
}

TImageCanvas::~TImageCanvas() {
    painter_.end();
}

void TImageCanvas::SetPen(int colour, int width, TPenStyle style) {
    penColour_ = colour;
    thinSolid_ = width <= 1 && style == psSolid;
    QPen pen(Colour(colour));
    // Width 1 is the one-pixel cosmetic line, drawn with both its ends (LineTo stops it a pixel
    // short); wider and patterned lines have flat caps.
    pen.setWidth(width <= 1 ? 0 : width);
    pen.setCapStyle(thinSolid_ ? Qt::SquareCap : Qt::FlatCap);
    pen.setStyle(QtPenStyle(style));
    painter_.setPen(pen);
}

void TImageCanvas::MoveTo(int x, int y) {
    x_ = x;
    y_ = y;
}

void TImageCanvas::LineTo(int x, int y) {
    const int x1 = x_;
    const int y1 = y_;
    x_ = x;
    y_ = y;
    if (x == x1 && y == y1) return;
    if (!thinSolid_) {
        painter_.drawLine(x1, y1, x, y);
        return;
    }
    // A one-pixel line keeps its start pixel and leaves out its end pixel, whichever way it
    // runs: straight lines are filled spans, others run to the pixel before the end.
    if (y == y1) {
        FillRect(std::min(x1, x + 1), y1, std::max(x1 + 1, x), y1 + 1, penColour_);
    } else if (x == x1) {
        FillRect(x1, std::min(y1, y + 1), x1 + 1, std::max(y1 + 1, y), penColour_);
    } else {
        const QPoint last = PixelBeforeEnd(x1, y1, x, y);
        painter_.drawLine(x1, y1, last.x(), last.y());
    }
}

void TImageCanvas::FrameRect(int left, int top, int right, int bottom) {
    if (right - left < 1 || bottom - top < 1) return;
    painter_.drawRect(left, top, right - left - 1, bottom - top - 1);
}

void TImageCanvas::Arc(int left, int top, int right, int bottom, int startX, int startY, int endX,
                       int endY) {
    const double cx = (left + right) / 2.0;
    const double cy = (top + bottom) / 2.0;
    const int start = RayAngle(cx, cy, startX, startY);
    int span = RayAngle(cx, cy, endX, endY) - start;
    if (span <= 0) span += 360 * 16;
    painter_.drawArc(left, top, right - left - 1, bottom - top - 1, start, span);
}

void TImageCanvas::SetPixel(int x, int y, int colour) {
    FillRect(x, y, x + 1, y + 1, colour);
}

const QColor& TImageCanvas::Colour(int colour) {
    if (colour != cachedColour_) {
        cachedColour_ = colour;
        cachedQColor_ = ToQColor(colour);
        cachedPixel_ = cachedQColor_.rgba();
        cachedOpaque_ = cachedQColor_.alpha() == 255;
    }
    return cachedQColor_;
}

int TImageCanvas::Pixel(int x, int y) const {
    if (!image_.valid(x, y)) return clBlack;
    const QRgb rgb = image_.pixel(x, y);
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

void TImageCanvas::FillRect(int left, int top, int right, int bottom, int colour) {
    if (right <= left || bottom <= top) return;
    const QColor& c = Colour(colour);
    if (!pixels_ || !cachedOpaque_) {
        painter_.fillRect(left, top, right - left, bottom - top, c);
        return;
    }
    const int l = std::max(left, clip_.left());
    const int r = std::min(right, clip_.right() + 1);
    const int t = std::max(top, clip_.top());
    const int b = std::min(bottom, clip_.bottom() + 1);
    for (int y = t; y < b && l < r; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(pixels_ + y * rowBytes_);
        std::fill(row + l, row + r, cachedPixel_);
    }
}

void TImageCanvas::SetFont(const TCanvasFont& font) {
    font_ = font;
    QFont f = baseFont_;
    if (!font.Name.empty()) f.setFamily(ToQString(font.Name));
    if (font.Height > 0) f.setPixelSize(font.Height);
    f.setBold(font.Bold);
    painter_.setFont(f);
    ownFont_ = f == baseFont_;
}

int TImageCanvas::FontPointSize() const {
    const int points = painter_.font().pointSize();
    if (points > 0) return points;
    return std::lround(painter_.font().pixelSize() * 72.0 / image_.logicalDpiY());
}

int TImageCanvas::TextWidth(const std::string& text) const {
    if (!ownFont_) return MeasureWidth(text);
    // Scrolling and zooming bring ever new price figures: the kept widths are few enough.
    if (ownFontWidths_.size() >= 4096) ownFontWidths_.clear();
    const auto [kept, added] = ownFontWidths_.try_emplace(text, 0);
    if (added) kept->second = MeasureWidth(text);
    return kept->second;
}

int TImageCanvas::MeasureWidth(const std::string& text) const {
    return QFontMetrics(painter_.font(), &image_).horizontalAdvance(ToQString(text));
}

int TImageCanvas::TextHeight(const std::string& text) const {
    (void)text;
    return LineHeight(painter_.font(), &image_);
}

int TImageCanvas::LineHeight(const QFont& font, const QPaintDevice* device) {
    // A line with one clear row under it, as the height of a text on Windows includes its
    // leading: texts stacked one height apart keep their descenders.
    const QFontMetrics metrics(font, device);
    return std::max(metrics.lineSpacing(), metrics.height() + 1);
}

void TImageCanvas::TextOut(int x, int y, const std::string& text, int colour) {
    const QPen pen = painter_.pen();
    painter_.setPen(ToQColor(colour));
    painter_.drawText(x, y + QFontMetrics(painter_.font(), &image_).ascent(), ToQString(text));
    painter_.setPen(pen);
}

void TImageCanvas::SetClipRect(int left, int top, int right, int bottom) {
    const QRect clip(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
    painter_.setClipRect(clip);
    clip_ = clip & image_.rect();
}

void TImageCanvas::ClearClip() {
    painter_.setClipping(false);
    clip_ = image_.rect();
}

QImage MakeChartImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}
