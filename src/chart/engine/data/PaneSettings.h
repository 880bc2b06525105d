#pragma once

// The settings block of a chart pane and its section of a screen file.

#include <cstdint>

class TScreenReader;
class TScreenWriter;

// Chart types of a pane.
constexpr int ChartBasic = 0;
constexpr int ChartIndicator = 1;
constexpr int ChartDiagram = 2;
constexpr int ChartVolume = 3;
constexpr int ChartOther = 4; // volatility

// Date methods: all data dates, fixed dates set by the chart window, a period back from the
// last date.
constexpr int DatesAll = 0;
constexpr int DatesFixed = 1;
constexpr int DatesPeriod = 2;

// Price scale positions.
constexpr int ScaleLeft = 0;
constexpr int ScaleRight = 1;
constexpr int ScaleBoth = 2;

// Slots of a pane's drawing tables.
constexpr int LineSlots = 210;
constexpr int FibSlots = 10;
constexpr int GannSlots = 10;
constexpr int SpeedSlots = 10;
constexpr int TextSlots = 210;
constexpr int TriggerSlots = 101;

struct TPaneSettings {
    int32_t ActiveName = 1; // 1..5, 0 none
    int32_t CurrentLine = 0;
    int32_t CurrentFib = 0;
    int32_t CurrentGann = 0;
    int32_t CurrentSpeed = 0;
    int32_t CurrentText = 0;
    int32_t CurrentBuySell = 0;
    int32_t CurrentTrigger = 0;
    bool Spare1 = false; // kept and stored for the chart window
    int32_t BackColour = 0xFFFFFF;
    bool Inverted = false;
    bool Active = false; // the screen's active pane
    uint8_t ChartType = ChartBasic;
    int32_t CurrentAverage = 1;
    uint8_t DateMethod = DatesAll;
    int32_t Period = 5;    // period code for the period date method
    uint8_t DateStyle = 0; // 0 two-line dates, 1 one-line dates
    bool TooSmall = false; // nothing is drawn while set
    bool NoDateScale = false;
    int32_t LineColour = 12; // colour number of the drawn-line item
    int32_t LineWidth = 1;
    int32_t LogoColour = 11; // colour number
    int32_t LogoStrength = 25;
    bool Relabel = false; // the next full drawing adds every shown item's label again
    bool Spare2 = false;
    bool QuarterLayout = false;
    uint8_t PriceBasis = 0;
    bool FixedIndicatorScale = false;
    bool ScalesValid = false;
    bool LogScale = true;
    int32_t ScaleColour = 0; // colour number
    uint8_t ScalePosition = ScaleLeft;
    bool GridShown = false;
    bool ScalesDrawn = false;
    bool LogoShown = false;
    bool Spare3 = false; // not stored
    bool TriggerInfo = false;
    double LastDate = 0;
    double FirstDate = 0;
    double MaxPrice = 0;
    double MinPrice = 0;
    double DataLastDate = 0;
    double DataFirstDate = 0;
    double DataMax = 0;
    double DataMin = 0;
    int32_t Right = 0;
    int32_t Left = 0;
    int32_t Bottom = 0;
    int32_t Top = 0;
};

// One value a line, reals with two decimals, then two empty lines. The current buy/sell slot
// is not stored (the reader leaves it as the record held it) and the unstored spare flag reads
// as false. Every number read is held to its range (slots within their tables, colour numbers
// 0..16, the period at least 1).
void ReadPaneSettings(TScreenReader& in, TPaneSettings& settings);
void WritePaneSettings(TScreenWriter& out, const TPaneSettings& settings);
