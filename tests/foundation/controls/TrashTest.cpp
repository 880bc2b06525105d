// Deleting a file sends it to the user's trash, where the desktop finds it to restore it.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "ScriptedMessageBox.h"
#include "TempHome.h"
#include "Trash.h"

namespace fs = std::filesystem;

namespace {

// The program's working folder for as long as it lives.
class TWorkingFolder {
public:
    explicit TWorkingFolder(const fs::path& folder) : previous_(fs::current_path()) {
        fs::create_directories(folder);
        fs::current_path(folder);
    }
    ~TWorkingFolder() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

} // namespace

// A fresh home has no data folder yet: the trash is made there all the same, and nothing is put
// where the program runs. The data folder made for it, and its parent, are the user's alone,
// whatever the file-creation mask leaves others.
TEST(TrashTest, AFileGoesToTheHomesTrashEvenBeforeItsDataFolderExists) {
    TTempHome home;
    const fs::path data = std::getenv("XDG_DATA_HOME");
    fs::remove_all(data.parent_path());
    const TUmaskScope mask(002);
    const fs::path program = home.Sub("program");
    TWorkingFolder working(program);
    const fs::path file = home.Sub("Documents/chart.sc1");
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "screen\r\n";

    TScriptedMessageBox box({mrYes});
    EXPECT_TRUE(RecycleFile(file.string()));
    EXPECT_EQ(box.Last().Heading, "Delete File");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(data / "Trash/files/chart.sc1"));
    EXPECT_TRUE(fs::exists(data / "Trash/info/chart.sc1.trashinfo"));
    EXPECT_FALSE(fs::exists(program / "files"));
    EXPECT_FALSE(fs::exists(program / "info"));
    for (const fs::path& folder : {data, data.parent_path()})
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
}
