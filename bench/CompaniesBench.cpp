#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "Companies.h"
#include "Dates.h"

namespace fs = std::filesystem;

namespace {

// A full companies file, written once: 500 names x 2600 dates, five series, 2500 results.
class TFullFile {
public:
    TFullFile() {
        std::string pattern = (fs::temp_directory_path() / "q4bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        FillFullCompanies();
        const double first = TextToDay("01Jan50");
        TResults& r = Companies.Results;
        for (int i = 1; i <= MaxResults; ++i) {
            r.InsertEntry(i);
            r.Result[i].Company = 1 + i % MaxCompanies;
            r.Result[i].Date = DayToText(first + i);
            r.Result[i].Day = first + i;
        }
        Path = folder_ + "/full.oc1";
        SavePath = folder_ + "/saved.oc1";
        Companies.SaveToFile(Path);
    }
    ~TFullFile() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    std::string Path;
    std::string SavePath;

private:
    std::string folder_;
};

TFullFile& FullFile() {
    static TFullFile file;
    return file;
}

} // namespace

// The floor for loading: the same bytes read in one block, nothing decoded.
static void BM_CompaniesRawRead(benchmark::State& state) {
    const std::string& path = FullFile().Path;
    std::string bytes;
    for (auto _ : state)
        if (!RawRead(path, bytes)) {
            state.SkipWithError("cannot read the file");
            break;
        }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(fs::file_size(path)));
}
BENCHMARK(BM_CompaniesRawRead)->Unit(benchmark::kMillisecond);

static void BM_CompaniesLoad(benchmark::State& state) {
    const std::string& path = FullFile().Path;
    for (auto _ : state)
        if (!Companies.LoadFromFile(path)) {
            state.SkipWithError("not loaded");
            break;
        }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(fs::file_size(path)));
}
BENCHMARK(BM_CompaniesLoad)->Unit(benchmark::kMillisecond);

// The floor for saving: the same bytes written durably.
static void BM_CompaniesDurableRawWrite(benchmark::State& state) {
    const TFullFile& file = FullFile();
    std::string bytes;
    if (!RawRead(file.Path, bytes)) state.SkipWithError("cannot read the file");
    for (auto _ : state)
        if (!DurableRawWrite(file.SavePath, bytes)) {
            state.SkipWithError("cannot write the bytes");
            break;
        }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_CompaniesDurableRawWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_CompaniesSave(benchmark::State& state) {
    const TFullFile& file = FullFile();
    if (!Companies.LoadFromFile(file.Path)) state.SkipWithError("not loaded");
    for (auto _ : state)
        if (Companies.SaveToFile(file.SavePath) != 0) {
            state.SkipWithError("not saved");
            break;
        }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(fs::file_size(file.Path)));
}
BENCHMARK(BM_CompaniesSave)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace {

// Every name of the full file read in turn from outside it, as a merge checks them.
void ReadEveryName(const std::string& path, benchmark::State& state) {
    TCompanyRec record;
    TCodeRows dates{};
    int count = 0;
    for (int c = 1; c <= MaxCompanies; ++c) {
        Companies.ReadEntryFromFile(path, "Name " + std::to_string(c), "", record, dates, count);
        if (count == 0) state.SkipWithError("a name was not found");
    }
}

} // namespace

// What the read cache of another file is for: the file decoded once, then known to be as it
// was by its state alone, its times lying further back than the file system's resolution.
static void BM_EveryNameOfAnotherFile(benchmark::State& state) {
    const std::string& path = FullFile().Path;
    CloseDataFiles();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (auto _ : state)
        ReadEveryName(path, state);
}
BENCHMARK(BM_EveryNameOfAnotherFile)->Unit(benchmark::kMillisecond);

// The same just after the file was written: decoded once, then known by its bytes.
static void BM_EveryNameOfAFileJustWritten(benchmark::State& state) {
    const TFullFile& file = FullFile();
    std::string bytes;
    if (!RawRead(file.Path, bytes)) state.SkipWithError("cannot read the file");
    CloseDataFiles();
    for (auto _ : state) {
        state.PauseTiming();
        if (!DurableRawWrite(file.SavePath, bytes)) state.SkipWithError("cannot write the bytes");
        state.ResumeTiming();
        ReadEveryName(file.SavePath, state);
    }
}
BENCHMARK(BM_EveryNameOfAFileJustWritten)->Unit(benchmark::kMillisecond);
