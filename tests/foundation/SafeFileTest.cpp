#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "DataFileCopy.h"
#include "Fixtures.h"
#include "SafeFile.h"
#include "TempHome.h"

TEST(SafeFile, CommitReplacesTheTargetAndLeavesNoTemporaryFile) {
    TTempHome home;
    const std::string path = home.Sub("a.txt");
    WriteFixture(path, "old");
    ASSERT_TRUE(WriteFileSafely(path, "new\r\n"));
    EXPECT_EQ(ReadFixture(path), "new\r\n");
    EXPECT_FALSE(FixtureExists(path + ".~tmp"));
}

TEST(SafeFile, AnAbandonedWriteKeepsThePreviousFile) {
    TTempHome home;
    const std::string path = home.Sub("a.txt");
    WriteFixture(path, "old");
    {
        TSafeFileWriter w(path);
        w.Stream() << "partial";
    } // destroyed without Commit
    EXPECT_EQ(ReadFixture(path), "old");
    EXPECT_FALSE(FixtureExists(path + ".~tmp"));
}

TEST(SafeFile, AFolderThatCannotBeWrittenReportsFailure) {
    TTempHome home;
    EXPECT_FALSE(WriteFileSafely(home.Sub("missing/folder/a.txt"), "x"));
}

namespace {

namespace fs = std::filesystem;

// Every call the helper makes, as a test sees it; a chosen call can be made to fail.
struct TSaveSteps {
    std::vector<std::pair<TSaveStep, std::string>> Calls;
    std::size_t FailAt = SIZE_MAX;
    int Error = EIO;

    TSaveSteps() {
        SetSaveFault([this](TSaveStep step, const std::string& path) {
            Calls.emplace_back(step, path);
            return Calls.size() - 1 == FailAt ? Error : 0;
        });
    }
    ~TSaveSteps() { SetSaveFault(nullptr); }
};

std::set<std::string> FilesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

int ModeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// A file with two generations of backups, saved once more.
struct TChain {
    TTempHome home;
    std::string folder = home.Sub("f");
    std::string file = folder + "/a.txt";
    TBackupChain backups{folder + "/a.b1", folder + "/a.b2"};

    // Which of the file and its backups stand before the save.
    explicit TChain(const std::string& present = "f12") {
        fs::create_directories(folder);
        if (present.find('f') != std::string::npos) WriteFixture(file, "v2");
        if (present.find('1') != std::string::npos) WriteFixture(backups[0], "v1");
        if (present.find('2') != std::string::npos) WriteFixture(backups[1], "v0");
    }

    int Save() { return SaveFileBytes(file, "v3", backups); }
    std::string State() const {
        return ReadFixture(file) + "," + ReadFixture(backups[0]) + "," + ReadFixture(backups[1]);
    }
};

} // namespace

TEST(SafeFile, EachBackupTakesThePreviousVersionOfTheOneBeforeIt) {
    TTempHome home;
    const std::string file = home.Sub("w/w.wt1");
    const TBackupChain chain{home.Sub("w/w.wtx"), home.Sub("w/data.tmp")};
    fs::create_directories(home.Sub("w"));
    for (const char* bytes : {"1", "2", "3", "4"})
        ASSERT_EQ(SaveFileBytes(file, bytes, chain), SaveWritten);
    EXPECT_EQ(ReadFixture(file), "4");
    EXPECT_EQ(ReadFixture(chain[0]), "3");
    EXPECT_EQ(ReadFixture(chain[1]), "2");
    EXPECT_EQ(FilesIn(home.Sub("w")), (std::set<std::string>{"w.wt1", "w.wtx", "data.tmp"}));
}

