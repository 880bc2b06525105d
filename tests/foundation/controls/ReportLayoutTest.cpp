#include "ReportLayout.h"

#include <gtest/gtest.h>

namespace {

// A report of 110 characters: a 20-character frozen column and six of 15; 6 fixed rows over 100
// body rows; 8-pixel characters, 16-pixel lines, in a 600 by 400 control.
TReportLayoutInput WideAndLong() {
    TReportLayoutInput in;
    in.Width = 600;
    in.Height = 400;
    in.CharWidth = 8;
    in.LineHeight = 16;
    in.FixedLines = 6;
    in.BodyLines = 100;
    in.TotalLines = 1 + 6 + 100;
    in.ReportWidth = 110;
    in.BodyWidths = {20, 15, 15, 15, 15, 15, 15};
    in.FrozenColumns = 1;
    return in;
}

void ExpectBar(const TScrollBarSetting& bar, int maximum, int page, int large, int last) {
    EXPECT_TRUE(bar.Shown);
    EXPECT_EQ(bar.Maximum, maximum);
    EXPECT_EQ(bar.PageSize, page);
    EXPECT_EQ(bar.LargeStep, large);
    EXPECT_EQ(bar.Last(), last);
}

} // namespace

TEST(ReportLayout, SmartScrollingCountsColumnsBesideTheFrozenOnesAndRowsUnderTheFixedPart) {
    const TReportLayout out = LayOutReport(WideAndLong());
    EXPECT_TRUE(out.HorzNeeded);
    EXPECT_TRUE(out.VertNeeded);
    EXPECT_TRUE(out.Smart);
    // The horizontal bar starts after the frozen column; the vertical spans the body only.
    EXPECT_EQ(out.HorzBarLeft, 21 * 8);
    EXPECT_EQ(out.HorzBarWidth, 600 - 168 - 18 - 2);
    EXPECT_EQ(out.VertBarTop, 96);
    EXPECT_EQ(out.VertBarHeight, 381 - 96 - 1);
    // Three 15-character columns fit beside the frozen one in 581 - 16 pixels; a fourth does not.
    ExpectBar(out.Horz, 5, 3, 1, 3);
    // (381 - 96) / 16 = 17 rows under the fixed part, less one.
    ExpectBar(out.Vert, 100, 16, 15, 85);
    // The page is wider than the room beside the bar: it starts at the left edge, cut at the bar.
    EXPECT_EQ(out.PageLeft, 0);
    EXPECT_EQ(out.PageRight, 581);
    EXPECT_EQ(out.PageHeight, 381);
}

TEST(ReportLayout, NormalScrollingCountsCharactersAndAllRows) {
    TReportLayoutInput in = WideAndLong();
    in.SmartScroll = false;
    const TReportLayout out = LayOutReport(in);
    EXPECT_FALSE(out.Smart);
    EXPECT_EQ(out.HorzBarLeft, 0);
    EXPECT_EQ(out.HorzBarWidth, 580);
    ExpectBar(out.Horz, 111, 72, 71, 40);
    ExpectBar(out.Vert, 106, 23, 22, 84);
    EXPECT_EQ(out.VertBarTop, 0);
    EXPECT_EQ(out.VertBarHeight, 380);
}

TEST(ReportLayout, ANarrowReportIsCentredWithoutBars) {
    TReportLayoutInput in = WideAndLong();
    in.Width = 800;
    in.ReportWidth = 80;
    in.BodyLines = 10;
    in.TotalLines = 17;
    const TReportLayout out = LayOutReport(in);
    EXPECT_FALSE(out.HorzNeeded);
    EXPECT_FALSE(out.VertNeeded);
    EXPECT_FALSE(out.Horz.Shown);
    EXPECT_FALSE(out.Vert.Shown);
    EXPECT_EQ(out.PageLeft, (800 - 81 * 8) / 2);
    EXPECT_EQ(out.PageRight, out.PageLeft + 81 * 8);
    EXPECT_EQ(out.PageHeight, 400);
}

TEST(ReportLayout, AWindowTooSmallForTheFixedPartScrollsNormally) {
    // The fixed part is 6 rows plus 2 more (3 with a horizontal bar), plus 2 pixels; the width
    // must hold the frozen column and the two after it, plus 2 characters: 52 characters.
    struct TCase {
        int Width, Height, ReportWidth;
        bool TooSmall;
    };
    const TCase cases[] = {
        {1000, 130, 80, false},                         // 8 rows of 16 pixels and 2 more
        {1000, 129, 80, true},  {600, 146, 110, false}, // the horizontal bar asks for a ninth row
        {600, 145, 110, true},  {416, 2000, 80, false}, // 52 characters of 8 pixels
        {415, 2000, 80, true},
    };
    for (const TCase& c : cases) {
        TReportLayoutInput in = WideAndLong();
        in.Width = c.Width;
        in.Height = c.Height;
        in.ReportWidth = c.ReportWidth;
        in.BodyLines = 0;
        in.TotalLines = 7;
        const TReportLayout out = LayOutReport(in);
        EXPECT_EQ(out.TooSmall, c.TooSmall) << c.Width << " x " << c.Height;
        EXPECT_EQ(out.Smart, !c.TooSmall) << c.Width << " x " << c.Height;
    }
}

TEST(ReportLayout, PositionsAreHeldToTheBarsAndReturnToTheStartWhereThereIsNoBar) {
    const TReportLayout smart = LayOutReport(WideAndLong());
    TReportScroll scroll{40, 50, 200, 9};
    LimitScroll(smart, scroll);
    EXPECT_EQ(scroll.FirstBodyRow, 86);
    EXPECT_EQ(scroll.FirstScrollColumn, 4);

    TReportLayoutInput in = WideAndLong();
    in.Width = 2000;
    const TReportLayout noHorz = LayOutReport(in);
    ASSERT_FALSE(noHorz.Horz.Shown);
    scroll = {40, 50, 20, 3};
    LimitScroll(noHorz, scroll);
    EXPECT_EQ(scroll.FirstColumn, 1);
    EXPECT_EQ(scroll.FirstScrollColumn, 1);
    EXPECT_EQ(scroll.FirstBodyRow, 20);
}
