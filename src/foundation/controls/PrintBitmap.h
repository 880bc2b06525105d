#pragma once

// A picture put onto a printed page.

class QImage;
class QPainter;
class QRect;

// Copies the bitmap, stretched, into the rectangle of the printer's canvas (its right and
// bottom edges included: width right - left + 1, height bottom - top + 1), replacing what was
// there.
void PrintBitmap(QPainter& canvas, const QRect& rectangle, const QImage& bitmap);
