/*
 * Draws unsmoothed, in source mode, between save and restore, so the caller's painter settings
 * come back unchanged.
 */
#include "PrintBitmap.h"

#include <QImage>
#include <QPainter>

void PrintBitmap(QPainter& canvas, const QRect& rectangle, const QImage& bitmap) {
    canvas.save();
    canvas.setCompositionMode(QPainter::CompositionMode_Source);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    canvas.drawImage(rectangle, bitmap);
    canvas.restore();
}
