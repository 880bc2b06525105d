#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QStringList>

#include "ChartServices.h"
#include "ChartWindowFixture.h"

namespace {

// The commands of a window that have no work of their own: named actions that are neither a
// submenu nor a separator.
QStringList CommandsWithoutWork(const TPlotChart4& window) {
    QStringList missing;
    for (const QAction* item : window.findChildren<QAction*>()) {
        if (item->objectName().isEmpty() || item->isSeparator() || item->menu()) continue;
        if (!window.HasCommandHandler(item->objectName())) missing << item->objectName();
    }
    return missing;
}

// The switch's side while it makes the mini-chart.
class TMiniChartServices : public TChartServices {
public:
    bool QuickChartCreating() const override { return true; }
};

using ChartWindowHandlersTest = ChartWindowFixture;

} // namespace

// Every menu item, tool bar button and popup item does its own work: none falls back to saying
// that it is not available.
TEST_F(ChartWindowHandlersTest, EveryCommandOfTheChartAndTheMiniChartHasItsWork) {
    EXPECT_GT(window->findChildren<QAction*>().size(), 150);
    EXPECT_EQ(CommandsWithoutWork(*window).join(' ').toStdString(), "");

    TMiniChartServices services;
    SetChartServices(&services);
    TPlotChart4 mini(nullptr);
    SetChartServices(nullptr);
    ASSERT_TRUE(mini.IsQuickChart());
    EXPECT_EQ(CommandsWithoutWork(mini).join(' ').toStdString(), "");
}
