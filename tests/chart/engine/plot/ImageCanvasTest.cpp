#include <gtest/gtest.h>

#include "ImageCanvas.h"
#include "ImagePicture.h"
#include "NamedColors.h"

namespace {

TEST(ImageCanvasTest, LinesAndRectanglesLeaveOutTheirFarEdges) {
    QImage image = MakeChartImage(10, 6);
    {
        TImageCanvas canvas(image);
        canvas.SetPen(clBlack, 1, psSolid);
        canvas.MoveTo(1, 0);
        canvas.LineTo(5, 0);
        canvas.FillRect(1, 2, 4, 4, clBlack);
        canvas.FrameRect(5, 1, 9, 5);
        canvas.SetPixel(0, 5, clRed);
        EXPECT_EQ(canvas.Pixel(0, 5), clRed);
        EXPECT_EQ(canvas.Pixel(20, 20), clBlack);
    }
    EXPECT_EQ(ImagePicture(image, {{clRed, 'r'}}), ".XXXX.....\n"
                                                   ".....XXXX.\n"
                                                   ".XXX.X..X.\n"
                                                   ".XXX.X..X.\n"
                                                   ".....XXXX.\n"
                                                   "r.........\n");
}

TEST(ImageCanvasTest, TextIsMeasuredAndClipped) {
    QImage image = MakeChartImage(60, 30);
    TImageCanvas canvas(image);
    EXPECT_GT(canvas.TextWidth("123"), 0);
    EXPECT_GT(canvas.TextHeight("123"), 0);
    EXPECT_GT(canvas.FontPointSize(), 0);
    canvas.SetClipRect(0, 0, 1, 1);
    canvas.TextOut(5, 5, "WWW", clBlack);
    canvas.ClearClip();
    EXPECT_EQ(image, MakeChartImage(60, 30));
    canvas.TextOut(5, 5, "WWW", clBlack);
    EXPECT_NE(image, MakeChartImage(60, 30));
    canvas.SetFont({"Arial", 20, true});
    EXPECT_EQ(canvas.Font().Height, 20);
}

} // namespace
