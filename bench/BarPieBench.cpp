// A full-screen bar and pie chart window draws its picture: 500 bars with their axis and
// table, and a 3D pie, at 1920 x 1080.

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "PieBarData.h"
#include "PieScreenData.h"

namespace {

// 500 items of different sizes, some negative.
TPieBarData FullList() {
    TPieBarData data;
    for (int i = 1; i <= MaxPieItems; ++i)
        data.Bar.Set(i, "Item " + std::to_string(i), (i % 7 == 0 ? -1 : 1) * (i * 37 % 101 + 1));
    data.Bar.SetCount(MaxPieItems);
    TPieBarOptions options;
    options.Slices = MaxPieItems;
    options.HideZeros = false;
    FinishBuild(data, options);
    data.Title = "Chart of current value for each security";
    return data;
}

void DrawFullScreen(benchmark::State& state, bool bar) {
    EnsureApplication();
    const TPieBarData data = FullList();
    TPieScreenData screen;
    screen.SetData(&data);
    screen.SetBarMode(bar);
    screen.Set3D(true);
    screen.resize(1920, 1080);
    screen.LayOut();
    for (auto _ : state)
        benchmark::DoNotOptimize(screen.DrawPicture(false).constBits());
}

void BM_Draw500BarChart(benchmark::State& state) {
    DrawFullScreen(state, true);
}
BENCHMARK(BM_Draw500BarChart)->Unit(benchmark::kMillisecond);

void BM_Draw3DPieChart(benchmark::State& state) {
    DrawFullScreen(state, false);
}
BENCHMARK(BM_Draw3DPieChart)->Unit(benchmark::kMillisecond);

} // namespace
