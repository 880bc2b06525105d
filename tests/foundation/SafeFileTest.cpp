#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "DataFileCopy.h"
#include "Fixtures.h"
#include "OtherAccounts.h"
#include "SafeFile.h"
#include "SafeFileTemporaries.h"
#include "TempHome.h"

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

TEST(SafeFile, CommitReplacesTheTargetAndLeavesNoTemporaryFile) {
    TTempHome home;
    const std::string path = home.Sub("f/a.txt");
    WriteFixture(path, "old");
    ASSERT_TRUE(WriteFileSafely(path, "new\r\n"));
    EXPECT_EQ(ReadFixture(path), "new\r\n");
    EXPECT_EQ(FilesIn(home.Sub("f")), std::set<std::string>{"a.txt"});
}

TEST(SafeFile, AnAbandonedWriteKeepsThePreviousFile) {
    TTempHome home;
    const std::string path = home.Sub("f/a.txt");
    WriteFixture(path, "old");
    {
        TSafeFileWriter w(path);
        w.Stream() << "partial";
    } // destroyed without Commit
    EXPECT_EQ(ReadFixture(path), "old");
    EXPECT_EQ(FilesIn(home.Sub("f")), std::set<std::string>{"a.txt"});
}

TEST(SafeFile, AFolderThatCannotBeWrittenReportsFailure) {
    TTempHome home;
    EXPECT_FALSE(WriteFileSafely(home.Sub("missing/folder/a.txt"), "x"));
}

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
// (a copy takes its place), as does a lock that cannot be taken (a file system without locks),
// and a folder that cannot be synced is reported after the files took their places. The backups
// move only as far as versions stand one after another from the file.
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
            const bool written = step == TSaveStep::Keep || step == TSaveStep::Hold;
            const bool saved = written || step == TSaveStep::SyncFolder;
            EXPECT_EQ(status, written                    ? SaveWritten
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
// private file's backup stays private. Over an existing file of the user's it keeps that file's
// mode as a save does, less those bits, whatever the source's mode and the mask: a backup, which
// took its mode from the mask, restored over a file leaves it as readable as it was.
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
    const int over[3] = {0600, 0660, 0775}; // over a file of 0600, 0660 and 06777
    TTempHome home;
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " with mask " + std::to_string(c.mask));
        const std::string copy = home.Sub("copy.txt");
        fs::remove(copy);
        const TUmaskScope mask(c.mask);
        EXPECT_EQ(SaveDataCopy(copy, "c", c.source), SaveWritten);
        EXPECT_EQ(ModeOf(copy), c.made);
        // Over the file now there, whatever its mode, less what a data file never has.
        const int there[3] = {0600, 0660, 06777};
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(::chmod(copy.c_str(), static_cast<mode_t>(there[i])), 0);
            EXPECT_EQ(SaveDataCopy(copy, "d", c.source), SaveWritten);
            EXPECT_EQ(ReadFixture(copy), "d");
            EXPECT_EQ(ModeOf(copy), over[i]) << there[i];
        }
    }
}

