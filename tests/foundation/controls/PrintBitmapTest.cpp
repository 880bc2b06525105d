#include "PrintBitmap.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

// The bitmap fills the rectangle, its right and bottom edges included, stretched pixel for
// pixel and in place of what was there; nothing outside it changes.
TEST(PrintBitmap, TheBitmapFillsTheRectangleStretched) {
    QImage canvas(20, 20, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QImage bitmap(2, 2, QImage::Format_ARGB32);
    bitmap.setPixel(0, 0, qRgb(255, 0, 0));
    bitmap.setPixel(1, 0, qRgb(0, 255, 0));
    bitmap.setPixel(0, 1, qRgb(0, 0, 255));
    bitmap.setPixel(1, 1, qRgba(0, 0, 0, 0));
    {
        QPainter painter(&canvas);
        PrintBitmap(painter, QRect(QPoint(2, 3), QPoint(9, 8)), bitmap);
    }
    const struct {
        int X, Y;
        QRgb Colour;
    } cases[] = {
        {2, 3, qRgb(255, 0, 0)},      {5, 5, qRgb(255, 0, 0)},     {6, 3, qRgb(0, 255, 0)},
        {9, 5, qRgb(0, 255, 0)},      {2, 8, qRgb(0, 0, 255)},     {9, 8, qRgba(0, 0, 0, 0)},
        {10, 8, qRgb(255, 255, 255)}, {9, 9, qRgb(255, 255, 255)}, {1, 3, qRgb(255, 255, 255)},
        {2, 2, qRgb(255, 255, 255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(canvas.pixel(c.X, c.Y), c.Colour) << c.X << "," << c.Y;
}
