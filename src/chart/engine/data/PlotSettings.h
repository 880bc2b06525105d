#pragma once

// The plot settings of one name in one pane: which plot items it shows and how (periods,
// levels, colours, pen styles), its five moving averages, ten trend lines and 101 buy/sell
// lines. Colours are 0x00BBGGRR values; the chart defaults (colour numbers and style codes)
// fill them on a reset.

#include <array>
#include <cstdint>
#include <string>

#include "ChartCodes.h"
#include "DrawingRecords.h"

// The plot items with a settings block, in record order.
enum TPlotKind : int {
    pkPrice,
    pkOCHL,
    pkCandle,
    pkHigh,
    pkLow,
    pkStopLoss,
    pkIchimoku,
    pkComparison,
    pkRateOfChange,
    pkMomentum,
    pkRSI,
    pkMACD,
    pkMeisels,
    pkTrix,
    pkWilliams,
    pkStochastic,
    pkMoneyFlow,
    pkAroon,
    pkAccumDist,
    pkForceIndex,
    pkChaikinMoney,
    pkPointFigure,
    pkKagi,
    pkVolume,
    pkVolatility,
};
constexpr int PlotKindCount = pkVolatility + 1;
// Screen files hold every block but the volatility's.
constexpr int StoredPlotKinds = pkVolatility;

// One plot item's settings for one name. The fields are numbered from 1 as the items name
// them: Value(1) .. Value(5), Colour(1) .. Colour(5) and so on; Flag(1) is the shown flag.
struct TItemBlock {
    int32_t Number = 0;  // not used by the chart
    std::string Code;    // at most 4 characters; not used by the chart
    std::string Caption; // at most 60 characters; not used by the chart
    std::array<int32_t, 5> Values{};
    std::array<double, 2> Reals{};
    std::array<uint8_t, 4> Options{}; // options 3 and 4 are held in memory only
    std::array<int32_t, 5> Colours{}; // colour 5 is held in memory only
    std::array<uint8_t, 3> Styles{};  // pen styles
    std::array<bool, 5> Flags{};

    int32_t& Value(int n) { return Values[static_cast<size_t>(n - 1)]; }
    int32_t Value(int n) const { return Values[static_cast<size_t>(n - 1)]; }
    uint8_t& Option(int n) { return Options[static_cast<size_t>(n - 1)]; }
    uint8_t Option(int n) const { return Options[static_cast<size_t>(n - 1)]; }
    int32_t& Colour(int n) { return Colours[static_cast<size_t>(n - 1)]; }
    int32_t Colour(int n) const { return Colours[static_cast<size_t>(n - 1)]; }
    uint8_t& Style(int n) { return Styles[static_cast<size_t>(n - 1)]; }
    uint8_t Style(int n) const { return Styles[static_cast<size_t>(n - 1)]; }
    bool& Flag(int n) { return Flags[static_cast<size_t>(n - 1)]; }
    bool Flag(int n) const { return Flags[static_cast<size_t>(n - 1)]; }
    bool Shown() const { return Flags[0]; }
    void SetShown(bool shown) { Flags[0] = shown; }

    bool operator==(const TItemBlock&) const = default;
};

// Placement of an average: 1 lagging (at its window's last day), any other value centred.
constexpr int PlaceCentred = 0;
constexpr int PlaceLagging = 1;
// Average kinds and band kinds.
constexpr int AverageSimple = 0;
constexpr int AverageExponential = 1;
constexpr int BandDeviations = 0;
constexpr int BandPercent = 1;

struct TAverageRecord {
    int32_t Period = 5;
    uint8_t Position = PlaceLagging;
    uint8_t Type = AverageSimple; // 0 simple, 1 exponential (2, 3 compute nothing here)
    bool ShowBands = false;
    uint8_t BandType = BandDeviations;
    double BandDeviations = 2.0;
    double BandPercentage = 3.0;
    bool WithAverage = true; // the average line is drawn as well when bands are shown
    int32_t Colour = 0;
    uint8_t Style = psSolid;
    int32_t BandColour = 0;
    uint8_t BandStyle = psSolid;
    bool Shown = false;

    bool operator==(const TAverageRecord&) const = default;
};