// The one look at the target decides what the new file takes from it. Another account may make
// or swap a link at the name right after that look (here, through the step that follows it):
// the file it leads to never lends its mode, the link is replaced, and that file is left as it
// was. A save to a new name gets a new file's mode; a save over the user's private file and a
// backup of one stay private.
TEST(SafeFile, ALinkMadeAtTheTargetAfterItWasLookedAtLendsNothing) {
    struct TCase {
        const char* name;
        int before; // mode of the user's file there; -1 for none
        int copyOf; // the mode of the file a copy is made from; -1 for a plain save
        int saved;
    };
    const std::vector<TCase> cases = {
        {"new.txt", -1, -1, 0644},
        {"private.txt", 0600, -1, 0600},
        {"backup.ac7", -1, 0600, 0600},
        {"earlier.ac7", 0600, 0600, 0600},
    };
    TTempHome home;
    const std::string theirs = home.Sub("theirs.txt");
    const std::string shared = home.Sub("shared");
    fs::create_directories(shared);
    ::chmod(shared.c_str(), 01777);
    const TUmaskScope mask(022);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFixture(theirs, "theirs");
        ::chmod(theirs.c_str(), 0777);
        const std::string target = shared + "/" + c.name;
        if (c.before >= 0) {
            WriteFixture(target, "mine");
            ::chmod(target.c_str(), static_cast<mode_t>(c.before));
        }
        bool planted = false;
        SetSaveFault([&](TSaveStep step, const std::string& path) {
            if (step == TSaveStep::Look && path == target && !planted) {
                planted = true;
                fs::remove(target);
                fs::create_symlink(theirs, target);
            }
            return 0;
        });
        const int status = c.copyOf < 0 ? SaveFileBytes(target, "saved")
                                        : SaveDataCopy(target, "saved", unsigned(c.copyOf));
        SetSaveFault(nullptr);
        EXPECT_TRUE(planted);
        EXPECT_EQ(status, SaveWritten);
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_EQ(ReadFixture(target), "saved");
        EXPECT_EQ(ModeOf(target), c.saved);
        EXPECT_EQ(ReadFixture(theirs), "theirs");
        EXPECT_EQ(ModeOf(theirs), 0777);
    }
}

// Where the system lets any account give another's file a second name (hard links not
// protected), a file with more than one name in a folder others can write may be another
// account's name for a file of the user's: it is neither written in place, nor lends its mode to
// a save over it, nor is made writable. In a folder nobody else can write, a second name is the
// user's own doing, and kept to.
TEST(SafeFile, ASecondNameAnotherAccountCouldHaveMadeIsNotTakenAsTheUsersFile) {
    struct TCase {
        const char* folder;
        mode_t mode;
        bool taken;
    };
    TTempHome home;
    const std::string notes = home.Sub("notes.txt");
    const TUmaskScope mask(022);
    for (const TCase& c :
         {TCase{"tmp", 01777, false}, TCase{"club", 0775, false}, TCase{"own", 0755, true}}) {
        SCOPED_TRACE(c.folder);
        const std::string folder = home.Sub(c.folder);
        fs::create_directories(folder);
        ::chmod(folder.c_str(), c.mode);
        const auto name = [&](const char* file, mode_t notesMode) {
            WriteFixture(notes, "the user's notes");
            ::chmod(notes.c_str(), notesMode);
            const std::string path = folder + "/" + file;
            fs::remove(path);
            fs::create_hard_link(notes, path);
            return path;
        };

        TRecordFile list;
        EXPECT_EQ(list.Open(name("list.ms3", 0600)), c.taken);
        EXPECT_EQ(list.WriteAt(0, "records", 7), c.taken);
        list.Close();
        EXPECT_EQ(ReadFixture(notes), c.taken ? "recordsr's notes" : "the user's notes");

        const std::string saved = name("saved.txt", 0666);
        EXPECT_EQ(SaveFileBytes(saved, "new"), SaveWritten);
        EXPECT_EQ(ModeOf(saved), c.taken ? 0666 : 0644);
        EXPECT_EQ(ReadFixture(notes), "the user's notes");

        const std::string locked = name("locked.txt", 0400);
        EXPECT_EQ(MakeFileWritable(locked), c.taken);
        EXPECT_EQ(ModeOf(notes), c.taken ? 0600 : 0400);
    }
}

