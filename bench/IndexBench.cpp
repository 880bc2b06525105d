#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "Companies.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Folders.h"
#include "NameIndex.h"
#include "PriceCodes.h"
#include "PriceDataList.h"

namespace fs = std::filesystem;

namespace {

constexpr int FileCount = 200;
constexpr int NamesPerFile = 50;
constexpr int DatesPerFile = 260; // a year of trading days

// A Companies data folder of 200 companies files, written once.
class TCompaniesFolder {
public:
    TCompaniesFolder() {
        std::string pattern = (fs::temp_directory_path() / "q4bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        const double first = TextToDay("01Jan24");
        for (int f = 1; f <= FileCount; ++f) {
            Companies.NewFile();
            TDatePrices& p = Companies.Prices;
            for (int n = 0; n < DatesPerFile; ++n)
                p.AddDate(DayToText(first + n));
            for (int c = 1; c <= NamesPerFile; ++c) {
                p.InsertCompany(c);
                p.Company[c].Name = std::string("Name ")
                                        .append(std::to_string(f))
                                        .append(".")
                                        .append(std::to_string(c));
                p.Company[c].Code = std::string("C").append(std::to_string(f * 1000 + c));
                for (auto& series : p.Company[c].Series)
                    for (int n = 0; n < DatesPerFile; ++n)
                        NumberToCode((c * 31 + n) % 64009, &series[2 * n]);
            }
            Companies.SaveToFile(
                std::string(folder_).append("/file").append(std::to_string(f)).append(".oc1"));
        }
        Companies.NewFile();
    }
    ~TCompaniesFolder() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    const std::string& Path() const { return folder_; }

private:
    std::string folder_;
};

TCompaniesFolder& CompaniesFolder() {
    static TCompaniesFolder folder;
    return folder;
}

} // namespace

// Rebuilding the index of every name of every companies file of the folder: 200 files of 50
// names, read from the page cache.
static void BM_IndexCompanyNames(benchmark::State& state) {
    DataPaths[KindCompanies] = CompaniesFolder().Path();
    for (auto _ : state) {
        IndexCompanyNames("");
        if (CompanyNameIndex.Count() != FileCount * NamesPerFile) state.SkipWithError("names lost");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * FileCount);
}
BENCHMARK(BM_IndexCompanyNames)->Unit(benchmark::kMillisecond);
