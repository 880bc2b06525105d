/*
 * Turns a rectangle of an image into text, pixel by pixel and row by row.
 */
#include "ImagePicture.h"

std::string ImagePicture(const QImage& image, const std::map<int, char>& letters, int left, int top,
                         int width, int height) {
    if (width < 0) width = image.width() - left;
    if (height < 0) height = image.height() - top;
    std::string picture;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const QRgb rgb = image.pixel(x, y);
            // Red goes into the low byte, so pure red is 0x0000FF and the keys of the letters must
            // be written that way.
            const int colour = qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
            const auto it = letters.find(colour);
            // A test's own letter comes first, even for black or white.
            picture += it != letters.end()  ? it->second
                       : colour == 0xFFFFFF ? '.'
                       : colour == 0        ? 'X'
                                            : '?';
        }
        picture += '\n';
    }
    return picture;
}
