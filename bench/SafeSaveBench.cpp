// Many files saved into one folder, as a download of day files or an update of companies files
// saves them, and a data folder backed up and restored: a save costs the same however many files
// its folder already holds, so these grow with the number of files, not with its square.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "BackupFiles.h"
#include "SafeFile.h"

namespace fs = std::filesystem;

namespace {

// A temporary folder of the given number of data files ("file<i>.ac7"), each with its backup
// ("file<i>.acx"), removed at the end.
class TFolderOfFiles {
public:
    TFolderOfFiles(int files, const std::string& bytes) {
        std::string pattern = (fs::temp_directory_path() / "q4bench-save-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        for (int i = 0; i < files; ++i)
            SaveFileBytes(File(i), bytes, {Backup(i)});
    }
    ~TFolderOfFiles() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    TFolderOfFiles(const TFolderOfFiles&) = delete;
    TFolderOfFiles& operator=(const TFolderOfFiles&) = delete;

    const std::string& Folder() const { return folder_; }
    std::string Name(int i) const { return "file" + std::to_string(i) + ".ac7"; }
    std::string File(int i) const { return folder_ + "/" + Name(i); }
    std::string Backup(int i) const { return folder_ + "/file" + std::to_string(i) + ".acx"; }

private:
    std::string folder_;
};

// A small data file: 64 lines of text ended by CR LF.
std::string DataBytes() {
    std::string bytes;
    for (int i = 0; i < 64; ++i)
        bytes += "Line " + std::to_string(i) + " of a small data file,1234.56,789\r\n";
    return bytes;
}

// Every file of the folder saved once more, keeping its previous version as its backup.
void BM_SaveEveryFileOfAFolder(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    const std::string bytes = DataBytes();
    const TFolderOfFiles folder(files, bytes);
    for (auto _ : state)
        for (int i = 0; i < files; ++i)
            benchmark::DoNotOptimize(SaveFileBytes(folder.File(i), bytes, {folder.Backup(i)}));
    state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(BM_SaveEveryFileOfAFolder)->Arg(25)->Arg(250)->Unit(benchmark::kMillisecond);

// A data folder of 230 files backed up into an empty folder, then restored over itself.
void BM_BackupAndRestoreAFolder(benchmark::State& state) {
    constexpr int Files = 230;
    const TFolderOfFiles data(Files, DataBytes());
    for (auto _ : state) {
        state.PauseTiming();
        std::string pattern = (fs::temp_directory_path() / "q4bench-backup-XXXXXX").string();
        const std::string backup = mkdtemp(pattern.data());
        state.ResumeTiming();
        for (int i = 0; i < Files; ++i)
            benchmark::DoNotOptimize(CopyDataFile(data.File(i), backup + "/" + data.Name(i)));
        for (int i = 0; i < Files; ++i)
            benchmark::DoNotOptimize(CopyDataFile(backup + "/" + data.Name(i), data.File(i)));
        state.PauseTiming();
        fs::remove_all(backup);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Files * 2);
}
BENCHMARK(BM_BackupAndRestoreAFolder)->Unit(benchmark::kMillisecond);

} // namespace
