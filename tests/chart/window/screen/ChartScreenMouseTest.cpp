/*
 * Sends mouse events to a chart screen and checks how each mode turns pixels into chart data.
 * ShowPrices sets up the charts first; Drag and Click then play whole gestures, while Send plays
 * single steps where a test looks at the state in between. Expected values are derived through the
 * pane's own XToDate and YToPrice, so they follow the layout and need no fixed dates or prices. A
 * tool line lives in a numbered slot of the pane and stays provisional until it is accepted or
 * cancelled.
 */
#include <gtest/gtest.h>

#include "ChartScreenFixture.h"
#include "ChartTestSupport.h"
#include "Dates.h"

namespace {

TEST_F(ChartScreenMouseTest, ALineIsDrawnMovedAndDeleted) {
    ShowPrices(1);
    TChartData& pane = screen->Pane(1);
    screen->SetLineMode(true);
    // Line mode takes a slot for the new line, here the first one, and the checks below read the
    // line from it.
    ASSERT_EQ(pane.Settings.CurrentLine, 1);
    const QLine start = screen->ToolLine();
    EXPECT_TRUE(screen->PlotRect().contains(start.p1()));
    EXPECT_FALSE(screen->ReadOut().empty()) << "the growth of the line is read out";

    // The second end follows the mouse; the line is stored in dates and prices.
    const QPoint end = start.p2() + QPoint(-40, 20);
    // Pressing exactly on the second end grabs that end alone, so the first stays where line mode
    // put it.
    Drag(start.p2(), end);
    EXPECT_EQ(screen->ToolLine().p2(), end);
    EXPECT_DOUBLE_EQ(pane.Line(1).LastDate, pane.XToDate(end.x()));
    EXPECT_DOUBLE_EQ(pane.Line(1).LastPrice, pane.YToPrice(end.y()));
    // Leaving the mode and settling the line are two separate steps: after this call AcceptLine
    // keeps the line, whereas CancelLine would delete it.
    screen->SetLineMode(false);
    screen->AcceptLine();
    EXPECT_TRUE(pane.Line(1).Shown);
    // A copy, because the slot itself changes when the line is picked up and moved further down.
    const TLineData drawn = pane.Line(1);
    EXPECT_GE(pane.FindTextByCaption(pane.TrendGrowthText(drawn.FirstDate, drawn.FirstPrice,
                                                          drawn.LastDate, drawn.LastPrice)),
              1);

    // Ctrl and a click on the line picks it up; the whole line moves with the mouse.
    const QPoint middle = screen->ToolLine().center();
    // Drag would run through to the release, and the checks here fall between press and move.
    // Without it pressed_ has to be kept by hand, since Send reports it as the held buttons of a
    // move.
    pressed_ = Qt::LeftButton;
    Send(QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(screen->Modes.Line);
    EXPECT_FALSE(pane.Line(1).Shown) << "a picked line is taken off the chart while it moves";
    Send(QEvent::MouseMove, middle + QPoint(30, 0), Qt::NoButton);
    pressed_ = Qt::NoButton;
    Send(QEvent::MouseButtonRelease, middle + QPoint(30, 0), Qt::LeftButton);
    // Both ends have to move to later dates as the mouse goes 30 pixels to the right; had only one
    // end been grabbed, one of these two checks would fail.
    EXPECT_GT(pane.Line(1).FirstDate, drawn.FirstDate);
    EXPECT_GT(pane.Line(1).LastDate, drawn.LastDate);

    // Cancel deletes it.
    screen->SetLineMode(false);
    screen->CancelLine();
    EXPECT_FALSE(pane.Line(1).Shown);
    EXPECT_EQ(pane.Line(1).FirstDate, 0);
}

TEST_F(ChartScreenMouseTest, AShiftDragStartsALineButNeverInSlotZero) {
    ShowPrices(1);
    TChartData& pane = screen->Pane(1);
    const QPoint at = screen->PlotRect().center();
    Drag(at, at + QPoint(50, -30), Qt::ShiftModifier);
    EXPECT_TRUE(screen->Modes.Line);
    EXPECT_TRUE(screen->Modes.ShiftDrawing);
    // The line runs from the point of release back to the point of the press: its first end is the
    // one that followed the mouse.
    EXPECT_EQ(screen->ToolLine(), QLine(at + QPoint(50, -30), at));
    screen->SetLineMode(false);
    screen->CancelLine();

    // Marking each slot as shown leaves none free for the next shift-drag.
    for (int n = 1; n <= LineSlots; ++n)
        pane.Line(n).Shown = true;
    const TLineData last = pane.Line(LineSlots);
    Drag(at, at + QPoint(50, -30), Qt::ShiftModifier);
    EXPECT_EQ(pane.Settings.CurrentLine, 0) << "no free slot: nothing is taken";
    EXPECT_EQ(pane.Line(LineSlots).FirstDate, last.FirstDate);
    screen->AcceptLine();
    screen->CancelLine();
    EXPECT_TRUE(pane.Line(1).Shown);
}

TEST_F(ChartScreenMouseTest, ADividerFollowsTheMouseButNoChartGetsSmallerThanItsHeader) {
    ShowPrices(2);
    ASSERT_EQ(screen->DividerY(1), 480);
    // The screen is 600 pixels high, so a divider at 300 is a division of 50 percent, and the
    // second chart starts at that pixel.
    Drag(QPoint(400, 480), QPoint(400, 300));
    EXPECT_DOUBLE_EQ(screen->Division(1), 50);
    EXPECT_EQ(screen->Pane(2).PaneTop, 300);

    // Row 599 is the last of the screen and would leave the lower chart a single pixel, so the
    // divider has to stop earlier.
    Drag(QPoint(400, 300), QPoint(400, 599));
    const int header = screen->Pane(2).Header().HeaderHeight();
    EXPECT_GE(screen->Pane(2).PaneHeight, header);
    // The start is read from DividerY because the last drag was held back before 599. The target
    // lies above the screen, which tests the limit of the upper chart.
    Drag(QPoint(400, screen->DividerY(1)), QPoint(400, -50));
    EXPECT_GE(screen->Pane(1).PaneHeight, header);
}

TEST_F(ChartScreenMouseTest, ARubberBandMagnifiesWhatItCovers) {
    ShowPrices(1);
    TChartData& pane = screen->Pane(1);
    const QRect plot = screen->PlotRect();
    const QPoint from = plot.topLeft() + QPoint(100, 40);
    const QPoint to = from + QPoint(200, 150);
    // Dates and price are read before zooming, since the zoom changes the scales that XToDate and
    // YToPrice work with.
    const double first = pane.XToDate(from.x());
    const double last = pane.XToDate(to.x());
    const double top = pane.YToPrice(from.y());
    int zoomed = 0;
    screen->OnZoomed = [&zoomed] { ++zoomed; };

    screen->SetMagnifyMode(true);
    // Click sends a press, two moves to the same point and a release, so the band has no size and
    // must not zoom.
    Click(from);
    EXPECT_EQ(zoomed, 0) << "a band that never moved changes nothing";
    Drag(from, to);
    EXPECT_EQ(zoomed, 1);
    EXPECT_EQ(pane.Settings.DateMethod, DatesFixed);
    EXPECT_DOUBLE_EQ(pane.Settings.FirstDate, first);
    EXPECT_DOUBLE_EQ(pane.Settings.LastDate, last);
    // The dates have to match the band exactly, but the top price is allowed to differ by 1
    // percent.
    EXPECT_NEAR(pane.Settings.MaxPrice, top, top * 0.01);
    EXPECT_TRUE(pane.Settings.FixedIndicatorScale);
}

TEST_F(ChartScreenMouseTest, TheCrossHairReadsTheDateAndPriceUnderIt) {
    ShowPrices(2);
    TChartData& pane = screen->Pane(1);
    screen->SetFindMode(true);
    const QPoint cross = screen->CrossHairPoint();
    const double date = pane.XToDate(cross.x());
    EXPECT_EQ(screen->ReadOut(), CrossHairText(date, pane.YToPrice(cross.y())));
    EXPECT_EQ(screen->ReadOut().substr(0, 8), DayToText(date) + " ");

    // Dragging the vertical line moves the date; the horizontal line sits on the price.
    const int x = cross.x() + 60;
    // The drag keeps the mouse at the same height, so any vertical move of the cross-hair comes
    // from its snapping to the price at the new date.
    Drag(cross, QPoint(x, cross.y()));
    EXPECT_EQ(screen->CrossHairPoint().x(), x);
    const double moved = pane.XToDate(x);
    EXPECT_EQ(screen->ReadOut().substr(0, 7), DayToText(moved));
    const double price = pane.Prices().PriceAtDate(moved);
    EXPECT_NEAR(pane.YToPrice(screen->CrossHairPoint().y()), price, price * 0.02);

    screen->MoveCrossHair(1, 0);
    EXPECT_EQ(screen->CrossHairPoint().x(), x + 1);
    screen->SetFindMode(false);
    EXPECT_EQ(screen->ReadOut(), "");

    // Prices are shown with four digits and right-aligned in eight characters after the date:
    // 1234.6 rounds to 1235, 12.3456 to 12.35, and 1.5 is filled up to 1.500.
    EXPECT_EQ(CrossHairText(Day("02Jan15"), 1234.6), "02Jan15    1235");
    EXPECT_EQ(CrossHairText(Day("02Jan15"), 12.3456), "02Jan15   12.35");
    EXPECT_EQ(CrossHairText(Day("02Jan15"), 1.5), "02Jan15   1.500");
}

TEST_F(ChartScreenMouseTest, HeaderButtonsAndClicksOnAnotherChart) {
    screen->SetFullHeader(true);
    ShowPrices(2);
    int deleted = 0;
    int changed = 0;
    screen->OnDeletePane = [&deleted](int n) { deleted = n; };
    screen->OnActivePaneChanged = [&changed](int) { ++changed; };
    TChartData& second = screen->Pane(2);
    // The click lands 7 pixels in from the chart's right edge and 7 below its top, on a header
    // button. The screen reports the chart's number through the callback, and the click must not
    // also make that chart the active one.
    Click(QPoint(second.PaneLeft + second.PaneWidth - 2 - 5, second.PaneTop + 7));
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(changed, 0);

    Click(QPoint(400, second.PaneTop + second.PaneHeight / 2));
    EXPECT_EQ(screen->ActivePane(), 2);
    EXPECT_EQ(changed, 1);

    // The third button leaves the chart its header only.
    Click(QPoint(second.PaneLeft + second.PaneWidth - 26 - 5, second.PaneTop + 7));
    // That click was 31 pixels in from the right edge. The chart may keep up to 6 pixels beyond
    // its header height.
    EXPECT_LE(second.PaneHeight, second.Header().HeaderHeight() + 6);
}

} // namespace
