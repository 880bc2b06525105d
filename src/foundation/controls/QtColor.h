#pragma once

// Colours are kept as 0x00BBGGRR integers, as the data and settings files store them.

#include <QColor>

QColor ToQColor(int colour);

constexpr int clBlack = 0x000000;
constexpr int clMaroon = 0x000080;
constexpr int clBlue = 0xFF0000;
constexpr int clGray = 0x808080;
constexpr int clRed = 0x0000FF;
constexpr int clSkyBlue = 0xF0CAA6;
constexpr int clCream = 0xF0FBFF;
