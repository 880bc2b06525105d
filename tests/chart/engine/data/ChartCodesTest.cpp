/*
 * Checks the conversions between stored codes and the pen styles and states used by the charts, in
 * both directions and for codes outside the known range.
 */
#include <gtest/gtest.h>

#include "ChartCodes.h"

namespace {

TEST(ChartCodesTest, StyleCodesConvertBothWays) {
    struct TCase {
        int Code;
        TPenStyle Pen;
    } cases[] = {{0, psSolid}, {1, psDot}, {2, psDash}};
    for (const TCase& c : cases) {
        EXPECT_EQ(RadioIndexToEnum(c.Code), c.Pen);
        EXPECT_EQ(EnumToRadioIndex(c.Pen), c.Code);
    }
    EXPECT_EQ(RadioIndexToEnum(7), psSolid);
    EXPECT_EQ(EnumToRadioIndex(psClear), 0);
    // Line styles count from dot, one below the radio codes; an unknown style returns the pen
    // passed in.
    EXPECT_EQ(LineStyleToPen(0, psSolid), psDot);
    EXPECT_EQ(LineStyleToPen(1, psSolid), psDash);
    EXPECT_EQ(LineStyleToPen(5, psDash), psDash);
}

TEST(ChartCodesTest, StateCodesConvertBothWays) {
    struct TCase {
        // File codes start at 1 and states at 0. Out of range, a two-state code falls back to 0,
        // while a three-state code above 3 stays at 2.
        int Code, Two, Three, Type;
    } cases[] = {{1, 0, 0, 0}, {2, 1, 1, 1}, {3, 0, 2, 2}, {5, 0, 2, 4}, {0, 0, 0, 0}};
    for (const TCase& c : cases) {
        EXPECT_EQ(TwoStateFromFileCode(c.Code), c.Two) << c.Code;
        EXPECT_EQ(ThreeStateFromFileCode(c.Code), c.Three) << c.Code;
        EXPECT_EQ(ChartTypeFromFileCode(c.Code), c.Type) << c.Code;
    }
    EXPECT_EQ(TwoStateToFileCode(0), 1);
    EXPECT_EQ(TwoStateToFileCode(1), 2);
    EXPECT_EQ(ThreeStateToFileCode(2), 3);
    EXPECT_EQ(ChartTypeToFileCode(4), 5);
}

} // namespace
