#include <cmath>

#include <gtest/gtest.h>

#include "Clock.h"

TEST(Clock, FixedClockStandsInForTheSystemClockUntilRemoved) {
    TFixedClock fixed(36524.5); // noon, 30 December 1999
    SetClock(&fixed);
    EXPECT_EQ(NowDateTime(), 36524.5);
    SetClock(nullptr);
    // The system clock: some time after 1 January 2020.
    EXPECT_GT(NowDateTime(), 43831.0);
}