// Another account's files under the working names of earlier versions of the program, or
// anything else that is not the user's own file there, stop no save: each save works under a
// name of its own, drawn at random, and leaves what others put there as it was.
TEST(SafeFile, WhatAnotherAccountPutAtAWorkingNameStopsNoSave) {
    TTempHome home;
    const std::string folder = home.Sub("tmp");
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 01777);
    const std::string file = folder + "/report.txt";
    const std::string backup = folder + "/report.bak";
    WriteFixture(file, "v1");
    // A folder stands in for what the user cannot remove; as root, another account's files too.
    fs::create_directories(file + ".~tmp/inside");
    fs::create_directories(backup + ".~new/inside");
    fs::create_directories(folder + "/.~savetest/inside");
    std::set<std::string> theirs = {"report.txt.~tmp", "report.bak.~new", ".~savetest"};
    for (const char* name : {"report.txt.~tmpAbc123", "report.bak.~newAbc123"}) {
        WriteFixture(folder + "/" + name, "theirs");
        if (GiveToAnotherAccount(folder + "/" + name)) theirs.insert(name);
    }
    for (const char* bytes : {"v2", "v3"})
        EXPECT_EQ(SaveFileBytes(file, bytes, {backup}), SaveWritten);
    EXPECT_TRUE(CanCreateFilesIn(folder));
    EXPECT_EQ(ReadFixture(file), "v3");
    EXPECT_EQ(ReadFixture(backup), "v2");
    std::set<std::string> expected = theirs;
    expected.insert({"report.txt", "report.bak"});
    EXPECT_EQ(FilesIn(folder), expected);
    for (const std::string& name : theirs) {
        if (name.find("Abc123") != std::string::npos) {
            EXPECT_EQ(ReadFixture(folder + "/" + name), "theirs");
        }
    }
}

// A save stopped dead leaves its working files behind, under names nobody can guess. The first
// save into the folder in the next run removes the user's own that no running save holds, of any
// file, whatever mark or token they carry, and nothing else: not a running save's, not a name
// that only looks like one. Within a run a folder is swept once, so that no save lists a folder
// of many files again: a leftover met later waits for the next run.
TEST(SafeFile, TheNextRunSweepsTheWorkingFilesASaveStoppedDeadLeft) {
    TTempHome home;
    const std::string folder = home.Sub("f");
    const std::string file = folder + "/a.txt";
    WriteFixture(file, "v1");
    const std::vector<std::string> stale = {
        "a.txt.~tmp",       "a.txt.~tmpQ7x2Lp", "a.txt.~tmp000000", "a.bak.~new",
        "a.bak.~newZZ9aa1", "b.txt.~tmpQ7x2Lp", "a.bak.~tmpQ7x2Lp", ".~savetestAb12Cd"};
    const std::vector<std::string> kept = {"a.txt.~tmpQ7x2L", "a.txt.~tmpQ7x2Lpp",
                                           "a.txt.~tmpQ7x-2L", "a.txt~tmpQ7x2Lp", "a.~tmp.txt"};
    TSafeFileWriter running(file);
    ASSERT_TRUE(running.IsOpen());
    running.Stream() << "v3";
    for (const std::vector<std::string>& names : {stale, kept})
        for (const std::string& name : names)
            WriteFixture(folder + "/" + name, "left");
    std::set<std::string> whileRunning = FilesIn(folder);
    EXPECT_EQ(whileRunning.size(), stale.size() + kept.size() + 2);

    // This run swept the folder as the running save began.
    EXPECT_EQ(SaveFileBytes(file, "v2", {folder + "/a.bak"}), SaveWritten);
    whileRunning.insert("a.bak");
    EXPECT_EQ(FilesIn(folder), whileRunning);

    ForgetSweptFolders();
    EXPECT_EQ(SaveFileBytes(file, "v2", {folder + "/a.bak"}), SaveWritten);
    std::set<std::string> expected(kept.begin(), kept.end());
    expected.insert({"a.txt", "a.bak"});
    std::set<std::string> now = FilesIn(folder);
    // The running save's working file is the one name besides those expected.
    ASSERT_EQ(now.size(), expected.size() + 1);
    for (const std::string& name : expected)
        EXPECT_EQ(now.count(name), 1u) << name;
    EXPECT_EQ(ReadFixture(file), "v2");

    EXPECT_TRUE(running.Commit());
    EXPECT_EQ(ReadFixture(file), "v3");
    EXPECT_EQ(FilesIn(folder), expected);
}

