// The WatchDog's pages over full folders: the biggest movers over 200 full companies files, the
// filter applied again to computed movers, and the stop-loss, valuation and search pages over
// 50 full portfolio files.

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "Companies.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "Portfolio.h"
#include "PortfolioHoldings.h"
#include "PortfolioSearch.h"
#include "PriceMovers.h"
#include "StopLosses.h"
#include "Valuations.h"

namespace fs = std::filesystem;

namespace {

constexpr int CompaniesFiles = 200;
constexpr int PortfolioFiles = 50;

// The data folders of the run: 200 full companies files (500 names x 2600 dates, every
// series) and 50 full portfolio files (500 securities, every one with a stop loss). The files
// are names of two written files: each is read as a file of its own.
class TFullFolders {
public:
    TFullFolders() {
        std::string pattern = (fs::temp_directory_path() / "q4watchbench-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        Use();
        for (int kind : {KindCompanies, KindPortfolio, KindBank})
            fs::create_directories(DataPaths[size_t(kind)]);
        WriteCompanies();
        WritePortfolios();
        const double last = TextToDay("01Jan50") + MaxDates - 1;
        BaseDate = DayToText(last);
        FromDate = DayToText(last - 7);
    }
    ~TFullFolders() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The folders are the data folders of the set-up, with no file open.
    void Use() const {
        CloseDataFiles();
        DataPaths[KindCompanies] = root_ + "/companies";
        DataPaths[KindPortfolio] = root_ + "/portfolio";
        DataPaths[KindBank] = root_ + "/bank";
    }

    std::string BaseDate;
    std::string FromDate;

private:
    void WriteCompanies() {
        FillFullCompanies();
        const std::string first0 = DataPaths[KindCompanies] + "/file000.oc1";
        Companies.SaveToFile(first0);
        Companies.NewFile();
        for (int i = 1; i < CompaniesFiles; ++i)
            fs::create_hard_link(first0, DataPaths[KindCompanies] + "/file" +
                                             std::to_string(1000 + i).substr(1) + ".oc1");
    }

    void WritePortfolios() {
        TPortfolio p;
        FillFullPortfolio(p);
        for (int i = 1; i <= p.Securities->Count; ++i)
            p.Securities->Records[size_t(i)].StopKind = 2;
        const std::string first = DataPaths[KindPortfolio] + "/port00.ac7";
        p.SaveToFile(first);
        for (int i = 1; i < PortfolioFiles; ++i)
            fs::create_hard_link(first, DataPaths[KindPortfolio] + "/port" +
                                            std::to_string(100 + i).substr(1) + ".ac7");
    }

    std::string root_;
};

const TFullFolders& Folders() {
    static TFullFolders folders;
    folders.Use();
    return folders;
}

// What the page does when it is shown: every file read at the two dates, the list sorted by
// gain and filtered.
void BM_BiggestMovers(benchmark::State& state) {
    const TFullFolders& f = Folders();
    for (auto _ : state) {
        TMoversResult full;
        ComputeMovers(DataPaths[KindCompanies], f.BaseDate, f.FromDate, full);
        full.Rows.SortByValue(4);
        TMoversResult shown;
        FilterMovers(full, TMoversFilter{.Filter = 5}, shown);
        benchmark::DoNotOptimize(shown.Rows.Count());
    }
    state.SetItemsProcessed(state.iterations() * CompaniesFiles * MaxCompanies);
}
BENCHMARK(BM_BiggestMovers)->Unit(benchmark::kMillisecond);

// A new filter or scope: the computed rows filtered again, no file read.
void BM_MoversFilterAgain(benchmark::State& state) {
    const TFullFolders& f = Folders();
    TMoversResult full;
    ComputeMovers(DataPaths[KindCompanies], f.BaseDate, f.FromDate, full);
    full.Rows.SortByValue(4);
    for (auto _ : state) {
        TMoversResult shown;
        FilterMovers(full, TMoversFilter{.Filter = 1, .Scope = ScopeGains}, shown);
        benchmark::DoNotOptimize(shown.Rows.Count());
    }
    state.SetItemsProcessed(state.iterations() * full.Rows.Count());
}
BENCHMARK(BM_MoversFilterAgain)->Unit(benchmark::kMillisecond);

void BM_StopLossPage(benchmark::State& state) {
    Folders();
    const std::string& folder = DataPaths[KindPortfolio];
    for (auto _ : state) {
        TAllData rows;
        TStopCounts counts;
        for (const std::string& file : PortfolioFileNames(folder)) {
            TPortfolioHoldings holdings;
            ReadPortfolioHoldings(folder, file, holdings);
            EvaluateStopLosses(file, holdings, false, rows, counts);
        }
        rows.SortByNameThenCode();
        benchmark::DoNotOptimize(counts.Alarms);
    }
}
BENCHMARK(BM_StopLossPage)->Unit(benchmark::kMillisecond);

void BM_ValuationsPage(benchmark::State& state) {
    Folders();
    for (auto _ : state) {
        TAllData rows;
        TValuationTotal total;
        ComputeValuations(ValueAll, false, rows, total);
        benchmark::DoNotOptimize(total.Total);
    }
}
BENCHMARK(BM_ValuationsPage)->Unit(benchmark::kMillisecond);

// The name box filled from every file, then one name searched in every file.
void BM_PortfolioSearchPage(benchmark::State& state) {
    Folders();
    const std::string& folder = DataPaths[KindPortfolio];
    for (auto _ : state) {
        const std::vector<std::string> names = PortfolioSecurityNames(folder);
        TAllData rows;
        TSearchTotals totals;
        SearchPortfolios(folder, "Security number 250", false, rows, totals);
        benchmark::DoNotOptimize(totals.Value + static_cast<double>(names.size()));
    }
}
BENCHMARK(BM_PortfolioSearchPage)->Unit(benchmark::kMillisecond);

} // namespace
