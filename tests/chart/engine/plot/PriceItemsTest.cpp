#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "ImageCanvas.h"
#include "ImagePicture.h"
#include "IndicatorItems.h"
#include "PriceItems.h"
#include "RecordingCanvas.h"
#include "WorkBuffers.h"

namespace {

void LoadBars(int days) {
    WorkPrices.Clear();
    WorkPrices.Count = days;
    for (int i = 1; i <= days; ++i) {
        WorkPrices.Dates[i] = i;
        WorkPrices.Open[i] = 40;
        WorkPrices.Close[i] = 50;
        WorkPrices.High[i] = 60;
        WorkPrices.Low[i] = 30;
        WorkPrices.Volume[i] = 20;
    }
}

TEST(PriceItemsTest, EveryBarIsPaintedTheNewestIncluded) {
    TRecordingCanvas canvas;
    TPlotOCHL bars;
    bars.Area = PlotArea(&canvas, 0, 0, 100, 100, 0, 10, 0, 100);
    LoadBars(10);
    bars.Draw();
    EXPECT_EQ(bars.DaysPerBar, 1);
    // The high-low line of the tenth day, at x = 100.
    EXPECT_TRUE(canvas.HasLine(100, 40, 100, 70));

    // Three days a bar over ten days: three complete bars, all painted; the tenth day alone is
    // no bar.
    TRecordingCanvas dense;
    bars.Area = PlotArea(&dense, 0, 0, 100, 100, 0, 50, 0, 100); // two pixels a day
    LoadBars(10);
    bars.Draw();
    EXPECT_EQ(bars.DaysPerBar, 3);
    EXPECT_EQ(bars.PointCount, 3);
    int highLow = 0;
    for (const TRecordedLine& l : dense.Lines)
        highLow += l.X1 == l.X2 && l.Y1 == 40 && l.Y2 == 70;
    EXPECT_EQ(highLow, 3);
}

TEST(PriceItemsTest, ACandleWithoutABodyIsAFlatBoxWithoutFill) {
    QImage image = MakeChartImage(30, 30);
    {
        TImageCanvas canvas(image);
        TPlotCandle candle;
        candle.Area = PlotArea(&canvas, 0, 0, 20, 20, 0, 10, 0, 20);
        WorkPrices.Clear();
        WorkPrices.Count = 2;
        for (int i = 1; i <= 2; ++i) {
            WorkPrices.Dates[i] = i == 1 ? 2 : 8;
            WorkPrices.Open[i] = 10;
            WorkPrices.Close[i] = 10;
            WorkPrices.High[i] = 14;
            WorkPrices.Low[i] = 6;
        }
        candle.Draw();
    }
    // x = 4 and 16, half-width 4; the body row at y = 10, wicks from the high (y 6) down to
    // the body and from the body down to the low (y 14), each without its end pixel.
    EXPECT_EQ(ImagePicture(image, {}, 0, 5, 21, 11), ".....................\n"
                                                     "....X...........X....\n"
                                                     "....X...........X....\n"
                                                     "....X...........X....\n"
                                                     "....X...........X....\n"
                                                     "XXXXXXXX....XXXXXXXX.\n"
                                                     "....X...........X....\n"
                                                     "....X...........X....\n"
                                                     "....X...........X....\n"
                                                     ".....................\n"
                                                     ".....................\n");
}

TEST(PriceItemsTest, ATrendOverTwoPricesLiesAtZero) {
    TPlotTrend trend;
    trend.Area = PlotArea(nullptr, 0, 0, 100, 100, 0, 10, 0, 100);
    WorkPrices.Clear();
    WorkPrices.Count = 2;
    WorkPrices.Dates[1] = 1;
    WorkPrices.Dates[2] = 2;
    WorkPrices.Close[1] = 10;
    WorkPrices.Close[2] = 20;
    trend.SetDateRange(2, 1);
    EXPECT_DOUBLE_EQ(trend.From, 1);
    EXPECT_DOUBLE_EQ(trend.StartValue, 0);
    trend.Area.Logarithmic = true;
    trend.SetDateRange(1, 2);
    EXPECT_DOUBLE_EQ(trend.EndValue, 1);
}

TEST(PriceItemsTest, VolumeBarsReachTheNewestDay) {
    TRecordingCanvas canvas;
    TPlotVolume volume;
    volume.Area = PlotArea(&canvas, 0, 0, 100, 100, 0, 10, 0, 100);
    LoadBars(10);
    volume.Draw();
    EXPECT_EQ(volume.PointCount, 10);
    // The bar of the tenth day stands at x = 100 from the bottom to volume 20.
    EXPECT_TRUE(canvas.HasLine(100, 100, 100, 80));
    // A name without an open series shows no bars.
    TRecordingCanvas none;
    volume.Area.Canvas = &none;
    LoadBars(10);
    WorkPrices.Open.fill(0);
    volume.Draw();
    EXPECT_TRUE(none.Lines.empty());
}

TEST(PriceItemsTest, AVolumeBarAfterADayWithoutVolumeTakesItsColourFromItsOwnClose) {
    // Closes 50, 60, 55, 58 and no volume on day 2: day 3 closed below day 2 (down), day 4
    // above day 3 (up). Taking the bars by point number coloured them by the closes of days 2
    // and 3 instead: up and down.
    TRecordingCanvas canvas;
    TPlotVolume volume;
    volume.UpColour = 0x0000FF;
    volume.DownColour = 0x00FF00;
    volume.Area = PlotArea(&canvas, 0, 0, 100, 100, 0, 10, 0, 100);
    LoadBars(4);
    const double closes[] = {0, 50, 60, 55, 58};
    for (int i = 1; i <= 4; ++i)
        WorkPrices.Close[i] = closes[i];
    WorkPrices.Volume[2] = 0;
    volume.Draw();
    ASSERT_EQ(volume.PointCount, 3);
    const auto colourAt = [&](int x) {
        for (const TRecordedLine& l : canvas.Lines)
            if (l.X1 == x && l.X2 == x) return l.Colour;
        return -1;
    };
    EXPECT_EQ(colourAt(10), 0x0000FF); // the first bar
    EXPECT_EQ(colourAt(30), 0x00FF00);
    EXPECT_EQ(colourAt(40), 0x0000FF);
}

} // namespace
