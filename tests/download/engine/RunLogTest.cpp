#include "RunLog.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "FakeRunView.h"
#include "Fixtures.h"
#include "SafeFile.h"
#include "TempHome.h"

namespace {

namespace fs = std::filesystem;

std::string Lines(const std::vector<std::string>& lines, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += lines[i] + "\r\n";
    return text;
}

// A run is killed at some moment of its log's writing, or of a note added to the log once the run
// ended: at every step the folder is looked at as the killed program would leave it. It holds
// the log and nothing of the log's making beside it, and once the run has logged a line the log
// is this run's, as far as it went (the line being written may be missing).
TEST(RunLogTest, ARunKilledAtAnyStepLeavesItsOwnLogAndNothingBesideIt) {
    TTempHome home;
    const std::string folder = home.Sub("down");
    const std::string path = folder + "/download.log";
    fs::create_directories(folder);
    WriteFixture(path, "The previous run's log\r\n");
    TFakeRunView view;
    bool running = true;
    int steps = 0;
    std::vector<std::string> left;
    SetSaveFault([&](TSaveStep, const std::string&) {
        ++steps;
        std::string names;
        for (const auto& item : fs::directory_iterator(folder))
            names += item.path().filename().string() + " ";
        if (names != "download.log ")
            left.push_back("step " + std::to_string(steps) + ": " + names);
        const size_t n = view.Log.size();
        const std::string log = ReadFixture(path);
        if (running && n > 0 && log != Lines(view.Log, n) && log != Lines(view.Log, n - 1))
            left.push_back("step " + std::to_string(steps) + ": " + log);
        return 0;
    });
    TRunLog log(view);
    log.Open(folder, "download.log");
    log.Line("Number of files: 2");
    log.Line("START LOG:");
    log.Web("Download successful");
    log.Close();
    running = false;
    EXPECT_TRUE(AppendLogLines(path, {"", "Companies files updated"}));
    SetSaveFault(nullptr);
    EXPECT_GT(steps, 4);
    EXPECT_EQ(left, std::vector<std::string>{});
    EXPECT_EQ(ReadFixture(path), "Number of files: 2\r\nSTART LOG:\r\nWeb: Download successful\r\n"
                                 "\r\nEND LOG:\r\n\r\nCompanies files updated\r\n");
}

} // namespace
