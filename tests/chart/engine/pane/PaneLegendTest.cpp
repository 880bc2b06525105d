/*
 * Checks the words a pane makes from its plot settings: the header line, the logo, item and
 * average labels and the not-enough-data message, and last the price range chosen for indicators.
 * A fixture frames one pane on a recording canvas and loads two names of six prices. The tests
 * then set plot blocks directly or call Show and Hide methods, and read back the result. Header
 * text depends on valid scales, so ComputeScales has to run before it is read.
 */
#include <string>

#include <gtest/gtest.h>

#include "ChartPane.h"
#include "ChartTestSupport.h"
#include "PaneTestSupport.h"
#include "PlotItem.h"
#include "PresentationSettings.h"
#include "RecordingCanvas.h"
#include "ScriptedMessageBox.h"

namespace {

class PaneLegendTest : public ::testing::Test {
protected:
    void SetUp() override {
        PresetChartDefaults(ChartDefaults);
        FramePane(pane_, &canvas_);
        pane_.Name(1) = MakeName("Alpha", CloseDays(Day("02Jan15"), {10, 11, 12, 13, 12, 14}));
        pane_.Name(1).Record().Code = "ALP";
        pane_.Name(2) = MakeName("Beta", CloseDays(Day("02Jan15"), {20, 21, 22, 23, 22, 24}));
        // An empty code drops the code prefix: the header shows Beta by its name alone, while name
        // 1 appears as ALP: Alpha.
        pane_.Name(2).Record().Code = "";
    }

