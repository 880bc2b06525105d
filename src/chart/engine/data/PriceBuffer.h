#pragma once

// Decoded prices of a chart name, and the pixel points the plot items draw. Both hold fixed
// arrays of 2600 entries indexed from 1, allocated once with their object. A close of exactly
// 0 means that there is no value at that date throughout the chart engine.

#include <array>
#include <cstdint>

class TNameData;

constexpr int MaxChartPoints = 2600;

// Price bases of a chart: actual prices, base 100, base 1.
constexpr int BasisActual = 0;
constexpr int Basis100 = 1;
constexpr int BasisOne = 2;

class TCurrentData {
public:
    using TSeries = std::array<double, MaxChartPoints + 1>; // entry 0 unused

    TCurrentData() = default;

    // Every entry 0, count 0, base value 0, cursor at 1 with date and value 0; the rebase factor
    // stays.
    void Clear();
    // Copies the six series, the count and the base value.
    void Assign(const TCurrentData& other);
    // Decodes the name: only the values with a close above 0 are kept, packed from 1.
    void LoadFromName(const TNameData& name);
    // Scales close, open, high and low so that the close at the date becomes 100 (basis 1) or 1
    // (basis 2); nothing when there is no close at that date.
    void Rebase(int basis, double date);

    // The close at a date, interpolated between the points around it; 0 before the first and
    // after the last point.
    double PriceAtDate(double date) const;
    // The same, but the first close for a date before the first point.
    double PriceAtDateOrFirst(double date) const;
    // PriceAtDate for a run of rising dates: each look-up continues where the last stopped.
    double NextPriceAtDate(double date);
    double ValueAtDate(double date, bool firstIfBefore, bool useCursor);

    // Series k: 1 close, 2 open, 3 high, 4 low, 5 volume (the close is the value series in
    // which plot items leave their curves).
    TSeries& Series(int k);
    const TSeries& Series(int k) const;

    double BaseValue = 0;
    int32_t CursorIndex = 1;
    double CursorDate = 0;
    double CursorValue = 0;
    double RebaseFactor = 1;
    TSeries Dates{};
    TSeries Close{};
    TSeries Open{};
    TSeries High{};
    TSeries Low{};
    TSeries Volume{};
    int32_t Count = 0;

private:
    struct TWalk {
        int Index = 0; // the point where the walk stopped; 0 past the last point
        double PrevDate = 0;
        double PrevClose = 0;
        bool HasPrev = false;
    };
    TWalk Walk(double date, int from, double prevDate, double prevClose) const;
    double ValueFromWalk(double date, const TWalk& walk, bool firstIfBefore) const;
    double FirstClose() const;
};

// Pixel coordinates: line items use X and Y1, bar items all four y arrays (close, open, high,
// low).
struct TPlotData {
    using TPixels = std::array<int32_t, MaxChartPoints + 1>; // entry 0 unused
    TPixels X{};
    TPixels Y1{};
    TPixels Y2{};
    TPixels Y3{};
    TPixels Y4{};
};
