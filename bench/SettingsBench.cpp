#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "SetupFile.h"
#include "SwitchServices.h"

namespace {

// The operation and presentation settings files, written with their presets and read back, as
// the program does at every start and after every cancelled options dialog.
void BM_LoadSettingsParts(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "q4_settings_bench";
    std::filesystem::create_directories(folder);
    // The settings folder of the run is given back at the end, for the benchmarks after it.
    const char* given = std::getenv("XDG_CONFIG_HOME");
    const bool had = given != nullptr;
    const std::string before = had ? given : "";
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    EnsureFirstDateFile();
    for (const int part : {SetupPartOper, SetupPartPres})
        if (!SetupFile.SaveSetupPart(part)) state.SkipWithError("cannot write the settings");
    for (auto _ : state) {
        SetupFile.LoadSetupPart(SetupPartOper);
        SetupFile.LoadSetupPart(SetupPartPres);
    }
    std::filesystem::remove_all(folder);
    if (had)
        setenv("XDG_CONFIG_HOME", before.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}
BENCHMARK(BM_LoadSettingsParts)->Unit(benchmark::kMicrosecond);

} // namespace
