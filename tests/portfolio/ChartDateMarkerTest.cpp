// Highlighting a transaction or a dividend moves the date marker of an open chart to the entry's
// date; a chart shown from the window is marked at once.

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "ChartNameChoice.h"
#include "ChartPane.h"
#include "ChartScreen.h"
#include "ChartServices.h"
#include "ChartSlots.h"
#include "ChartWindow.h"
#include "ChartWindowTestSupport.h"
#include "CompanySwitch.h"
#include "DataGrid.h"
#include "Dates.h"
#include "DialogTestKit.h"
#include "DividendsWindow.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "Portfolio.h"
#include "PortfolioTestKit.h"
#include "PriceDataList.h"
#include "ScriptedMessageBox.h"
#include "SwitchServices.h"
#include "TransactionsWindow.h"

namespace {

// The main window's active name follows the highlighted entry.
class TActiveNameSwitch : public TGenSwitchServices {
public:
    // Writes straight into CurrentSecurity, the global that the test reads back after a highlight.
    // The number passed last is ignored.
    void SetActiveName(const std::string& name, const std::string& code, int) override {
        CurrentSecurity.Name = name;
        CurrentSecurity.Code = code;
    }
};

// One window to try. Open makes a new window that the caller must own or hand on, Entry counts
// from 1, and Date is the text of that entry's date.
struct TWindowCase {
    const char* Window;
    std::function<TListWindow*()> Open;
    int Tag;
    int Entry;
    const char* Date;
};

// Acme's second transaction and first dividend.
const TWindowCase windowCases[] = {
    {"transactions", [] { return new TEnterTransactions; }, TransactionsWindowTag, 2, "03Mar14"},
    {"dividends", [] { return new TEnterDividends; }, DividendsWindowTag, 1, "15Jan14"},
};

// Sets up a main window with one open chart and a security, Acme, that has two transactions and
// two dividends. The dates all differ, so a marker taken from the wrong entry shows up.
class ChartDateMarkerTest : public TPortfolioTest {
protected:
    ChartDateMarkerTest() {
        main.setCentralWidget(new QMdiArea);
        main.resize(1000, 700);
        main.show();
        chart = new TPlotChart4(&main);
        chart->SetChartType(2);
        // This chart takes the second chart tag. The Chart command in the last test is looked for
        // under the first, so the two are not confused.
        ShowMdiWindow(chart, ChartWindowTagBase + 2);
        chart->ShowGrids();
        acme = Security("Acme", 100);
        Add(acme, 'B', "06Jan14", 1000, 100, 0);
        Add(acme, 'S', "03Mar14", 500, 200, 0);
        TDividends& d = *CurrentPortfolio.Dividends;
        for (const char* date : {"15Jan14", "14Feb14"}) {
            d.InsertEntry(d.Count + 1);
            d.At(d.Count).SecurityNo = acme;
            d.At(d.Count).DateText = date;
            // The day number is filled in along with the text, since the entry is written directly
            // and no window does the conversion.
            d.At(d.Count).DateValue = TextToDay(date);
        }
    }
    // The switch is a single shared object that outlives the test. Its mini-chart is closed and
    // its pointer cleared while the main window still exists, for that member is destroyed after
    // this body. The service pointers are reset too, as one of them may refer to a local object of
    // the test.
    ~ChartDateMarkerTest() override {
        TCompSwitch& comp = TCompSwitch::Instance();
        comp.CloseQuickChart();
        comp.MainWindow = nullptr;
        SetChartServices(nullptr);
        SetGenSwitch(nullptr);
        ChartNameChoice() = TChartNameChoice();
        CompanyNameIndex.Clear();
        ClearSecurityID(CurrentSecurity);
    }
    // Gives -1 for a window that was not found, so the comparison fails with a message instead of
    // following a null pointer.
    static double MarkerOf(const TPlotChart4* window) {
        return window ? window->Screen().ActivePaneData().MarkerDate : -1;
    }
    // Moves the grid to the entry and then calls the window's handler, the step that passes the
    // new highlight on.
    static void Highlight(TListWindow& window, int entry) {
        window.MainGrid()->GotoEntry(entry);
        window.MainGridNewlySelectedCell();
    }