// A club's folder that its members can write, without the setgid bit that would give new files
// the club's group: a member's save, or a backup restored over the club's file, keeps the file
// the club's (its group and mode), so the next member can still save it. A folder with the bit
// works the same.
TEST(SafeFile, AClubMembersSaveLeavesTheFileTheClubs) {
    if (!CanPlayAccounts()) GTEST_SKIP() << "playing three accounts of a club takes root";
    constexpr gid_t club = 4300;
    constexpr uid_t founder = 4301;
    const TAccount treasurer{4302, {4302, club}}, secretary{4303, {4303, club}};
    TTempHome home;
    ::chmod(home.Path().c_str(), 0755);
    for (const mode_t folderMode : {mode_t{0775}, mode_t{02775}}) {
        SCOPED_TRACE(folderMode);
        const std::string folder = home.Sub(folderMode == 0775 ? "club" : "setgid");
        fs::create_directories(folder);
        ASSERT_TRUE(GiveFile(folder, founder, club, folderMode));
        const std::string minutes = folder + "/minutes.ac7";
        WriteFixture(minutes, "founder's");
        ASSERT_TRUE(GiveFile(minutes, founder, club, 0664));
        const auto clubs = [&](uid_t owner) {
            return std::to_string(owner) + ":" + std::to_string(club) + ":0664";
        };
        const auto save = [&](const TAccount& member, const char* bytes) {
            return AsAccount(member, [&] { return std::to_string(SaveFileBytes(minutes, bytes)); });
        };

        EXPECT_EQ(save(treasurer, "kept"), "0");
        EXPECT_EQ(OwnerGroupMode(minutes), clubs(treasurer.User));
        // A backup taken under the usual file-creation mask lacks the group's write.
        EXPECT_EQ(
            AsAccount(treasurer,
                      [&] { return std::to_string(SaveDataCopy(minutes, "restored", 0644)); }),
            "0");
        EXPECT_EQ(OwnerGroupMode(minutes), clubs(treasurer.User));
        EXPECT_EQ(save(secretary, "next"), "0");
        EXPECT_EQ(OwnerGroupMode(minutes), clubs(secretary.User));
        EXPECT_EQ(ReadFixture(minutes), "next");
    }
}

// In a folder another account can write (a club's folder of that account's, or one open to all),
// that account moves the user's private file aside and puts a file of its own, open to all, at
// the name. The user's next save takes from it no more than the user's file-creation mask gives a
// new file, but for the group's bits where its group is one the user belongs to (a club's file
// stays the club's): other accounts' bits never widen, not even through a folder that gives new
// files its group.
TEST(SafeFile, AnotherAccountsFileAtTheNameLendsNoMoreThanTheUsersMaskGives) {
    if (!CanPlayAccounts()) GTEST_SKIP() << "playing two accounts takes root";
    constexpr gid_t club = 4300;
    constexpr uid_t other = 4312;
    struct TCase {
        mode_t folderMode;
        gid_t group; // of the folder and of the other account's file
        unsigned theirs;
        unsigned mask;
        unsigned saved;
    };
    const std::vector<TCase> cases = {
        {0777, other, 0666, 077, 0600},  {0777, other, 0666, 022, 0644},
        {02777, other, 0666, 077, 0600}, {0775, club, 0666, 077, 0660},
        {02775, club, 0664, 022, 0664},  {0775, club, 0664, 077, 0660},
        {0777, other, 04777, 002, 0664},
    };
    TTempHome home;
    ::chmod(home.Path().c_str(), 0755);
    int n = 0;
    for (const TCase& c : cases) {
        const TAccount user{4311, {4311, club}, c.mask};
        SCOPED_TRACE(std::to_string(c.folderMode) + " " + std::to_string(c.theirs) + " mask " +
                     std::to_string(c.mask));
        const std::string folder = home.Sub("shared" + std::to_string(++n));
        fs::create_directories(folder);
        ASSERT_TRUE(GiveFile(folder, other, c.group, c.folderMode));
        const std::string priv = folder + "/priv.ac7";
        const auto save = [&](const char* bytes) {
            return AsAccount(user, [&] { return std::to_string(SaveFileBytes(priv, bytes)); });
        };
        ASSERT_EQ(save("private"), "0");
        fs::rename(priv, priv + ".aside");
        WriteFixture(priv, "theirs");
        ASSERT_TRUE(GiveFile(priv, other, c.group, c.theirs));

        EXPECT_EQ(save("private again"), "0");
        EXPECT_EQ(ReadFixture(priv), "private again");
        // The club's group is kept, a folder with the setgid bit gives its own, else the user's.
        const bool folderGives = c.group == club || (c.folderMode & S_ISGID) != 0;
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", c.saved);
        EXPECT_EQ(OwnerGroupMode(priv),
                  "4311:" + std::to_string(folderGives ? c.group : 4311) + ":" + mode);
    }
}

