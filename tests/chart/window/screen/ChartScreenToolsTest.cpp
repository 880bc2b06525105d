/*
 * Drives the drawing tools of the chart screen with mouse and key events and checks what they
 * leave on the active pane. Trends, Fibonacci, Gann and speed lines share one course: switching
 * the mode on places the tool, a drag may move its points, switching the mode off ends the
 * placing, and Accept or Cancel then keeps or deletes it. Ctrl with a click takes a kept tool off
 * the chart and opens its mode again. The percent tool only reads out a change, and texts are
 * typed into an entry box over the chart. Expected positions are worked out with the pane's own
 * conversions between dates, prices and pixels.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>

#include "ChartScreenFixture.h"
#include "LineItems.h"

namespace {

class ChartScreenToolsTest : public ChartScreenMouseTest {
protected:
    TChartData& Pane() const { return screen->ActivePaneData(); }
    // The events are sent straight to the widget and handled before sendEvent returns, so a test
    // can check the effect at once. The release goes to the same widget, which therefore has to
    // outlive the press.
    void Key(QWidget* to, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(to, &release);
    }
};

TEST_F(ChartScreenToolsTest, ATrendIsFittedBetweenTwoDatesAndPickedAgain) {
    ShowPrices(1);
    int picked = 0;
    screen->OnTrendToolPicked = [&picked] { ++picked; };
    screen->SetTrendMode(true);
    // A reference to the chart's own slot, so the later checks see each change that the tool makes
    // to it.
    const TTrendData& trend = Pane().PlotName(1).Trend(1);
    const QRect plot = screen->PlotRect();
    const QLine start = screen->ToolLine();
    EXPECT_NEAR(start.x1(), plot.left() + plot.width() / 10, 1);
    EXPECT_FALSE(trend.Shown) << "not drawn while it is placed";
    EXPECT_NE(screen->ReadOut().find("% pa"), std::string::npos) << screen->ReadOut();

    // The first date line moves with the mouse; the line is fitted again between the dates.
    const double firstDate = trend.FirstDate;
    Drag(QPoint(start.x1(), plot.center().y()), QPoint(start.x1() + 60, plot.center().y()));
    EXPECT_GT(trend.FirstDate, firstDate);
    // The end that was dragged takes the date under the mouse, and its price is fitted again, so
    // the line's height need not follow the mouse.
    EXPECT_DOUBLE_EQ(trend.FirstDate, Pane().XToDate(start.x1() + 60));
    EXPECT_EQ(screen->ToolLine().y1(), Pane().PriceToY(trend.FirstPrice));

    screen->SetTrendMode(false);
    screen->AcceptTrend();
    EXPECT_TRUE(trend.Shown);
    // The kept trend is turned back into pixels to find a point that lies on it, its middle, for
    // the click.
    const QLine drawn(Pane().DateToX(trend.FirstDate), Pane().PriceToY(trend.FirstPrice),
                      Pane().DateToX(trend.LastDate), Pane().PriceToY(trend.LastPrice));
    Click(drawn.center(), Qt::ControlModifier);
    EXPECT_TRUE(screen->Modes.Trend);
    EXPECT_EQ(picked, 1);
    EXPECT_FALSE(trend.Shown) << "a picked trend is taken off the chart";
    screen->SetTrendMode(false);
    screen->CancelTrend();
    EXPECT_EQ(trend.FirstDate, 0) << "Cancel deletes the picked trend";
}

TEST_F(ChartScreenToolsTest, WithEverySlotInUseNoToolTakesSlotNought) {
    ShowPrices(1);
    TPlotNameData& name = Pane().PlotName(1);
    // Each slot gets a date of its own, since deleting a tool sets its FirstDate to 0 and would
    // show at once.
    for (int t = 1; t <= TrendsPerName; ++t) {
        name.Trend(t).Shown = true;
        name.Trend(t).FirstDate = 100 + t;
    }
    // A current trend left over from earlier: if the tool still used it with no slot free, Cancel
    // would delete trend 3 and its 103 would be gone.
    name.CurrentTrend = 3;
    for (int n = 1; n <= FibSlots; ++n) {
        Pane().Fib(n).Shown = true;
        Pane().Fib(n).FirstDate = 200 + n;
    }
    screen->SetTrendMode(true);
    screen->SetTrendMode(false);
    screen->CancelTrend();
    EXPECT_EQ(name.Trend(3).FirstDate, 103) << "no trend is deleted";
    screen->SetTrendMode(true);
    screen->SetTrendMode(false);
    screen->AcceptTrend();

    screen->SetFibMode(true);
    EXPECT_TRUE(screen->Modes.Fib);
    // Slots count from 1, so 0 says that the tool has none. Dragging and cancelling it must then
    // leave the dates 201 and up untouched.
    EXPECT_EQ(Pane().Settings.CurrentFib, 0);
    Drag(screen->PlotRect().center(), screen->PlotRect().center() + QPoint(20, 20));
    screen->SetFibMode(false);
    screen->CancelFib();
    for (int n = 1; n <= FibSlots; ++n)
        EXPECT_EQ(Pane().Fib(n).FirstDate, 200 + n);
}

TEST_F(ChartScreenToolsTest, FibonacciGannAndSpeedToolsArePlacedAndKept) {
    ShowPrices(1);
    // The kind is chosen before the mode is switched on, because the tool takes it into Value2 as
    // it is placed.
    screen->SetFibKind(FibFan);
    screen->SetFibMode(true);
    ASSERT_EQ(Pane().Settings.CurrentFib, 1);
    EXPECT_EQ(Pane().Fib(1).Value2, FibFan);
    EXPECT_NE(screen->ToolLine().p1(), screen->ToolLine().p2());
    screen->SetFibMode(false);
    screen->AcceptFib();
    EXPECT_TRUE(Pane().Fib(1).Shown);

    screen->SetGannMode(true);
    screen->SetGannMode(false);
    screen->AcceptGann();
    screen->SetSpeedMode(true);
    // Read while the tool is being placed. The same point is clicked twice below: first it finds
    // the Gann angles, and once those are deleted, the speed lines.
    const QLine speed = screen->ToolLine();
    screen->SetSpeedMode(false);
    screen->AcceptSpeed();
    EXPECT_TRUE(Pane().Gann(1).Shown);
    EXPECT_TRUE(Pane().Speed(1).Shown);

    // Ctrl and a click picks up the first tool there: the Gann angles lie under the speed
    // lines and come first.
    Click(speed.center(), Qt::ControlModifier);
    EXPECT_TRUE(screen->Modes.Gann);
    EXPECT_FALSE(Pane().Gann(1).Shown);
    screen->SetGannMode(false);
    screen->CancelGann();
    EXPECT_EQ(Pane().Gann(1).FirstDate, 0);
    EXPECT_TRUE(Pane().Speed(1).Shown);
    Click(speed.center(), Qt::ControlModifier);
    EXPECT_TRUE(screen->Modes.Speed);
}

TEST_F(ChartScreenToolsTest, ThePercentChangeFollowsThePrice) {
    ShowPrices(1);
    screen->SetPercentMode(true);
    const QLine points = screen->ToolLine();
    const double first = Pane().Prices().PriceAtDate(Pane().XToDate(points.x1()));
    EXPECT_EQ(points.y1(), Pane().PriceToY(first)) << "the point sits on the price";
    const std::string before = screen->ReadOut();
    EXPECT_NE(before.find("% ["), std::string::npos) << before;
    EXPECT_EQ(before.back(), ']');

    // The mouse stays near the top of the plot, far from the point. Only its x counts: the date
    // comes from there and the height from the price on that date.
    Drag(QPoint(points.x2(), screen->PlotRect().top() + 5),
         QPoint(points.x2() - 100, screen->PlotRect().top() + 5));
    EXPECT_EQ(screen->ToolLine().x2(), points.x2() - 100);
    const double second = Pane().Prices().PriceAtDate(Pane().XToDate(points.x2() - 100));
    EXPECT_EQ(screen->ToolLine().y2(), Pane().PriceToY(second));
    char change[32];
    // Prices are read back from the pixels of the two points, as the tool's line shows them. From
    // 100 to 104 this gives (104 - 100) / 100 * 100, written as 4.0%.
    std::snprintf(
        change, sizeof change, "%0.1f%%",
        (Pane().YToPrice(screen->ToolLine().y2()) - Pane().YToPrice(screen->ToolLine().y1())) /
            Pane().YToPrice(screen->ToolLine().y1()) * 100);
    // rfind from position 0 gives 0 only when the read-out begins with the change.
    EXPECT_EQ(screen->ReadOut().rfind(change, 0), 0u) << screen->ReadOut() << " " << change;
    screen->SetPercentMode(false);
    EXPECT_EQ(screen->ReadOut(), "");
}

TEST_F(ChartScreenToolsTest, TextsAreTypedMovedEditedAndEmptiedAway) {
    ShowPrices(1);
    int ended = 0;
    screen->OnTextModeEnd = [&ended] { ++ended; };
    const QPoint at = screen->PlotRect().center();
    screen->SetTextMode(true);
    Click(at);
    // The same entry box serves each text on this screen, so the pointer stays in use for the
    // edits below.
    QLineEdit* entry = screen->TextEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(screen->EditingText());
    entry->setText(QStringLiteral("  Breakout  "));
    Key(entry, Qt::Key_Return);
    EXPECT_FALSE(screen->Modes.Text);
    EXPECT_EQ(ended, 1);
    // The spaces round the typed text are dropped. The search gives a slot from 1, or 0 when no
    // text has that caption.
    const int n = Pane().FindTextByCaption("Breakout");
    ASSERT_GE(n, 1);
    TTextData& text = Pane().Text(n);
    EXPECT_TRUE(text.Placed);
    // The text begins 2 pixels inside the entry box, so its date is taken from there and not from
    // the box's edge.
    EXPECT_DOUBLE_EQ(text.Date, Pane().XToDate(entry->x() + 2));

    // Ctrl-dragged up and to the right: a later date and a higher price.
    const QPoint inside = screen->PlotRect().topLeft() + QPoint(1, 1);
    const QPoint corner(Pane().DateToX(text.Date) + 2, Pane().PriceToY(text.Price) + 2);
    ASSERT_NE(corner, inside);
    const double date = text.Date;
    const double price = text.Price;
    // Pixels count downwards, so 30 less in y means a higher price.
    Drag(corner, corner + QPoint(50, -30), Qt::ControlModifier);
    EXPECT_GT(text.Date, date);
    EXPECT_GT(text.Price, price);

    // Ctrl-double-click opens it for editing; emptied, it goes.
    const QPoint moved(Pane().DateToX(text.Date) + 2, Pane().PriceToY(text.Price) + 2);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(moved),
                      screen->mapToGlobal(QPointF(moved)), Qt::LeftButton, Qt::LeftButton,
                      Qt::ControlModifier);
    QApplication::sendEvent(screen, &twice);
    Send(QEvent::MouseButtonRelease, moved, Qt::LeftButton);
    ASSERT_TRUE(screen->EditingText());
    EXPECT_EQ(entry->text(), QStringLiteral("Breakout"));
    entry->clear();
    Key(entry, Qt::Key_Return);
    EXPECT_EQ(Pane().FindTextByCaption("Breakout"), 0);

    // Escape drops what was typed.
    screen->SetTextMode(true);
    Click(at);
    entry->setText(QStringLiteral("Dropped"));
    Key(entry, Qt::Key_Escape);
    EXPECT_EQ(Pane().FindTextByCaption("Dropped"), 0);
    EXPECT_FALSE(screen->Modes.Text);
}

TEST_F(ChartScreenToolsTest, ATextShownAtTheChartsEdgeIsDraggedFromWhereItShows) {
    ShowPrices(1);
    TChartData& pane = Pane();
    const QRect plot = screen->PlotRect();
    pane.AddTextAtPoint("High note", plot.center().x(), clRed, plot.center().y());
    const int n = pane.FindTextByCaption("High note");
    pane.Text(n).Price = pane.Settings.MaxPrice * 2; // far above the chart
    screen->RefreshScreen();
    // ShowX and ShowY say where the text was drawn, which here is not where its price lies: it is
    // held 2 pixels below the pane's top.
    const QPoint shown(pane.Text(n).ShowX, pane.Text(n).ShowY);
    ASSERT_EQ(shown.y(), pane.Settings.Top + 2);

    // The drag counts from the place shown. Counted from the stored price, far above the chart,
    // 100 pixels down could still leave the text held at the top edge.
    Drag(shown + QPoint(2, 2), shown + QPoint(2, 102), Qt::ControlModifier);
    screen->RefreshScreen();
    EXPECT_EQ(pane.Text(n).ShowY, shown.y() + 100);
    EXPECT_LT(pane.Text(n).Price, pane.Settings.MaxPrice);
}

TEST_F(ChartScreenToolsTest, AChartDroppedOnAnotherChangesPlaces) {
    ShowPrices(2);
    screen->Pane(2).PlotName(1).Block(pkPrice).SetShown(false);
    screen->Pane(2).PlotName(1).Block(pkHigh).SetShown(true);
    int changed = 0;
    screen->OnActivePaneChanged = [&changed](int) { ++changed; };
    const TChartData& top = screen->Pane(1);
    const QPoint from(top.PaneLeft + top.PaneWidth / 2, top.PaneTop + top.PaneHeight / 2);
    const TChartData& bottom = screen->Pane(2);
    const QPoint to(bottom.PaneLeft + bottom.PaneWidth / 2, bottom.PaneTop + bottom.PaneHeight / 2);
    // A plain drag, without Ctrl, moves the whole chart. The pane it is dropped on becomes the
    // active one, and this is reported once.
    Drag(from, to);
    EXPECT_EQ(screen->ActivePane(), 2);
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(screen->Pane(1).PlotName(1).Shows(pkHigh));
    EXPECT_TRUE(screen->Pane(2).PlotName(1).Shows(pkPrice));
}

} // namespace
