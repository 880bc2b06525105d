#pragma once

// The chart colour table: chart settings and screen files hold colours as numbers 0..16 into it
// (0 Black, 2 Green, 9 Red, 12 Blue, 16 Cream ...); the colour boxes list its names.

#include <array>

struct TNamedColor {
    const char* Name;
    int Value; // 0x00BBGGRR
};

constexpr int ChartColorCount = 17;
extern const std::array<TNamedColor, ChartColorCount> ChartColorTable;

// The colour of a colour number; a number outside 0..16 is held to the nearest end.
int ChartColor(int number);
