/*
 * Looks at a pane as a container: what a reset puts in it, how settings reach its scale, grid,
 * logo and header objects, what Assign carries over, and how texts and names are found, deleted
 * and swapped. Nothing is drawn here; the tests write fields, run an operation and read the
 * result. The shared ChartDefaults are preset before each test, and a pane made afterwards takes
 * its date style and scale position from them.
 */
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ChartColors.h"
#include "ChartPane.h"
#include "ChartTestSupport.h"
#include "PresentationSettings.h"
#include "ScreenText.h"

namespace {

class PaneStructureTest : public ::testing::Test {
protected:
    void SetUp() override { PresetChartDefaults(ChartDefaults); }
};

TEST_F(PaneStructureTest, ResetGivesEachChartTypeItsScale) {
    for (int type = ChartBasic; type <= ChartOther; ++type) {
        TChartData pane;
        pane.Settings.ChartType = static_cast<uint8_t>(type);
        // Set beforehand so that the check below shows the reset clearing it. The chart type, also
        // set here, survives the reset and decides between a linear and a logarithmic scale.
        pane.Settings.ScalesValid = true;
        pane.ResetPane();
        EXPECT_EQ(pane.Settings.FixedIndicatorScale, type == ChartIndicator) << type;
        EXPECT_EQ(pane.Settings.LogScale, type != ChartIndicator) << type;
        EXPECT_EQ(pane.HorzScale().Area.Logarithmic, type != ChartIndicator) << type;
        EXPECT_FALSE(pane.Settings.ScalesValid);
        EXPECT_EQ(pane.Settings.ActiveName, 1);
        EXPECT_EQ(pane.Settings.Period, 5);
    }
}

TEST_F(PaneStructureTest, ResetTakesDateStyleAndScalePositionFromTheDefaults) {
    // The defaults must be changed before the pane is made, because they are read then. Date style
    // 2 in the defaults becomes 1 in the pane.
    ChartDefaults.DateStyle = 2;
    ChartDefaults.ScalePos = 3;
    TChartData pane;
    EXPECT_EQ(pane.Settings.DateStyle, 1);
    EXPECT_EQ(pane.VertScale().DateStyle, 1);
    EXPECT_EQ(pane.Settings.ScalePosition, ScaleBoth);
    EXPECT_EQ(pane.HorzGrid().Position, ScaleBoth);
    PresetChartDefaults(ChartDefaults);
}

TEST_F(PaneStructureTest, SettingsThroughAScreenFileReachEveryObject) {
    TChartData pane;
    TPaneSettings s;
    // Starting from a pane's own settings fills the fields that are not changed below.
    pane.GetSettings(s);
    s.ActiveName = 2;
    s.BackColour = clCream;
    s.Inverted = true;
    s.LogScale = false;
    s.ScaleColour = 9;
    s.LogoColour = 12;
    s.ScalesValid = true;
    s.LastDate = 42100;
    s.FirstDate = 42000;
    s.MaxPrice = 150;
    s.MinPrice = 50;
    s.Right = 500;
    s.Left = 40;
    s.Bottom = 300;
    s.Top = 20;
    // The current slot is not carried over: it comes out as 0 in the other pane.
    s.CurrentBuySell = 9;
    std::ostringstream out;
    TScreenWriter w(out);
    WritePaneSettings(w, s);
    const std::string bytes = out.str();
    TScreenReader in(bytes);
    TPaneSettings read;
    ReadPaneSettings(in, read);
    TChartData other;
    other.SetSettings(read);
    EXPECT_EQ(other.Settings.ActiveName, 2);
    EXPECT_EQ(other.Settings.CurrentBuySell, 0);
    for (TChartGridScale* scale :
         {&other.HorzScale(), &other.VertScale(), &other.HorzGrid(), &other.VertGrid()}) {
        EXPECT_EQ(scale->Area.BackColour, clCream);
        EXPECT_DOUBLE_EQ(scale->Area.Maximum, 150);
        EXPECT_EQ(scale->Area.Left, 40);
        EXPECT_TRUE(scale->Area.Valid);
        EXPECT_FALSE(scale->Area.Logarithmic);
    }
    // Only the price scale is turned upside down; the date scale stays upright.
    EXPECT_TRUE(other.HorzScale().Area.Inverted);
    EXPECT_FALSE(other.VertScale().Area.Inverted);
    EXPECT_EQ(other.HorzScale().Colour, clRed);
    EXPECT_EQ(other.Logo().LogoColour, clBlue);
    EXPECT_EQ(other.Header().BackColour, clCream);
}

TEST_F(PaneStructureTest, AssignCopiesAWholePane) {
    TChartData pane;
    pane.Name(1) = MakeName("Alpha", CloseDays(Day("01Jan15"), {10, 11, 12}));
    pane.PlotName(1).Block(pkRSI).SetShown(true);
    pane.Line(3).Shown = true;
    pane.Text(2).SetText("Note");
    pane.Settings.CurrentLine = 3;
    pane.SetBackColour(clYellow);
    pane.SetLineWidth(2);
    // Written directly, so that SetChartType does not reset other settings first.
    pane.Settings.ChartType = ChartIndicator;
    TChartData copy;
    copy.Assign(pane);
    EXPECT_EQ(copy.Name(1).Record().Name, "Alpha");
    EXPECT_TRUE(copy.PlotName(1).Shows(pkRSI));
    EXPECT_TRUE(copy.Line(3).Shown);
    EXPECT_EQ(copy.Text(2).Caption, "Note");
    EXPECT_EQ(copy.Settings.BackColour, clYellow);
    EXPECT_EQ(copy.Settings.ChartType, ChartIndicator);
    // Slots and the line width are not copied.
    EXPECT_EQ(copy.Settings.CurrentLine, 0);
    EXPECT_EQ(copy.Settings.LineWidth, 1);
}

TEST_F(PaneStructureTest, TextsAreFoundByCaptionAndDeletedKeepingTheTablePacked) {
    TChartData pane;
    pane.Text(1).SetText("One");
    pane.Text(2).SetText("Two");
    pane.Text(3).SetText("Three");
    pane.Text(3).OwnerTag = 201;
    // Spaces around the caption are ignored in a search. An empty caption finds nothing, though
    // free slots hold one; 0 means not found, as slots count from 1.
    EXPECT_EQ(pane.FindTextByCaption("  Two "), 2);
    EXPECT_EQ(pane.FindTextByCaption(""), 0);
    EXPECT_EQ(pane.FindTextByCaptionAndTag("Three", 201), 3);
    EXPECT_EQ(pane.FindTextByCaptionAndTag("Three", 301), 0);
    // Deleting moves Two and Three down a slot and leaves the end empty; a caption that is not
    // there changes nothing.
    pane.DeleteTextByCaption("One");
    EXPECT_EQ(pane.Text(1).Caption, "Two");
    EXPECT_EQ(pane.Text(2).Caption, "Three");
    EXPECT_EQ(pane.Text(3).Caption, "");
    EXPECT_EQ(pane.Text(TextSlots).Caption, "");
    pane.DeleteTextByCaption("Missing");
    EXPECT_EQ(pane.Text(1).Caption, "Two");
}

TEST_F(PaneStructureTest, SwappingNamesExchangesTheirPlotSettings) {
    TChartData pane;
    pane.PlotName(1).Block(pkMACD).SetShown(true);
    pane.PlotName(2).Average(1).Period = 40;
    // The two names hold different settings, so a copy in one direction only would fail the
    // checks.
    SwapPlotNames(pane, 1, 2);
    EXPECT_FALSE(pane.PlotName(1).Shows(pkMACD));
    EXPECT_EQ(pane.PlotName(1).Average(1).Period, 40);
    EXPECT_TRUE(pane.PlotName(2).Shows(pkMACD));
}

} // namespace
