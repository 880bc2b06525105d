/*
 * Drives a live report view with sample data and synthetic key, wheel and resize events, then
 * compares its scroll position, layout, metrics and scroll bars. Scroll positions count from 1
 * while the scroll bars count from 0, which explains the ones added and taken away in the
 * expectations. With smart scrolling the body rows move by FirstBodyRow; without it the whole
 * report moves by FirstRow.
 */
#include "ReportView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "Fixtures.h"
#include "ReportSample.h"

namespace {

class ReportViewTest : public ::testing::Test {
protected:
    TReportView view;

    // The report is filled and the size set before the view is shown and laid out, so the tests
    // can read Layout() and Metrics() straight afterwards.
    void Show(int width, int height, int bodyRows = 60) {
        FillSampleReport(view, bodyRows);
        view.resize(width, height);
        view.show();
        view.LayoutAndPaint();
        view.EnsureLayout();
    }

    void Key(int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
    }

    // Qt reports 120 units of angle for one notch of an ordinary wheel; negative notches turn it
    // towards the user and move the report down.
    void Wheel(int notches) {
        const QPointF at(50, 50);
        QWheelEvent event(at, view.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &event);
    }
};

} // namespace

TEST_F(ReportViewTest, ANarrowReportIsLaidOutEightyCharactersWideAndCentred) {
    Show(1200, 2000, 3);
    EXPECT_EQ(view.ReportWidth, 80);
    const TReportLayout& layout = view.Layout();
    const int cw = view.Metrics().CharWidth;
    // The page takes 81 character widths, one more than ReportWidth, and the space left over is
    // halved to centre it.
    EXPECT_EQ(layout.PageLeft, (1200 - 81 * cw) / 2);
    EXPECT_TRUE(view.VertBar()->isHidden());
    EXPECT_TRUE(view.HorzBar()->isHidden());
    EXPECT_EQ(view.Measures.CharWidth, cw);
}

TEST_F(ReportViewTest, ZoomScalesTheFontsAndTheCharacterGrid) {
    FillSampleReport(view, 3);
    view.ChangeZoom(160);
    view.LayoutAndPaint();
    const TReportMetrics& m = view.Metrics();
    EXPECT_EQ(m.NormalFont.pointSize(), 16);
    EXPECT_EQ(m.TitleFont.pointSize(), 29); // 18 × 1.6 = 28.8
    EXPECT_TRUE(m.TitleFont.bold());
    EXPECT_TRUE(m.TitleFont.underline());
    EXPECT_EQ(m.CharWidth,
              QFontMetrics(m.NormalFont, &view).horizontalAdvance(QStringLiteral("88888888")) / 8);
    // Kept as a plain number, so the width at 160% is still there to compare after the view is
    // laid out again at 100%.
    const int zoomed = m.CharWidth;
    view.ChangeZoom(100);
    view.LayoutAndPaint();
    EXPECT_LT(view.Metrics().CharWidth, zoomed);
    EXPECT_EQ(view.Metrics().NormalFont.pointSize(), 10);
}

TEST_F(ReportViewTest, KeysPageAndJumpToTheEnds) {
    Show(400, 300, 80);
    ASSERT_TRUE(view.Layout().Smart);
    QScrollBar* vert = view.VertBar();
    QScrollBar* horz = view.HorzBar();
    ASSERT_FALSE(vert->isHidden());
    ASSERT_FALSE(horz->isHidden());

    Key(Qt::Key_PageDown);
    EXPECT_EQ(view.Scroll.FirstBodyRow, 1 + view.Layout().Vert.LargeStep);
    Key(Qt::Key_Down);
    EXPECT_EQ(view.Scroll.FirstBodyRow, 2 + view.Layout().Vert.LargeStep);

    // End shows the last rows and the rightmost columns; Page Down there does nothing.
    Key(Qt::Key_End);
    const TReportLayout& layout = view.Layout();
    // Maximum is the zero-based number of the last row. With a page of 10 rows and a Maximum of
    // 79, End must give FirstBodyRow 71, as 71 - 1 + 10 = 80.
    EXPECT_EQ(view.Scroll.FirstBodyRow - 1 + layout.Vert.PageSize, layout.Vert.Maximum + 1);
    EXPECT_EQ(view.Scroll.FirstScrollColumn - 1 + layout.Horz.PageSize, layout.Horz.Maximum + 1);
    const int last = view.Scroll.FirstBodyRow;
    Key(Qt::Key_PageDown);
    EXPECT_EQ(view.Scroll.FirstBodyRow, last);
    Key(Qt::Key_Left);
    // Last() is the zero-based start of the final page, so End stands at column Last() + 1 and one
    // step left gives Last() itself.
    EXPECT_EQ(view.Scroll.FirstScrollColumn, layout.Horz.Last());

    Key(Qt::Key_Home);
    EXPECT_EQ(view.Scroll.FirstBodyRow, 1);
    EXPECT_EQ(view.Scroll.FirstScrollColumn, 1);
    EXPECT_EQ(vert->value(), 0);
}

