// "Merge files" over one letter of a series: two full files of 490 names with 2600 days of five
// series each, merged into as few files as hold them. The sealing of the files the merge
// replaces and writes is measured on its own too, as a part of the merge's cost.

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Companies.h"
#include "CompaniesFile.h"
#include "CompaniesSeries.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "MergeFileSeal.h"
#include "PriceCodes.h"
#include "InputFile.h"
#include "SafeFile.h"
#include "SeriesMerge.h"

namespace fs = std::filesystem;

namespace {

const std::string Prefix = "cmp_";
constexpr int Letter = 2; // 'b'
constexpr int FilesOfLetter = 2;
constexpr int NamesPerOldFile = 490;
constexpr int Days = 2600;

class TLeftView : public TSeriesMergeView {
public:
    std::string Reason;
    void LetterLeft(const std::string& letter, const std::string& reason) override {
        Reason = letter + ": " + reason;
    }
};

// A Companies data folder holding the letter's files, their bytes kept to lay them again before
// each merge (a merge rewrites them).
class TSeriesFolder {
public:
    TSeriesFolder() {
        std::string pattern = (fs::temp_directory_path() / "q4bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        DataPaths[KindCompanies] = folder_;
        for (int f = 1; f <= FilesOfLetter; ++f) {
            FillFile(f);
            const std::string path = SeriesFilePath(Prefix, Letter, f);
            Companies.SaveToFile(path);
            ReadWholeFile(path, bytes_.emplace_back(), MaxCompaniesFileBytes);
        }
        Companies.NewFile();
    }
    ~TSeriesFolder() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // The letter's files as they were made, and nothing else in the folder.
    void Lay() const {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder_, ec))
            fs::remove(entry.path(), ec);
        for (int f = 1; f <= FilesOfLetter; ++f)
            WriteFileSafely(SeriesFilePath(Prefix, Letter, f), bytes_[static_cast<size_t>(f - 1)]);
        DataPaths[KindCompanies] = folder_;
    }

private:
    // Names "Brand f.c" with prices to two decimals and volumes in hundreds, every value of
    // every day different.
    static void FillFile(int f) {
        Companies.NewFile();
        TDatePrices& p = Companies.Prices;
        const double first = TextToDay("01Jan14");
        for (int n = 0; n < Days; ++n)
            p.AddDate(DayToText(first + n));
        for (int c = 1; c <= NamesPerOldFile; ++c) {
            p.InsertCompany(c);
            TCompanyRec& rec = p.Company[static_cast<size_t>(c)];
            rec.Name = "Brand " + std::to_string(f) + "." + std::to_string(c);
            rec.Code = "B" + std::to_string(f * 1000 + c);
            rec.PriceDecimals = 2;
            rec.PriceScale = 100;
            rec.VolumeDecimals = -2;
            rec.VolumeScale = 0.01;
            int s = 0;
            for (auto& series : rec.Series) {
                ++s;
                for (int n = 0; n < Days; ++n)
                    NumberToCode(1 + (f * 7919 + c * 31 + n * 7 + s * 13) % 63999,
                                 &series[static_cast<size_t>(2 * n)]);
            }
        }
    }

    std::string folder_;
    std::vector<std::string> bytes_;
};

TSeriesFolder& Folder() {
    static TSeriesFolder folder;
    return folder;
}

} // namespace

// The whole merge of the letter: the files read name by name, every day copied, the merged files
// saved, read back and compared, and put in the old files' places.
static void BM_SeriesMergeLetter(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Folder().Lay();
        TSeriesMerge merge;
        merge.Prefix = Prefix;
        TLeftView view;
        state.ResumeTiming();
        merge.Run(Letter, view);
        if (!merge.Merged) {
            state.SkipWithError(("not merged: " + view.Reason).c_str());
            break;
        }
    }
}
BENCHMARK(BM_SeriesMergeLetter)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sealing of a merge of the letter on its own: the size and SHA-256 of each old file and
// each merged file.
static void BM_SeriesMergeSealing(benchmark::State& state) {
    Folder().Lay();
    std::vector<std::string> files;
    for (int f = 1; f <= FilesOfLetter; ++f) {
        const std::string old = SeriesFilePath(Prefix, Letter, f);
        const std::string copy = old + ".old";
        fs::copy_file(old, copy, fs::copy_options::overwrite_existing);
        files.push_back(copy);
    }
    TSeriesMerge merge;
    merge.Prefix = Prefix;
    TLeftView view;
    merge.Run(Letter, view);
    for (const std::string& file : SeriesFilesOfLetter(Prefix, Letter))
        files.push_back(file);
    TFileSeal seal;
    std::string why;
    for (auto _ : state)
        for (const std::string& file : files)
            if (!SealFile(file, seal, why)) {
                state.SkipWithError(why.c_str());
                return;
            }
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_SeriesMergeSealing)->Unit(benchmark::kMillisecond)->UseRealTime();