// Each step of a save is made to fail in turn, with the file and each backup there or not:
// whatever had been done is undone, and no file is left behind. Only a refused link still saves
// (a copy takes its place), and a folder that cannot be synced is reported after the files took
// their places. The backups move only as far as versions stand one after another from the file.
TEST(SafeFile, AFailureAtAnyStepLeavesEveryFileAsItWas) {
    struct Case {
        const char* present;
        const char* before;
        const char* after;
    };
    for (const Case c : {Case{"f12", "v2,v1,v0", "v3,v2,v1"}, Case{"f2", "v2,,v0", "v3,v2,v0"},
                         Case{"12", ",v1,v0", "v3,v1,v0"}, Case{"f", "v2,,", "v3,v2,"}}) {
        std::vector<std::pair<TSaveStep, std::string>> clean;
        std::set<std::string> files;
        {
            TChain chain(c.present);
            files = FilesIn(chain.folder);
            TSaveSteps steps;
            ASSERT_EQ(chain.Save(), SaveWritten);
            EXPECT_EQ(chain.State(), c.after);
            clean = steps.Calls;
        }
        for (std::size_t k = 0; k < clean.size(); ++k) {
            const TSaveStep step = clean[k].first;
            SCOPED_TRACE(std::string(c.present) + " " + std::to_string(k) + " " + clean[k].second);
            TChain chain(c.present);
            TSaveSteps steps;
            steps.FailAt = k;
            steps.Error = step == TSaveStep::Write ? ENOSPC : EIO;
            const int status = chain.Save();
            const bool saved = step == TSaveStep::Keep || step == TSaveStep::SyncFolder;
            EXPECT_EQ(status, step == TSaveStep::Keep    ? SaveWritten
                              : step == TSaveStep::Write ? SaveDiscFull
                                                         : SaveFailed);
            EXPECT_EQ(chain.State(), saved ? c.after : c.before);
            std::set<std::string> expected = files;
            if (saved) expected.insert("a.txt");
            if (saved && std::string(c.after).find(",v2") != std::string::npos)
                expected.insert("a.b1");
            EXPECT_EQ(FilesIn(chain.folder), expected);
        }
    }
}

// Where the file system refuses a second name, the version kept is a copy under a new name: it
// takes the file's permissions within what the file-creation mask leaves of 0666, never the
// setuid bit or others' write that the file may have carried.
TEST(SafeFile, AVersionKeptAsACopyTakesTheFilesModeWithinANewFilesMode) {
    const TUmaskScope mask(022);
    for (const auto& [mode, kept] : {std::pair{04777, 0644}, std::pair{0600, 0600}}) {
        TChain chain("f");
        ASSERT_EQ(::chmod(chain.file.c_str(), static_cast<mode_t>(mode)), 0);
        SetSaveFault(
            [](TSaveStep step, const std::string&) { return step == TSaveStep::Keep ? EXDEV : 0; });
        EXPECT_EQ(chain.Save(), SaveWritten);
        SetSaveFault(nullptr);
        EXPECT_EQ(chain.State(), "v3,v2,");
        EXPECT_EQ(ModeOf(chain.backups[0]), kept) << mode;
    }
}

// A copy of a data file under a new name takes the source's permissions, never more than the
// file-creation mask leaves of 0666, never setuid, setgid or sticky, never others' write: a
// private file's backup stays private. Over an existing file it keeps that file's mode.
TEST(SafeFile, ACopyTakesTheSourcesModeUnderANewNameAndKeepsTheModeOfTheFileItReplaces) {
    struct TCase {
        unsigned source;
        unsigned mask;
        int made; // under a new name
    };
    const std::vector<TCase> cases = {
        {0600, 022, 0600}, {0640, 022, 0640},  {0644, 022, 0644}, {04755, 022, 0644},
        {0600, 077, 0600}, {0640, 077, 0600},  {0644, 077, 0600}, {04755, 077, 0600},
        {06777, 0, 0664},  {0444, 0277, 0600}, {0660, 002, 0660}, {0666, 002, 0664},
    };
    TTempHome home;
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " with mask " + std::to_string(c.mask));
        const std::string copy = home.Sub("copy.txt");
        fs::remove(copy);
        const TUmaskScope mask(c.mask);
        EXPECT_EQ(SaveDataCopy(copy, "c", c.source), SaveWritten);
        EXPECT_EQ(ModeOf(copy), c.made);
        // Over the file now there, whatever its mode, less what a data file never has.
        for (const auto& [there, kept] :
             {std::pair{0600, 0600}, std::pair{0660, 0660}, std::pair{06777, 0775}}) {
            ASSERT_EQ(::chmod(copy.c_str(), static_cast<mode_t>(there)), 0);
            EXPECT_EQ(SaveDataCopy(copy, "d", c.source), SaveWritten);
            EXPECT_EQ(ReadFixture(copy), "d");
            EXPECT_EQ(ModeOf(copy), kept) << there;
        }
    }
}