TEST_F(ReportViewTest, TheWheelMovesBySystemLinesPerNotch) {
    Show(400, 300, 80);
    const int lines = QApplication::wheelScrollLines();
    Wheel(-2);
    EXPECT_EQ(view.Scroll.FirstBodyRow, 1 + 2 * lines);
    Wheel(1);
    EXPECT_EQ(view.Scroll.FirstBodyRow, 1 + lines);
    // Upwards only while above the top.
    Wheel(5);
    EXPECT_EQ(view.Scroll.FirstBodyRow, 1);
}

TEST_F(ReportViewTest, ATooSmallWindowScrollsNormallyUntilItGrowsAgain) {
    Show(600, 400, 80);
    ASSERT_TRUE(view.Layout().Smart);
    Key(Qt::Key_PageDown);
    ASSERT_GT(view.Scroll.FirstBodyRow, 1);

    // Four lines of height are too few for smart scrolling. The view is already visible, so the
    // resize alone must bring the new layout and put the body back to its first row.
    view.resize(600, 4 * view.Metrics().LineHeight);
    EXPECT_TRUE(view.Layout().TooSmall);
    EXPECT_FALSE(view.Layout().Smart);
    EXPECT_EQ(view.Scroll.FirstBodyRow, 1);
    // In normal scrolling Down moves FirstRow, not FirstBodyRow.
    Key(Qt::Key_Down);
    EXPECT_EQ(view.Scroll.FirstRow, 2);

    // Growing again must restore smart scrolling and drop the row just scrolled to, since a
    // FirstRow left at 2 would carry over into the other mode.
    view.resize(600, 400);
    EXPECT_TRUE(view.Layout().Smart);
    EXPECT_EQ(view.Scroll.FirstRow, 1);
    EXPECT_EQ(view.Scroll.FirstBodyRow, 1);
    EXPECT_EQ(view.VertBar()->value(), 0);
}

TEST_F(ReportViewTest, SwitchingSmartScrollingOffStartsAgainFromTheTop) {
    Show(600, 400, 80);
    Key(Qt::Key_PageDown);
    view.ChangeSmartScroll(false);
    EXPECT_FALSE(view.Layout().Smart);
    EXPECT_EQ(view.Scroll.FirstRow, 1);
    EXPECT_EQ(view.Scroll.FirstBodyRow, 1);
    // The bar's value is the first row in view, so its maximum is the start of the final page
    // rather than the last row.
    EXPECT_EQ(view.VertBar()->maximum(), view.Layout().Vert.Last());
}

// The screen as the user sees it, kept beside the test for a look by eye.
TEST_F(ReportViewTest, ScreenShowsGreyMarginsWhitePaperAndColouredHeadings) {
    Show(900, 420, 40);
    view.ScrollByKey(Qt::Key_Down, Qt::NoModifier);
    const QImage shot = view.grab().toImage();
    ASSERT_TRUE(shot.save(QString::fromStdString(ArtifactPath("report_view.png"))));
    const TReportLayout& layout = view.Layout();
    EXPECT_EQ(shot.pixelColor(2, 5), QColor(0xF5, 0xF5, 0xF5));
    // The white paper reaches at least ten pixels to the left of PageLeft, where the text area
    // begins.
    EXPECT_EQ(shot.pixelColor(layout.PageLeft - 10, 5), QColor(Qt::white));
    // Some pixel of the column headings' row is in the heading colour.
    const int headingsTop = (view.Metrics().TitleLines + 1) * view.Metrics().LineHeight;
    bool headingColour = false;
    for (int y = headingsTop; y < headingsTop + view.Metrics().LineHeight; ++y)
        for (int x = layout.PageLeft; x < layout.PageRight && !headingColour; ++x)
            headingColour = shot.pixelColor(x, y) == QColor(0, 0, 0x80);
    EXPECT_TRUE(headingColour);
}
