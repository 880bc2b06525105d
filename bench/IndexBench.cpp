#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "Companies.h"
#include "CompaniesFile.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Folders.h"
#include "NameIndex.h"
#include "PriceCodes.h"
#include "PriceDataList.h"
#include "SafeFile.h"

namespace fs = std::filesystem;

namespace {

constexpr int FileCount = 200;
// Full-size companies files: every name, every date (about 13 MB each).
constexpr int NamesPerFile = MaxCompanies;
constexpr int DatesPerFile = 2600;

// Where the file layout puts record c's name and code (string[24] at 17, string[16] at 0).
constexpr size_t RecordStart(int c) {
    return 160 + 5250 + static_cast<size_t>(c - 1) * 26328;
}

void PutText(std::string& bytes, size_t at, const std::string& text, size_t width) {
    bytes[at] = static_cast<char>(text.size());
    bytes.replace(at + 1, text.size(), text);
    bytes.replace(at + 1 + text.size(), width - text.size(), width - text.size(), '\0');
}

std::string NameOf(int f, int c) {
    return "Name " + std::to_string(f) + "." + std::to_string(c);
}
std::string CodeOf(int f, int c) {
    return "C" + std::to_string(f * 1000 + c);
}

// A Companies data folder of 200 full-size companies files, written once: the first through
// the document, the others as copies of it with their own names and codes.
class TCompaniesFolder {
public:
    TCompaniesFolder() {
        std::string pattern = (fs::temp_directory_path() / "q4bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        Companies.NewFile();
        TDatePrices& p = Companies.Prices;
        const double first = TextToDay("01Jan14");
        for (int n = 0; n < DatesPerFile; ++n)
            p.AddDate(DayToText(first + n));
        for (int c = 1; c <= NamesPerFile; ++c) {
            p.InsertCompany(c);
            p.Company[c].Name = NameOf(1, c);
            p.Company[c].Code = CodeOf(1, c);
            for (int n = 0; n < DatesPerFile; ++n)
                NumberToCode((c * 31 + n) % 64009, &p.Company[c].Series[0][2 * n]);
        }
        Companies.SaveToFile(FilePath(1));
        Companies.NewFile();
        std::string bytes;
        ReadWholeFile(FilePath(1), bytes, MaxCompaniesFileBytes);
        for (int f = 2; f <= FileCount; ++f) {
            for (int c = 1; c <= NamesPerFile; ++c) {
                PutText(bytes, RecordStart(c), CodeOf(f, c), 16);
                PutText(bytes, RecordStart(c) + 17, NameOf(f, c), 24);
            }
            WriteFileSafely(FilePath(f), bytes);
        }
    }
    ~TCompaniesFolder() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    const std::string& Path() const { return folder_; }

private:
    std::string FilePath(int f) const { return folder_ + "/file" + std::to_string(f) + ".oc1"; }
    std::string folder_;
};

TCompaniesFolder& CompaniesFolder() {
    static TCompaniesFolder folder;
    return folder;
}

} // namespace

// Rebuilding the index of every name of every companies file of the folder: 200 full-size
// files of 500 names and 2600 dates, read from the page cache.
static void BM_IndexCompanyNames(benchmark::State& state) {
    DataPaths[KindCompanies] = CompaniesFolder().Path();
    for (auto _ : state) {
        IndexCompanyNames("");
        if (CompanyNameIndex.Count() != FileCount * NamesPerFile) state.SkipWithError("names lost");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * FileCount);
}
BENCHMARK(BM_IndexCompanyNames)->Unit(benchmark::kMillisecond);
