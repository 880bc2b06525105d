#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Averages.h"
#include "ComputeTestSupport.h"
#include "Indicators.h"
#include "PlotSettings.h"

namespace {

TEST(IndicatorsTest, ClosingPriceOscillators) {
    TCurrentData scratch;
    TCurrentData other;
    struct TCase {
        const char* What;
        std::vector<double> Closes;
        void (*Compute)(TCurrentData&, TCurrentData&, TCurrentData&);
        std::vector<double> Want;
    } cases[] = {
        // Changes 1, 1, -1, 2; Wilder's averages start from the mean of the first changes:
        // up (2 * 1 + 0) / 3 = 2/3, down 1/3 on day 4.
        {"RSI",
         {10, 11, 12, 11, 13},
         [](TCurrentData& w, TCurrentData& s, TCurrentData&) { RelativeStrength(w, s, 3); },
         {0, 0, 0, 100 - 100 / 3.0, 100 - 100 / 6.0}},
        {"RSI of rises",
         {1, 2, 3, 4},
         [](TCurrentData& w, TCurrentData& s, TCurrentData&) { RelativeStrength(w, s, 2); },
         {0, 0, 100, 100}},
        {"RSI of falls",
         {4, 3, 2, 1},
         [](TCurrentData& w, TCurrentData& s, TCurrentData&) { RelativeStrength(w, s, 2); },
         {0, 0, 0.00001, 0.00001}},
        // The window holds the last two changes: (1, -1), (-1, 2), (2, 0).
        {"rate of change",
         {10, 11, 10, 12, 12},
         [](TCurrentData& w, TCurrentData& s, TCurrentData&) { RateOfChange(w, s, 2); },
         {0, 0, 50, 200 / 3.0, 100}},
        {"rate of change carries a missing close",
         {10, 0, 12, 12},
         [](TCurrentData& w, TCurrentData& s, TCurrentData&) { RateOfChange(w, s, 2); },
         {0, 0, 100, 100}},
        // Averages of 2: 11, 13, 15, 17 from day 2; the change over 2 days in per cent.
        {"momentum",
         {10, 12, 14, 16, 18},
         [](TCurrentData& w, TCurrentData& s, TCurrentData&) {
             Momentum(w, s, 2, 2, PlaceLagging);
         },
         {0, 0, 0, 400 / 11.0, 400 / 13.0}},
        // Averages of 2 and 3 days: 1.5, 2.5 ... and 2, 3 ...
        {"MACD",
         {1, 2, 3, 4, 5, 6},
         [](TCurrentData& w, TCurrentData& s, TCurrentData& o) {
             MACDLine(w, s, o, 2, 3, AverageSimple, PlaceLagging);
         },
         {0, 0, 0.5, 0.5, 0.5, 0.5}},
        // Days below less days above, over the previous two; 0 is no value.
        {"Meisels",
         {1, 3, 2, 2, 5},
         [](TCurrentData& w, TCurrentData& s, TCurrentData&) { Meisels(w, s, 2); },
         {0, 0, 0, -1, 2}},
        {"Williams %R",
         {10, 12, 11, 14},
         [](TCurrentData& w, TCurrentData& s, TCurrentData&) { WilliamsR(w, s, 3); },
         {0, 0, -50, 0.00001}},
        {"stochastic",
         {10, 12, 11, 14},
         [](TCurrentData& w, TCurrentData& s, TCurrentData&) { Stochastic(w, s, 3, 1); },
         {0, 0, 50, 100}},
        // Smoothing lags: day 4 holds the mean of days 3 and 4.
        {"slow stochastic",
         {10, 12, 11, 14},
         [](TCurrentData& w, TCurrentData& s, TCurrentData&) { Stochastic(w, s, 3, 2); },
         {0, 0, 0, 75}},
        // Three lagging averages of 2 leave days 1 to 3 empty; a flat line changes by 0.
        {"Trix",
         {5, 5, 5, 5, 5, 5},
         [](TCurrentData& w, TCurrentData& s, TCurrentData&) { Trix(w, s, 2); },
         {0, 0, 0, 0, 0.00001, 0.00001}},
    };
    for (const TCase& c : cases) {
        TCurrentData w = Values(c.Closes);
        c.Compute(w, scratch, other);
        ExpectSeries(w, c.Want, c.What);
    }
}

TEST(IndicatorsTest, MACDSignalKeepsLeadingNegativeValues) {
    TCurrentData w = Values({0, -1, -3, 2});
    MovingAverage(w, 2, AverageSimple, PlaceLagging);
    ExpectSeries(w, {0, 0, -2, -0.5}, "signal");
}

TEST(IndicatorsTest, VolumeIndicators) {
    TCurrentData w = Prices({10, 11, 10, 12}, {}, {10, 11, 10, 12}, {10, 11, 10, 12}, {1, 1, 1, 1});
    TCurrentData scratch;
    // Flows 10, 11, 10, 12; day 1 has none to compare with.
    MoneyFlow(w, scratch, 2);
    ExpectSeries(w, {0, 0, 100 - 100 / 2.1, 100 - 100 / 2.2}, "money flow");

    w = Prices({1, 1, 1, 1, 1}, {}, {5, 9, 7, 6, 8}, {}, {});
    Aroon(w, scratch, 3, true);
    ExpectSeries(w, {0, 0, 0, 100 / 3.0, 0.01}, "Aroon up");
    w = Prices({1, 1, 1, 1}, {}, {}, {5, 3, 4, 2}, {});
    Aroon(w, scratch, 2, false);
    ExpectSeries(w, {0, 0, 50, 100}, "Aroon down: a new lowest low");

    w = Prices({12, 5}, {10, 5}, {13, 6}, {9, 6}, {100, 100});
    AccumDist(w);
    ExpectSeries(w, {50, 0}, "accumulation / distribution");

    // Force 10, 0 (no volume: missing, filled), 8; lagging exponential of 2.
    w = Prices({10, 12, 11, 15}, {}, {}, {}, {5, 5, 0, 2});
    ForceIndex(w, 2);
    ExpectSeries(w, {0, 0, 10, 26 / 3.0}, "force index");
    w = Prices({10, 8, 9}, {}, {}, {}, {1, 1, 1});
    ForceIndex(w, 2);
    ExpectSeries(w, {0, 0, 0.5}, "force index with a falling start");

    // Close location 0, 1, -1 times volume, over the average volume.
    w = Prices({9, 10, 8}, {}, {10, 10, 10}, {8, 8, 8}, {100, 100, 200});
    ChaikinMoney(w, scratch, 2);
    ExpectSeries(w, {0, 0, -50 / 150.0}, "Chaikin money flow");
}

TEST(IndicatorsTest, VolatilityOfTwentyNineReturns) {
    std::vector<double> closes;
    for (int i = 1; i <= 31; ++i)
        closes.push_back(i % 2 == 1 ? 100 : 110);
    TCurrentData w = Values(closes);
    TCurrentData scratch;
    Volatility(w, scratch);
    // Returns alternate +r and -r; on day 30, 15 of the 29 are +r.
    const double r = std::log(1.1);
    const double want = r * std::sqrt(30.0 / 29.0) * std::sqrt(365.0) * 100;
    for (int i = 1; i <= 29; ++i)
        EXPECT_EQ(w.Close[i], 0) << i;
    EXPECT_NEAR(w.Close[30], want, 1e-9);
    EXPECT_NEAR(w.Close[31], want, 1e-9);
}

} // namespace