TEST(SafeFile, AFolderOrAReadOnlyFileAtTheTargetIsRefused) {
    TTempHome home;
    const std::string folder = home.Sub("f/x.txt");
    fs::create_directories(folder + "/inside");
    EXPECT_EQ(SaveFileBytes(folder, "new"), SaveFailed);
    EXPECT_TRUE(fs::is_directory(folder + "/inside"));

    const std::string locked = home.Sub("f/locked.txt");
    WriteFixture(locked, "old");
    ::chmod(locked.c_str(), 0444);
    EXPECT_TRUE(IsReadOnlyFile(locked));
    EXPECT_EQ(SaveFileBytes(locked, "new"), SaveFailed);
    EXPECT_EQ(ReadFixture(locked), "old");
    ASSERT_TRUE(MakeFileWritable(locked));
    EXPECT_EQ(SaveFileBytes(locked, "new"), SaveWritten);
    EXPECT_EQ(ModeOf(locked), 0644);
    EXPECT_EQ(FilesIn(home.Sub("f")), (std::set<std::string>{"x.txt", "locked.txt"}));
}

TEST(SafeFile, ALinkAtTheTargetStaysALinkToTheFileItNames) {
    TTempHome home;
    const std::string real = home.Sub("data/real.txt");
    WriteFixture(real, "old");
    ::chmod(real.c_str(), 0640);
    const std::string link = home.Sub("link.txt");
    const std::string chained = home.Sub("chained.txt");
    fs::create_symlink("data/real.txt", link);
    fs::create_symlink("link.txt", chained);
    ASSERT_EQ(SaveFileBytes(chained, "new", {home.Sub("link.bak")}), SaveWritten);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(chained));
    EXPECT_EQ(ReadFixture(real), "new");
    EXPECT_EQ(ModeOf(real), 0640);
    EXPECT_EQ(ReadFixture(home.Sub("link.bak")), "old");

    // A link to a file not yet there makes that file; a loop of links is refused.
    fs::create_symlink("data/later.txt", home.Sub("later.txt"));
    EXPECT_EQ(SaveFileBytes(home.Sub("later.txt"), "made"), SaveWritten);
    EXPECT_EQ(ReadFixture(home.Sub("data/later.txt")), "made");
    fs::create_symlink("loop2", home.Sub("loop1"));
    fs::create_symlink("loop1", home.Sub("loop2"));
    EXPECT_EQ(SaveFileBytes(home.Sub("loop1"), "x"), SaveFailed);
}

TEST(SafeFile, ALinkAnotherUserCouldHavePlantedIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link another owner needs root";
    TTempHome home;
    const std::string theirs = home.Sub("theirs.txt");
    WriteFixture(theirs, "theirs");
    const auto plant = [&](const std::string& folder, mode_t mode) {
        fs::create_directories(folder);
        ::chmod(folder.c_str(), mode);
        const std::string link = folder + "/report.txt";
        fs::create_symlink(theirs, link);
        EXPECT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
        return link;
    };
    // A sticky folder open to all, and one shared with a group.
    for (const auto& [folder, mode] : {std::pair{"tmp", 01777}, std::pair{"group", 0775}}) {
        const std::string link = plant(home.Sub(folder), static_cast<mode_t>(mode));
        EXPECT_EQ(SaveFileBytes(link, "mine"), SaveFailed) << folder;
        EXPECT_TRUE(fs::is_symlink(link)) << folder;
        EXPECT_EQ(ReadFixture(theirs), "theirs") << folder;
    }
    // In a folder nobody else can write to, a link is there because the user let it be.
    const std::string link = plant(home.Sub("own"), 0755);
    EXPECT_EQ(SaveFileBytes(link, "mine"), SaveWritten);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFixture(theirs), "mine");
}

