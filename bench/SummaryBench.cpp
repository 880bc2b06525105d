// A user waits for the summaries after every change of the portfolio: the current summary and
// the capital gains summaries of a full portfolio, each with the holding totals they recompute.

#include <benchmark/benchmark.h>

#include "BenchPortfolio.h"
#include "Dates.h"
#include "HoldingTotals.h"
#include "Portfolio.h"
#include "PriceIndexes.h"
#include "Report.h"
#include "ReportChoices.h"
#include "ShareTotals.h"
#include "Summaries.h"

namespace {

template <typename TBuild> void RunSummary(benchmark::State& state, int tag, TBuild build) {
    FullCgtPortfolio();
    SetShareTotals(&HoldingTotals());
    TMyReport report;
    for (auto _ : state) {
        report.ClearReport();
        TSummarySpec spec = tag == TagCGTHistoricSummary
                                ? TakeHistoricSpecification(tag, CurrentPortfolio)
                                : TakeCurrentSpecification(tag, CurrentPortfolio);
        build(report, CurrentPortfolio, spec);
        benchmark::DoNotOptimize(report.BodyLines().size());
    }
    SetShareTotals(nullptr);
    CurrentPortfolio.InitEmpty();
    RpiData.Clear();
    VarRepStartUp();
}

void BM_CurrentSummaryFullPortfolio(benchmark::State& state) {
    VarRepStartUp();
    RunSummary(state, TagCurrentSummary, BuildCurrentSummary);
}
BENCHMARK(BM_CurrentSummaryFullPortfolio)->Unit(benchmark::kMillisecond);

void BM_CgtCurrentSummaryFullPortfolio(benchmark::State& state) {
    VarRepStartUp();
    RunSummary(state, TagCGTCurrentSummary, BuildCurrentSummary);
}
BENCHMARK(BM_CgtCurrentSummaryFullPortfolio)->Unit(benchmark::kMillisecond);

// Sales of the 98-08 period with taper relief: the range's totals, then today's again.
void BM_CgtSalesSummaryFullPortfolio(benchmark::State& state) {
    VarRepStartUp();
    CGTHstPeriod = 4;
    CGTHstFromText = "06Apr03";
    CGTHstToText = "05Apr04";
    CGTHstFrom = TextToDay(CGTHstFromText);
    CGTHstTo = TextToDay(CGTHstToText);
    RunSummary(state, TagCGTHistoricSummary, BuildHistoricSummary);
}
BENCHMARK(BM_CgtSalesSummaryFullPortfolio)->Unit(benchmark::kMillisecond);

} // namespace