// Two runs of the program save files in one folder at once, and the other run's sweep may come at
// any moment of this run's save. A working file it takes before this save holds it is made again;
// once held, neither the new file nor a version being kept is taken: the save succeeds, keeps its
// versions and leaves nothing behind.
TEST(SafeFile, AnotherRunsSweepTakesNoWorkingFileOfARunningSave) {
    for (const TSaveStep at : {TSaveStep::Hold, TSaveStep::Rename, TSaveStep::SyncFolder}) {
        SCOPED_TRACE(static_cast<int>(at));
        TChain chain;
        int met = 0;
        SetSaveFault([&](TSaveStep step, const std::string&) {
            // Before every other hold, so that each working file is taken once and made again.
            if (step == at && (at != TSaveStep::Hold || met++ % 2 == 0))
                SweepWorkingNames(chain.folder);
            return 0;
        });
        EXPECT_EQ(chain.Save(), SaveWritten);
        SetSaveFault(nullptr);
        EXPECT_EQ(chain.State(), "v3,v2,v1");
        EXPECT_EQ(FilesIn(chain.folder), (std::set<std::string>{"a.txt", "a.b1", "a.b2"}));
    }
}

// Two runs save one file at once, the second while the first is about to rename: each kept the
// file both replace as the backup, under a working name of its own. The backup holds it, and
// neither working name is left behind.
TEST(SafeFile, TwoSavesOfOneFileAtOnceLeaveNoWorkingFileBesideIt) {
    TChain chain("f");
    TSafeFileWriter first(chain.file, {chain.backups[0]});
    TSafeFileWriter second(chain.file, {chain.backups[0]});
    first.Stream() << "first";
    second.Stream() << "second";
    bool nested = false;
    SetSaveFault([&](TSaveStep step, const std::string& path) {
        if (step == TSaveStep::Rename && path == chain.file && !nested) {
            nested = true;
            EXPECT_TRUE(second.Commit());
        }
        return 0;
    });
    EXPECT_TRUE(first.Commit());
    SetSaveFault(nullptr);
    EXPECT_TRUE(nested);
    EXPECT_EQ(ReadFixture(chain.file), "first");
    EXPECT_EQ(ReadFixture(chain.backups[0]), "v2");
    EXPECT_EQ(FilesIn(chain.folder), (std::set<std::string>{"a.txt", "a.b1"}));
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

// In a folder others can write, a file another account put at the name (one open to all, at the
// download list's name in a sticky folder) is not written into, as a link it planted is not; a
// club's file there, of a group the user belongs to, is, and so is any file in a folder nobody else
// can write.
TEST(SafeFile, RecordsAreNeverWrittenIntoAFileAnotherAccountPutThere) {
    if (!CanPlayAccounts()) GTEST_SKIP() << "giving a file to another account takes root";
    struct TCase {
        const char* folder;
        mode_t mode;
        gid_t group; // of the other account's file
        bool opens;
    };
    constexpr uid_t other = 4322;
    const std::vector<TCase> cases = {
        {"tmp", 01777, other, false},
        {"club", 0775, ::getegid(), true},
        {"own", 0755, other, true},
    };
    TTempHome home;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string folder = home.Sub(c.folder);
        fs::create_directories(folder);
        ::chmod(folder.c_str(), c.mode);
        const std::string list = folder + "/list.ms3";
        WriteFixture(list, "theirs");
        ASSERT_TRUE(GiveFile(list, other, c.group, 0666));
        TRecordFile file;
        EXPECT_EQ(file.Open(list), c.opens);
        EXPECT_EQ(file.WriteAt(0, "mine", 4), c.opens);
        file.Close();
        EXPECT_EQ(ReadFixture(list), c.opens ? "miners" : "theirs");
    }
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
