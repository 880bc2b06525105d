#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChartColors.h"
#include "ChartTestSupport.h"
#include "GridScale.h"
#include "PaneSettings.h"
#include "PresentationSettings.h"
#include "RecordingCanvas.h"

namespace {

// A price axis of 300 pixels (10 .. 310) between x = 50 and x = 250.
TChartGridScale PriceAxis(TRecordingCanvas& canvas, double minimum, double maximum, int kind) {
    TChartGridScale s;
    s.SetCanvas(&canvas);
    s.SetKind(kind);
    s.AxisType = AxisPrices;
    TPlotArea& a = s.Area;
    a.Left = 50;
    a.Right = 250;
    a.Top = 10;
    a.Bottom = 310;
    a.Logarithmic = false;
    a.Valid = true;
    s.SetMinPrice(minimum);
    s.SetMaxPrice(maximum);
    return s;
}

// Rows at which pixel blocks were filled.
std::vector<int> FilledRows(const TRecordingCanvas& canvas) {
    std::vector<int> rows;
    for (const std::vector<int>& f : canvas.Fills)
        if (rows.empty() || rows.back() != f[3] - 1) rows.push_back(f[3] - 1);
    return rows;
}

TEST(GridScaleTest, PriceLabelsTicksAndBaseLine) {
    PresetChartDefaults(ChartDefaults);
    TRecordingCanvas canvas;
    TChartGridScale s = PriceAxis(canvas, 10, 20, ScaleKindScale);
    s.Draw();
    EXPECT_DOUBLE_EQ(s.PriceStep, 1);
    std::vector<std::string> labels;
    for (int v = 10; v <= 20; ++v)
        labels.push_back((v < 10 ? "    " : "   ") + std::to_string(v));
    EXPECT_EQ(canvas.TextsWritten(), labels);
    // Left of the axis: tick length 9 div 2 + 1 = 5, the label ends 2 pixels before it.
    EXPECT_EQ(canvas.Texts[0].X, 50 - 5 - 2 - 30);
    EXPECT_EQ(canvas.Texts[0].Y, 310 - 6);
    EXPECT_TRUE(canvas.HasLine(45, 310, 50, 310));
    EXPECT_TRUE(canvas.HasLine(252, 310, 250, 310));
    EXPECT_TRUE(canvas.HasLine(50, 10, 50, 310)); // the axis line
    EXPECT_FALSE(canvas.HasLine(50, 160, 250, 160));

    // On the right the labels lose their leading blanks and follow the tick.
    TRecordingCanvas right;
    TChartGridScale r = PriceAxis(right, 10, 20, ScaleKindScale);
    r.Position = ScaleRight;
    r.Draw();
    EXPECT_EQ(right.Texts[0].Text, "10");
    EXPECT_EQ(right.Texts[0].X, 250 + 5 + 2);

    // A rebased chart's base value gets a solid line across the plot.
    TRecordingCanvas based;
    TChartGridScale b = PriceAxis(based, 90, 110, ScaleKindScale);
    b.BaseValue = 100;
    b.Draw();
    EXPECT_TRUE(based.HasLine(50, 160, 250, 160));
    EXPECT_EQ(based.Lines.front().Colour, ChartColor(ChartDefaults.ScaleColor));
}

TEST(GridScaleTest, LargeValuesAreLabelledInThousands) {
    TRecordingCanvas canvas;
    TChartGridScale s = PriceAxis(canvas, 100000, 150000, ScaleKindScale);
    s.Draw();
    EXPECT_DOUBLE_EQ(s.PriceStep, 5000);
    EXPECT_EQ(canvas.Texts.front().Text, "  100");
    EXPECT_EQ(canvas.Texts.back().Text, "  150");
}

TEST(GridScaleTest, TheGridLeavesOutTheMinimumAndTheBaseLine) {
    PresetChartDefaults(ChartDefaults);
    ChartDefaults.GridStyle = 0; // pixel blocks
    TRecordingCanvas canvas;
    TChartGridScale g = PriceAxis(canvas, 90, 110, ScaleKindGrid);
    g.BaseValue = 100;
    EXPECT_EQ(g.GridPenStyle, GridPixelBlocks);
    EXPECT_EQ(g.Colour, ChartColor(ChartDefaults.GridColor));
    g.Draw();
    // Step 2: levels 92 .. 110 but not 90 (the minimum) nor 100 (the base).
    std::vector<int> rows;
    for (int v = 92; v <= 110; v += 2)
        if (v != 100) rows.push_back(310 - (v - 90) * 15);
    EXPECT_EQ(FilledRows(canvas), rows);
    EXPECT_TRUE(canvas.Texts.empty());
    PresetChartDefaults(ChartDefaults);
}

TEST(GridScaleTest, OneRowDatesAtTheChosenStep) {
    TRecordingCanvas canvas;
    canvas.SetFont({"", 16, false}); // 8 pixels a character: "29Dec09" + 3 is 59 wide
    TChartGridScale s;
    s.SetCanvas(&canvas);
    s.SetKind(ScaleKindScale);
    s.AxisType = AxisDates;
    s.DateStyle = 1;
    TPlotArea& a = s.Area;
    a.Left = 0;
    a.Right = 600;
    a.Top = 0;
    a.Bottom = 300;
    a.FirstDate = Day("01Jan15");
    a.LastDate = a.FirstDate + 700;
    a.Valid = true;
    s.Draw();
    EXPECT_EQ(s.DateStep, (TDateStep{0, 3, 0}));
    EXPECT_EQ(canvas.TextsWritten(),
              (std::vector<std::string>{"01Jan15", "01Apr15", "01Jul15", "01Oct15", "01Jan16",
                                        "01Apr16", "01Jul16", "01Oct16"}));
    EXPECT_EQ(canvas.Texts[0].X, 2); // held at least 2 from the edge
    EXPECT_EQ(canvas.Texts[0].Y, 305);
    // Monthly minor ticks follow each label.
    const int x = static_cast<int>(std::nearbyint((365.0 / 12) / 700 * 600));
    EXPECT_TRUE(canvas.HasLine(x, 300, x, 304));

    // The grid draws no line at the first or the last date.
    TRecordingCanvas gridCanvas;
    gridCanvas.SetFont({"", 16, false});
    TChartGridScale g = s;
    g.SetCanvas(&gridCanvas);
    g.SetKind(ScaleKindGrid);
    g.Area.LastDate = Day("01Oct16");
    g.Draw();
    std::set<int> columns;
    for (const std::vector<int>& f : gridCanvas.Fills)
        columns.insert(f[2] - 1);
    EXPECT_EQ(columns.size(), 6u);
    EXPECT_EQ(columns.count(0), 0u);
    EXPECT_EQ(columns.count(600), 0u);
}

TEST(GridScaleTest, TwoRowDatesShowYearsBelowMonths) {
    TRecordingCanvas canvas;
    canvas.SetFont({"", 24, false}); // "2006 " is 60 wide
    TChartGridScale s;
    s.SetCanvas(&canvas);
    s.SetKind(ScaleKindScale);
    s.AxisType = AxisDates;
    s.DateStyle = 0;
    TPlotArea& a = s.Area;
    a.Left = 0;
    a.Right = 600;
    a.Top = 0;
    a.Bottom = 300;
    a.FirstDate = Day("15Nov14");
    a.LastDate = Day("20May15");
    a.Valid = true;
    s.Draw();
    EXPECT_EQ(s.DateStep, (TDateStep{0, 1, 0}));
    EXPECT_EQ(canvas.TextsWritten(),
              (std::vector<std::string>{"2014", "Dec", "2015", "Jan", "Feb", "Mar", "Apr", "May"}));
    EXPECT_EQ(canvas.Texts[0].Y, 300 + 25 + 1); // the lower row: text height 24 + pen width 1
    EXPECT_EQ(canvas.Texts[1].Y, 301);
}

} // namespace
