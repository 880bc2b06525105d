#pragma once

// The named colours the controls draw with, as 0x00BBGGRR values like every colour of the
// program (ToQColor in ReportDraw.h turns them into Qt's).

constexpr int clBlack = 0x000000;
constexpr int clMaroon = 0x000080;
constexpr int clBlue = 0xFF0000;
constexpr int clGray = 0x808080;
constexpr int clRed = 0x0000FF;
constexpr int clSkyBlue = 0xF0CAA6;
constexpr int clCream = 0xF0FBFF;
