/*
 * Covers the numbers behind the axes: widening of narrow ranges, the dates and prices taken from
 * the shown names, rebasing to 100, conversion between pixels and values, yearly growth text and
 * trend dates. The names are small enough for the results to be worked by hand. ComputeScales
 * fills the range in Settings, and SetPriceBasis and the mapping functions then work from the
 * range held there, so a range has to be computed or set before they are called.
 */
#include <string>

#include <gtest/gtest.h>

#include "ChartPane.h"
#include "ChartTestSupport.h"
#include "PaneTestSupport.h"
#include "Dates.h"
#include "PresentationSettings.h"

namespace {

TEST(PaneScalesTest, OrderingWidensDegenerateRanges) {
    // The step comes from the lower price: 99.5 / 200 is 0.4975, which is added to 100 and taken
    // from 99.5. For 2 the first step of 0.01 leaves a gap of only 0.02, so another 0.02 goes on
    // each side.
    struct TCase {
        double Max, Min, WantMax, WantMin;
    } cases[] = {
        {10, 10, 10.05, 9.95},    // p / 200 each way
        {2, 2, 2.03, 1.97},       // then 0.02 more each way under 0.04
        {0.05, 0.05, 0.05, 0.05}, // under 0.1: not widened
        {5, 20, 20, 5},           // swapped
        {100, 99.5, 100.4975, 99.0025},
    };
    for (const TCase& c : cases) {
        double max = c.Max;
        double min = c.Min;
        TChartData::OrderPriceRange(max, min);
        EXPECT_NEAR(max, c.WantMax, 1e-9) << c.Max;
        EXPECT_NEAR(min, c.WantMin, 1e-9) << c.Min;
    }
    // Equal dates get a day's gap by moving the first back, 500 to 499. At 1 the last date moves
    // up instead, and the first stays at 1. A gap of one day is also widened: under 501 the first
    // goes from 500 to 499.
    struct TDates {
        double Last, First, WantLast, WantFirst;
    } dates[] = {{500, 500, 500, 499}, {1, 1, 2, 1}, {400, 600, 600, 400}, {501, 500, 501, 499}};
    for (const TDates& d : dates) {
        double last = d.Last;
        double first = d.First;
        TChartData::OrderDateRange(last, first);
        EXPECT_DOUBLE_EQ(last, d.WantLast);
        EXPECT_DOUBLE_EQ(first, d.WantFirst);
    }
}

TEST(PaneScalesTest, ASinglePriceGivesNoUsableScales) {
    TChartData pane;
    FramePane(pane);
    pane.Name(1) = MakeName("One", {{Day("02Jan15"), 10}});
    pane.ComputeScales();
    // No item shown: the active name gives the dates and prices all the same.
    EXPECT_TRUE(pane.PlotName(1).ImplicitPrice);
    EXPECT_DOUBLE_EQ(pane.Settings.LastDate, Day("02Jan15"));
    EXPECT_DOUBLE_EQ(pane.Settings.FirstDate, Day("01Jan15"));
    EXPECT_DOUBLE_EQ(pane.Settings.MaxPrice, 10.05);
    EXPECT_DOUBLE_EQ(pane.Settings.MinPrice, 9.95);
    EXPECT_FALSE(pane.Settings.ScalesValid);
}

TEST(PaneScalesTest, RangesCoverTheShownNamesAndItsBarsHighsAndLows) {
    TChartData pane;
    FramePane(pane);
    pane.Name(1) = MakeName("A", {{100, 10, 10, 12, 9}, {110, 20, 19, 25, 18}});
    pane.Name(2) = MakeName("B", {{90, 30, 30, 40, 20}, {105, 5, 5, 6, 4}});
    pane.PlotName(1).Block(pkOCHL).SetShown(true);
    pane.PlotName(2).Block(pkPrice).SetShown(true);
    pane.ComputeScales();
    EXPECT_DOUBLE_EQ(pane.Settings.DataFirstDate, 90);
    EXPECT_DOUBLE_EQ(pane.Settings.DataLastDate, 110);
    // Name A shows bars and so counts highs and lows, 9 to 25. Name B shows closes only, 5 to 30,
    // so its high of 40 and low of 4 are left out.
    EXPECT_DOUBLE_EQ(pane.Settings.MaxPrice, 30);
    EXPECT_DOUBLE_EQ(pane.Settings.MinPrice, 5);
    EXPECT_TRUE(pane.Settings.ScalesValid);
    EXPECT_FALSE(pane.PlotName(1).ImplicitPrice);

    // The period method runs back from the last date; values before the first date do not
    // widen the range.
    pane.Settings.DateMethod = DatesPeriod;
    pane.Settings.Period = 1; // a week
    pane.ComputeScales();
    // 110 less 7 days is 103. That leaves A's bar of day 110, with its high of 25, and B's close
    // of 5 on day 105.
    EXPECT_DOUBLE_EQ(pane.Settings.FirstDate, 103);
    EXPECT_DOUBLE_EQ(pane.Settings.MaxPrice, 25);
    EXPECT_DOUBLE_EQ(pane.Settings.MinPrice, 5);
}

TEST(PaneScalesTest, BaseOneHundredRebasesEveryNameAtTheFirstDate) {
    TChartData pane;
    FramePane(pane);
    pane.Name(1) = MakeName("A", {{100, 10}, {110, 20}, {120, 40}});
    pane.Name(2) = MakeName("B", {{95, 50}, {105, 70}, {120, 35}});
    pane.PlotName(1).Block(pkPrice).SetShown(true);
    pane.PlotName(2).Block(pkPrice).SetShown(true);
    // Fixed dates hold day 100 as the base although B starts at day 95; the base comes from the
    // first date of the pane, not from the first price of a name.
    pane.Settings.DateMethod = DatesFixed;
    pane.SetFirstDate(100);
    pane.SetLastDate(120);
    pane.Text(1).SetText("Note");
    pane.Text(1).Date = 110;
    pane.Text(1).Price = 25;
    // The scales have to be computed before the basis changes, since the text's height is carried
    // over from the old range to the new one.
    pane.ComputeScales();
    pane.SetPriceBasis(Basis100);
    // A: 10 at day 100; B: 60 at day 100 (between 50 and 70).
    EXPECT_DOUBLE_EQ(pane.Prices().Close[1], 100);
    EXPECT_DOUBLE_EQ(pane.Settings.MaxPrice, 400);
    EXPECT_DOUBLE_EQ(pane.Settings.MinPrice, 35 * 100 / 60.0);
    EXPECT_EQ(pane.HorzScale().BaseValue, 100);
    EXPECT_EQ(pane.HorzGrid().BaseValue, 100);
    // The text keeps its relative height: 25 stood a quarter of the way up from 10 to 70.
    const double min = pane.Settings.MinPrice;
    EXPECT_NEAR(pane.Text(1).Price, min + (400 - min) * 0.25, 1e-9);
    pane.SetPriceBasis(BasisActual);
    EXPECT_EQ(pane.HorzScale().BaseValue, 0);
    EXPECT_DOUBLE_EQ(pane.Prices().Close[1], 10);
}

TEST(PaneScalesTest, MappingBothWays) {
    TChartData pane;
    FramePane(pane);
    pane.SetFirstDate(1000);
    pane.SetLastDate(1500);
    pane.SetMaxPrice(200);
    pane.SetMinPrice(100);
    pane.SetLogScale(false);
    EXPECT_DOUBLE_EQ(pane.XToDate(40), 1000);
    EXPECT_DOUBLE_EQ(pane.XToDate(540), 1500);
    // Zero means no position in both directions. Here a pixel is a day, so x 0 would otherwise
    // work out as day 960.
    EXPECT_DOUBLE_EQ(pane.XToDate(0), 0);
    EXPECT_EQ(pane.DateToX(1250), 290);
    EXPECT_EQ(pane.DateToX(0), 0);
    EXPECT_EQ(pane.PriceToY(200), 20);
    EXPECT_EQ(pane.PriceToY(150), 170);
    EXPECT_EQ(pane.PriceToY(100), 320); // the minimum is a position too
    EXPECT_EQ(pane.PriceToY(0), 0);
    EXPECT_DOUBLE_EQ(pane.YToPrice(20), 200);
    EXPECT_DOUBLE_EQ(pane.YToPrice(170), 150);
    EXPECT_DOUBLE_EQ(pane.YToPrice(0), 0);

    pane.SetInverted(true);
    EXPECT_EQ(pane.PriceToY(200), 320);
    // Inverting mirrors y between the edges. Price 175 is 225 pixels above the bottom, y 95
    // upright, so it shows at 245.
    EXPECT_EQ(pane.PriceToY(175), 320 + 20 - 95); // 95 on the upright axis
    EXPECT_DOUBLE_EQ(pane.YToPrice(320), 200);
    pane.SetInverted(false);

    pane.SetLogScale(true);
    pane.SetMinPrice(10);
    pane.SetMaxPrice(1000);
    // On the log axis 100 is halfway from 10 to 1000, thus y 170. A negative price has no
    // logarithm and gives 0, and so does mapping back when the minimum is negative.
    EXPECT_EQ(pane.PriceToY(100), 170);
    EXPECT_EQ(pane.PriceToY(10), 320);
    EXPECT_EQ(pane.PriceToY(-5), 0);
    EXPECT_NEAR(pane.YToPrice(170), 100, 1e-9);
    pane.SetMinPrice(-1);
    EXPECT_DOUBLE_EQ(pane.YToPrice(170), 0);
}

TEST(PaneScalesTest, GrowthLabels) {
    TChartData pane;
    // Halving over 730 days is -50 % in two years, so -25 % a year on a linear pane. The case from
    // day 365 back to day 0 is read in date order, 100 to 200. Equal dates give zero growth; a
    // first price of zero, or 1 growing to 2000 in one day, gives stars.
    struct TCase {
        bool Log;
        double FirstDate, FirstPrice, LastDate, LastPrice;
        const char* Label;
    } cases[] = {
        {false, 0, 100, 365, 200, "100.0 % pa"}, {true, 0, 100, 365, 200, "100.0 % pa"},
        {false, 10, 100, 10, 300, "0.0 % pa"},   {true, 10, 100, 10, 300, "0.0 % pa"},
        {true, 0, 1, 1, 2000, "***** % pa"},     {false, 0, 1, 1, 2000, "***** % pa"},
        {false, 0, 200, 730, 100, "-25.0 % pa"}, {true, 365, 200, 0, 100, "100.0 % pa"},
        {false, 0, 0, 365, 1, "***** % pa"},
    };
    for (const TCase& c : cases) {
        pane.SetLogScale(c.Log);
        EXPECT_EQ(pane.TrendGrowthText(c.FirstDate, c.FirstPrice, c.LastDate, c.LastPrice), c.Label)
            << c.Log << " " << c.LastPrice;
    }
}

TEST(PaneScalesTest, ChartTypeResetsWhatOnlyPriceChartsUse) {
    TChartData pane;
    pane.SetInverted(true);
    pane.Settings.PriceBasis = Basis100;
    pane.HorzScale().BaseValue = 100;
    pane.SetChartType(ChartIndicator);
    EXPECT_FALSE(pane.Settings.Inverted);
    EXPECT_FALSE(pane.HorzScale().Area.Inverted);
    EXPECT_EQ(pane.Settings.PriceBasis, BasisActual);
    EXPECT_TRUE(pane.Settings.FixedIndicatorScale);
    EXPECT_EQ(pane.HorzScale().BaseValue, 0);
    pane.SetChartType(ChartDiagram);
    EXPECT_FALSE(pane.VertScale().LabelsShown);
    pane.SetChartType(ChartBasic);
    EXPECT_TRUE(pane.VertScale().LabelsShown);
}

TEST(PaneScalesTest, TrendLinesFollowThePaneRangeByTheirMode) {
    TChartData pane;
    pane.SetLogScale(false);
    pane.Name(1) = MakeName("Alpha", CloseDays(Day("01Jan15"), {1, 2}));
    pane.SetFirstDate(Day("01Jan14"));
    pane.SetLastDate(Day("01Jan15"));
    TTrendData& whole = pane.PlotName(1).Trend(1);
    whole.Shown = true;
    whole.Mode = TrendWholeRange;
    whole.FirstDate = Day("05Mar14");
    whole.LastDate = Day("05Apr14");
    whole.FirstPrice = 10;
    whole.LastPrice = 11;
    TTrendData& period = pane.PlotName(1).Trend(2);
    period.Shown = true;
    period.Mode = TrendPeriod;
    period.Period = 3; // three months
    TTrendData& own = pane.PlotName(1).Trend(3);
    own.Shown = true;
    own.FirstDate = Day("05Mar14");
    // The caption carries the dates and the growth, so it must be built before FitTrendDates moves
    // the dates. The text that no longer fits is removed and TrendRelabel is set.
    const std::string label = "Alpha: Trend [05Mar14 - 05Apr14] (" +
                              pane.TrendGrowthText(whole.FirstDate, 10, whole.LastDate, 11) + ")";
    pane.Text(1).SetText(label);
    pane.FitTrendDates();
    EXPECT_EQ(pane.Text(1).Caption, "");
    EXPECT_DOUBLE_EQ(whole.FirstDate, Day("01Jan14"));
    EXPECT_DOUBLE_EQ(whole.LastDate, Day("01Jan15"));
    EXPECT_DOUBLE_EQ(period.LastDate, Day("01Jan15"));
    EXPECT_DOUBLE_EQ(period.FirstDate, Day("01Oct14"));
    EXPECT_DOUBLE_EQ(own.FirstDate, Day("05Mar14"));
    EXPECT_TRUE(pane.TrendRelabel);
}

} // namespace
