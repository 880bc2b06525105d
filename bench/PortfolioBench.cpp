#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "Portfolio.h"

namespace {

std::string BenchFile() {
    const auto folder = std::filesystem::temp_directory_path() / "q4_portfolio_bench";
    std::filesystem::create_directories(folder);
    return (folder / "full.ac7").string();
}

void BM_SaveFullPortfolio(benchmark::State& state) {
    TPortfolio p;
    FillFullPortfolio(p);
    const std::string path = BenchFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(p.SaveToFile(path));
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_SaveFullPortfolio)->Unit(benchmark::kMillisecond);

void BM_LoadFullPortfolio(benchmark::State& state) {
    TPortfolio p;
    FillFullPortfolio(p);
    const std::string path = BenchFile();
    if (p.SaveToFile(path) != 0) state.SkipWithError("cannot write the portfolio file");
    TPortfolio loaded;
    for (auto _ : state)
        benchmark::DoNotOptimize(loaded.LoadFromFile(path));
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_LoadFullPortfolio)->Unit(benchmark::kMillisecond);

} // namespace
