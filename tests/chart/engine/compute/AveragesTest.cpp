#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Averages.h"
#include "ComputeTestSupport.h"
#include "PlotSettings.h"

namespace {

TEST(AveragesTest, MovingAverages) {
    struct TCase {
        const char* What;
        std::vector<double> Input;
        int Period, Kind, Placement;
        std::vector<double> Want;
    } cases[] = {
        {"lagging simple", {1, 2, 3, 4, 5, 6}, 5, AverageSimple, PlaceLagging, {0, 0, 0, 0, 3, 4}},
        {"centred simple", {1, 2, 3, 4, 5, 6}, 5, AverageSimple, PlaceCentred, {0, 0, 3, 4, 0, 0}},
        {"period 1", {1, 2, 3}, 1, AverageSimple, PlaceLagging, {1, 2, 3}},
        {"period not below the count", {1, 2, 3}, 3, AverageSimple, PlaceLagging, {1, 2, 3}},
        {"other kinds", {1, 2, 3}, 2, 2, PlaceLagging, {1, 2, 3}},
        // A missing value is the mean of the others in its window.
        {"missing value", {2, 0, 4, 6, 8}, 3, AverageSimple, PlaceLagging, {0, 0, 8 / 3.0, 4, 6}},
        // Values before the first one are not used; signed series keep their negative start.
        {"leading zeros", {0, 0, 3, 5, 7}, 2, AverageSimple, PlaceLagging, {0, 0, 0, 4, 6}},
        {"negative start", {-2, -4, 6, 8}, 2, AverageSimple, PlaceLagging, {0, -3, 1, 7}},
        // E restarts from the mean so far during the first n days: 1, 1.75, 2.5, then
        // E + (v - E) / 2.
        {"exponential",
         {1, 2, 3, 4, 5, 6},
         3,
         AverageExponential,
         PlaceLagging,
         {0, 0, 2.5, 3.25, 4.125, 5.0625}},
        // A missing value after the first n days is the mean of the window (8), not a stale sum.
        {"exponential missing",
         {4, 8, 0, 10},
         2,
         AverageExponential,
         PlaceLagging,
         {0, 22 / 3.0, 70 / 9.0, 250 / 27.0}},
        {"exponential negative start",
         {-2, 1, 4},
         2,
         AverageExponential,
         PlaceLagging,
         {0, 0.5, 17 / 6.0}},
    };
    for (const TCase& c : cases) {
        TCurrentData w = Values(c.Input);
        MovingAverage(w, c.Period, c.Kind, c.Placement);
        ExpectSeries(w, c.Want, c.What);
    }
}

TEST(AveragesTest, DeviationBands) {
    // Centred averages 8/3, 10/3, 8/3, 10/3 on days 2 to 5; every day of the first full window
    // lies 4/3 from its average, so one deviation is 4/3.
    const std::vector<double> input = {2, 4, 2, 4, 2, 4};
    struct TCase {
        const char* What;
        int Placement, Sign;
        double K;
        std::vector<double> Want;
    } cases[] = {
        {"upper centred", PlaceCentred, 1, 1, {0, 0, 0, 4, 14 / 3.0, 0}},
        {"upper lagging", PlaceLagging, 1, 1, {0, 0, 0, 0, 4, 14 / 3.0}},
        {"lower lagging", PlaceLagging, -1, 1, {0, 0, 0, 0, 4 / 3.0, 2}},
        // Below 0 there is no value.
        {"wide lower", PlaceLagging, -1, 3, {0, 0, 0, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        TCurrentData w = Values(input);
        TCurrentData scratch;
        DeviationBand(w, scratch, 3, AverageSimple, c.Placement, c.K, c.Sign);
        ExpectSeries(w, c.Want, c.What);
    }
}

TEST(AveragesTest, PercentBands) {
    TCurrentData w = Values({10, 20, 30});
    PercentBand(w, 2, AverageSimple, PlaceLagging, 10, 1);
    ExpectSeries(w, {0, 16.5, 27.5}, "upper");
    w = Values({10, 20, 30});
    PercentBand(w, 2, AverageSimple, PlaceLagging, 10, -1);
    ExpectSeries(w, {0, 13.5, 22.5}, "lower");
}

} // namespace