    // The pane holds a pointer to the canvas, so the canvas is declared first and is destroyed
    // after the pane.
    TRecordingCanvas canvas_;
    TChartData pane_;
};

TEST_F(PaneLegendTest, HeaderListsEachNamesItems) {
    pane_.SetChartType(ChartIndicator);
    pane_.PlotName(2).Block(pkRSI).SetShown(true);
    pane_.ComputeScales();
    // Only name 2 shows anything: the header begins with its bracket.
    EXPECT_EQ(pane_.BuildHeaderText(), "  [Beta: RSI from 14]");
    EXPECT_TRUE(pane_.HasPlotItems(2));
    EXPECT_FALSE(pane_.HasPlotItems(1));
    EXPECT_EQ(pane_.LogoText(), "");

    pane_.PlotName(1).Block(pkPrice).SetShown(true);
    // Slots fix the order in the header, not the order of these calls: average 2 (of 13) is listed
    // before average 5 (the Bollinger bands), and the comparison before MACD.
    pane_.PlotName(1).Average(5).Shown = true;
    pane_.PlotName(1).Average(2).Shown = true;
    pane_.PlotName(1).Block(pkMACD).SetShown(true);
    pane_.Name(ComparisonNameSlot).Record().Name = "Gamma";
    pane_.PlotName(1).Block(pkComparison).SetShown(true);
    EXPECT_EQ(pane_.BuildHeaderText(),
              "ALP: Alpha: Price: Ave of 13: Bollinger bands (Ave of 20): Compared with Gamma"
              ": MACD [Exp ave of 26 and 12; lagging]  [Beta: RSI from 14]");
    EXPECT_EQ(pane_.LogoText(), "ALP");

    pane_.LegendItems = false;
    EXPECT_EQ(pane_.BuildHeaderText(), "ALP: Alpha  [Beta]");
    pane_.SetScalesValid(false);
    EXPECT_EQ(pane_.BuildHeaderText(), "");
}

TEST_F(PaneLegendTest, ItemLabels) {
    TPlotNameData& p = pane_.PlotName(1);
    p.Block(pkMomentum).Option(3) = PlaceCentred;
    p.Average(1).Type = AverageExponential;
    struct TCase {
        TPlotKind Kind;
        const char* Label;
    } cases[] = {
        {pkPrice, "Alpha"},
        {pkHigh, "Alpha: High from 13"},
        {pkStopLoss, "Alpha: Stop of 20%"},
        {pkMomentum, "Alpha: Momentum; Period 52; Ave 4; centred"},
        {pkWilliams, "Alpha: Williams %R from 14"},
        {pkAroon, "Alpha: Aroon oscillator [25 days]"},
        {pkAccumDist, "Alpha: Accumulation / Distribution oscillator"},
        {pkVolume, "Alpha: Volume"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(pane_.ItemLabel(1, c.Kind), c.Label);
    EXPECT_EQ(pane_.AverageLabel(1, 1), "Alpha: Exp ave of 5; lagging");
    // The name has 50 characters and the item text after it 40, so the full label would be 90; it
    // is cut to 60.
    pane_.Name(1).Record().Name = std::string(50, 'N');
    EXPECT_EQ(pane_.ItemLabel(1, pkAccumDist).size(), 60u);
}

TEST_F(PaneLegendTest, ShowingAnItemAddsItsLabelOnce) {
    pane_.PlotName(1).Block(pkPrice).SetShown(true);
    pane_.ComputeScales();
    pane_.SetActiveName(0);
    pane_.SetActiveName(1);
    pane_.ShowRSI();
    pane_.ShowRSI();
    int labels = 0;
    for (int n = 1; n <= TextSlots; ++n)
        labels += pane_.Text(n).Caption == "Alpha: RSI from 14";
    EXPECT_EQ(labels, 1);
    pane_.Settings.Relabel = true;
    pane_.ShowRSI();
    labels = 0;
    for (int n = 1; n <= TextSlots; ++n)
        labels += pane_.Text(n).Caption == "Alpha: RSI from 14";
    EXPECT_EQ(labels, 2);

    pane_.HideRSI();
    EXPECT_FALSE(pane_.PlotName(1).Shows(pkRSI));
    // Deleting packs the table, so whichever copy goes, the other one ends in slot 1 and the price
    // label that the redraw adds lands in slot 2.
    EXPECT_EQ(pane_.FindTextByCaption("Alpha: RSI from 14"), 1); // one of the two is gone
    // Hiding draws the pane again, and with the relabel flag the price adds its label.
    EXPECT_EQ(pane_.Text(2).Caption, "Alpha");
    EXPECT_FALSE(pane_.Settings.Relabel);

    pane_.RemoveItemLabels(1);
    EXPECT_EQ(pane_.FindTextByCaption("Alpha: RSI from 14"), 0);
}

TEST_F(PaneLegendTest, WilliamsTakesItsLevelsFromTheBlock) {
    TItemBlock& b = pane_.PlotName(1).Block(pkWilliams);
    // Values 2 and 3 of the block hold the two levels and flag 2 says whether the first is shown;
    // LoadItemSettings carries them into the plot item.
    b.Value(2) = -70;
    b.Value(3) = -10;
    b.Flag(2) = true;
    const TPlotItem& item = pane_.LoadItemSettings(pkWilliams);
    EXPECT_EQ(item.Level1, -70);
    EXPECT_EQ(item.Level2, -10);
    EXPECT_TRUE(item.Level1Shown);
}

TEST_F(PaneLegendTest, NotEnoughDataNamesTheNumbers) {
    pane_.SetActiveName(0);
    pane_.SetActiveName(1);
    TScriptedMessageBox box({mrOk, mrOk});
    // The loaded name has six prices. Needing 6 passes without a box, needing 15 fails and opens
    // one, which is why the box count is 1 afterwards.
    EXPECT_TRUE(pane_.WarnNotEnoughData("the RSI", 6));
    EXPECT_FALSE(pane_.WarnNotEnoughData("the RSI", 15));
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Not Enough Data");
    EXPECT_EQ(box.Last().Message, "There is not enough data to plot the RSI.\r\rAt least 15 "
                                  "prices are needed and only 6 prices have been entered.");
    pane_.Name(1) = MakeName("One", CloseDays(Day("02Jan15"), {10}));
    pane_.SetActiveName(0);
    pane_.SetActiveName(1);
    pane_.WarnNotEnoughData("MACD", 30);
    EXPECT_NE(box.Last().Message.find("only one price has been entered."), std::string::npos);
}

TEST_F(PaneLegendTest, FixedIndicatorRanges) {
    pane_.SetChartType(ChartIndicator);
    pane_.PlotName(1).Block(pkRSI).SetShown(true);
    // Six prices are too few for the 14 of the RSI label, so the period is cut to 2.
    pane_.PlotName(1).Block(pkRSI).Value(1) = 2;
    pane_.ComputeScales();
    EXPECT_DOUBLE_EQ(pane_.Settings.MinPrice, -0.01);
    EXPECT_DOUBLE_EQ(pane_.Settings.MaxPrice, 100);
    // Once the scales are valid the computed range holds.
    pane_.ComputeScales();
    EXPECT_GT(pane_.Settings.MinPrice, 0);

    TChartData macd;
    macd.Name(1) = pane_.Name(1);
    macd.SetChartType(ChartIndicator);
    macd.PlotName(1).Block(pkMACD).SetShown(true);
    macd.PlotName(1).Block(pkMACD).Value(1) = 3;
    macd.PlotName(1).Block(pkMACD).Value(2) = 2;
    macd.ComputeScales();
    // SetChartType switched the fixed indicator scale on; with MACD shown, ComputeScales switches
    // it off and sizes the axis from the values.
    EXPECT_FALSE(macd.Settings.FixedIndicatorScale);
    EXPECT_LT(macd.Settings.MaxPrice, 5);
}

} // namespace
