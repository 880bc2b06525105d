/*
 * Drives the drawing tools of the chart window through its named commands and through key events,
 * and checks the modes, ticks, status text and drawn items that follow. The inherited window
 * already shows one name as a price chart, so a tool can start at once. Run triggers an action as
 * a click would, while Key sends to the screen the Return that accepts a tool or the Escape that
 * cancels it. A recording switch is installed for the length of each test, and its Status holds
 * the last text that was read out.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

#include "ChartNameChoice.h"
#include "ChartServices.h"
#include "LinesPlotDialog.h"
#include "ModalDialogs.h"
#include "ChartWindowFixture.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "OperationSettings.h"
#include "PresentationSettings.h"
#include "SwitchServices.h"
#include "TempHome.h"

namespace {

class TReadOutSwitch : public TGenSwitchServices {
public:
    void ShowStatusText(const std::string& text, const std::string&) override { Status = text; }
    std::string Status;
};

class ChartWindowDrawingTest : public ChartWindowFixture {
protected:
    // The base constructor has plotted the chart before this body runs, so texts sent during that
    // set-up do not reach gen and Status starts empty.
    ChartWindowDrawingTest() { SetGenSwitch(&gen); }
    // The switch is taken out before gen is destroyed as a member, so the global does not outlive
    // its object. The window belongs to the base class and goes later, with no switch set.
    ~ChartWindowDrawingTest() override { SetGenSwitch(nullptr); }

    bool Ticked(const char* name) const { return window->Command(name)->isChecked(); }
    // sendEvent delivers at once and does not take ownership, so the events can live on the stack
    // and a test can check the result on its next line.
    void Key(int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&Screen(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(&Screen(), &release);
    }

    TReadOutSwitch gen;
};

TEST_F(ChartWindowDrawingTest, ALineIsStartedAcceptedAndCancelled) {
    TChartData& pane = Screen().ActivePaneData();
    ASSERT_TRUE(pane.Settings.ScalesValid);
    Run("DrawLineBtn");
    EXPECT_TRUE(Ticked("DrawLineBtn"));
    EXPECT_TRUE(Screen().Modes.Line);
    EXPECT_NE(gen.Status, "") << "the line's growth is read out";
    Key(Qt::Key_Return);
    EXPECT_FALSE(Ticked("DrawLineBtn"));
    EXPECT_FALSE(Screen().Modes.Line);
    EXPECT_TRUE(pane.Line(1).Shown);
    EXPECT_EQ(gen.Status, "");

    Run("Plot_Lines_Line");
    EXPECT_EQ(pane.Settings.CurrentLine, 2);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Screen().Modes.Line);
    EXPECT_FALSE(pane.Line(2).Shown);
    EXPECT_EQ(pane.Line(2).FirstDate, 0);
}

TEST_F(ChartWindowDrawingTest, OneModeAtATimeAndTheCrossHairKeys) {
    Run("DrawLineBtn");
    Run("FindPriceBtn");
    EXPECT_FALSE(Screen().Modes.Line) << "the line ends without being accepted";
    EXPECT_FALSE(Ticked("DrawLineBtn"));
    EXPECT_FALSE(Screen().ActivePaneData().Line(1).Shown);
    EXPECT_TRUE(Screen().Modes.Find);
    EXPECT_EQ(gen.Status, Screen().ReadOut());
    const int x = Screen().CrossHairPoint().x();
    Key(Qt::Key_Right);
    EXPECT_EQ(Screen().CrossHairPoint().x(), x + 1);
    Run("MagnifyBtn");
    EXPECT_FALSE(Screen().Modes.Find);
    EXPECT_TRUE(Screen().Modes.Magnify);
    Run("SelectDatesBtn");
    EXPECT_FALSE(Ticked("MagnifyBtn"));
    EXPECT_TRUE(Screen().Modes.SelectDates);
    Key(Qt::Key_Return);
    EXPECT_FALSE(Screen().Modes.Any());
}

TEST_F(ChartWindowDrawingTest, DatesScrollAndStretchByAPerCent) {
    TPaneSettings& p = Screen().ActivePaneData().Settings;
    // For a span of 200 days, EarlierBtn moves both ends back by 2 days, LaterBtn brings them
    // forward again, and CompressBtn widens the span to 204.
    Run("ExpandBtn");
    const double first = p.FirstDate;
    const double last = p.LastDate;
    const double length = last - first;
    Run("EarlierBtn");
    EXPECT_EQ(p.DateMethod, DatesFixed);
    EXPECT_NEAR(p.FirstDate, first - length / 100, 1e-9);
    EXPECT_NEAR(p.LastDate, last - length / 100, 1e-9);
    Run("LaterBtn");
    EXPECT_NEAR(p.FirstDate, first, 1e-9);
    Run("CompressBtn");
    EXPECT_NEAR(p.LastDate - p.FirstDate, length * 1.02, 1e-9);
    const int draws = Screen().DrawCount();
    window->ScrollDates(1);
    EXPECT_EQ(Screen().DrawCount(), draws + 1) << "each step draws the screen once";
}

TEST_F(ChartWindowDrawingTest, EachToolEndsTheOtherAndEnterAcceptsIt) {
    Run("DrawLineBtn");
    Run("TrendBtn");
    EXPECT_FALSE(Screen().Modes.Line) << "the line ends without being accepted";
    EXPECT_FALSE(Ticked("DrawLineBtn"));
    EXPECT_FALSE(Screen().ActivePaneData().Line(1).Shown);
    EXPECT_TRUE(Screen().Modes.Trend);
    EXPECT_TRUE(Ticked("TrendBtn"));
    EXPECT_TRUE(Ticked("Plot_Lines_Trend"));
    Key(Qt::Key_Return);
    EXPECT_FALSE(Ticked("TrendBtn"));
    EXPECT_TRUE(Screen().ActivePaneData().PlotName(1).Trend(1).Shown);

    Run("PerCentBtn");
    EXPECT_TRUE(Screen().Modes.Percent);
    EXPECT_EQ(gen.Status, Screen().ReadOut());
    Run("TextBtn");
    EXPECT_FALSE(Screen().Modes.Percent);
    EXPECT_TRUE(Screen().Modes.Text);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Screen().Modes.Any());
    EXPECT_FALSE(Ticked("TextBtn"));

    // Enter with nothing in hand only ends the modes.
    Key(Qt::Key_Return);
    EXPECT_FALSE(Screen().Modes.Any());
}

TEST_F(ChartWindowDrawingTest, ToolsNeedAChartWithScales) {
    // With the scales invalid no tool may start. A checkable action flips its own tick when
    // triggered, so the window has to take the tick back as well.
    Screen().ActivePaneData().SetScalesValid(false);
    for (const char* name : {"TextBtn", "TrendBtn", "PerCentBtn", "DrawLineBtn"}) {
        Run(name);
        EXPECT_FALSE(Ticked(name)) << name;
    }
    EXPECT_FALSE(Screen().Modes.Any());
}

TEST_F(ChartWindowDrawingTest, CtrlOpensTheLinesDialogAtTheTool) {
    for (const char* name : {"TextBtn", "DrawLineBtn", "TrendBtn"}) {
        bool shown = false;
        WhenModal<TAskPlotLinesDlg>([&shown](TAskPlotLinesDlg* dialog) {
            shown = true;
            dialog->reject();
        });
        // The command clears CtrlHeld, so it is set afresh for each tool. The dialog handler is
        // registered before Run because the dialog is open, and is rejected, while Run is still
        // busy.
        window->CtrlHeld = true;
        Run(name);
        EXPECT_TRUE(shown) << name;
        EXPECT_FALSE(window->CtrlHeld);
        EXPECT_FALSE(Screen().Modes.Any()) << name;
        EXPECT_FALSE(Ticked(name)) << name;
    }
}

TEST_F(ChartWindowDrawingTest, HistoryAsksForTheScreenNamesPricesFromTheActiveOne) {
    struct THistory : TChartServices {
        bool DownloadHistory(const std::vector<std::string>& names, const std::string& current,
                             const std::string& file) override {
            Names = names;
            Current = current;
            File = file;
            return true;
        }
        std::vector<std::string> Names;
        std::string Current;
        std::string File;
    } history;
    SetChartServices(&history);
    window->SetScreenName(2, TestChartName("Beta Oil", "BETO", 300));
    Screen().SelectName(2);
    window->RunCommand("HistoryBtn");
    // The services object is a local of this test, so the global pointer is cleared before the
    // object goes out of scope.
    SetChartServices(nullptr);
    EXPECT_EQ(history.Names, (std::vector<std::string>{"Alpha Mining", "Beta Oil"}));
    EXPECT_EQ(history.Current, "Beta Oil");
    EXPECT_EQ(history.File, Screen().ScreenName(2).Record().CompaniesFile);
}

} // namespace
