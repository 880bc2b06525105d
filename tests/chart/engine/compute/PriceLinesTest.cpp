/*
 * Checks the lines computed from a price series: stop loss, highest and lowest, comparison,
 * Ichimoku and regression. Most functions write their result over the value series of the first
 * buffer, so the tests refill that buffer before using it again; Regress leaves its input alone
 * and returns the line's parameters.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "ComputeTestSupport.h"
#include "PriceLines.h"

namespace {

TEST(PriceLinesTest, StopLossOnlyRises) {
    TCurrentData w = Values({100, 120, 90});
    // 20 % below each close gives 80, 96 and 72; the last is under the line so far, which stays at
    // 96.
    StopLossLine(w, 20, w.Dates[1]);
    ExpectSeries(w, {80, 96, 96}, "from the first day");
    w = Values({100, 120, 90, 150});
    StopLossLine(w, 10, w.Dates[3]); // days before the first date have no value but the first
    ExpectSeries(w, {81, 0, 81, 135}, "from day 3");
}

TEST(PriceLinesTest, HighestHighAndLowestLow) {
    TCurrentData scratch;
    TCurrentData w = Values({1, 5, 3, 2, 4, 6, 0});
    HighLowLine(w, scratch, 5, true);
    ExpectSeries(w, {0, 0, 0, 0, 5, 6, 6}, "highest");
    w = Values({1, 5, 3, 2, 4, 6, 0});
    HighLowLine(w, scratch, 5, false);
    ExpectSeries(w, {0, 0, 0, 0, 1, 2, 0}, "lowest (values of 0 take part)");
    w = Values({3, 1});
    HighLowLine(w, scratch, 1, true);
    ExpectSeries(w, {3, 1}, "period 1");
}

TEST(PriceLinesTest, ComparisonStartsAtTheNamesOwnPrice) {
    TCurrentData w = Values({10, 20, 30});
    TCurrentData other = Values({50, 0, 0});
    other.Close[2] = 100;
    other.Count = 2; // no value at the third date
    // The line is the ratio of the two prices, scaled to begin at the name's own 10: on day 2 both
    // have doubled, and 20 / 100 * 50 is 10 again.
    ComparisonLine(w, other, w.Dates[1]);
    ExpectSeries(w, {10, 10, 0}, "against the other name");
}

TEST(PriceLinesTest, IchimokuLines) {
    const TCurrentData prices = Prices({1, 1, 1, 1}, {}, {5, 7, 0, 9}, {1, 3, 0, 2}, {});
    TCurrentData w;
    // Highs and lows of 0 are missing: day 3 takes part with nothing.
    MidpointLine(w, prices, 2, 1);
    ExpectSeries(w, {0, 0, 4, 5}, "midpoint of 2 moved on 1");

    const TCurrentData spans = Prices({1, 1, 1}, {}, {4, 6, 8}, {2, 2, 4}, {});
    TCurrentData lines;
    SpanALine(w, spans, lines, 2, 1, 1);
    ExpectSeries(w, {0, 0, 4}, "span A: day 1 has no base line");
    // The two lines behind the span are left unmoved in High and Low: on day 3, (8 + 2) / 2 = 5
    // over two days and (8 + 4) / 2 = 6 over one.
    EXPECT_DOUBLE_EQ(lines.High[3], 5);
    EXPECT_DOUBLE_EQ(lines.Low[3], 6);

    LaggingLine(w, Values({1, 2, 3, 4, 5}), 2);
    ExpectSeries(w, {3, 4, 5, 0, 0}, "lagging line");
}

TEST(PriceLinesTest, RegressionTakesEveryValueInItsRange) {
    const TCurrentData w = Values({1, 3, 5, 13});
    const TRegression r = Regress(w, 100, 103, 100, false);
    EXPECT_DOUBLE_EQ(r.Slope, 3.8);
    EXPECT_DOUBLE_EQ(r.MeanDate, 101.5);
    EXPECT_DOUBLE_EQ(r.MeanValue, 5.5);
    EXPECT_DOUBLE_EQ(r.ValueAt(0, 101.5, false), 5.5);
    // The first argument moves the line by per cent of its value: 5.5 * 1.1 = 6.05.
    EXPECT_DOUBLE_EQ(r.ValueAt(10, 101.5, false), 6.05);

    const TRegression part = Regress(w, 100, 102, 100, false);
    EXPECT_DOUBLE_EQ(part.Slope, 2);

    const TCurrentData growth = Values({1, std::exp(1.0), std::exp(2.0)});
    // On a logarithmic axis the fit runs through the logarithms 0, 1 and 2, so the slope is 1 and
    // the next day gives e to the power 3.
    const TRegression log = Regress(growth, 0, 200, 100, true);
    EXPECT_NEAR(log.Slope, 1, 1e-12);
    EXPECT_NEAR(log.ValueAt(0, 103, true), std::exp(3.0), 1e-9);

    // Two values are too few: the line lies at 0, at 1 on a logarithmic axis.
    const TRegression few = Regress(w, 100, 101, 100, false);
    EXPECT_DOUBLE_EQ(few.ValueAt(0, 150, false), 0);
    EXPECT_DOUBLE_EQ(few.ValueAt(0, 150, true), 1);
}

} // namespace
