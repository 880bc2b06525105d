// Highlighting a transaction or a dividend moves the date marker of an open chart to the entry's
// date.

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMdiArea>

#include "ChartPane.h"
#include "ChartScreen.h"
#include "ChartSlots.h"
#include "ChartWindow.h"
#include "DataGrid.h"
#include "Dates.h"
#include "DialogTestKit.h"
#include "DividendsWindow.h"
#include "MdiWindows.h"
#include "Portfolio.h"
#include "PortfolioTestKit.h"
#include "TransactionsWindow.h"

namespace {

class ChartDateMarkerTest : public TPortfolioTest {
protected:
    ChartDateMarkerTest() {
        main.setCentralWidget(new QMdiArea);
        main.resize(1000, 700);
        main.show();
        chart = new TPlotChart4(&main);
        chart->SetChartType(1);
        ShowMdiWindow(chart, ChartWindowTagBase + 1);
        chart->ShowGrids();
        acme = Security("Acme", 100);
        Add(acme, 'B', "01Jan10", 1000, 100, 0);
        Add(acme, 'S', "01Jun12", 500, 200, 0);
        TDividends& d = *CurrentPortfolio.Dividends;
        for (const char* date : {"15Mar11", "15Sep11"}) {
            d.InsertEntry(d.Count + 1);
            d.At(d.Count).SecurityNo = acme;
            d.At(d.Count).DateText = date;
            d.At(d.Count).DateValue = TextToDay(date);
        }
    }
    double Marker() const { return chart->Screen().ActivePaneData().MarkerDate; }

    QMainWindow main;
    TPlotChart4* chart = nullptr;
    int acme = 0;
};

TEST_F(ChartDateMarkerTest, TheHighlightedEntrysDateIsMarkedOnTheChart) {
    const struct {
        const char* Window;
        std::function<std::unique_ptr<TListWindow>()> Open;
        int Entry;
        const char* Date;
    } cases[] = {
        {"transactions", [] { return std::make_unique<TEnterTransactions>(); }, 2, "01Jun12"},
        {"dividends", [] { return std::make_unique<TEnterDividends>(); }, 1, "15Mar11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Window);
        const auto window = c.Open();
        window->resize(900, 500);
        ShowActive(*window);
        window->ShowContents();
        window->MainGrid()->GotoEntry(c.Entry);
        window->MainGridNewlySelectedCell();
        EXPECT_EQ(Marker(), TextToDay(c.Date));
        EXPECT_TRUE(chart->Screen().ActivePaneData().DateMarker);
    }
}

} // namespace
