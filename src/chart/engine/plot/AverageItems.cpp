/*
 * Plots a moving average and its two bands by overwriting the closes in WorkPrices and letting the
 * base item paint them as a curve. Each band needs the original closes, so these are saved first
 * and restored before each side.
 */
#include "AverageItems.h"

#include "Averages.h"
#include "WorkBuffers.h"

void TCustomPlotAverage::Average() {
    MovingAverage(WorkPrices, Period, Kind, Placement);
}

void TPlotAverage::Bands(int sign) {
    DeviationBand(WorkPrices, WorkPrices2, Period, Kind, Placement, BandWidthDeviations, sign);
}

void TPlotAverage::PercentBands(int sign) {
    PercentBand(WorkPrices, Period, Kind, Placement, BandWidthPercent, sign);
}

void TPlotAverage::Band(int sign) {
    if (BandKind == BandPercent)
        PercentBands(sign);
    else
        Bands(sign);
}

void TPlotAverage::SaveInput() {
    saved_ = WorkPrices.Close;
}

void TPlotAverage::RestoreInput() {
    WorkPrices.Close = saved_;
}

void TPlotAverage::Paint(bool draw) {
    SaveInput();
    // The average is left out only if bands are shown and AverageShown is off.
    if (!BandsShown || AverageShown) {
        Average();
        draw ? TPlotItem::Draw() : TPlotItem::Erase();
    }
    if (!BandsShown) return;
    const int colour = Colour;
    const uint8_t style = PenStyle;
    Colour = BandColour;
    PenStyle = BandStyle;
    for (int sign : {1, -1}) {
        RestoreInput();
        Band(sign);
        draw ? TPlotItem::Draw() : TPlotItem::Erase();
    }
    // WorkPrices is not restored: it still holds the lower band.
    Colour = colour;
    PenStyle = style;
}

void TPlotAverage::Draw() {
    Paint(true);
}

void TPlotAverage::Erase() {
    Paint(false);
}
