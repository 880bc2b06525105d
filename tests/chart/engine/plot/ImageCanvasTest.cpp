/*
 * Checks the image canvas on small images, where every pixel can be compared. Shapes are held
 * against a drawn picture, and fills against what QPainter paints on an equal image under the same
 * clip. Text is tested only by relations, such as wider, unchanged or above zero, because glyph
 * sizes depend on the installed fonts. Where drawing happens in an inner block, the canvas is
 * destroyed before the image is compared.
 */
#include <gtest/gtest.h>

#include <QPainter>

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
        // The end point stays unpainted: from (1, 0) to (5, 0) the line covers columns 1 to 4. The
        // rectangles work alike, so the fill covers columns 1 to 3 of rows 2 and 3.
        canvas.LineTo(5, 0);
        canvas.FillRect(1, 2, 4, 4, clBlack);
        canvas.FrameRect(5, 1, 9, 5);
        canvas.SetPixel(0, 5, clRed);
        EXPECT_EQ(canvas.Pixel(0, 5), clRed);
        // A pixel outside the 10 x 6 image can be asked for and reads as black.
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
    // The clip admits the pixel (0, 0) alone, so text at (5, 5) must leave the image blank. The
    // same call after ClearClip has to change it, which shows that the clip held the text back.
    canvas.SetClipRect(0, 0, 1, 1);
    canvas.TextOut(5, 5, "WWW", clBlack);
    canvas.ClearClip();
    EXPECT_EQ(image, MakeChartImage(60, 30));
    canvas.TextOut(5, 5, "WWW", clBlack);
    EXPECT_NE(image, MakeChartImage(60, 30));
    canvas.SetFont({"Arial", 20, true});
    EXPECT_EQ(canvas.Font().Height, 20);
}

// Fills give the pixels the painter gives, on every image format the canvas draws on, inside,
// across the edges and under a clipping rectangle, empty or not.
TEST(ImageCanvasTest, FillsSetThePixelsThePainterSets) {
    struct TFill {
        QRect Clip; // none when null
        int Left, Top, Right, Bottom;
    };
    const TFill fills[] = {
        {{}, 2, 1, 5, 4},
        {{}, -3, -2, 4, 3},
        {{}, 9, 6, 30, 20},
        {{}, 0, 0, 12, 8},
        {{3, 2, 5, 4}, 0, 0, 12, 8},
        {{3, 2, 5, 4}, 7, 5, 9, 7},
        {{3, 2, 0, 4}, 0, 0, 12, 8},
        {{-4, -4, 6, 6}, -1, 1, 3, 9},
    };
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                        QImage::Format_ARGB32, QImage::Format_RGB888}) {
        for (const TFill& f : fills) {
            QImage drawn(12, 8, format);
            drawn.fill(Qt::white);
            QImage expected = drawn.copy();
            {
                TImageCanvas canvas(drawn);
                QPainter painter(&expected);
                // A QRect is null only if width and height are both 0. {3, 2, 0, 4} is empty but
                // not null, so it is set as a clip and lets nothing through.
                if (!f.Clip.isNull()) {
                    // SetClipRect takes far edges, left + width and top + height: {3, 2, 5, 4}
                    // becomes 3, 2, 8, 6. QRect::right() would be one short, as it names the last
                    // column inside.
                    canvas.SetClipRect(f.Clip.left(), f.Clip.top(), f.Clip.left() + f.Clip.width(),
                                       f.Clip.top() + f.Clip.height());
                    painter.setClipRect(f.Clip);
                }
                canvas.FillRect(f.Left, f.Top, f.Right, f.Bottom, 0x336699);
                canvas.SetPixel(f.Left, f.Top, clRed);
                // The canvas colour keeps red in its lowest byte, so 0x336699 is red 0x99, green
                // 0x66, blue 0x33.
                const QColor blue(0x99, 0x66, 0x33);
                painter.fillRect(f.Left, f.Top, f.Right - f.Left, f.Bottom - f.Top, blue);
                painter.fillRect(f.Left, f.Top, 1, 1, QColor(Qt::red));
                canvas.ClearClip();
                // The corner pixel lies outside all the clips above, so it turns black only if
                // ClearClip has really lifted them.
                canvas.FillRect(11, 7, 12, 8, clBlack);
                painter.setClipping(false);
                painter.fillRect(11, 7, 1, 1, QColor(Qt::black));
            }
            EXPECT_EQ(drawn, expected)
                << "format " << format << ", fill " << f.Left << "," << f.Top << " to " << f.Right
                << "," << f.Bottom << " clipped to " << f.Clip.x() << "," << f.Clip.y() << " "
                << f.Clip.width() << "x" << f.Clip.height();
        }
    }
}

// Widths in the canvas's own font are kept; another font is measured in that font, and the own
// font's widths hold again once it is back.
TEST(ImageCanvasTest, WidthsFollowTheFont) {
    QImage image = MakeChartImage(60, 30);
    TImageCanvas canvas(image);
    const int own = canvas.TextWidth("Wide text");
    canvas.SetFont({"Arial", 40, true});
    EXPECT_GT(canvas.TextWidth("Wide text"), own);
    canvas.SetFont({});
    EXPECT_EQ(canvas.TextWidth("Wide text"), own);
    // Widths that are kept must be told apart by their text as well as by their font.
    EXPECT_LT(canvas.TextWidth("Wide"), own);
}

} // namespace
