#pragma once

// The settings of a whole chart screen (its panes' layout, colours and shared choices) and
// their section of a screen file.

#include <array>
#include <cstdint>

class TScreenReader;
class TScreenWriter;

constexpr int MaxPanes = 5;

// Whether each of the five charts is wanted, as the layout dialog hands it back.
using TPaneFlags = std::array<bool, MaxPanes>;

struct TScreenSettings {
    int32_t ActivePane = 1;
    int32_t Reserved = 0;      // kept as read and written back
    int32_t BackColour = 11;   // colour number
    int32_t BackStrength = 10; // per cent 1..100
    int32_t ChartCount = 1;    // charts shown, 1..5
    uint8_t DateStyle = 1;     // 0 two rows, 1 one row
    bool LockDates = true;
    bool HeaderDetails = true;
    double SplitAcross = 50; // quarters: per cent of the width
    double SplitDown = 50;   // quarters: per cent of the height
    // Division i is the bottom edge of chart i in per cent of the height; division 0 is 0.
    std::array<double, MaxPanes + 1> Divisions{0, 100, 100, 100, 100, 100};
    bool InteractionReset = false;
    int32_t LineWidth = 1; // 1 thin, 2 thick
    int32_t LineColour = 12;
    int32_t LogoColour = 11;
    int32_t LogoStrength = 25;
    bool FullHeader = false;
    bool KeptFullHeader = false;
    bool Quarters = false;
    int32_t ScaleColour = 0;
    uint8_t ScalePosition = 0; // 0 left, 1 right, 2 both
    bool DatesOnSecondary = false;
    bool KeptDatesOnSecondary = false;
};

// Thirty lines: the settings, then two empty lines. Every number read is held to what a screen
// can show (panes 1..5, colour numbers within the table, per cents 0..100), so that a damaged
// file cannot lay panes out of the screen.
void ReadScreenSettings(TScreenReader& in, TScreenSettings& settings);
void WriteScreenSettings(TScreenWriter& out, const TScreenSettings& settings);
