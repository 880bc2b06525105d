#include <string>

#include <benchmark/benchmark.h>

#include "Win1252.h"

// Report export turns every cell text into UTF-8.
static void BM_Win1252ToUtf8(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 4096; ++i) text += static_cast<char>(32 + i % 224);
    for (auto _ : state) benchmark::DoNotOptimize(Win1252ToUtf8(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_Win1252ToUtf8);
