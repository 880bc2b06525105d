// The holding totals run after every edit of a transaction or dividend: all securities of a
// full portfolio through the capital gains engine, twice, then the returns.

#include <benchmark/benchmark.h>

#include "BenchPortfolio.h"
#include "CapitalGains.h"
#include "HoldingTotals.h"
#include "Portfolio.h"
#include "PriceIndexes.h"

namespace {

void BM_ShareTotalsFullPortfolio(benchmark::State& state) {
    FullCgtPortfolio();
    THoldingTotals totals(CurrentPortfolio);
    for (auto _ : state) {
        totals.RecalcAll(NoDateLimit, 0);
        benchmark::DoNotOptimize(CurrentPortfolio.Securities->Returns.CapReturnSimple);
    }
    CurrentPortfolio.InitEmpty();
    RpiData.Clear();
}
BENCHMARK(BM_ShareTotalsFullPortfolio)->Unit(benchmark::kMillisecond);

} // namespace
