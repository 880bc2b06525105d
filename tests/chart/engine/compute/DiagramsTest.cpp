#include <vector>

#include <gtest/gtest.h>

#include "ComputeTestSupport.h"
#include "Diagrams.h"

namespace {

using TMark = TDiagramMark;

TMark Box(int column, double level, bool rising) {
    return {TMark::Box, column, level, level, rising, 0};
}

TMark Label(int column, int day) {
    return {TMark::Label, column, 0, 0, false, day};
}

TMark Line(int column, double from, double to, bool yang) {
    return {TMark::Vertical, column, from, to, yang, 0};
}

TMark Turn(int column, double level, bool yang) {
    return {TMark::Horizontal, column, level, level, yang, 0};
}

TEST(DiagramsTest, BoxSizes) {
    EXPECT_EQ(DiagramBoxSize(7, 5, true), 1); // 0.35 rounds to 0, which becomes 1
    EXPECT_EQ(DiagramBoxSize(250, 2, true), 5);
    EXPECT_EQ(DiagramBoxSize(250, 3, false), 3);
}

TEST(DiagramsTest, PointAndFigureTurnsAfterFourBoxes) {
    const TCurrentData w = Values({100, 104, 111, 96, 90});
    const std::vector<TMark> marks = PointFigureWalk(w, 0, 99999, 4, 5, false);
    const std::vector<TMark> want = {
        Box(0, 105, true),  Box(0, 110, true),  Label(0, 3),       Label(1, 5),
        Box(1, 105, false), Box(1, 100, false), Box(1, 95, false), Box(1, 90, false),
    };
    EXPECT_EQ(marks, want);
    // Without the close of 90 the column does not turn.
    const std::vector<TMark> shorter =
        PointFigureWalk(Values({100, 104, 111, 96}), 0, 99999, 4, 5, false);
    EXPECT_EQ(shorter.size(), 3u);
    // Days before the first date and after the last one are not walked.
    EXPECT_TRUE(PointFigureWalk(w, 105, 99999, 4, 5, false).empty());
    EXPECT_TRUE(PointFigureWalk(w, 0, 100, 4, 5, false).empty());
}

TEST(DiagramsTest, TheFirstColumnIsLabelledFromItsFirstBox) {
    // Boxes of 20% of the close: 20 at 100, then 22 at 110, which moves the level from 100 to
    // 110 without a whole box above it; 28 at 140 draws the first box, at 138, on day 3.
    const std::vector<TMark> marks =
        PointFigureWalk(Values({100, 110, 140}), 0, 99999, 3, 20, true);
    const std::vector<TMark> want = {Box(0, 138, true), Label(0, 3)};
    EXPECT_EQ(marks, want);
}

TEST(DiagramsTest, KagiTurnsYangAboveTheLastShoulder) {
    const TCurrentData w = Values({100, 110, 100, 90, 105, 115});
    const std::vector<TMark> marks = KagiWalk(w, 0, 99999, 5, false);
    const std::vector<TMark> want = {
        Line(0, 100, 110, true),
        Label(0, 2),
        // A shoulder at 110, down to 100.
        Turn(0, 110, true),
        Label(1, 3),
        Line(1, 110, 100, true),
        // Below the waist of 100 the line turns yin.
        Line(1, 100, 90, false),
        // A waist at 90, up to 105, and yang again from the shoulder of 110.
        Turn(1, 90, false),
        Label(2, 5),
        Line(2, 90, 105, false),
        Line(2, 105, 110, false),
        Line(2, 110, 115, true),
    };
    EXPECT_EQ(marks, want);
}

} // namespace
