/*
 * Checks the chart's scale arithmetic without drawing anything: how far apart price and date
 * labels stand, how a price label is written and how a step is divided. The step tests run tables
 * of inputs through one call and print the failing input.
 */
#include <gtest/gtest.h>

#include "ScaleSteps.h"

namespace {

TEST(ScaleStepsTest, PriceSteps) {
    struct TCase {
        double Max, Min;
        int Pixels, TextHeight;
        bool Log;
        double Step;
        bool LogAfter;
    } cases[] = {
        {20, 10, 300, 15, false, 1, false},    // t = 1.25
        {1000, 0, 300, 15, false, 100, false}, // t = 125
        {10, 0, 100, 1, false, 0.5, false},    // 0.2 would be 2 pixels high
        {100, 1, 300, 15, true, 20, true},     // 10 would be under 8 pixels at the top
        {20, 0, 300, 15, true, 2, false},      // a zero minimum draws linear
        {10.5, 10, 10, 15, false, 0.499, false},
    };
    for (const TCase& c : cases) {
        // The call may switch the log scale off, so it works on a copy. In the fifth case the flag
        // goes in true and comes back false because the minimum is 0.
        bool log = c.Log;
        EXPECT_DOUBLE_EQ(ChoosePriceStep(c.Max, c.Min, c.Pixels, c.TextHeight, log), c.Step)
            << c.Max << " " << c.Min;
        EXPECT_EQ(log, c.LogAfter) << c.Max << " " << c.Min;
    }
}

TEST(ScaleStepsTest, LabelsAndTheirValues) {
    // The step alone sets the decimals, and the text is padded on the left to five characters: 12
    // at step 1 gets none, 1.25 at step 0.005 gets three.
    EXPECT_EQ(PriceLabel(12, 1), "   12");
    EXPECT_EQ(PriceLabel(12.5, 0.5), " 12.5");
    EXPECT_EQ(PriceLabel(0.25, 0.05), " 0.25");
    EXPECT_EQ(PriceLabel(1.25, 0.005), "1.250");
    EXPECT_DOUBLE_EQ(LabelDivisor(99999), 1);
    EXPECT_DOUBLE_EQ(LabelDivisor(100000), 1000);
    EXPECT_DOUBLE_EQ(LabelDivisor(99999999), 1000);
    EXPECT_DOUBLE_EQ(LabelDivisor(100000000), 1000000);
    EXPECT_DOUBLE_EQ(TidyValue(12345.678), 12345.678);
    EXPECT_DOUBLE_EQ(TidyValue(100.456), 100.46);
    EXPECT_DOUBLE_EQ(TidyValue(2.71828), 2.718);
    // A step that begins with 2 is divided by four, one that begins with 1 or 5 by five, so
    // sub-steps are round: 2 / 4 = 0.5, 5 / 5 = 1.
    for (double step : {2.0, 20.0, 0.2, 0.002})
        EXPECT_EQ(SubStepCount(step), 4) << step;
    for (double step : {1.0, 5.0, 0.5, 10.0})
        EXPECT_EQ(SubStepCount(step), 5) << step;
}

TEST(ScaleStepsTest, DateSteps) {
    struct TCase {
        double Span;
        int Pixels, Width;
        bool TwoRows;
        TDateStep Step;
    } cases[] = {
        {700, 600, 60, false, {0, 3, 0}}, // n = 9
        {900, 600, 60, true, {0, 4, 0}},  // four months on two rows only
        {900, 600, 60, false, {0, 6, 0}},  {5, 600, 60, false, {1, 0, 0}},
        {10, 100, 60, false, {7, 0, 0}}, // few labels fit: n = 3
        {3000, 600, 60, false, {0, 0, 1}}, {20000, 600, 60, false, {0, 0, 10}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ChooseDateStep(c.Span, c.Pixels, c.Width, c.TwoRows), c.Step) << c.Span;
}

} // namespace
