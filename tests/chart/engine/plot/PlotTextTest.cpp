/*
 * Checks the places and colours of the text label, the logo and the chart header. All drawing goes
 * to a recording canvas, which keeps texts, fills and pixels in lists that grow over several Draw
 * calls, so the tests index the entry that belongs to each call. SetArea gives the label and the
 * logo a common plot, which single tests then alter. The header is placed by its own Left, Top and
 * Width.
 */
#include <vector>

#include <gtest/gtest.h>

#include "Numbers.h"
#include "PlotHeader.h"
#include "PlotText.h"
#include "RecordingCanvas.h"

namespace {

// Gives two pixels to a date and one to a price unit: x = 2 * date and y = 110 - price, so date 50
// at price 50 is (100, 60).
void SetArea(TPlotArea& a, TChartCanvas* canvas) {
    a.Canvas = canvas;
    a.Left = 0;
    a.Right = 200;
    a.Top = 10;
    a.Bottom = 110;
    a.FirstDate = 0;
    a.LastDate = 100;
    a.Minimum = 0;
    a.Maximum = 100;
    a.Logarithmic = false;
    a.Valid = true;
    a.BackColour = clCream;
}

TEST(PlotTextTest, ATextStandsOnItsBoxAtItsDateAndPrice) {
    TRecordingCanvas canvas;
    TPlotText text;
    SetArea(text.Area, &canvas);
    text.Text = "Label";
    text.TextColour = clBlue;
    text.Date = 50;
    text.Price = 50;
    text.Draw();
    ASSERT_EQ(canvas.Texts.size(), 1u);
    EXPECT_EQ(canvas.Texts[0].X, 100);
    EXPECT_EQ(canvas.Texts[0].Y, 60);
    EXPECT_EQ(canvas.Texts[0].Colour, clBlue);
    ASSERT_EQ(canvas.Fills.size(), 1u);
    // The text measures 30 by 12 and the box adds one pixel on each side: columns 99 to 131 and
    // rows 59 to 73, far edges left out.
    EXPECT_EQ(canvas.Fills[0], (std::vector<int>{99, 59, 131, 73, clCream}));

    // Near the right edge the box is held inside the plot (left + 1 .. right + 1).
    text.Date = 98;
    // Date 98 is column 196, so the box would end at 227 and is cut to 201. Erase repeats the
    // drawing with the text in the background colour.
    text.Erase();
    EXPECT_EQ(canvas.Fills[1], (std::vector<int>{195, 59, 201, 73, clCream}));
    EXPECT_EQ(canvas.Texts[1].Colour, clCream);

    // On an inverted axis the text stands at its price's place on that axis.
    text.Area.Inverted = true;
    // Prices now grow downwards from the top: 10 + 80 = 90, where the upright axis would give row
    // 30.
    text.Price = 80;
    text.Draw();
    EXPECT_EQ(canvas.Texts[2].Y, 90);

    // Empty ranges draw nothing.
    text.Area.LastDate = 1;
    text.Draw();
    EXPECT_EQ(canvas.Texts.size(), 3u);
}

TEST(PlotTextTest, TheLogoIsCentredAndShrunkToFit) {
    TRecordingCanvas canvas;
    TPlotLogo logo;
    SetArea(logo.Area, &canvas);
    logo.Area.Right = 130;
    logo.Area.Bottom = 160; // 150 high: a font of 100 pixels
    logo.Text = "ABCD";     // 200 wide at 100 pixels, over the limit of 100
    logo.LogoColour = clRed;
    logo.TintStrength = 20;
    canvas.SetFont({"Sans", 0, false});
    logo.Draw();
    ASSERT_EQ(canvas.Texts.size(), 1u);
    // The font shrinks to 100 * 100 / 200 = 50 pixels, which makes the text 100 wide. Centred, it
    // starts at (130 - 100) / 2 = 15 and at 85 - 25 = 60, where 85 is the plot's middle row.
    EXPECT_EQ(canvas.Texts[0].X, 15);
    EXPECT_EQ(canvas.Texts[0].Y, 60);
    EXPECT_EQ(canvas.Texts[0].Colour, TintColor(clRed, 20));
    EXPECT_EQ(canvas.Font(), (TCanvasFont{"Sans", 0, false})); // the font is restored

    // A pen width of 2 raises the tint strength from 20 to 24.
    logo.Area.PenWidth = 2;
    logo.Draw();
    EXPECT_EQ(canvas.Texts[1].Colour, TintColor(clRed, 24));
    logo.BackColourFlag = true;
    logo.Draw();
    EXPECT_EQ(canvas.Texts[2].Colour, clCream);
}

TEST(PlotTextTest, HeaderButtonsAndGripOnlyOnAScreenOfSeveralCharts) {
    struct TCase {
        int Charts;
        bool Full, Printing, Active;
        // In these cases the buttons need several charts, a full header and no printing; the grip
        // needs an active chart as well.
        bool Buttons, Grip;
    } cases[] = {
        {2, true, false, true, true, true},    {1, true, false, true, false, false},
        {2, true, true, true, false, false},   {2, true, false, false, true, false},
        {2, false, false, true, false, false},
    };
    for (const TCase& c : cases) {
        TRecordingCanvas canvas;
        TPlotHeader header;
        header.SetCanvas(&canvas);
        header.Left = 0;
        header.Top = 0;
        header.Width = 300;
        header.FullHeader = c.Full;
        header.Printing = c.Printing;
        header.Active = c.Active;
        header.SetChartCount(c.Charts);
        header.Legend = "ABC: Alpha: Price";
        header.Draw();
        EXPECT_EQ(header.HeaderHeight(), 16);
        EXPECT_EQ(canvas.TextsWritten(), std::vector<std::string>{"ABC: Alpha: Price"});
        // A button glyph pixel of the first button, and the grip's first pixel.
        const bool button = canvas.Pixels.count({300 - 2 - 11 + 2, 4 + 2}) > 0;
        // The grip is 9 rows high and centred in the 16: integer division gives 7 / 2 = 3, and its
        // first pixel is one row lower, at 4.
        const bool grip = canvas.Pixels.count({3, (16 - 9) / 2 + 1}) > 0;
        EXPECT_EQ(button, c.Buttons) << c.Charts << c.Full << c.Printing;
        EXPECT_EQ(grip, c.Grip) << c.Charts << c.Full << c.Printing << c.Active;
    }
}

TEST(PlotTextTest, HeaderHeightAndButtonPlaces) {
    TRecordingCanvas canvas;
    TPlotHeader header;
    header.SetCanvas(&canvas);
    header.Left = 100;
    header.Top = 50;
    header.Width = 200;
    header.Shown = false;
    EXPECT_EQ(header.HeaderHeight(), 0);
    // A full header takes up its 16 rows even while Shown is false.
    header.FullHeader = true;
    EXPECT_EQ(header.HeaderHeight(), 16);
    // Button 1 runs from 300 - 2 - 11 to 300 - 2, rows 52 to 62.
    EXPECT_TRUE(header.IsOnFirstButton(287, 52));
    // Both ends belong to the button, which makes it 12 columns wide, 287 to 298. The second
    // begins directly to its left at 286, and 263 = 287 - 2 * 12 is on the third.
    EXPECT_TRUE(header.IsOnFirstButton(298, 62));
    EXPECT_FALSE(header.IsOnFirstButton(299, 55));
    EXPECT_FALSE(header.IsOnFirstButton(290, 63));
    EXPECT_TRUE(header.IsOnSecondButton(286, 55));
    EXPECT_TRUE(header.IsOnThirdButton(263, 55));
    // The point is on the first button, so the answer is false because of the number 4 alone.
    EXPECT_FALSE(header.IsOnButton(4, 290, 55));
}

} // namespace
