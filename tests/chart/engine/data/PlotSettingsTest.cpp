/*
 * Checks how plot items take their starting values from the global ChartDefaults and what later
 * calls do to them. Building an item or calling Clear copies the defaults in, and setters then
 * change the item alone. TPlotNameData gathers the blocks, averages, trends and buy/sell lines of
 * a name, and its Clear, Assign and SwapPlotNames leave the buy/sell lines where they are. The
 * remaining cases cover triggers, which switch between a high and a low side, and the tidying of
 * texts and colours.
 */
#include <gtest/gtest.h>

#include "ChartColors.h"
#include "NamedColors.h"
#include "PlotSettings.h"
#include "PresentationSettings.h"

namespace {

// Every test starts from the presets of the chart defaults and leaves them so.
class PlotSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { PresetChartDefaults(ChartDefaults); }
    // The defaults are global, so changes made by a test would otherwise reach the tests that run
    // after it.
    void TearDown() override { PresetChartDefaults(ChartDefaults); }
};

TEST_F(PlotSettingsTest, ResetTakesTheChartDefaults) {
    ChartDefaults.Williams.HiTrig = 80;
    ChartDefaults.Williams.LoTrig = 20;
    ChartDefaults.MomShowHiTrig = false;
    ChartDefaults.MomShowLoTrig = true;
    ChartDefaults.PriceColor = 9;
    ChartDefaults.PriceStyle = 1;
    ChartDefaults.AveOf[2] = 30;
    ChartDefaults.AveStyle[2] = 2;
    TPlotNameData p;
    p.Clear();
    // The defaults hold the Williams triggers as positive numbers and the block holds them as
    // negative levels: 80 becomes -80 and 20 becomes -20.
    EXPECT_EQ(p.Block(pkWilliams).Value(2), -80);
    EXPECT_EQ(p.Block(pkWilliams).Value(3), -20);
    EXPECT_FALSE(p.Block(pkMomentum).Flag(2));
    EXPECT_TRUE(p.Block(pkMomentum).Flag(3));
    EXPECT_EQ(p.Block(pkPrice).Colour(1), clRed);
    EXPECT_EQ(p.Block(pkPrice).Style(1), psDot);
    // Average(3) is AveOf[2]: the accessors count from 1, the arrays of the defaults from 0. In
    // the same way Colour(5) below is IchimokuColors[4].
    EXPECT_EQ(p.Average(3).Period, 30);
    EXPECT_EQ(p.Average(3).Style, psDash);
    EXPECT_EQ(p.Block(pkIchimoku).Value(4), 52);
    EXPECT_EQ(p.Block(pkIchimoku).Colour(5), ChartColor(ChartDefaults.IchimokuColors[4]));
    EXPECT_EQ(p.Block(pkHigh).Value(1), ChartDefaults.HighFrom);
    EXPECT_EQ(p.Block(pkPointFigure).Value(1), ChartDefaults.PAFBoxes);
    EXPECT_EQ(p.Trend(1).Colour, ChartColor(ChartDefaults.TrendColor));
}

TEST_F(PlotSettingsTest, ClearHidesEverythingButKeepsBuySellLines) {
    TPlotNameData p;
    p.Block(pkRSI).SetShown(true);
    p.Block(pkVolatility).SetShown(true);
    p.Average(5).Shown = true;
    p.Trend(10).Shown = true;
    p.ImplicitPrice = true;
    p.CurrentAverage = 4;
    p.BuySell(7).Shown = true;
    EXPECT_TRUE(p.HasAnyItem());
    p.Clear();
    EXPECT_FALSE(p.HasAnyItem());
    EXPECT_EQ(p.CurrentAverage, 1);
    EXPECT_TRUE(p.BuySell(7).Shown);

    // The implicit price counts as an item by itself, even with no block, average or trend shown.
    p.ImplicitPrice = true;
    EXPECT_TRUE(p.HasAnyItem());
    p.ImplicitPrice = false;
    p.Trend(3).Shown = true;
    EXPECT_TRUE(p.AnyTrendShown());
    EXPECT_FALSE(p.AnyAverageShown());
}

