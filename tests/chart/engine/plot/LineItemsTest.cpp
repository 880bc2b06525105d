/*
 * Checks the line drawing items at two levels. The Compute functions are called directly with
 * pixel points and must return exact end points, while the Gann, Fibonacci and buy/sell items are
 * placed by date and price and then drawn. Their output is judged by the number of recorded lines
 * or by the pixels left on an image.
 */
#include <gtest/gtest.h>

#include "ImageCanvas.h"
#include "ImagePicture.h"
#include "ChartTestSupport.h"
#include "LineItems.h"
#include "RecordingCanvas.h"

namespace {

TEST(LineItemsTest, RetracementLevels) {
    TRecordingCanvas canvas;
    const TPlotArea a = PlotArea(&canvas, 0, 0, 300, 300, 0, 300, 0, 300);
    const int want[] = {100, 138, 150, 162, 200};
    const double levels[] = {0, 38.2, 50, 61.8, 100};
    for (int i = 0; i < 5; ++i) {
        // The level is a percentage of the way from the first point's row to the second's: 38.2
        // gives 100 + 38.2 = 138.2, row 138. The line starts at column 10, where the left point
        // is, and runs to the right edge.
        const TPixelRay ray = ComputeLevelLine({10, 100}, {20, 200}, levels[i], a);
        EXPECT_EQ(ray, (TPixelRay{{10, want[i]}, {300, want[i]}})) << levels[i];
    }
}

TEST(LineItemsTest, RaysAreTheSameWhicheverPointComesFirst) {
    const TPlotArea a = PlotArea(nullptr, 0, 0, 300, 300, 0, 300, 0, 300);
    struct TCase {
        TPixelPoint P1, P2;
        double Level;
        // A sloping ray starts at the left point and ends on the first edge it meets. With (10,
        // 200) and (110, 190) at 50, it climbs 5 rows in 100 columns, so 14.5 in the 290 columns
        // up to the edge: 185.5, rounded to 186.
        TPixelRay Want;
    } cases[] = {
        // Half the rise of (10, 200) -> (60, 100): towards (60, 150), on to the top edge.
        {{10, 200}, {60, 100}, 50, {{10, 200}, {210, 0}}},
        {{60, 100}, {10, 200}, 50, {{10, 200}, {210, 0}}},
        // A ray that leaves through the right edge stops there.
        {{10, 200}, {110, 190}, 50, {{10, 200}, {300, 186}}},
        // A flat ray runs to the right edge.
        {{10, 200}, {110, 200}, 50, {{10, 200}, {300, 200}}},
        // A vertical drawing: the ray goes straight down.
        {{50, 100}, {50, 200}, 38.2, {{50, 200}, {50, 0}}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ComputeFanRay(c.P1, c.P2, c.Level, a), c.Want) << c.Level;
    // The Gann ray takes a factor and the speed ray a percentage; 0.5 and 50 both halve the rise
    // and so give the fan's first ray.
    EXPECT_EQ(ComputeGannRay({10, 200}, {60, 100}, 0.5, a), cases[0].Want);
    EXPECT_EQ(ComputeSpeedRay({10, 200}, {60, 100}, 50, a), cases[0].Want);
}

TEST(LineItemsTest, GannFlagsThatDrawNothing) {
    TRecordingCanvas canvas;
    TPlotGannAngles gann;
    gann.Area = PlotArea(&canvas, 0, 0, 300, 300, 0, 300, 0, 300);
    gann.Date1 = 10;
    gann.Price1 = 100;
    gann.Date2 = 110;
    gann.Price2 = 200;
    for (int k : {1, 5, 11})
        gann.SetAngle(k, true);
    gann.Draw();
    EXPECT_EQ(canvas.Lines.size(), 1u); // the 1 x 1 line only
    gann.SetAngle(2, true);
    gann.SetAngle(12, true);
    gann.Draw();
    // The recording canvas keeps the first Draw's line, so the second Draw accounts for three.
    EXPECT_EQ(canvas.Lines.size(), 1u + 3u);
}

TEST(LineItemsTest, FibonacciArcsStayInsideThePlot) {
    QImage image = MakeChartImage(120, 120);
    {
        TImageCanvas canvas(image);
        TPlotFibonacci fib;
        // The plot leaves a margin of 20 pixels on each side of the image, where any part of an
        // arc that escapes the clipping would show.
        fib.Area = PlotArea(&canvas, 20, 20, 100, 100, 0, 80, 0, 80);
        fib.Mode = FibArcs;
        fib.Date1 = 10; // (30, 90)
        fib.Price1 = 10;
        fib.Date2 = 70; // (90, 30)
        fib.Price2 = 70;
        fib.Draw();
    }
    int inside = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
            // The right and bottom edges are outside: column 100 and row 100 must stay white.
            EXPECT_TRUE(x >= 20 && x < 100 && y >= 20 && y < 100) << x << "," << y;
            ++inside;
        }
    EXPECT_GT(inside, 60); // the line and three arcs
}

TEST(LineItemsTest, BuySellMarkersInTheirStyle) {
    QImage image = MakeChartImage(12, 20);
    {
        TImageCanvas canvas(image);
        TPlotBuySell marker;
        marker.Area = PlotArea(&canvas, 0, 0, 10, 18, 0, 10, 0, 300);
        marker.Colour = clBlack;
        marker.Date1 = 2;
        marker.Draw();
        marker.Date1 = 6;
        // The blocks are 3.5 rows apart and halves go to the even row: 0, 3.5, 7, 10.5 and 14 land
        // on rows 0, 4, 7, 10 and 14.
        marker.PenStyle = psDot; // pixel blocks
        marker.Draw();
    }
    // Solid from bottom - 4 up to the top (its end pixel left out); blocks 14 / 4 pixels apart.
    EXPECT_EQ(ImagePicture(image, {}, 0, 0, 8, 16),
              "......X.\n..X.....\n..X.....\n..X.....\n..X...X.\n..X.....\n..X.....\n"
              "..X...X.\n..X.....\n..X.....\n..X...X.\n..X.....\n..X.....\n..X.....\n"
              "..X...X.\n........\n");
}

} // namespace
