// A chart window made small, as a window restored from maximised may be, and large again.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include "ChartNameChoice.h"
#include "ChartPane.h"
#include "ChartWindowFixture.h"
#include "MdiWindows.h"

namespace {

using ChartWindowSizeTest = ChartWindowFixture;

TEST_F(ChartWindowSizeTest, AtItsLeastSizeTheWindowShowsItsToolBarsAndAChartWithItsScales) {
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(1366, 768);
    main.show();
    // Ownership passes from the fixture to the client area, which is a child of main. The chart is
    // therefore destroyed with main at the end of the test, and the fixture's own reset finds a
    // null pointer.
    TPlotChart4* chart = window.release();
    chart->setParent(area); // the main window's client area takes it, as the company switch's
    ShowMdiWindow(chart, 1101);
    QMdiSubWindow* frame = MdiFrameOf(chart);
    frame->showNormal();
    frame->resize(frame->minimumSizeHint());
    // The resize reaches the layouts through events, so these are handled before the positions are
    // measured.
    QCoreApplication::processEvents();
    chart->SettleLayout();

    const TScreenData& screen = chart->Screen();
    EXPECT_GE(screen.height(), screen.ScalesShowingHeight());
    const TPaneSettings& pane = screen.Pane(1).Settings;
    EXPECT_FALSE(pane.TooSmall);
    EXPECT_GT(pane.Bottom - pane.Top, 0);
    for (const QToolBar* bar : chart->findChildren<QToolBar*>()) {
        if (!bar->isVisible()) continue;
        // Bars and screen have different parents, so both are mapped to the chart's coordinates.
        // QRect::bottom is the last row inside the bar: a bar of height 30 at 0 ends at 29, above
        // a screen that starts at 30.
        const QRect place(bar->mapTo(chart, QPoint(0, 0)), bar->size());
        EXPECT_TRUE(chart->rect().contains(place)) << bar->objectName().toStdString();
        EXPECT_LE(place.bottom(), screen.mapTo(chart, QPoint(0, 0)).y())
            << bar->objectName().toStdString();
    }
}

TEST_F(ChartWindowSizeTest, ANameChangedInASmallWindowLeavesTheUsersTextAndShowsEveryLabelAgain) {
    TChartData& pane = Screen().Pane(1);
    const TPaneSettings& s = pane.Settings;
    // Low in the chart, where a chart a few pixels high has no room for it.
    pane.AddTextAtPoint("My own note", (s.Left + s.Right) / 2, clRed, s.Bottom - 20);
    // A copy, because the record in the pane may change while the window is small.
    const TTextRecord kept = pane.Text(pane.FindTextByCaption("My own note"));

    window->resize(window->minimumSizeHint());
    QCoreApplication::processEvents();
    ChartNameChoice().Chosen = TestChartName("Beta Oil", "BETO", 300);
    window->ReplaceActiveName();
    window->resize(1000, 700);
    window->grab(); // shown again at full size

    const int note = pane.FindTextByCaption("My own note");
    ASSERT_NE(note, 0);
    EXPECT_EQ(pane.Text(note).Date, kept.Date);
    EXPECT_EQ(pane.Text(note).Price, kept.Price);
    EXPECT_TRUE(pane.Text(note).Drawn);
    // The pixel position is worked out from the date and price at the new size, so a position left
    // over from the small window would show here.
    EXPECT_EQ(pane.Text(note).ShowX, pane.DateToX(kept.Date));
    EXPECT_EQ(pane.Text(note).ShowY, pane.PriceToY(kept.Price));
    EXPECT_NE(pane.Header().Legend.find("Beta Oil"), std::string::npos);
    const int label = pane.FindTextByCaption("Beta Oil");
    ASSERT_NE(label, 0);
    EXPECT_TRUE(pane.Text(label).Drawn);
    EXPECT_EQ(pane.Text(label).ShowY, s.Top + 2);
}

} // namespace
