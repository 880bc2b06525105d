// Every file of the fuzz corpus goes through its reader in the normal test build, so that what
// the fuzzers once found stays mended without clang or a fuzzer.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "FuzzTarget.h"
#include "InputFile.h"

namespace fs = std::filesystem;

namespace {

class CorpusReplayTest : public ::testing::TestWithParam<TFuzzTarget> {};

TEST_P(CorpusReplayTest, EveryCorpusFileReadsSafely) {
    const fs::path folder = fs::path(Q4_FUZZ_CORPUS) / GetParam().Name;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(entry.path().string(), bytes, MaxImportFileBytes))
            << entry.path();
        SCOPED_TRACE(entry.path().filename().string());
        GetParam().Run(bytes);
        ++files;
    }
    EXPECT_GT(files, 0) << "no corpus for " << GetParam().Name;
}

INSTANTIATE_TEST_SUITE_P(Readers, CorpusReplayTest, ::testing::ValuesIn(FuzzTargets()),
                         [](const auto& info) { return std::string(info.param.Name); });

// Each corpus folder belongs to a target: a folder left behind by a renamed target would
// otherwise never be read.
TEST(CorpusFolders, EachBelongsToATarget) {
    for (const auto& entry : fs::directory_iterator(Q4_FUZZ_CORPUS)) {
        const std::string name = entry.path().filename().string();
        bool found = false;
        for (const TFuzzTarget& target : FuzzTargets())
            found = found || name == target.Name;
        EXPECT_TRUE(found) << name;
    }
}

} // namespace
