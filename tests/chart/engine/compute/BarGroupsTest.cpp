/*
 * Checks how days are gathered into wider bars: how many days must share a bar at a given pixel
 * spacing, and which dates, prices and volumes a group ends up with. The grouping functions
 * rewrite the buffer in place and shorten its Count.
 */
#include <vector>

#include <gtest/gtest.h>

#include "BarGroups.h"
#include "ComputeTestSupport.h"

namespace {

// Bars of two days would start at 10 and 12, only 2 pixels apart where 4 are asked for; bars of
// three start at 10 and 20.
TEST(BarGroupsTest, DaysPerBarKeepBarsApart) {
    TPlotData::TPixels x{};
    const int xs[] = {10, 11, 12, 20, 21, 30};
    for (int i = 0; i < 6; ++i)
        x[static_cast<size_t>(i + 1)] = xs[i];
    EXPECT_EQ(DaysPerBar(x, 6, 4), 3);
    EXPECT_EQ(DaysPerBar(x, 6, 0), 1);
}

TEST(BarGroupsTest, GroupsOfThreeDaysOutOfTen) {
    std::vector<double> close, open, high, low;
    for (int i = 1; i <= 10; ++i) {
        close.push_back(10 + i);
        open.push_back(9 + i);
        high.push_back(12 + i);
        low.push_back(8 + i);
    }
    // A bar takes the date and open of its first day, the extremes of all its days and the close
    // of its last.
    TCurrentData w = Prices(close, open, high, low, {});
    TCurrentData scratch;
    GroupBars(w, scratch, 3);
    ASSERT_EQ(w.Count, 4);
    struct TBar {
        double Date, Open, High, Low, Close;
    } bars[] = {{100, 10, 15, 9, 13},
                {103, 13, 18, 12, 16},
                {106, 16, 21, 15, 19},
                {109, 19, 22, 18, 0}}; // the tenth day alone: an incomplete bar
    for (int b = 1; b <= 4; ++b) {
        const TBar& want = bars[b - 1];
        EXPECT_DOUBLE_EQ(w.Dates[b], want.Date);
        EXPECT_DOUBLE_EQ(w.Open[b], want.Open);
        EXPECT_DOUBLE_EQ(w.High[b], want.High);
        EXPECT_DOUBLE_EQ(w.Low[b], want.Low);
        EXPECT_DOUBLE_EQ(w.Close[b], want.Close);
    }
}

TEST(BarGroupsTest, VolumeBarsTakeTheMeanDailyVolume) {
    TCurrentData w =
        Prices({10, 11, 12, 13, 14}, {1, 1, 0, 1, 1}, {}, {}, {100, 200, 999, 300, 50});
    TCurrentData scratch;
    GroupVolumeBars(w, scratch, 2);
    // Day 3 has no open and is left out: groups (1, 2), (4, 5).
    ExpectSeries(w, {150, 175}, "volumes");
    // Open now holds the close of the group's last day, 11 from day 2 and 14 from day 5, while the
    // date is that of its first day.
    EXPECT_DOUBLE_EQ(w.Open[1], 11);
    EXPECT_DOUBLE_EQ(w.Open[2], 14);
    EXPECT_DOUBLE_EQ(w.Dates[2], 103);
    // A name without an open series gives no bars.
    w = Prices({10, 11}, {}, {}, {}, {100, 100});
    GroupVolumeBars(w, scratch, 1);
    EXPECT_EQ(w.Count, 0);
}

} // namespace
