#include <string>

#include <benchmark/benchmark.h>

#include "PriceCodes.h"
#include "Win1252.h"

// Report export turns every cell text into UTF-8.
static void BM_Win1252ToUtf8(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 4096; ++i)
        text += static_cast<char>(32 + i % 224);
    for (auto _ : state)
        benchmark::DoNotOptimize(Win1252ToUtf8(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_Win1252ToUtf8);

// A full companies file holds 500 names x 2600 dates of packed codes per series; charts and
// reports decode whole series.
static void BM_DecodeFullSeries(benchmark::State& state) {
    constexpr int count = 500 * 2600;
    std::string codes(static_cast<size_t>(count) * 2, '\0');
    for (int i = 0; i < count; ++i)
        NumberToCode(i % 64009, &codes[static_cast<size_t>(i) * 2]);
    for (auto _ : state) {
        long long sum = 0;
        for (int i = 0; i < count; ++i)
            sum += CodeBytesToNumber(&codes[static_cast<size_t>(i) * 2]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_DecodeFullSeries);
