/*
 * Draws complete panes into a memory image and checks the pixels and texts that result. Company
 * prices for 300 days are turned into a name, the pane gets its canvas and edges, items are
 * switched on, and ComputeScales runs before the pane is painted. Some checks count pixels that
 * are no longer white; others look for labels or header text. Three of the tests also save their
 * image as an artifact file to look at.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChartPane.h"
#include "PaneItems.h"
#include "ChartTestSupport.h"
#include "DatePrices.h"
#include "Fixtures.h"
#include "ImageCanvas.h"
#include "ImagePicture.h"
#include "PresentationSettings.h"

namespace {

// A pane of a screen 700 pixels high: its rectangle, its plot area inside the scales and the
// name loaded as its active name.
void SetUpPane(TChartData& pane, TChartCanvas& canvas, int type, int top, int width, int height,
               const TNameData& name) {
    pane.Settings.ChartType = static_cast<uint8_t>(type);
    // The type is set first because the reset chooses the scale by it; canvas, sizes and edges
    // follow after the reset.
    pane.ResetPane();
    pane.SetCanvas(&canvas);
    pane.PaneTop = top;
    pane.PaneWidth = width;
    pane.PaneHeight = height;
    pane.ParentHeight = 700;
    pane.UpdateHeaderBounds();
    pane.SetShowHeader(true);
    pane.SetBackColour(clWhite);
    pane.SetLeftEdge(60);
    pane.SetRightEdge(width - 60);
    pane.SetTopEdge(top + pane.Header().HeaderHeight() + 6);
    pane.SetBottomEdge(top + height - 40);
    pane.Name(1) = name;
    // A reset leaves name 1 active, so going through 0 makes this a real change of name, after the
    // prices are in place.
    pane.SetActiveName(0);
    pane.SetActiveName(1);
}

class PaneDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        PresetChartDefaults(ChartDefaults);
        FillCompany(prices_, 300);
    }

    // A pane of the image's size with its plot area inside the scales.
    void Frame(TChartData& pane, int width, int height) {
        pane.SetCanvas(&canvas_);
        pane.PaneWidth = width;
        pane.PaneHeight = height;
        pane.ParentHeight = height;
        pane.UpdateHeaderBounds();
        pane.SetShowHeader(true);
        pane.SetBackColour(clWhite);
        const int header = pane.Header().HeaderHeight();
        pane.SetLeftEdge(60);
        pane.SetRightEdge(width - 60);
        pane.SetTopEdge(header + 8);
        pane.SetBottomEdge(height - 40);
    }

    TDatePrices prices_;
    // The canvas is built on the image, so the image must be declared before it.
    QImage image_ = MakeChartImage(800, 480);
    TImageCanvas canvas_{image_};
};

TEST_F(PaneDrawingTest, APaneDrawsAFullChartOfACompaniesFileName) {
    TChartData pane;
    Frame(pane, 800, 480);
    pane.Name(1) = NameFromCompany(prices_, 1);
    pane.SetActiveName(0);
    pane.SetActiveName(1);
    ASSERT_EQ(pane.Prices().Count, 300);
    TPlotNameData& p = pane.PlotName(1);
    p.Block(pkPrice).SetShown(true);
    pane.ComputeScales();
    ASSERT_TRUE(pane.Settings.ScalesValid);
    pane.DrawGrid();
    pane.DrawLogo();
    pane.ShowOCHL();
    // ShowAverage acts on the current average, so the slot is chosen before each call.
    pane.SetCurrentAverage(1);
    pane.ShowAverage();
    pane.SetCurrentAverage(5); // Bollinger bands
    pane.ShowAverage();
    // Sized again for the bars and bands now shown, as the chart window does.
    pane.SetScalesValid(false);
    pane.ComputeScales();
    pane.RepaintChart();
    image_.save(QString::fromStdString(ArtifactPath("chart-pane.png")));

    EXPECT_NE(pane.FindTextByCaption("Alpha Mining"), 0);
    EXPECT_NE(pane.FindTextByCaption("Alpha Mining: Ave of 5; lagging"), 0);
    EXPECT_EQ(pane.BuildHeaderText(),
              "ALM: Alpha Mining: Price: OCHL: Ave of 5: Bollinger bands (Ave of 20)");
    EXPECT_EQ(pane.LogoText(), "ALM");
    EXPECT_TRUE(pane.Settings.LogoShown);
    EXPECT_TRUE(pane.Settings.GridShown);
    // The newest bar is drawn: the high-low line of the last group of days.
    const TCurrentData& bought = pane.Prices();
    const int days = pane.Items().OCHL.DaysPerBar;
    // The group arithmetic below needs whole groups: with 5 days a bar, for instance, the last bar
    // covers entries 296 to 300 and stands at the date of entry 296.
    ASSERT_EQ(300 % days, 0);
    double highest = 0;
    double lowest = 1e9;
    for (int i = 300 - days + 1; i <= 300; ++i) {
        highest = std::max(highest, bought.High[i]);
        lowest = std::min(lowest, bought.Low[i]);
    }
    const int x = pane.DateToX(bought.Dates[300 - days + 1]);
    const int high = pane.PriceToY(highest);
    const int low = pane.PriceToY(lowest);
    int inked = 0;
    // y grows downwards, so the high has the smaller value. The two end pixels are left out; all
    // low - high - 1 pixels between them must be inked, which a broken line would fail.
    for (int y = high + 1; y < low; ++y)
        inked += image_.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(inked, low - high - 1);
}

TEST_F(PaneDrawingTest, NoLogoInALowPaneAndNothingForANameWithoutAName) {
    TChartData pane;
    Frame(pane, 800, 480);
    // At 480 of 2000 pixels the pane has 24 % of the parent's height, too little for a logo.
    pane.ParentHeight = 2000;
    pane.Name(1) = NameFromCompany(prices_, 1);
    pane.Name(2) = NameFromCompany(prices_, 1);
    pane.Name(2).Record().Name.clear();
    pane.PlotName(1).Block(pkPrice).SetShown(true);
    pane.PlotName(2).Block(pkRSI).SetShown(true);
    pane.ComputeScales();
    pane.DrawLogo();
    EXPECT_FALSE(pane.Settings.LogoShown);
    // Items switched on through their blocks have no label yet; the flag makes the repaint add
    // them.
    pane.Settings.Relabel = true;
    pane.RepaintChart();
    EXPECT_NE(pane.FindTextByCaption("Alpha Mining"), 0);
    // With an empty name the label would begin at its colon, so that is the text looked for.
    EXPECT_EQ(pane.FindTextByCaption(": RSI from 14"), 0);
}

// A screen of three panes: prices with two averages and Bollinger bands, volume, RSI.
TEST_F(PaneDrawingTest, PricesVolumeAndRSIPanes) {
    QImage image = MakeChartImage(900, 700);
    TImageCanvas canvas(image);
    const TNameData name = NameFromCompany(prices_, 1);
    struct TPaneSpec {
        // The heights 380, 150 and 170 fill the 700 pixels of the image without overlap.
        int Type, Top, Height;
    } specs[] = {{ChartBasic, 0, 380}, {ChartVolume, 380, 150}, {ChartIndicator, 530, 170}};
    for (const TPaneSpec& spec : specs) {
        TChartData pane;
        SetUpPane(pane, canvas, spec.Type, spec.Top, 900, spec.Height, name);
        TPlotNameData& p = pane.PlotName(1);
        if (spec.Type == ChartBasic) {
            p.Block(pkPrice).SetShown(true);
            p.Average(1).Shown = true;
            p.Average(3).Shown = true;
            p.Average(5).Shown = true;
        } else if (spec.Type == ChartVolume) {
            p.Block(pkVolume).SetShown(true);
        } else {
            p.Block(pkRSI).SetShown(true);
        }
        pane.ComputeScales();
        ASSERT_TRUE(pane.Settings.ScalesValid) << spec.Type;
        pane.DrawGrid();
        pane.RepaintChart();
        int inked = 0;
        // Only every third pixel both ways is sampled, so one hit stands for about nine pixels.
        // The grid counts too.
        for (int y = pane.Settings.Top + 1; y < pane.Settings.Bottom; y += 3)
            for (int x = pane.Settings.Left + 1; x < pane.Settings.Right; x += 3)
                inked += image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(inked, 200) << spec.Type;
    }
    image.save(QString::fromStdString(ArtifactPath("chart-screen.png")));
}

// Every indicator on one pane, and the two diagrams: drawn without fault, each in its place.
TEST_F(PaneDrawingTest, IndicatorsAndDiagrams) {
    QImage image = MakeChartImage(900, 700);
    TImageCanvas canvas(image);
    const TNameData name = NameFromCompany(prices_, 1);
    struct TPaneSpec {
        int Type, Top;
        std::vector<TPlotKind> Kinds;
    } specs[] = {
        {ChartIndicator, 0, {pkRSI, pkMACD, pkStochastic, pkWilliams, pkMoneyFlow}},
        {ChartIndicator, 175, {pkRateOfChange, pkMomentum, pkTrix, pkMeisels, pkAroon}},
        {ChartIndicator, 350, {pkAccumDist, pkForceIndex, pkChaikinMoney}},
        {ChartDiagram, 525, {pkPointFigure}},
    };
    for (const TPaneSpec& spec : specs) {
        TChartData pane;
        // The diagram takes the left 450 pixels to leave the right half for the Kagi pane.
        SetUpPane(pane, canvas, spec.Type, spec.Top, spec.Type == ChartDiagram ? 450 : 900, 175,
                  name);
        for (TPlotKind kind : spec.Kinds)
            pane.PlotName(1).Block(kind).SetShown(true);
        pane.ComputeScales();
        ASSERT_TRUE(pane.Settings.ScalesValid) << spec.Top;
        pane.RepaintChart();
        if (spec.Type == ChartDiagram) {
            // The Kagi diagram beside it.
            TChartData kagi;
            // The copy brings the name, settings and scales along, so only the place and edges
            // change and one item is swapped for another. ComputeScales is not run again.
            kagi.Assign(pane);
            kagi.PaneLeft = 450;
            kagi.UpdateHeaderBounds();
            kagi.SetLeftEdge(510);
            kagi.SetRightEdge(880);
            kagi.PlotName(1).Block(pkPointFigure).SetShown(false);
            kagi.PlotName(1).Block(pkKagi).SetShown(true);
            kagi.RepaintChart();
            // Header text is empty without valid scales, so finding Kagi in it also shows that the
            // copied scales are still valid.
            EXPECT_NE(kagi.BuildHeaderText().find(": Kagi"), std::string::npos);
        }
    }
    image.save(QString::fromStdString(ArtifactPath("chart-indicators.png")));
}

} // namespace
