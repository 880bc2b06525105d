/*
 * Times loading and saving a full portfolio, each beside a plain read or write of the same bytes,
 * so that the cost of the format can be told from that of the disk. All four benchmarks share one
 * file object, built on first use and removed with its folder at exit. Saving overwrites the
 * shared file, but with a portfolio filled in the same way.
 */
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "Portfolio.h"

namespace {

// A full portfolio file, written once for the run, and its bytes.
class TFullPortfolioFile {
public:
    TFullPortfolioFile() {
        const auto folder = std::filesystem::temp_directory_path() / "q4_portfolio_bench";
        std::filesystem::create_directories(folder);
        Path = (folder / "full.ac7").string();
        // A separate target keeps the raw write from replacing the file that the load reads.
        RawPath = (folder / "raw.ac7").string();
        TPortfolio p;
        FillFullPortfolio(p);
        // The bytes are read back only after a successful save, and Written needs both steps.
        Written = p.SaveToFile(Path) == 0 && RawRead(Path, Bytes);
    }
    ~TFullPortfolioFile() {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(Path).parent_path(), ec);
    }
    std::string Path;
    std::string RawPath;
    std::string Bytes;
    bool Written = false;
};

TFullPortfolioFile& FullFile() {
    // A local static is built once, by whichever benchmark runs first, so any of them can be run
    // alone.
    static TFullPortfolioFile file;
    return file;
}

// The floor of the full portfolio's load: its bytes read in one block.
void BM_PortfolioRawRead(benchmark::State& state) {
    const TFullPortfolioFile& file = FullFile();
    std::string bytes;
    for (auto _ : state)
        if (!RawRead(file.Path, bytes)) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("cannot read the portfolio file");
            break;
        }
}
BENCHMARK(BM_PortfolioRawRead)->Unit(benchmark::kMillisecond);

void BM_LoadFullPortfolio(benchmark::State& state) {
    const TFullPortfolioFile& file = FullFile();
    // No return is needed: after an error reported here the timed loop runs zero times.
    if (!file.Written) state.SkipWithError("cannot write the portfolio file");
    // Reused by every pass, so later loads go into a portfolio that already holds one.
    TPortfolio loaded;
    for (auto _ : state)
        if (!loaded.LoadFromFile(file.Path)) {
            state.SkipWithError("the portfolio file did not load");
            break;
        }
}
BENCHMARK(BM_LoadFullPortfolio)->Unit(benchmark::kMillisecond);

// The floor of the full portfolio's save: the same bytes written durably.
void BM_PortfolioDurableRawWrite(benchmark::State& state) {
    const TFullPortfolioFile& file = FullFile();
    for (auto _ : state)
        if (!DurableRawWrite(file.RawPath, file.Bytes)) {
            state.SkipWithError("cannot write the bytes");
            break;
        }
}
BENCHMARK(BM_PortfolioDurableRawWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveFullPortfolio(benchmark::State& state) {
    const TFullPortfolioFile& file = FullFile();
    TPortfolio p;
    FillFullPortfolio(p);
    for (auto _ : state)
        if (p.SaveToFile(file.Path) != 0) {
            state.SkipWithError("the portfolio file was not saved");
            break;
        }
}
// Real time is measured because waiting for the disk uses no processor time.
BENCHMARK(BM_SaveFullPortfolio)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
