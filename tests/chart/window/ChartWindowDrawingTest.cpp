#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

#include "ChartNameChoice.h"
#include "ChartScreen.h"
#include "ChartWindow.h"
#include "ChartWindowTestSupport.h"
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

class ChartWindowDrawingTest : public ::testing::Test {
protected:
    ChartWindowDrawingTest() {
        PresetChartDefaults(ChartDefaults);
        DefaultChartDesign(ChartDesign);
        DataPaths[KindCompanies] = home.Sub("Companies");
        std::filesystem::create_directories(DataPaths[KindCompanies]);
        SetGenSwitch(&gen);
        window = std::make_unique<TPlotChart4>(nullptr);
        window->resize(1000, 700);
        window->SetChartType(1);
        window->show();
        window->ShowGrids();
        window->SetScreenName(1, TestChartName("Alpha Mining", "ALMX", 300));
        window->PlotBasicChart(1);
    }
    ~ChartWindowDrawingTest() override {
        window.reset();
        SetGenSwitch(nullptr);
        ChartNameChoice() = TChartNameChoice();
    }

    TScreenData& Screen() const { return window->Screen(); }
    bool Ticked(const char* name) const { return window->Command(name)->isChecked(); }
    void Run(const char* name) { window->Command(name)->trigger(); }
    void Key(int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&Screen(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(&Screen(), &release);
    }

    TTempHome home;
    TReadOutSwitch gen;
    std::unique_ptr<TPlotChart4> window;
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

} // namespace
