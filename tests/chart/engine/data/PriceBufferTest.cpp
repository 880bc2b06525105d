/*
 * Checks how the packed codes of a name become arrays of dates, prices and volumes, and how these
 * are looked up and rebased. LoadFromName fills the arrays from index 1 and skips days without a
 * close. Look-ups interpolate between neighbouring closes, and Rebase uses such a look-up to find
 * the price that it scales by.
 */
#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "PriceBuffer.h"
#include "PriceCodes.h"

namespace {

TEST(PriceBufferTest, DecodingKeepsOnlyPositiveClosesPackedFromOne) {
    // The values of a day are date, close, open, high, low and volume. Day 101 has a close of 0,
    // so it is dropped and day 102 moves up to index 2.
    TNameData name = MakeName(
        "Gamma", {{100, 2.5, 2.4, 2.6, 2.3, 123}, {101, 0, 9, 9, 9, 9}, {102, 3.25, 3, 3.5, 3, 7}},
        2, -2);
    TCurrentData buffer;
    buffer.LoadFromName(name);
    ASSERT_EQ(buffer.Count, 2);
    EXPECT_DOUBLE_EQ(buffer.Dates[1], 100);
    EXPECT_DOUBLE_EQ(buffer.Close[1], 2.5);
    EXPECT_DOUBLE_EQ(buffer.Open[1], 2.4);
    EXPECT_DOUBLE_EQ(buffer.High[1], 2.6);
    EXPECT_DOUBLE_EQ(buffer.Low[1], 2.3);
    EXPECT_DOUBLE_EQ(buffer.Volume[1], 100); // 123 held as code 1 at decimals -2
    EXPECT_DOUBLE_EQ(buffer.Dates[2], 102);
    EXPECT_DOUBLE_EQ(buffer.Close[2], 3.25);
    EXPECT_DOUBLE_EQ(buffer.Dates[3], 0);
}

TEST(PriceBufferTest, AVolumeCodeIsDividedByItsFactor) {
    TNameData name = MakeName("Delta", {{100, 1, 1, 1, 1, 0}});
    TNameRecord& rec = name.Record();
    rec.VolumeDecimals = -2;
    rec.VolumeFactor = 0.01;
    name.SetSeries6Line(1, NumberToCode(123));
    TCurrentData buffer;
    buffer.LoadFromName(name);
    // Dividing by 0.01 gives 123 / 0.01 = 12300; multiplying would give 1.23.
    EXPECT_DOUBLE_EQ(buffer.Volume[1], 12300);
}

TEST(PriceBufferTest, PriceAtDateInterpolatesBetweenPoints) {
    TCurrentData b;
    b.LoadFromName(MakeName("Eps", {{100, 10}, {110, 20}, {120, 40}}));
    struct TCase {
        double Date, AtDate, OrFirst;
    } cases[] = {
        {100, 10, 10}, {105, 15, 15}, {110, 20, 20}, {119, 38, 38},
        {120, 40, 40}, {121, 0, 0},   {99, 0, 10},   {0, 10, 10},
    };
    // Day 119 lies nine tenths of the way from 20 to 40, which gives 38. Date 0 gives the first
    // close in both functions, but a date before the first point does so only in
    // PriceAtDateOrFirst. Past the last point both give 0.
    for (const TCase& c : cases) {
        EXPECT_DOUBLE_EQ(b.PriceAtDate(c.Date), c.AtDate) << c.Date;
        EXPECT_DOUBLE_EQ(b.PriceAtDateOrFirst(c.Date), c.OrFirst) << c.Date;
    }
    // A run of rising dates through the cursor gives the same values.
    for (double date : {99.0, 100.0, 104.0, 110.0, 115.0, 120.0, 125.0})
        EXPECT_DOUBLE_EQ(b.NextPriceAtDate(date), b.PriceAtDate(date)) << date;
    EXPECT_EQ(b.CursorIndex, 1); // the last look-up passed the end
}

TEST(PriceBufferTest, RebaseScalesPricesAtTheDate) {
    TCurrentData b;
    b.LoadFromName(MakeName("Zeta", {{100, 10, 9, 11, 8, 500}, {110, 20, 19, 21, 18, 600}}));
    b.Rebase(Basis100, 105); // interpolated close 15
    // The close halfway between 10 and 20 is 15, so the factor is 100 / 15. It applies to prices
    // only; volumes and dates stay as they are.
    EXPECT_DOUBLE_EQ(b.BaseValue, 15);
    EXPECT_DOUBLE_EQ(b.Close[1], 1000.0 / 15);
    EXPECT_DOUBLE_EQ(b.High[2], 2100.0 / 15);
    EXPECT_DOUBLE_EQ(b.Volume[2], 600);
    EXPECT_DOUBLE_EQ(b.Dates[2], 110);
    EXPECT_DOUBLE_EQ(b.PriceAtDate(105), 100);

    TCurrentData c;
    c.LoadFromName(MakeName("Zeta", {{100, 10}, {110, 20}}));
    c.Rebase(BasisOne, 110);
    EXPECT_DOUBLE_EQ(c.Close[2], 1);
    c.Rebase(Basis100, 90); // before the first point: nothing
    // A failed look-up sets BaseValue to 0 but keeps the prices and the factor of the rebase
    // before.
    EXPECT_DOUBLE_EQ(c.BaseValue, 0);
    EXPECT_DOUBLE_EQ(c.Close[2], 1);
    EXPECT_DOUBLE_EQ(c.RebaseFactor, 1.0 / 20);
}

TEST(PriceBufferTest, ClearKeepsTheRebaseFactorAndAssignCopiesTheSeries) {
    TCurrentData b;
    b.LoadFromName(MakeName("Eta", {{100, 10}, {110, 20}}));
    b.Rebase(Basis100, 100);
    TCurrentData copy;
    copy.Assign(b);
    EXPECT_EQ(copy.Count, 2);
    EXPECT_DOUBLE_EQ(copy.Close[2], 200);
    EXPECT_DOUBLE_EQ(copy.BaseValue, 10);
    b.Clear();
    EXPECT_EQ(b.Count, 0);
    EXPECT_DOUBLE_EQ(b.Close[1], 0);
    // The factor 100 / 10 = 10 outlives Clear, so it says nothing about whether the buffer holds
    // data.
    EXPECT_DOUBLE_EQ(b.RebaseFactor, 10);
}

} // namespace
