/*
 * Exercises the numbered tables of things drawn on a pane: lines, trends, buy and sell lines and
 * texts. An object is filled in its slot, made current by number and then drawn, which marks it as
 * shown; erasing a line or hiding a trend also takes its matching label away. Deleting moves later
 * slots down so that the table has no gap. The fixture sets one pixel to a day and three pixels to
 * a price unit, so expected positions follow from dates and prices by simple sums.
 */
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "ChartColors.h"
#include "ChartPane.h"
#include "ChartTestSupport.h"
#include "PaneTestSupport.h"
#include "PresentationSettings.h"
#include "RecordingCanvas.h"

namespace {

// A pane of dates 1000 .. 1500 on x 40 .. 540 and prices 100 .. 200 on y 320 .. 20, linear.
class PaneSlotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PresetChartDefaults(ChartDefaults);
        FramePane(pane_, &canvas_);
        pane_.SetFirstDate(1000);
        pane_.SetLastDate(1500);
        pane_.SetMinPrice(100);
        pane_.SetMaxPrice(200);
        pane_.SetLogScale(false);
        pane_.SetScalesValid(true);
        pane_.Name(1) = MakeName("Alpha", CloseDays(1000, {150, 160, 170}));
    }
    // ChartDefaults is shared between tests and some tests here change it, so it is put back for
    // those that follow.
    void TearDown() override { PresetChartDefaults(ChartDefaults); }

    TRecordingCanvas canvas_;
    TChartData pane_;
};

TEST_F(PaneSlotsTest, DeletingALineKeepsTheTablePacked) {
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(pane_.FindFreeLine(), n);
        pane_.SetLinePoints(n, 40 + n, 100, 300, 200);
        // DrawLine works on the current line, so the slot is chosen first. Once drawn, the line
        // takes up its slot and FindFreeLine moves on to the next number.
        pane_.SetCurrentLine(n);
        pane_.DrawLine();
    }
    pane_.DeleteLine(1);
    EXPECT_DOUBLE_EQ(pane_.Line(1).FirstDate, pane_.XToDate(42));
    EXPECT_DOUBLE_EQ(pane_.Line(2).FirstDate, pane_.XToDate(43));
    EXPECT_FALSE(pane_.Line(3).Shown);
    EXPECT_EQ(pane_.FindFreeLine(), 3);

    pane_.Fib(10).Value2 = 3;
    pane_.Fib(10).Shown = true;
    // The content of slot 10 moves to 9, and slot 10 is left with a zero value and the default
    // line colour.
    pane_.DeleteFib(1);
    EXPECT_EQ(pane_.Fib(9).Value2, 3);
    EXPECT_EQ(pane_.Fib(10).Value2, 0);
    EXPECT_EQ(pane_.Fib(10).Colour, ChartColor(ChartDefaults.LineColor));
}

TEST_F(PaneSlotsTest, TrendPointsRunLeftToRight) {
    // The right-hand point is given first. Points are swapped as pairs, so y 250 stays with x 100
    // and y 50 with x 400.
    pane_.SetTrendPoints(2, 400, 50, 100, 250);
    const TTrendData& t = pane_.PlotName(1).Trend(2);
    EXPECT_DOUBLE_EQ(t.FirstDate, pane_.XToDate(100));
    EXPECT_DOUBLE_EQ(t.FirstPrice, pane_.YToPrice(250));
    EXPECT_DOUBLE_EQ(t.LastDate, pane_.XToDate(400));
    EXPECT_DOUBLE_EQ(t.LastPrice, pane_.YToPrice(50));
}

TEST_F(PaneSlotsTest, LabelsStackBelowTheOthersAtTheTopLeft) {
    for (const char* caption : {"One", "Two", "Three"})
        pane_.AddItemLabel(caption, clBlue);
    pane_.AddItemLabel("Four", clBlue);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(pane_.DateToX(pane_.Text(n).Date), 42) << n;
        // Labels start 2 pixels inside the top left corner and take 12 pixels a line: 22, 34, 46,
        // 58.
        EXPECT_EQ(pane_.PriceToY(pane_.Text(n).Price), 22 + 12 * (n - 1)) << n;
        EXPECT_TRUE(pane_.Text(n).Drawn);
    }
    EXPECT_EQ(canvas_.TextsWritten().back(), "Four");
}