TEST_F(PlotSettingsTest, AssignCopiesWhatTheFileDoesNotHold) {
    TPlotNameData a;
    a.Block(pkIchimoku).Colour(5) = 0x123456;
    a.Block(pkMomentum).Option(3) = 0;
    a.Block(pkMACD).Option(4) = 0;
    a.Average(2).Period = 77;
    a.Trend(4).ChannelOffset = 9;
    a.BuySell(1).Shown = true;
    TPlotNameData b;
    // Copies the values that a file would lose, such as the fifth Ichimoku colour, but not the
    // buy/sell lines.
    b.Assign(a);
    EXPECT_EQ(b.Block(pkIchimoku).Colour(5), 0x123456);
    EXPECT_EQ(b.Block(pkMomentum).Option(3), 0);
    EXPECT_EQ(b.Block(pkMACD).Option(4), 0);
    EXPECT_EQ(b.Average(2).Period, 77);
    EXPECT_EQ(b.Trend(4).ChannelOffset, 9);
    EXPECT_FALSE(b.BuySell(1).Shown);

    TPlotNameData c;
    SwapPlotNames(a, c);
    EXPECT_EQ(c.Average(2).Period, 77);
    EXPECT_EQ(a.Average(2).Period, ChartDefaults.AveOf[1]);
    EXPECT_TRUE(a.BuySell(1).Shown);
}

TEST_F(PlotSettingsTest, TriggerDefaultsAndSetters) {
    ChartDefaults.UseIndHiColor = false;
    ChartDefaults.HiTrigColor = 3;
    TTriggerData t;
    // With UseIndHiColor off the colour passed in is not used yet, but it isn't lost either:
    // SetShowHigh(true) brings it into HighColour below.
    t.SetHighColour(clFuchsia);
    EXPECT_EQ(t.HighColour, ChartColor(3)); // "Hi trig color", whatever the indicator's colour
    EXPECT_EQ(t.Colour, ChartColor(3));

    // What the chart window sets holds through later setters.
    t.SetShowHigh(true);
    EXPECT_EQ(t.HighColour, clFuchsia);
    t.HighStyle = psDash;
    t.HighText = "Up";
    t.SetLowColour(clAqua);
    EXPECT_TRUE(t.UseIndHigh);
    EXPECT_EQ(t.HighStyle, psDash);
    EXPECT_EQ(t.HighText, "Up");
    // The argument picks the side, false for high and true for low, and Style, Label and Colour
    // then take that side's values.
    t.UseHighOrLow(false);
    EXPECT_EQ(t.Style, psDash);
    EXPECT_EQ(t.Label, "Up");
    t.SetShowLow(true);
    t.UseHighOrLow(true);
    EXPECT_EQ(t.Colour, clAqua);

    // Only a reset takes the defaults again.
    t.Clear();
    EXPECT_FALSE(t.UseIndHigh);
    EXPECT_EQ(t.HighStyle, psSolid);
    EXPECT_EQ(t.HighText, ChartDefaults.HiTrigText);
    EXPECT_FALSE(t.Low);
}

TEST_F(PlotSettingsTest, BuySellLinesAndTextsTidyTheirTexts) {
    TBuySellData b;
    b.SellText = "  Sold  ";
    // True picks the sell side. The call also trims the text that was assigned directly, and the
    // SetText that follows goes to SellText because of this choice.
    b.UseBuyOrSell(true);
    EXPECT_EQ(b.Colour, ChartColor(ChartDefaults.SellLineColor));
    EXPECT_EQ(b.SellText, "Sold");
    b.SetText(std::string(70, 'x'));
    // The 70 characters are cut to 60, the same limit as for the captions of texts.
    EXPECT_EQ(b.SellText.size(), 60u);
    b.Clear();
    EXPECT_EQ(b.SellText, ChartDefaults.SellLineText);
    EXPECT_FALSE(b.Shown);

    TTextData t;
    t.SetText("   Label here  ");
    EXPECT_EQ(t.Caption, "Label here");
    EXPECT_EQ(t.Colour, ChartColor(ChartDefaults.TextColor));
    EXPECT_TRUE(t.Boxed);
}

TEST_F(PlotSettingsTest, DrawingResetsTakeTheirOwnColours) {
    TFibData fib;
    TGannData gann;
    TSpeedData speed;
    TLineData line;
    EXPECT_EQ(fib.Colour, ChartColor(ChartDefaults.FibColor));
    EXPECT_EQ(gann.Colour, ChartColor(ChartDefaults.GannColor));
    EXPECT_EQ(speed.Colour, ChartColor(ChartDefaults.SpeedColor));
    EXPECT_EQ(line.Colour, ChartColor(ChartDefaults.LineColor));
    EXPECT_TRUE(gann.GetAngleShown(1));
    EXPECT_TRUE(gann.GetAngleShown(18));
    gann.SetAngleShown(18, false);
    EXPECT_FALSE(gann.GetAngleShown(18));
    // The angles are numbered 1 to 18, and a number past them reads as not shown.
    EXPECT_FALSE(gann.GetAngleShown(19));
    fib.Value2 = 3;
    // ClearLine resets only to the presets of a plain line, so the slot loses its Fibonacci colour
    // and takes LineColor.
    fib.ClearLine();
    EXPECT_EQ(fib.Colour, ChartColor(ChartDefaults.LineColor));
    EXPECT_EQ(fib.Value2, 0);
}

} // namespace
