#pragma once

// The moving-average items: the base that averages the value series of WorkPrices, simple or
// exponential, lagging or centred, and the price average with its optional bands.

#include <cstdint>

#include "PlotItem.h"
#include "PlotSettings.h"
#include "PriceBuffer.h"

class TCustomPlotAverage : public TPlotItem {
public:
    void SetPeriod(int n) { Period = n; }
    void SetPlacement(int placement) { Placement = static_cast<uint8_t>(placement); }
    void SetKind(int kind) { Kind = static_cast<uint8_t>(kind); }
    // Averages the value series of WorkPrices in place by the kind and placement.
    void Average();

    int32_t Period = 5;
    uint8_t Placement = PlaceLagging;
    uint8_t Kind = AverageSimple;
};

class TPlotAverage : public TCustomPlotAverage {
public:
    // The band on the side +1 (upper) or -1 (lower), by the band kind.
    void Band(int sign);
    void Bands(int sign);
    void PercentBands(int sign);
    void SaveInput();
    void RestoreInput();
    // The average in its colour (unless only bands are shown) and each band in the band's.
    void Draw() override;
    void Erase() override;

    int BandColour = clBlack;
    uint8_t BandStyle = psSolid;
    uint8_t BandKind = BandDeviations;
    bool BandsShown = false;
    bool AverageShown = true;
    double BandWidthDeviations = 2.0;
    double BandWidthPercent = 3.0;

private:
    void Paint(bool draw);

    TCurrentData::TSeries saved_{};
};
