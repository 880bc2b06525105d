#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DataSources.h"
#include "DownloadList.h"
#include "FileKinds.h"
#include "Globals.h"
#include "Portfolio.h"
#include "PresentationSettings.h"
#include "PriceUpdate.h"
#include "SwitchServices.h"

namespace {

namespace fs = std::filesystem;

constexpr int PortfolioFiles = 50;

// A batch runs in the automatic mode, as the program runs it: the files are read without their
// after-load steps and nothing is asked.
using TBatchHost = TBatchHostOf<TPriceUpdateHost>;

// Data source 1 with a download list that prices every security of the full portfolio.
void MakeDownloadList(const fs::path& folder) {
    MasterFiles.SourceCount = 1;
    MasterFiles.Source(1).Name = "Bench";
    MasterFiles.Source(1).Folder = folder.string();
    MasterFiles.Source(1).ListFile = "list1";
    DownloadList.SelectList(1);
    DownloadList.SetListDate("06Mar24");
    for (int i = 1; i <= MaxSecurities; ++i) {
        TDownloadEntry entry;
        TDownloadList::ClearEntry(entry);
        entry.Code = "CODE" + std::to_string(i);
        entry.Name = "Security number " + std::to_string(i);
        entry.Close = 200 + i * 0.25;
        DownloadList.AppendEntry();
        DownloadList.SetEntry(DownloadList.EntryCount(), entry);
    }
    DownloadList.LoadPriceIndex();
}

// The folder of the portfolio files and the download list, made once for every repetition
// (the program's one download list keeps the list it selected) and removed at the end.
class TBatchFolder {
public:
    TBatchFolder() : path(fs::temp_directory_path() / "q4_price_update_bench") {
        fs::remove_all(path);
        fs::create_directories(path);
        TPortfolio full(TPortfolio::TOwnFileState{});
        FillFullPortfolio(full);
        for (int i = 1; i <= PortfolioFiles; ++i)
            made = full.SaveToFile((path / ("port" + std::to_string(i) + ".ac7")).string()) == 0;
        MakeDownloadList(path);
        made = made && DownloadList.EntryCount() == MaxSecurities;
    }
    ~TBatchFolder() {
        DownloadList.CloseFile();
        fs::remove_all(path);
    }
    fs::path path;
    bool made = false;
};

// 50 full portfolio files (500 securities, 2500 transactions, 2500 dividends each) updated in
// one batch from a download list of 500 prices: each file is loaded, priced and saved, then
// loaded again for its total.
void BM_BatchUpdateFromDownloadList(benchmark::State& state) {
    static TBatchFolder folder;
    if (!folder.made) state.SkipWithError("cannot write the portfolio files or the list");
    CloseDataFiles();
    TAutomaticSwitch gen;
    SetGenSwitch(&gen);
    TBatchHost host(gen);
    TUpdatePortPrices& engine = UpdatePortPrices();
    engine.SetHost(&host);
    MiscPres.AllSecurities = false;
    for (auto _ : state) {
        UpdateCancelled = false;
        engine.UpdateFiles(1, "", true, "", folder.path.string());
    }
    if (UpdateCancelled || FileShortName[KindPortfolio] != "port9")
        state.SkipWithError("the batch did not reach the last file");
    engine.SetHost(nullptr);
    SetGenSwitch(nullptr);
    CurrentPortfolio.InitEmpty();
}
BENCHMARK(BM_BatchUpdateFromDownloadList)->Unit(benchmark::kMillisecond);

} // namespace
