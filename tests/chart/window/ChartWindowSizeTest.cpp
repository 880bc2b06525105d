// A chart window made small, as a window restored from maximised may be, and large again.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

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
    TPlotChart4* chart = window.release();
    chart->setParent(area); // the main window's client area takes it, as the company switch's
    ShowMdiWindow(chart, 1101);
    QMdiSubWindow* frame = MdiFrameOf(chart);
    frame->showNormal();
    frame->resize(frame->minimumSizeHint());
    QCoreApplication::processEvents();
    chart->SettleLayout();

    const TScreenData& screen = chart->Screen();
    EXPECT_GE(screen.height(), screen.ScalesShowingHeight());
    const TPaneSettings& pane = screen.Pane(1).Settings;
    EXPECT_FALSE(pane.TooSmall);
    EXPECT_GT(pane.Bottom - pane.Top, 0);
    for (const QToolBar* bar : chart->findChildren<QToolBar*>()) {
        if (!bar->isVisible()) continue;
        const QRect place(bar->mapTo(chart, QPoint(0, 0)), bar->size());
        EXPECT_TRUE(chart->rect().contains(place)) << bar->objectName().toStdString();
        EXPECT_LE(place.bottom(), screen.mapTo(chart, QPoint(0, 0)).y())
            << bar->objectName().toStdString();
    }
}

} // namespace
