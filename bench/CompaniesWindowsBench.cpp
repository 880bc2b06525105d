#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "Companies.h"
#include "CompaniesUpdate.h"
#include "CompanyPricesWindow.h"
#include "DataGrid.h"
#include "DataSources.h"
#include "Dates.h"
#include "DownloadList.h"
#include "FileKinds.h"
#include "Globals.h"
#include "SwitchServices.h"

namespace {

namespace fs = std::filesystem;

constexpr int CompaniesFiles = 200;

// The full companies document, open as the file "full", and no other file open.
void FillFullDocument() {
    CloseDataFiles();
    FillFullCompanies();
    FileOpen[KindCompanies] = true;
    FileShortName[KindCompanies] = "full";
}

// Opening the prices window over a full file: the grid laid out for a large screen and filled.
void BM_OpenPricesWindowFullFile(benchmark::State& state) {
    EnsureApplication();
    FillFullDocument();
    for (auto _ : state) {
        TEnterCompPrices window;
        window.resize(1366, 700);
        window.show();
        window.ShowContents();
        window.MainGrid()->repaint();
        benchmark::DoNotOptimize(window.VisibleRows());
    }
}
BENCHMARK(BM_OpenPricesWindowFullFile)->Unit(benchmark::kMillisecond);

// One page of names, or of dates, down the full file and back: refilled and painted.
void BM_PageThroughPricesWindow(benchmark::State& state) {
    EnsureApplication();
    FillFullDocument();
    TEnterCompPrices window;
    window.resize(1366, 700);
    window.show();
    window.ShowContents();
    window.GoTo(1, MaxDates);
    // Argument 0 pages over the names, 1 over the dates (Ctrl with the page keys).
    const bool dates = state.range(0) == 1;
    const Qt::KeyboardModifiers modifiers = dates ? Qt::ControlModifier : Qt::NoModifier;
    const int last = dates ? MaxDates : MaxCompanies;
    const int page = dates ? window.VisibleDates() : window.VisibleRows();
    bool down = true;
    for (auto _ : state) {
        const int position = dates ? window.CurrentDate() : window.CurrentRow();
        if (position >= last - page) down = false;
        if (position <= page) down = true;
        window.TableKey(down ? Qt::Key_PageDown : Qt::Key_PageUp, modifiers);
        window.MainGrid()->repaint();
    }
}
BENCHMARK(BM_PageThroughPricesWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

using TBatchHost = TBatchHostOf<TCompaniesUpdateHost>;

// Full companies files and a download list pricing all their 500 names, made once.
class TUpdateFolder {
public:
    TUpdateFolder() : path(fs::temp_directory_path() / "q4_companies_update_bench") {
        fs::remove_all(path);
        fs::create_directories(path);
        FillFullDocument();
        for (int i = 1; i <= CompaniesFiles; ++i)
            made =
                Companies.SaveToFile((path / ("comp" + std::to_string(i) + ".oc1")).string()) == 0;
        MasterFiles.SourceCount = 1;
        MasterFiles.Source(1).Name = "Bench";
        MasterFiles.Source(1).Folder = path.string();
        MasterFiles.Source(1).ListFile = "list1";
        MasterFiles.Source(1).DataFeed = FeedOCHLV;
        DownloadList.SelectList(1);
        DownloadList.SetListDate("06Mar24");
        for (int c = 1; c <= MaxCompanies; ++c) {
            TDownloadEntry entry;
            TDownloadList::ClearEntry(entry);
            entry.Code = "C" + std::to_string(c);
            entry.Name = "Name " + std::to_string(c);
            entry.Close = entry.Open = entry.High = entry.Low = 100 + c * 0.5;
            entry.Volume = 1000 * c;
            DownloadList.AppendEntry();
            DownloadList.SetEntry(DownloadList.EntryCount(), entry);
        }
        DownloadList.LoadPriceIndex();
        made = made && DownloadList.EntryCount() == MaxCompanies;
        Companies.NewFile();
        FileOpen[KindCompanies] = false;
    }
    ~TUpdateFolder() {
        DownloadList.CloseFile();
        fs::remove_all(path);
    }

    fs::path path;
    bool made = false;
};

// Every file of the folder loaded, updated with the list's OCHLV values and saved safely.
void BM_UpdateFullCompaniesFiles(benchmark::State& state) {
    TUpdateFolder folder;
    if (!folder.made) {
        state.SkipWithError("the companies files could not be made");
        return;
    }
    TAutomaticSwitch gen;
    SetGenSwitch(&gen);
    TBatchHost host(gen);
    TUpdateCompPrices& engine = UpdateCompPrices();
    engine.SetHost(&host);
    engine.UseWindow = false;
    for (auto _ : state) {
        engine.UpdateFiles(1, folder.path.string(), true, "");
        if (engine.FilesUpdated != CompaniesFiles) state.SkipWithError("files were not updated");
    }
    state.counters["files"] = CompaniesFiles;
    engine.SetHost(nullptr);
    SetGenSwitch(nullptr);
}
BENCHMARK(BM_UpdateFullCompaniesFiles)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
