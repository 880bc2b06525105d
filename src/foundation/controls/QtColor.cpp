/*
 * Unpacks a colour with red lowest: 0xF0CAA6 gives red 0xA6, green 0xCA, blue 0xF0.
 */
#include "QtColor.h"

QColor ToQColor(int colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}