TEST_F(PaneSlotsTest, ALabelTakesTheTextColourUnlessItsOwnIsAsked) {
    ChartDefaults.TextSameColor = false;
    ChartDefaults.TextColor = 9;
    pane_.AddItemLabel("Label", clBlue);
    EXPECT_EQ(pane_.Text(1).Colour, clRed);
    ChartDefaults.TextSameColor = true;
    pane_.AddItemLabel("Other", clBlue);
    EXPECT_EQ(pane_.Text(2).Colour, clBlue);
}

struct TTextCase {
    const char* Name;
    double Date;
    double Price;
    int X; // where the text shows
    int Y;
};

TEST_F(PaneSlotsTest, AUserTextShowsInsideTheChartAndKeepsItsDateAndPrice) {
    const TTextCase cases[] = {{"where it stands", 1200, 150, 240, 170},
                               {"at the maximum", 1200, 200, 240, 22},
                               {"above and after the chart", 1600, 250, 540 - 4 * 6, 22},
                               {"below the chart", 1200, 90, 240, 320 - 12}};
    // Only the drawn position is pulled inside. Day 1600 lies past the right edge, so the four
    // characters of 6 pixels start at 516; price 90 lies below, so the 12-pixel line starts at
    // 308. The stored date and price have to stay exact, or redrawing would make the shift
    // permanent.
    for (const TTextCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTextData& t = pane_.Text(1);
        t.SetText("Note");
        t.Date = c.Date;
        t.Price = c.Price;
        t.Placed = true;
        pane_.SetCurrentText(1);
        pane_.DrawText();
        EXPECT_TRUE(t.Drawn);
        ASSERT_FALSE(canvas_.Texts.empty());
        EXPECT_EQ(canvas_.Texts.back().X, c.X);
        EXPECT_EQ(canvas_.Texts.back().Y, c.Y);
        EXPECT_EQ(t.Date, c.Date);
        EXPECT_EQ(t.Price, c.Price);
    }
}

// A text whose Show is unticked takes no room: a shown text at its date and price shows there,
// after the pane has laid every text out again as well. A second shown text there goes to the
// top of the pane, clear of the first.
TEST_F(PaneSlotsTest, AHiddenTextTakesNoRoomFromAShownOne) {
    for (int n : {1, 2}) {
        TTextData& t = pane_.Text(n);
        t.SetText("Hx");
        t.Date = 1200;
        t.Price = 150;
        t.Placed = true;
    }
    pane_.KeepTextsInside();
    pane_.SetCurrentText(2);
    pane_.DrawText();
    ASSERT_FALSE(canvas_.Texts.empty());
    EXPECT_EQ(canvas_.Texts.back().Y, 170);
    canvas_.Texts.clear();
    pane_.RedisplayChart();
    int drawn = 0;
    for (const TRecordedText& text : canvas_.Texts)
        if (text.Text == "Hx") {
            ++drawn;
            EXPECT_EQ(text.Y, 170);
        }
    EXPECT_EQ(drawn, 1) << "only the shown text is drawn";

    pane_.SetCurrentText(1);
    pane_.DrawText();
    EXPECT_EQ(canvas_.Texts.back().Y, 22);
}

TEST_F(PaneSlotsTest, AChartTooSmallToShowTheTextsMovesNoneForGood) {
    pane_.AddTextAtPoint("Note", 240, clBlack, 80);
    // A copy, not a reference, so that the values from before the squeeze are there to compare.
    const TTextData note = pane_.Text(1);
    for (const char* caption : {"One", "Two"})
        pane_.AddItemLabel(caption, clBlue);

    // A chart squeezed to a few pixels, as a window is made small.
    pane_.SetBottomEdge(24);
    // The plot area is now 4 pixels high, less than one 12-pixel line of text. The dates and
    // prices must be left alone, or the old places could not come back when the edge returns to
    // 320.
    pane_.KeepTextsInside();
    pane_.RedisplayChart();
    EXPECT_EQ(pane_.Text(1).Date, note.Date);
    EXPECT_EQ(pane_.Text(1).Price, note.Price);

    pane_.SetBottomEdge(320);
    canvas_.Texts.clear();
    pane_.RedisplayChart();
    std::map<std::string, std::pair<int, int>> shown;
    for (const TRecordedText& text : canvas_.Texts)
        shown[text.Text] = {text.X, text.Y};
    EXPECT_EQ(shown["Note"], std::make_pair(240, 80));
    EXPECT_EQ(shown["One"], std::make_pair(42, 22));
    EXPECT_EQ(shown["Two"], std::make_pair(42, 34));
}

