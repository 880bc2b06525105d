/*
 * Times the redraw of a three-pane chart screen into an image in memory, without a window.
 * BenchName makes the coded series of one name, and the screen's constructor gives them to every
 * pane and sets the pane's place, edges and plots. All panes draw through one canvas on one image.
 * The screen is built once before the loop, so a pass covers only the scales and the painting.
 */
#include <benchmark/benchmark.h>

#include <QImage>

#include "BenchSupport.h"
#include <cmath>

#include "ChartPane.h"
#include "Dates.h"
#include "ImageCanvas.h"
#include "PriceCodes.h"

namespace {

// A chart name of 2600 days (prices to two decimals, volumes in hundreds) on a wavy walk.
TNameData BenchName() {
    TNameData name;
    TNameRecord& rec = name.Record();
    rec.Name = "Bench Holdings";
    rec.Code = "BNH";
    rec.Count = MaxDates;
    rec.PriceDecimals = 2;
    // Prices are stored times 100 and volumes divided by 100, as the values below are: a close of
    // 250.5 becomes 25050 and a volume of 30000 becomes 300.
    rec.PriceFactor = 100;
    rec.VolumeDecimals = -2;
    rec.VolumeFactor = 0.01;
    const double first = TextToDay("04Jan00");
    for (int n = 1; n <= MaxDates; ++n) {
        const double close = 250 + 120 * std::sin(n / 90.0) + 20 * std::sin(n / 9.0);
        // The day skips two after every five: n = 4 gives first + 4, n = 5 gives first + 7 and n =
        // 10 gives first + 14.
        const double values[] = {
            first + n + 2 * (n / 5), close * 100,       (close - 1) * 100,
            (close + 4) * 100,       (close - 4) * 100, (30000 + 10000 * std::sin(n / 7.0)) / 100};
        for (int s = 0; s < NameSeriesCount; ++s)
            NumberToCode(values[s], rec.Series[static_cast<size_t>(s)].data() + 2 * (n - 1));
    }
    return name;
}

// A screen of three panes over one name of 2600 days: prices with two averages and Bollinger
// bands, volume bars, RSI.
class TBenchScreen {
public:
    TBenchScreen() : image_(MakeChartImage(1280, 1024)), canvas_(image_) {
        const TNameData name = BenchName();
        // The panes stack without a gap and fill the image: 560 + 220 = 780, and 780 + 244 = 1024.
        const int tops[] = {0, 560, 780};
        const int heights[] = {560, 220, 244};
        const int types[] = {ChartBasic, ChartVolume, ChartIndicator};
        for (int i = 0; i < 3; ++i) {
            TChartData& pane = panes_[i];
            pane.Settings.ChartType = static_cast<uint8_t>(types[i]);
            pane.ResetPane();
            pane.SetCanvas(&canvas_);
            pane.PaneTop = tops[i];
            pane.PaneWidth = 1280;
            pane.PaneHeight = heights[i];
            pane.ParentHeight = 1024;
            pane.UpdateHeaderBounds();
            pane.SetShowHeader(true);
            pane.SetBackColour(0xFFFFFF);
            pane.SetLeftEdge(70);
            pane.SetRightEdge(1210);
            pane.SetTopEdge(tops[i] + pane.Header().HeaderHeight() + 6);
            pane.SetBottomEdge(tops[i] + heights[i] - 40);
            pane.Name(1) = name;
            pane.SetActiveName(0);
            pane.SetActiveName(1);
            TPlotNameData& p = pane.PlotName(1);
            if (types[i] == ChartBasic) {
                p.Block(pkPrice).SetShown(true);
                p.Average(1).Shown = true;
                p.Average(2).Shown = true;
                p.Average(5).Shown = true; // Bollinger bands
            } else {
                p.Block(types[i] == ChartVolume ? pkVolume : pkRSI).SetShown(true);
            }
            pane.Settings.GridShown = true;
        }
    }

    void Draw() {
        for (TChartData& pane : panes_) {
            // Drops the scales of the last pass, so that working them out is part of each measured
            // redraw.
            pane.SetScalesValid(false);
            pane.ComputeScales();
            pane.RepaintChart();
        }
    }

private:
    // Members are built in the order declared here: the image must come before the canvas that is
    // made on it, and the panes keep a pointer to that canvas.
    QImage image_;
    TImageCanvas canvas_;
    TChartData panes_[3];
};

void BM_ChartScreen(benchmark::State& state) {
    EnsureApplication();
    TBenchScreen screen;
    for (auto _ : state)
        screen.Draw();
}
BENCHMARK(BM_ChartScreen)->Unit(benchmark::kMillisecond);

} // namespace
