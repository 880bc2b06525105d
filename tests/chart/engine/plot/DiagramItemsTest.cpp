/*
 * Draws point-and-figure, Kagi and Ichimoku items from known prices and checks what reaches the
 * canvas. The items get no prices as arguments: they read the shared WorkPrices buffer, so each
 * test empties and refills it, through LoadCloses or by hand, before it calls Draw. One test
 * compares painted pixels, the others examine the lines kept by a recording canvas.
 */
#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "DiagramItems.h"
#include "Numbers.h"
#include "ImageCanvas.h"
#include "ImagePicture.h"
#include "PriceItems.h"
#include "RecordingCanvas.h"
#include "WorkBuffers.h"

namespace {

// Entries count from 1, so Count is raised before it serves as the index: {100, 104} gives
// Close[1] = 100 and Close[2] = 104, dated 1 and 2.
void LoadCloses(std::initializer_list<double> closes) {
    WorkPrices.Clear();
    for (double c : closes) {
        ++WorkPrices.Count;
        WorkPrices.Dates[WorkPrices.Count] = WorkPrices.Count;
        WorkPrices.Close[WorkPrices.Count] = c;
    }
}

TEST(DiagramItemsTest, PointAndFigureBoxesAreSymbolsAtTheirLevels) {
    QImage image = MakeChartImage(200, 140);
    {
        TImageCanvas canvas(image);
        TPlotPointFigure paf;
        paf.Area = PlotArea(&canvas, 0, 0, 200, 100, 0, 100, 80, 130);
        paf.Step = 5;
        paf.StepPercent = false;
        paf.Boxes = 4;
        paf.PenStyle = psDot; // crosses and rings
        paf.UpColour = clBlack;
        paf.DownColour = clRed;
        paf.Colour = clBlue; // black symbols take the item's colour
        LoadCloses({100, 104, 111, 96, 90});
        paf.Draw();
    }
    // Column 1 at x = 2: rising crosses at 105 (y 50) and 110 (y 40), tops one row above.
    EXPECT_EQ(ImagePicture(image, {{clBlue, 'b'}, {clRed, 'r'}}, 2, 39, 12, 5),
              "b...b.......\n.b.b........\n..b.........\n.b.b........\nb...b.......\n");
}

TEST(DiagramItemsTest, EqualKagiColoursDrawTheYangLineThicker) {
    TRecordingCanvas canvas;
    TPlotKagi kagi;
    kagi.Area = PlotArea(&canvas, 0, 0, 200, 100, 0, 100, 80, 130);
    kagi.UpColour = clGreen;
    kagi.DownColour = clGreen;
    // Starts from false, so the true found after Draw can only have been set by Draw itself, on
    // finding both colours equal.
    kagi.ThickYang = false;
    LoadCloses({100, 110, 100, 90, 105, 115});
    kagi.Draw();
    EXPECT_TRUE(kagi.ThickYang);
    EXPECT_FALSE(canvas.Lines.empty());
}

TEST(DiagramItemsTest, IchimokuFillsItsCloudAndDrawsFiveLines) {
    TRecordingCanvas canvas;
    TPlotIchimoku ichimoku;
    ichimoku.Area = PlotArea(&canvas, 0, 0, 200, 100, 0, 100, 80, 130);
    ichimoku.BasePeriod = 4;
    ichimoku.ConversionPeriod = 2;
    ichimoku.Displacement = 3;
    ichimoku.SpanBPeriod = 6;
    ichimoku.Lag = 3;
    WorkPrices.Clear();
    WorkPrices.Count = 40;
    for (int i = 1; i <= 40; ++i) {
        // Dates run from 2 to 80 on an axis that ends at 100, which leaves room on the right for
        // displaced values.
        WorkPrices.Dates[i] = i * 2;
        WorkPrices.Close[i] = 100 + (i % 7);
        WorkPrices.High[i] = 103 + (i % 7);
        WorkPrices.Low[i] = 97 + (i % 5);
    }
    ichimoku.Draw();
    int cloud = 0;
    for (const TRecordedLine& l : canvas.Lines)
        cloud += l.X1 == l.X2 &&
                 (l.Colour == TintColor(clGreen, 10) || l.Colour == TintColor(clRed, 10));
    EXPECT_GT(cloud, 50);
    int lines = 0;
    for (int colour : {clBlue, clRed, clGreen})
        for (const TRecordedLine& l : canvas.Lines)
            lines += l.Colour == colour;
    // The sum runs over three colours, so it bounds the total and not each line's share.
    EXPECT_GT(lines, 5 * 10);
}

} // namespace