class TAverageData : public TAverageRecord {
public:
    void Clear() { static_cast<TAverageRecord&>(*this) = TAverageRecord(); }
    void Assign(const TAverageData& other) { *this = other; }
    void GetRecord(TAverageRecord& record) const { record = *this; }
    void SetRecord(const TAverageRecord& record) { static_cast<TAverageRecord&>(*this) = record; }
};

// Trend line modes: the pane's whole date range, its own dates, a period back from the pane's
// last date.
constexpr int TrendWholeRange = 0;
constexpr int TrendOwnDates = 1;
constexpr int TrendPeriod = 2;

struct TTrendRecord {
    TTrendRecord();
    int32_t Colour;
    uint8_t Mode = TrendOwnDates;
    int32_t Period = 5; // period code of DateMinusPeriod
    double FirstDate = 0;
    double LastDate = 0;
    double FirstPrice = 0;
    double LastPrice = 0;
    int32_t ChannelOffset = 0; // 0 draws no channel lines
    bool Extend = false;       // dotted extensions to the pane's first and last dates
    bool Shown = false;

    bool operator==(const TTrendRecord&) const = default;
};

class TTrendData : public TTrendRecord {
public:
    void Clear() { static_cast<TTrendRecord&>(*this) = TTrendRecord(); }
    void Assign(const TTrendData& other) { *this = other; }
    void GetRecord(TTrendRecord& record) const { record = *this; }
    void SetRecord(const TTrendRecord& record) { static_cast<TTrendRecord&>(*this) = record; }
};

constexpr int AveragesPerName = 5;
constexpr int TrendsPerName = 10;
constexpr int BuySellsPerName = 101;

// The stored part of a name's plot settings.
struct TPlotNameRecord {
    uint8_t BarType = 0;   // 0 OCHL, 1 CHL, 2 HL
    uint8_t StochKind = 0; // the fast or slow choice kept for the chart window
    std::array<TItemBlock, PlotKindCount> Blocks{};
};

class TPlotNameData : public TPlotNameRecord {
public:
    TPlotNameData();

    // Copies the settings, the averages and the trend lines; not the buy/sell lines.
    void Assign(const TPlotNameData& other);
    void GetRecord(TPlotNameRecord& record) const { record = *this; }
    void SetRecord(const TPlotNameRecord& record) { static_cast<TPlotNameRecord&>(*this) = record; }

    // Clears every shown flag and the implicit price, current average and trend 1, resets the
    // trend lines, then takes the chart defaults. Buy/sell lines keep their content.
    void Clear();
    // Sets every field that has a chart default; shown flags are not touched.
    void ApplyDefaults();
    // The implicit price or any item, average or trend line shown.
    bool HasAnyItem() const;
    bool AnyAverageShown() const;
    bool AnyTrendShown() const;

    TItemBlock& Block(TPlotKind kind) { return Blocks[static_cast<size_t>(kind)]; }
    const TItemBlock& Block(TPlotKind kind) const { return Blocks[static_cast<size_t>(kind)]; }
    bool Shows(TPlotKind kind) const { return Block(kind).Shown(); }
    // Average n (1..5), trend n (1..10), buy/sell line n (1..101).
    TAverageData& Average(int n) { return Averages[static_cast<size_t>(n - 1)]; }
    const TAverageData& Average(int n) const { return Averages[static_cast<size_t>(n - 1)]; }
    TTrendData& Trend(int n) { return Trends[static_cast<size_t>(n - 1)]; }
    const TTrendData& Trend(int n) const { return Trends[static_cast<size_t>(n - 1)]; }
    TBuySellData& BuySell(int n) { return BuySells[static_cast<size_t>(n - 1)]; }

    // Set by the pane on the active name when no name shows anything, so that the active name
    // still gives the pane its dates and prices.
    bool ImplicitPrice = false;
    // The name's purchases and sales in the open portfolio are drawn as buy/sell lines (held
    // in memory only: the lines come from the portfolio, not from a screen file).
    bool BuySellShown = false;
    int32_t CurrentAverage = 1;
    int32_t CurrentTrend = 1;
    std::array<TAverageData, AveragesPerName> Averages{};
    std::array<TTrendData, TrendsPerName> Trends{};
    std::array<TBuySellData, BuySellsPerName> BuySells{};
};

// Exchanges the settings of two names through a copy (the buy/sell lines stay).
void SwapPlotNames(TPlotNameData& a, TPlotNameData& b);
