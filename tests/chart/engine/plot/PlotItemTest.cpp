/*
 * Checks what a plot item does for itself: clipping segments, dash patterns, turning prices into
 * pixel points, reference levels, and erasing. ComputePoints reads the shared WorkPrices buffer
 * and leaves its result in PlotPoints, both counted from 1, with the number of points in the
 * item's PointCount. The prices and the area must therefore be set before ComputePoints or Draw is
 * called, and a later call replaces the points of an earlier one.
 */
#include <string>

#include <gtest/gtest.h>

#include "ImageCanvas.h"
#include "ImagePicture.h"
#include "PlotItem.h"
#include "RecordingCanvas.h"
#include "WorkBuffers.h"

namespace {

// An item over a small image whose plot rectangle is (2, 2) .. (9, 7).
struct TSmallPlot {
    // Must stay declared before Canvas: members are initialised in order of declaration, and
    // Canvas is built on this image.
    QImage Image = MakeChartImage(12, 10);
    TImageCanvas Canvas{Image};
    TPlotItem Item;

    TSmallPlot() {
        Item.SetCanvas(&Canvas);
        TPlotArea& a = Item.Area;
        a.Left = 2;
        a.Right = 9;
        a.Top = 2;
        a.Bottom = 7;
        a.Valid = true;
        Canvas.SetPen(clBlack, 1, psSolid);
    }
    std::string Picture() const { return ImagePicture(Image); }
};

TEST(PlotItemTest, SegmentsAreClippedToThePlotRectangle) {
    struct TCase {
        int X1, Y1, X2, Y2;
        bool Inverted;
        const char* Picture;
    } cases[] = {
        // Inside to outside on both sides: the line ends on the edges (its end pixel left out).
        {0, 4, 11, 4, false,
         "............\n............\n............\n............\n..XXXXXXX...\n"
         "............\n............\n............\n............\n............\n"},
        {5, 0, 5, 9, false,
         "............\n............\n.....X......\n.....X......\n.....X......\n"
         ".....X......\n.....X......\n............\n............\n............\n"},
        // Wholly left of the left edge, wholly above the top edge: nothing.
        {0, 3, 1, 6, false,
         "............\n............\n............\n............\n............\n"
         "............\n............\n............\n............\n............\n"},
        {3, 0, 8, 1, false,
         "............\n............\n............\n............\n............\n"
         "............\n............\n............\n............\n............\n"},
        // Inverted: a rising line falls, mirrored between top and bottom.
        {2, 7, 7, 2, true,
         "............\n............\n..X.........\n...X........\n....X.......\n"
         ".....X......\n......X.....\n............\n............\n............\n"},
        // Drawn right to left it is clipped the same way.
        {11, 4, 0, 4, false,
         "............\n............\n............\n............\n..XXXXXXX...\n"
         "............\n............\n............\n............\n............\n"},
    };
    for (const TCase& c : cases) {
        // A new plot for each case gives it a blank image, so no case sees the pixels of another.
        TSmallPlot plot;
        // Inverting replaces y by Top + Bottom - y. With 2 and 7, the segment (2, 7) to (7, 2)
        // becomes (2, 2) to (7, 7), and its last pixel is left out.
        plot.Item.Area.Inverted = c.Inverted;
        // The segment from 0 to 11 is cut to 2 .. 9 and paints columns 2 to 8. Drawn from 11 to 0
        // it paints the same columns, so the pixel left out is at column 9 either way.
        plot.Item.DrawSegment(c.X1, c.Y1, c.X2, c.Y2);
        EXPECT_EQ(plot.Picture(), c.Picture) << c.X1 << "," << c.Y1 << " " << c.X2 << "," << c.Y2;
    }
}

TEST(PlotItemTest, DashedAndDottedSegmentsArePixelPatterns) {
    TSmallPlot plot;
    TPlotArea& a = plot.Item.Area;
    a.Left = 0;
    a.Right = 11;
    a.Top = 0;
    a.Bottom = 9;
    plot.Item.PenStyle = psDash;
    // Two pixels on, one off, with a new pair starting at 0, 3, 6 and 9. The last pair starts on
    // the end pixel, so the dash reaches column 10, one past the segment's end.
    plot.Item.DrawSegment(0, 0, 9, 0);
    plot.Item.DrawSegment(5, 2, 5, 2); // no length: its start pixel only
    plot.Item.PenStyle = psDot;
    // Every second pixel is set and, unlike in a solid line, the end pixel at column 8 is one of
    // them.
    plot.Item.DrawSegment(0, 1, 8, 1);
    plot.Item.PenStyle = psClear; // other styles draw nothing
    plot.Item.DrawSegment(0, 3, 8, 3);
    EXPECT_EQ(ImagePicture(plot.Image, {}, 0, 0, 12, 4), "XX.XX.XX.XX.\n"
                                                         "X.X.X.X.X...\n"
                                                         ".....X......\n"
                                                         "............\n");
}

TEST(PlotItemTest, ComputePointsRoundsHalvesToEvenAndSkipsMissingValues) {
    TPlotItem item;
    TPlotArea& a = item.Area;
    a.Left = 0;
    a.Right = 100;
    a.Top = 0;
    a.Bottom = 100;
    a.FirstDate = 0;
    a.LastDate = 200;
    a.Minimum = 0;
    a.Maximum = 200;
    a.Logarithmic = false;
    a.Valid = true;
    WorkPrices.Clear();
    const double dates[] = {1, 2, 3, 5};
    const double values[] = {1, 0, 3, 5};
    for (int i = 0; i < 4; ++i) {
        WorkPrices.Dates[i + 1] = dates[i];
        WorkPrices.Close[i + 1] = values[i];
    }
    WorkPrices.Count = 4;
    item.ComputePoints();
    // The close of 0 counts as missing. The later points move up to fill its place, so point 2
    // comes from price entry 3.
    ASSERT_EQ(item.PointCount, 3);
    // x = date / 2 and y = 100 - value / 2: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2; 99.5 -> 100 ...
    EXPECT_EQ(PlotPoints.X[1], 0);
    EXPECT_EQ(PlotPoints.Y1[1], 100);
    EXPECT_EQ(PlotPoints.X[2], 2);
    // The row is 98.5 here and 97.5 for the next point; both round to the even 98.
    EXPECT_EQ(PlotPoints.Y1[2], 98);
    EXPECT_EQ(PlotPoints.X[3], 2);
    EXPECT_EQ(PlotPoints.Y1[3], 98);
    // The slot after the last point holds 0.
    EXPECT_EQ(PlotPoints.X[4], 0);

    // A logarithmic axis leaves out negative values; a negative minimum counts as 0.00001.
    a.Logarithmic = true;
    a.Minimum = 1;
    a.Maximum = 100;
    // On a logarithmic axis from 1 to 100, the value 10 lies halfway, at row 50, and 100 lies at
    // the top. The entries -5 and 0 have no logarithm and are skipped, which leaves two points.
    WorkPrices.Close[1] = 10;
    WorkPrices.Close[2] = -5;
    WorkPrices.Close[3] = 100;
    WorkPrices.Close[4] = 0;
    item.ComputePoints();
    ASSERT_EQ(item.PointCount, 2);
    EXPECT_EQ(PlotPoints.Y1[1], 50);
    EXPECT_EQ(PlotPoints.Y1[2], 0);
    a.Minimum = -5;
    item.ComputePoints();
    EXPECT_EQ(item.PointCount, 2);

    // A series of zeros gives no points; an invalid area none either.
    WorkPrices.Close.fill(0);
    item.ComputePoints();
    EXPECT_EQ(item.PointCount, 0);
    a.Valid = false;
    // A usable price is put back, so that a count of 0 can only be due to the invalid area.
    WorkPrices.Close[1] = 10;
    item.ComputePoints();
    EXPECT_EQ(item.PointCount, 0);
}

TEST(PlotItemTest, ReferenceLevelsInsideTheRangeOnly) {
    TRecordingCanvas canvas;
    TPlotItem item;
    item.SetCanvas(&canvas);
    TPlotArea& a = item.Area;
    a.Left = 10;
    a.Right = 90;
    a.Top = 0;
    a.Bottom = 100;
    a.Minimum = 0;
    a.Maximum = 100;
    a.Logarithmic = true; // levels are placed linearly all the same
    item.DrawLevel(clGreen, psDash, true, true, 70);
    // With the third argument false the level is painted in the area's BackColour, which takes an
    // earlier line off again; the fourth argument decides whether the level is handled at all.
    item.DrawLevel(clRed, psSolid, false, true, 30);
    // The level 0 lies inside the range 0 .. 100 and is still left out.
    item.DrawLevel(clRed, psSolid, true, true, 0);   // a level of 0 is never drawn
    item.DrawLevel(clRed, psSolid, true, true, 120); // outside the range
    item.DrawLevel(clRed, psSolid, true, false, 50); // not shown
    ASSERT_EQ(canvas.Lines.size(), 2u);
    EXPECT_TRUE(canvas.HasLine(10, 30, 90, 30));
    EXPECT_EQ(canvas.Lines[0].Colour, clGreen);
    EXPECT_EQ(canvas.Lines[0].Style, psDash);
    EXPECT_TRUE(canvas.HasLine(10, 70, 90, 70));
    EXPECT_EQ(canvas.Lines[1].Colour, a.BackColour);
}

TEST(PlotItemTest, DrawAndEraseLeaveTheImageAsItWas) {
    QImage image = MakeChartImage(40, 30);
    TImageCanvas canvas(image);
    // Erase paints over the item in the area's BackColour. The canvas must have that same yellow,
    // or the erased lines would remain visible.
    canvas.FillRect(0, 0, 40, 30, clYellow);
    const QImage before = image.copy();
    TPlotItem item;
    item.SetCanvas(&canvas);
    TPlotArea& a = item.Area;
    a = {&canvas, clYellow, false, 1, 35, 5, 25, 5, true, 10, 0, 10, 0, false};
    WorkPrices.Clear();
    for (int i = 1; i <= 10; ++i) {
        WorkPrices.Dates[i] = i;
        // The closes repeat 2, 3, 1 and are never 0, so none of the ten is skipped as missing.
        WorkPrices.Close[i] = i % 3 + 1;
    }
    WorkPrices.Count = 10;
    item.Level1 = 5;
    item.Level1Shown = true;
    item.Draw();
    // Without this check an item that draws nothing would pass the comparison after Erase.
    EXPECT_NE(image, before);
    item.Erase();
    EXPECT_EQ(image, before);
}

} // namespace