// A new file is made only under a name still free, and never through a link: a link planted at
// the name, even one to nowhere yet, refuses the creation and makes nothing where it points.
TEST(SafeFile, ANewFileIsNeverCreatedThroughALinkOrOverATakenName) {
    TTempHome home;
    const std::string named = home.Sub("elsewhere/notes.txt");
    fs::create_directories(home.Sub("elsewhere"));
    fs::create_symlink(named, home.Sub("dangling"));
    WriteFixture(home.Sub("taken"), "theirs");
    for (const char* name : {"dangling", "taken"}) {
        errno = 0;
        EXPECT_EQ(CreateNewFile(home.Sub(name), 0600), -1) << name;
        EXPECT_EQ(errno, EEXIST) << name;
    }
    EXPECT_FALSE(fs::exists(named));
    EXPECT_EQ(ReadFixture(home.Sub("taken")), "theirs");
    const int fd = CreateNewFile(home.Sub("free"), 0600);
    EXPECT_GE(fd, 0);
    ::close(fd);
}

// A file of records is opened for writing through a link only where a save would follow it: a
// link another account planted in a folder open to others is refused, and the file it names
// keeps every byte, whether it is the user's file (a list not made yet) or another list.
TEST(SafeFile, RecordsAreNeverWrittenThroughALinkAnotherAccountPlanted) {
    TTempHome home;
    const std::string notes = home.Sub("notes.txt");
    struct TCase {
        const char* folder;
        mode_t mode;
        bool theirs;
        bool opens;
    };
    const std::vector<TCase> cases = {
        {"tmp", 01777, true, false},
        {"group", 0775, true, false},
        {"tmp2", 01777, false, true},
        {"own", 0755, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.folder);
        WriteFixture(notes, "the user's notes");
        const std::string folder = home.Sub(c.folder);
        fs::create_directories(folder);
        ::chmod(folder.c_str(), c.mode);
        const std::string link = folder + "/list.ms3";
        fs::create_symlink(notes, link);
        if (c.theirs && !GiveToAnotherAccount(link)) GTEST_SKIP() << "needs root to plant";
        TRecordFile file;
        EXPECT_EQ(file.Open(link), c.opens);
        EXPECT_EQ(file.WriteAt(0, "records", 7), c.opens);
        file.Close();
        EXPECT_EQ(ReadFixture(notes), c.opens ? "recordsr's notes" : "the user's notes");
        EXPECT_TRUE(fs::is_symlink(link));
    }
    // Nor is anything but a regular file opened, whatever a link leads to.
    MakeFifoFixture(home.Sub("fifo"));
    fs::create_directories(home.Sub("dir"));
    TRecordFile file;
    for (const char* name : {"fifo", "dir", "missing"})
        EXPECT_FALSE(file.Open(home.Sub(name))) << name;
}

TEST(SafeFile, ARecordWrittenOnlyInPartAtTheEndIsTakenBack) {
    TTempHome home;
    const std::string path = home.Sub("r.bin");
    WriteFixture(path, "0123456789");
    TRecordFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_TRUE(file.WriteAt(2, "ab", 2));
    {
        TSaveSteps steps;
        steps.FailAt = 0;
        steps.Error = ENOSPC;
        EXPECT_FALSE(file.WriteAt(10, "xyz", 3));
    }
    EXPECT_EQ(file.FailureStatus(), SaveDiscFull);
    EXPECT_EQ(file.Size(), 10);
    char back[4] = {};
    EXPECT_TRUE(file.ReadAt(1, back, 3));
    EXPECT_EQ(std::string(back, 3), "1ab");
    EXPECT_FALSE(file.ReadAt(9, back, 3));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadFixture(path), "01ab456789");
}
