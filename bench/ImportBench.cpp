/*
 * Times the import layout guess on a large generated transactions file. The file is made on the
 * first call, outside the timed loop, and deleted when the program ends. The guess leaves its
 * results in the portfolio passed to it, and these show afterwards whether lines were really read.
 */
#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "ImportLayouts.h"
#include "Portfolio.h"

namespace {

// A broker's transactions file of a million lines, some 50 MB, written once for the run.
class TLargeImportFile {
public:
    TLargeImportFile() {
        const auto folder = std::filesystem::temp_directory_path() / "q4_import_bench";
        std::filesystem::create_directories(folder);
        Path = (folder / "trades.csv").string();
        std::FILE* file = std::fopen(Path.c_str(), "wb");
        if (file == nullptr) return;
        std::string lines;
        for (int i = 0; i < 1000000; ++i) {
            lines += "Alpha plc,12/03/2021,Buy,1.50," + std::to_string(1000 + i % 9000) +
                     ",1512.50,R" + std::to_string(i) + "\r\n";
            // Lines are gathered into blocks of just over 1 MiB to keep the write calls few; the
            // remainder is written after the loop.
            if (lines.size() > (1 << 20)) {
                std::fwrite(lines.data(), 1, lines.size(), file);
                lines.clear();
            }
        }
        std::fwrite(lines.data(), 1, lines.size(), file);
        // Closing flushes what is still buffered, so a late write error can show here.
        Written = std::fclose(file) == 0;
    }
    ~TLargeImportFile() {
        // With an error code, remove_all reports a failure without throwing from the destructor.
        // The whole folder goes, so nothing else may be kept there.
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(Path).parent_path(), ec);
    }
    std::string Path;
    bool Written = false;
};

// What choosing the file in the import dialog costs: the layout guessed and the whole file
// read under it.
void BM_ImportLayoutGuessOf50MB(benchmark::State& state) {
    static TLargeImportFile file;
    if (!file.Written) {
        state.SkipWithError("cannot write the import file");
        return;
    }
    TPortfolio portfolio;
    for (auto _ : state) {
        const TImportLayoutChoice choice =
            DetectImportLayout(portfolio, ImportTransactionsMode, file.Path);
        benchmark::DoNotOptimize(choice);
    }
    if (portfolio.Import->TransCount == 0) state.SkipWithError("the file was not read");
    state.counters["lines"] = portfolio.Import->LinesRead;
}
BENCHMARK(BM_ImportLayoutGuessOf50MB)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
