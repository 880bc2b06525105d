#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "Companies.h"
#include "CompaniesUpdate.h"
#include "DataSources.h"
#include "Dates.h"
#include "DownloadList.h"
#include "DownloadListWindow.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "ListPriceReader.h"
#include "Portfolio.h"
#include "PresentationSettings.h"
#include "PriceUpdate.h"
#include "SafeFile.h"

namespace fs = std::filesystem;

namespace {

constexpr int ListEntries = 6000;
constexpr int DayPrices = 500;
constexpr int CompaniesFiles = 200;
constexpr int NamesPerFile = ListEntries / CompaniesFiles;
constexpr int DatesPerFile = 250;
constexpr int PortfolioFiles = 20;

std::string Code(int i) {
    std::string digits = std::to_string(i);
    return "C" + std::string(5 - digits.size(), '0') + digits;
}

// The i-th of the day's priced codes (from 0), spread over the list.
int PricedCode(int i) {
    return 1 + i * (ListEntries / DayPrices);
}

// A run without a person: the engines work without their windows and ask nothing.
using TBatchHost = TBatchHostOf<TPriceUpdateHost>;

// Data source 1 in a temporary folder: a download list of 6000 codes in code order, 500 of them
// priced on its day, and the next day's price file of those 500, spread over the list (a whole
// day: it gives every name priced on the list's day); with the files, the companies folder of
// 200 files of 30 names and 250 dates, and the portfolio folder of 20 full portfolios.
class TSourceFolder {
public:
    explicit TSourceFolder(bool withFiles) {
        CloseDataFiles();
        std::string pattern = (fs::temp_directory_path() / "q4bench-list-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        MasterFiles.SourceCount = 1;
        TMasterFile& source = MasterFiles.Source(1);
        TMasterFiles::PresetCorvantaClose(source);
        source.Folder = folder_ + "/down";
        source.ListFile = "list1";
        fs::create_directories(source.Folder);
        MakeList();
        std::string prices;
        for (int i = 0; i < DayPrices; ++i)
            prices += Code(PricedCode(i)) + "," + std::to_string(100 + i) + ".5\r\n";
        made = WriteFileSafely(source.Folder + "/240110.c", prices);
        if (withFiles) made = made && MakeCompaniesFiles() && MakePortfolioFiles();
    }
    ~TSourceFolder() {
        DownloadList.Deselect();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    std::string PricePath() const { return MasterFiles.Source(1).Folder + "/240110.c"; }
    bool made = false;

private:
    void MakeList() {
        DownloadList.SelectList(1);
        DownloadList.SetListDate("09Jan24");
        DownloadList.SetOrder('F');
        for (int i = 1; i <= ListEntries; ++i) {
            TDownloadEntry entry;
            TDownloadList::ClearEntry(entry);
            entry.Code = Code(i);
            entry.Name = "Name " + std::to_string(i);
            entry.Close = (i - 1) % (ListEntries / DayPrices) == 0 ? 100 : 0;
            DownloadList.AppendEntry();
            DownloadList.SetEntry(i, entry);
        }
        DownloadList.SetSorted(true);
        DownloadList.CloseFile();
    }
    bool MakeCompaniesFiles() {
        DataPaths[KindCompanies] = folder_ + "/Companies";
        fs::create_directories(DataPaths[KindCompanies]);
        bool ok = true;
        for (int f = 0; f < CompaniesFiles && ok; ++f) {
            Companies.NewFile();
            TDatePrices& p = Companies.Prices;
            const double first = TextToDay("01Jan23");
            for (int d = 0; d < DatesPerFile; ++d)
                p.AddDate(DayToText(first + d));
            for (int c = 1; c <= NamesPerFile; ++c) {
                p.InsertCompany(c);
                const int i = f * NamesPerFile + c;
                p.Company[static_cast<size_t>(c)].Name = "Name " + std::to_string(i);
                p.Company[static_cast<size_t>(c)].Code = Code(i);
                for (int d = 1; d <= DatesPerFile; ++d) {
                    double close = 100 + d % 50;
                    p.SetPrice(SeriesClose, c, close, d);
                }
            }
            ok = Companies.SaveToFile(DataPaths[KindCompanies] + "/cmp_" + std::to_string(f) +
                                      ".oc1") == 0;
        }
        Companies.NewFile();
        return ok;
    }
    bool MakePortfolioFiles() {
        DataPaths[KindPortfolio] = folder_ + "/Portfolio";
        fs::create_directories(DataPaths[KindPortfolio]);
        TPortfolio full(TPortfolio::TOwnFileState{});
        FillFullPortfolio(full);
        bool ok = true;
        for (int i = 1; i <= PortfolioFiles && ok; ++i)
            ok = full.SaveToFile(DataPaths[KindPortfolio] + "/port" + std::to_string(i) + ".ac7") ==
                 0;
        return ok;
    }

    std::string folder_;
};

// A day's 500 prices read into a list of 6000 entries in code order: each code found by halves
// and its record rewritten.
void BM_ReadDayIntoList(benchmark::State& state) {
    TSourceFolder folder(false);
    if (!folder.made) state.SkipWithError("cannot write the list or the price file");
    TDownloadList list;
    list.SelectList(1);
    TListPriceView view;
    int stored = 0;
    for (auto _ : state) {
        TListPriceReader reader(list, 1);
        stored = reader.ReadFile(folder.PricePath(), view).Stored;
    }
    if (stored != DayPrices) state.SkipWithError("not every price was stored");
    list.CloseFile();
}
BENCHMARK(BM_ReadDayIntoList)->Unit(benchmark::kMillisecond);

// A complete update of one day as the command-line run makes it, the download apart: the day's
// file read into the list of 6000 entries, then 200 companies files (30 names, 250 dates) and
// 20 full portfolio files (500 securities) updated from it and saved.
void BM_CompleteUpdateOfTheFiles(benchmark::State& state) {
    EnsureApplication();
    TSourceFolder folder(true);
    if (!folder.made) state.SkipWithError("cannot write the files");
    TAutomaticSwitch gen;
    SetGenSwitch(&gen);
    TBatchHost host(gen);
    UpdatePortPrices().SetHost(&host);
    MiscPres.AllSecurities = false;
    {
        TEnterMaster window;
        window.SetSource(1);
        window.Automatic = true;
        for (auto _ : state) {
            UpdateCancelled = false;
            window.UpdateFromPriceFile(folder.PricePath());
        }
    }
    if (UpdateCancelled || FileShortName[KindPortfolio] != "port9")
        state.SkipWithError("the update did not reach the last file");
    UpdatePortPrices().SetHost(nullptr);
    SetGenSwitch(nullptr);
    CurrentPortfolio.InitEmpty();
    Companies.NewFile();
}
BENCHMARK(BM_CompleteUpdateOfTheFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