    QMainWindow main;
    TPlotChart4* chart = nullptr;
    int acme = 0;
};

TEST_F(ChartDateMarkerTest, TheHighlightedEntrysDateIsMarkedOnTheChart) {
    for (const TWindowCase& c : windowCases) {
        SCOPED_TRACE(c.Window);
        // Destroys the window at the end of the pass, so the next case starts with the chart and
        // its own window alone.
        const std::unique_ptr<TListWindow> window(c.Open());
        window->resize(900, 500);
        ShowActive(*window);
        window->ShowContents();
        Highlight(*window, c.Entry);
        // The chart was open before the highlight moved, so the marker has to follow without any
        // command.
        EXPECT_EQ(MarkerOf(chart), TextToDay(c.Date));
        EXPECT_TRUE(chart->Screen().ActivePaneData().DateMarker);
    }
}

// Chart on the highlighted entry plots its security, and the mini-chart opens over the window:
// both are marked at the entry's date before the highlight moves, by whichever of the open
// windows the user is in.
TEST_F(ChartDateMarkerTest, AChartShownFromTheWindowIsMarkedAtOnce) {
    TScriptedMessageBox box;
    TActiveNameSwitch activeName;
    SetGenSwitch(&activeName);
    // The name needs both a companies file and an index entry under "shares", so that charting can
    // get from Acme to its record.
    WriteCompaniesFile(CompaniesPathOf("shares"), {{"Acme", "Acme"}}, 80);
    IndexTestNames({{"Acme", "Acme"}}, "shares");
    TCompSwitch& comp = TCompSwitch::Instance();
    comp.MainWindow = &main;
    SetChartServices(&comp.ChartServicesOf());
    // Both windows are opened before either is tried, so in each pass the other one is open as
    // well and could wrongly supply the date.
    std::vector<TListWindow*> windows;
    for (const TWindowCase& c : windowCases) {
        windows.push_back(c.Open());
        ShowMdiWindow(windows.back(), c.Tag);
        windows.back()->ShowContents();
    }

    for (size_t i = 0; i < windows.size(); ++i) {
        const TWindowCase& c = windowCases[i];
        SCOPED_TRACE(c.Window);
        TListWindow* window = windows[i];
        BringForward(window);
        Highlight(*window, c.Entry);
        // The charts below work from the active security, so there is no point in going on without
        // it.
        ASSERT_EQ(CurrentSecurity.Name, "Acme");

        window->findChild<QAction*>("ChartBtn")->trigger();
        auto* plotted = qobject_cast<TPlotChart4*>(FindOpenWindow(ChartWindowTagBase + 1));
        ASSERT_NE(plotted, nullptr);
        EXPECT_EQ(plotted->Screen().ScreenName(1).Record().Name, "Acme");
        // The highlight has not moved since the chart opened, so the date must have been set as
        // part of opening it.
        EXPECT_EQ(MarkerOf(plotted), TextToDay(c.Date));

        // The new chart may have come to the front. The window is made the active one again, so
        // that the mini-chart takes its date from here.
        BringForward(window);
        comp.ShowQuickChart();
        ASSERT_TRUE(comp.QuickChartOpen());
        EXPECT_EQ(MarkerOf(main.findChild<TPlotChart4*>("QuickChart4")), TextToDay(c.Date));
        comp.CloseQuickChart();
        // Deleting the frame takes the chart with it. The next pass then has to open a new chart,
        // and cannot pass on a marker left by this one.
        delete MdiFrameOf(plotted);
    }
    EXPECT_EQ(box.Count(), 0u);
}

} // namespace
