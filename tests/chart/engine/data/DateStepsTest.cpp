/*
 * Checks the date ranges that scrolling and zooming give. Both take a step in per cent of the
 * shown range and hold the result to the limits of the data or the window.
 */
#include <gtest/gtest.h>

#include "DateSteps.h"

namespace {

// Data runs from 1000 to 2000 and the window from 0 to 40000.
const TDateLimits Limits{1000, 2000, 0, 40000};

TEST(DateStepsTest, ScrollingMovesByAPerCentOfTheRangeAndKeepsTheDataInView) {
    const struct {
        TDateRange Range;
        double Step;
        TDateRange Want;
    } cases[] = {
        {{1500, 1600}, 1, {1499, 1599}},  // earlier
        {{1500, 1600}, -1, {1501, 1601}}, // later
        {{1500, 1600}, 4, {1496, 1596}},
        // The first shown date stops at the last data date.
        {{1990, 2090}, -20, {2000, 2100}},
        {{910, 1010}, 20, {900, 1000}},
        // Never shorter than five days.
        {{1500, 1502}, 1, {1497, 1502}},
    };
    // On 100 days a step of 1 moves one day earlier. From 1990, -20 would reach 2010 and stops at
    // 2000.
    for (const auto& c : cases) {
        const TDateRange r = ScrolledDates(c.Range, Limits, c.Step);
        EXPECT_DOUBLE_EQ(r.First, c.Want.First) << c.Range.First << " step " << c.Step;
        EXPECT_DOUBLE_EQ(r.Last, c.Want.Last) << c.Range.First << " step " << c.Step;
    }
}

TEST(DateStepsTest, ZoomingWidensOrNarrowsEachEndWithinTheWindow) {
    TDateRange r = ZoomedDates({1500, 1600}, Limits, 1);
    EXPECT_DOUBLE_EQ(r.First, 1499);
    EXPECT_DOUBLE_EQ(r.Last, 1601);
    r = ZoomedDates({1500, 1600}, Limits, -1);
    EXPECT_DOUBLE_EQ(r.First, 1501);
    EXPECT_DOUBLE_EQ(r.Last, 1599);
    // Taking 40 per cent of six days off each end would leave 1.2 days.
    r = ZoomedDates({1500, 1506}, Limits, -40);
    EXPECT_GE(r.Last - r.First, 5);
    r = ZoomedDates({10, 39990}, Limits, 10);
    EXPECT_DOUBLE_EQ(r.First, 0);
    EXPECT_DOUBLE_EQ(r.Last, 40000);
}

} // namespace