TEST_F(PaneSlotsTest, ErasingALineRemovesItsGrowthLabelOnlyWhileItMatches) {
    pane_.SetLinePoints(1, 40, 270, 540, 170); // 1000: 116.67 -> 1500: 150
    pane_.SetCurrentLine(1);
    pane_.DrawLine();
    const TLineData& line = pane_.Line(1);
    // The line gains 28.57 % in 500 days, which is 20.9 % a year on the linear pane. Its label
    // therefore differs from the 12.0 % one, which EraseLine must leave.
    const std::string growth =
        pane_.TrendGrowthText(line.FirstDate, line.FirstPrice, line.LastDate, line.LastPrice);
    pane_.AddItemLabel(growth, clBlack);
    pane_.AddItemLabel("12.0 % pa", clBlack);
    pane_.EraseLine();
    EXPECT_FALSE(line.Shown);
    EXPECT_EQ(pane_.FindTextByCaption(growth), 0);
    EXPECT_NE(pane_.FindTextByCaption("12.0 % pa"), 0);
}

TEST_F(PaneSlotsTest, BuySellLinesCarryTheirLabel) {
    pane_.SetActiveName(0);
    pane_.SetActiveName(1);
    TBuySellData& b = pane_.PlotName(1).BuySell(1);
    b.FirstDate = 1250;
    b.LastDate = 1250;
    b.SellText = "Sold";
    b.Sell = true;
    // The slot counts as free until it is drawn, even though its dates and text are filled in.
    EXPECT_EQ(pane_.FindFreeBuySell(1), 1);
    pane_.SetCurrentBuySell(1);
    pane_.DrawBuySell();
    EXPECT_TRUE(b.Shown);
    EXPECT_EQ(b.Colour, ChartColor(ChartDefaults.SellLineColor));
    // The tag ties the text to its line: slot number plus BuySellLabelTag. A caption alone could
    // belong to another text.
    const int text = pane_.FindTextByCaptionAndTag("Sold", 1 + BuySellLabelTag);
    ASSERT_NE(text, 0);
    EXPECT_TRUE(pane_.Text(text).Placed);
    // The label ends 2 pixels left of the line at x 290: four characters of 6 pixels put its start
    // at 264.
    EXPECT_EQ(pane_.DateToX(pane_.Text(text).Date), 290 - 4 * 6 - 2);
    pane_.EraseBuySell();
    EXPECT_FALSE(b.Shown);
    EXPECT_EQ(pane_.FindTextByCaptionAndTag("Sold", 1 + BuySellLabelTag), 0);
}

TEST_F(PaneSlotsTest, ShowingATrendFitsItsPricesAndItsExtensions) {
    pane_.Name(1) = MakeName("Alpha", CloseDays(1100, {120, 130, 140, 150, 160}));
    pane_.SetActiveName(0);
    pane_.SetActiveName(1);
    TTrendData& t = pane_.PlotName(1).Trend(1);
    t.FirstDate = 1100;
    t.LastDate = 1104;
    t.Extend = true;
    t.ChannelOffset = 5;
    pane_.ShowTrend();
    EXPECT_TRUE(t.Shown);
    // The closes rise by exactly 10 a day, so the fitted line runs through the first and last of
    // them.
    EXPECT_DOUBLE_EQ(t.FirstPrice, 120);
    EXPECT_DOUBLE_EQ(t.LastPrice, 160);
    // Built after ShowTrend, since the label includes the growth between the fitted prices.
    const std::string label = pane_.TrendLabel(1, t);
    EXPECT_NE(pane_.FindTextByCaption(label), 0);
    // The extensions run dotted to the pane's first and last dates, the channel lines along
    // the pane's whole range 5 per cent above and below.
    int dotted = 0;
    for (const auto& pixel : canvas_.Pixels)
        dotted += pixel.second == t.Colour;
    // The trend itself spans only 4 by 120 pixels, so a count above 200 shows that the extra lines
    // were drawn as well.
    EXPECT_GT(dotted, 200);
    pane_.HideTrend();
    EXPECT_FALSE(t.Shown);
    EXPECT_EQ(pane_.FindTextByCaption(label), 0);
}

} // namespace
