#include "BackupDialog.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include "DataSources.h"
#include "DialogTestKit.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "InputFile.h"
#include "MessageBox.h"
#include "OperationSettings.h"
#include "OtherAccounts.h"
#include "SafeFile.h"
#include "ScriptedMessageBox.h"
#include "SetupFile.h"
#include "TempHome.h"
#include "WindowPlace.h"

namespace fs = std::filesystem;

namespace {

TEST(BackupFilesTest, RestoredNamesTakeTheCurrentExtensionOfTheirKind) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"demo.ac6", "demo.ac7"}, {"demo.acx", "demo.ac7"}, {"DEMO.AC5", "DEMO.ac7"},
        {"x.pr6", "x.oc1"},       {"x.ocx", "x.oc1"},       {"cash.ba1", "cash.ba3"},
        {"rpi.ix1", "rpi.ix1"},   {"a.ini", "a.ini"},       {"notes.txt", "notes.txt"},
        {"noext", "noext"},       {"odd.a", "odd.a"}};
    for (const auto& [name, restored] : cases)
        EXPECT_EQ(RestoredFileName(name), restored) << name;
}

TEST(BackupFilesTest, SizesCountEmptyFilesAsOneByteAndTurnToMegabytes) {
    EXPECT_EQ(FileSizesText(2048, 4096), "2 of 4 KB");
    EXPECT_EQ(FileSizesText(1023, 1023), "0 of 0 KB");
    EXPECT_EQ(FileSizesText(9999 * 1024, 9999 * 1024), "9999 of 9999 KB");
    EXPECT_EQ(FileSizesText(5u << 20, 10000u * 1024), "5 of 9 MB");
    EXPECT_EQ(CountedSize(0), 1u);
    EXPECT_EQ(CountedSize(7), 7u);
}

TEST(BackupFilesTest, MasksMatchWholeNamesIgnoringTheCaseOfLetters) {
    EXPECT_TRUE(MatchesMask("demo.ac7", "*.ac7"));
    EXPECT_TRUE(MatchesMask("DEMO.AC7", "*.ac7"));
    EXPECT_FALSE(MatchesMask("demo.ac7x", "*.ac7"));
    EXPECT_TRUE(MatchesMask("rpi.ix1", "rpi.ix1"));
    EXPECT_FALSE(MatchesMask("xrpi.ix1", "rpi.ix1"));
    EXPECT_TRUE(MatchesMask(".ini", "*.ini"));
}

class BackupCopyTest : public ::testing::Test {
protected:
    void TearDown() override { SetSaveFault(nullptr); }
    std::string Source(const std::string& bytes = "data\r\n") {
        const std::string path = home.Sub("from/a.ac7");
        WriteFixture(path, bytes);
        return path;
    }
    TTempHome home;
};

int ModeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// The copy keeps the source's date. Under a new name it takes the source's permissions, within
// what the file-creation mask leaves of 0666, never setuid, setgid, sticky or others' write: a
// private portfolio's backup stays private. Over an existing file of the user's it keeps that
// file's mode less those bits, as a save over it does, whatever the source's mode: a backup, whose
// mode the mask gave it, restored over a file leaves it as readable as it was.
// It is always writable by its owner. The source is left as it was.
TEST_F(BackupCopyTest, CopyKeepsTheDateAndTakesTheSourcesModeOnlyUnderANewName) {
    struct TCase {
        int sourceMode;
        int targetMode; // -1: no file there yet
        int mask;
        int copiedMode;
    };
    const std::vector<TCase> cases = {
        {0600, -1, 022, 0600},   {0640, -1, 022, 0640},    {0644, -1, 022, 0644},
        {04755, -1, 022, 0644},  {0600, -1, 077, 0600},    {0640, -1, 077, 0600},
        {0644, -1, 077, 0600},   {04755, -1, 077, 0600},   {06777, -1, 0, 0664},
        {0444, -1, 0277, 0600},  {04755, 0600, 022, 0600}, {0600, 0644, 077, 0644},
        {0777, 0600, 022, 0600}, {0644, 0666, 022, 0664},  {0640, 06770, 022, 0770},
        {0666, 0664, 022, 0664}, {06777, 0660, 022, 0660}, {0600, 0664, 077, 0664},
    };
    fs::create_directories(home.Sub("to"));
    const std::string source = Source();
    const auto date = fs::last_write_time(source) - std::chrono::hours(48);
    TUmaskScope mask(022);
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.sourceMode) + " over " + std::to_string(c.targetMode) +
                     " with mask " + std::to_string(c.mask));
        const std::string target = home.Sub("to/a.ac7");
        fs::remove(target);
        if (c.targetMode >= 0) {
            WriteFixture(target, "earlier");
            ASSERT_EQ(::chmod(target.c_str(), static_cast<mode_t>(c.targetMode)), 0);
        }
        ASSERT_EQ(::chmod(source.c_str(), static_cast<mode_t>(c.sourceMode)), 0);
        fs::last_write_time(source, date);
        mask.Set(static_cast<unsigned>(c.mask));
        EXPECT_EQ(CopyDataFile(source, target).Outcome, TCopyOutcome::Copied);
        mask.Set(022);
        EXPECT_EQ(ReadFixture(target), "data\r\n");
        EXPECT_EQ(fs::last_write_time(target), date);
        EXPECT_EQ(ModeOf(target), c.copiedMode);
        EXPECT_EQ(ModeOf(source), c.sourceMode);
    }
}

TEST_F(BackupCopyTest, AFileIsNeverCopiedOntoItself) {
    const std::string source = Source("keep me");
    fs::create_directory_symlink(home.Sub("from"), home.Sub("alias"));
    for (const std::string& target : {home.Sub("alias/a.ac7"), home.Sub("from/../from/a.ac7")}) {
        EXPECT_EQ(CopyDataFile(source, target).Outcome, TCopyOutcome::SameFile) << target;
        EXPECT_EQ(ReadFixture(source), "keep me");
    }
}

TEST_F(BackupCopyTest, FailuresSayWhatFailed) {
    const std::string source = Source();
    fs::create_directories(home.Sub("to"));
    WriteFixture(home.Sub("to/locked.ac7"), "old");
    fs::permissions(home.Sub("to/locked.ac7"), fs::perms::owner_read);
    MakeFifoFixture(home.Sub("from/fifo.ac7"));
    GrowFixture(home.Sub("from/large.ac7"), "ac7\r\n", MaxDataFileBytes + 1);
    struct TCase {
        std::string from, to;
        TCopyOutcome outcome;
        std::string reason;
    };
    const std::vector<TCase> cases = {
        {home.Sub("from/gone.ac7"), home.Sub("to/x.ac7"), TCopyOutcome::ReadFailed,
         "The file is no longer there."},
        {home.Sub("from/fifo.ac7"), home.Sub("to/fifo.ac7"), TCopyOutcome::LeftOut,
         "a pipe or a device, not a file of data"},
        {home.Sub("from/large.ac7"), home.Sub("to/large.ac7"), TCopyOutcome::ReadFailed,
         "It is larger than any data file."},
        {source, home.Sub("nowhere/a.ac7"), TCopyOutcome::WriteFailed,
         "The folder does not exist."},
        {source, home.Sub("to/locked.ac7"), TCopyOutcome::WriteFailed,
         "The file there is read only."},
    };
    for (const TCase& c : cases) {
        const TCopyResult result = CopyDataFile(c.from, c.to);
        EXPECT_EQ(result.Outcome, c.outcome) << c.to;
        EXPECT_EQ(result.Reason, c.reason);
    }
    EXPECT_EQ(ReadFixture(home.Sub("to/locked.ac7")), "old");

    SetSaveFault(
        [](TSaveStep step, const std::string&) { return step == TSaveStep::Write ? ENOSPC : 0; });
    EXPECT_EQ(CopyDataFile(source, home.Sub("to/full.ac7")).Outcome, TCopyOutcome::DiscFull);
    SetSaveFault(
        [](TSaveStep step, const std::string&) { return step == TSaveStep::Rename ? EIO : 0; });
    WriteFixture(home.Sub("to/b.ac7"), "earlier");
    EXPECT_EQ(CopyDataFile(source, home.Sub("to/b.ac7")).Outcome, TCopyOutcome::CopyFailed);
    EXPECT_EQ(ReadFixture(home.Sub("to/b.ac7")), "earlier");
}

// A backup folder others can write to holds, under names of the kind, a link to a private file
// elsewhere, a pipe, a folder and another account's file: none is offered or copied, each is
// left out with why; the user's own files, read-only ones too, are offered.
TEST_F(BackupCopyTest, OnlyTheUsersOwnRegularFilesAreListedOrCopied) {
    fs::create_directories(home.Sub("from"));
    ::chmod(home.Sub("from").c_str(), 01777);
    WriteFixture(home.Sub("secret/id_rsa"), "private key");
    ::chmod(home.Sub("secret/id_rsa").c_str(), 0600);
    WriteFixture(home.Sub("from/good.ac7"), "good");
    WriteFixture(home.Sub("from/kept.ac7"), "read only");
    ::chmod(home.Sub("from/kept.ac7").c_str(), 0444);
    fs::create_symlink(home.Sub("secret/id_rsa"), home.Sub("from/leak.ac7"));
    MakeFifoFixture(home.Sub("from/pipe.ac7"));
    fs::create_directories(home.Sub("from/dir.ac7"));
    WriteFixture(home.Sub("from/theirs.ac7"), "theirs");
    const bool planted = GiveToAnotherAccount(home.Sub("from/theirs.ac7"));
    WriteFixture(home.Sub("from/other.txt"), "not of the kind");

    const TBackupListing listing = ListBackupFiles(home.Sub("from"), {"*.ac7"});
    std::vector<std::string> files, leftOut;
    for (const TListedFile& file : listing.Files)
        files.push_back(file.Name);
    for (const TLeftOutFile& file : listing.LeftOut)
        leftOut.push_back(file.Name + ": " + file.Why);
    std::vector<std::string> expectedFiles = {"good.ac7", "kept.ac7"};
    std::vector<std::string> expectedLeftOut = {"dir.ac7: a folder", "leak.ac7: a link, not a file",
                                                "pipe.ac7: a pipe or a device, not a file of data"};
    if (planted)
        expectedLeftOut.push_back("theirs.ac7: another account's file");
    else
        expectedFiles.push_back("theirs.ac7");
    EXPECT_EQ(files, expectedFiles);
    EXPECT_EQ(leftOut, expectedLeftOut);

    fs::create_directories(home.Sub("to"));
    const TUmaskScope mask(022);
    struct TCase {
        const char* name;
        TCopyOutcome outcome;
        const char* reason;
    };
    std::vector<TCase> cases = {{"leak.ac7", TCopyOutcome::LeftOut, "a link, not a file"},
                                {"dir.ac7", TCopyOutcome::LeftOut, "a folder"},
                                {"kept.ac7", TCopyOutcome::Copied, ""}};
    if (planted) cases.push_back({"theirs.ac7", TCopyOutcome::LeftOut, "another account's file"});
    for (const TCase& c : cases) {
        const TCopyResult result = CopyDataFile(home.Sub(std::string("from/") + c.name),
                                                home.Sub(std::string("to/") + c.name));
        EXPECT_EQ(result.Outcome, c.outcome) << c.name;
        EXPECT_EQ(result.Reason, c.reason) << c.name;
        EXPECT_EQ(fs::exists(home.Sub(std::string("to/") + c.name)),
                  c.outcome == TCopyOutcome::Copied)
            << c.name;
    }
    EXPECT_EQ(ModeOf(home.Sub("to/kept.ac7")), 0644);
    EXPECT_EQ(ReadFixture(home.Sub("secret/id_rsa")), "private key");
}

// A data file kept elsewhere (a synced folder) and linked into the data folder by the user is
// backed up and restored: a link of the user's own, in a folder nobody else can write, to the
// user's own regular file, is followed, also along a chain of such links, and the file's bytes
// copied with its date and mode. Any other link is left out: one in a folder others can write
// (another account could have put it there, or given the user's link a second name there), one
// to a folder or to nothing, one to another account's file or of another account's. So is a
// second name of a file in a folder others can write.
TEST_F(BackupCopyTest, TheUsersOwnLinkInAFolderOnlyTheyCanWriteIsCopied) {
    const std::string mine = home.Sub("sync/mine.ac7");
    WriteFixture(mine, "mine");
    ::chmod(mine.c_str(), 0600);
    const auto date = fs::last_write_time(mine) - std::chrono::hours(48);
    fs::last_write_time(mine, date);
    fs::create_directories(home.Sub("sync/dir.ac7"));
    WriteFixture(home.Sub("sync/theirs.ac7"), "theirs");
    const bool root = GiveToAnotherAccount(home.Sub("sync/theirs.ac7"));
    struct TCase {
        mode_t mode;
        std::vector<std::string> listed;
        std::vector<std::string> leftOut;
    };
    const std::string link = "a link, not a file";
    const std::string second = "a second name of a file, which another account could have made";
    std::vector<TCase> cases = {
        {0755, {"chain.ac7", "mine.ac7", "second.ac7"}, {"dir.ac7: " + link, "gone.ac7: " + link}},
        {0775,
         {},
         {"chain.ac7: " + link, "dir.ac7: " + link, "gone.ac7: " + link, "mine.ac7: " + link,
          "second.ac7: " + second}},
        {01777,
         {},
         {"chain.ac7: " + link, "dir.ac7: " + link, "gone.ac7: " + link, "mine.ac7: " + link,
          "second.ac7: " + second}},
    };
    if (root) {
        for (TCase& c : cases) {
            c.leftOut.push_back("planted.ac7: " + link);
            c.leftOut.push_back("theirs.ac7: " + link);
            std::sort(c.leftOut.begin(), c.leftOut.end());
        }
    }
    fs::create_directories(home.Sub("to"));
    const TUmaskScope mask(022);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::string folder = home.Sub("data" + std::to_string(c.mode));
        fs::create_directories(folder);
        fs::create_symlink("../sync/mine.ac7", folder + "/mine.ac7");
        fs::create_symlink("mine.ac7", folder + "/chain.ac7");
        fs::create_symlink(home.Sub("sync/dir.ac7"), folder + "/dir.ac7");
        fs::create_symlink(home.Sub("sync/gone.ac7"), folder + "/gone.ac7");
        fs::create_hard_link(mine, folder + "/second.ac7");
        if (root) {
            fs::create_symlink(home.Sub("sync/theirs.ac7"), folder + "/theirs.ac7");
            fs::create_symlink(mine, folder + "/planted.ac7");
            GiveToAnotherAccount(folder + "/planted.ac7");
        }
        ::chmod(folder.c_str(), c.mode);

        const TBackupListing listing = ListBackupFiles(folder, {"*.ac7"});
        std::vector<std::string> listed, leftOut;
        for (const TListedFile& file : listing.Files) {
            listed.push_back(file.Name);
            EXPECT_EQ(file.Size, 4u) << file.Name;
        }
        for (const TLeftOutFile& file : listing.LeftOut)
            leftOut.push_back(file.Name + ": " + file.Why);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(leftOut, c.leftOut);

        for (const std::string& name : c.listed) {
            const std::string target = home.Sub("to/" + name);
            fs::remove(target);
            EXPECT_EQ(CopyDataFile(folder + "/" + name, target).Outcome, TCopyOutcome::Copied)
                << name;
            EXPECT_EQ(ReadFixture(target), "mine");
            EXPECT_EQ(ModeOf(target), 0600);
            EXPECT_EQ(fs::last_write_time(target), date);
        }
        for (const std::string& line : c.leftOut) {
            const std::string name = line.substr(0, line.find(':'));
            const TCopyResult result = CopyDataFile(folder + "/" + name, home.Sub("to/x.ac7"));
            EXPECT_EQ(result.Outcome, TCopyOutcome::LeftOut) << name;
            EXPECT_EQ(result.Reason, line.substr(name.size() + 2)) << name;
            EXPECT_FALSE(fs::exists(home.Sub("to/x.ac7"))) << name;
        }
    }
    EXPECT_EQ(ReadFixture(mine), "mine");
    EXPECT_EQ(ModeOf(mine), 0600);
}

// What stands at the target is said as it was found there: a read-only file, another account's
// file, a folder, a pipe, a link another account could have put there; and after a copy that
// failed all the same, whether anything stands there now.
TEST_F(BackupCopyTest, AFailedCopySaysWhatStandsAtTheTarget) {
    const std::string source = Source();
    const std::string shared = home.Sub("shared");
    fs::create_directories(shared);
    ::chmod(shared.c_str(), 01777);
    WriteFixture(shared + "/locked.ac7", "old");
    ::chmod((shared + "/locked.ac7").c_str(), 0444);
    fs::create_directories(shared + "/dir.ac7");
    MakeFifoFixture(shared + "/pipe.ac7");
    WriteFixture(shared + "/theirs.ac7", "theirs");
    fs::create_symlink(home.Sub("elsewhere.ac7"), shared + "/link.ac7");
    const bool planted =
        GiveToAnotherAccount(shared + "/theirs.ac7") && GiveToAnotherAccount(shared + "/link.ac7");
    struct TCase {
        const char* name;
        const char* reason;
    };
    std::vector<TCase> cases = {{"locked.ac7", "The file there is read only."},
                                {"dir.ac7", "A folder stands there."},
                                {"pipe.ac7", "A pipe or a device stands there."}};
    if (planted) {
        cases.push_back({"theirs.ac7", "The file there is another account's file."});
        cases.push_back(
            {"link.ac7", "A link that another account could have put there stands there."});
    }
    for (const TCase& c : cases) {
        const TCopyResult result = CopyDataFile(source, shared + "/" + c.name);
        EXPECT_EQ(result.Outcome, TCopyOutcome::WriteFailed) << c.name;
        EXPECT_EQ(result.Reason, c.reason) << c.name;
    }
    EXPECT_EQ(ReadFixture(shared + "/locked.ac7"), "old");
    EXPECT_FALSE(fs::exists(home.Sub("elsewhere.ac7")));

    // Nothing stood there when it was looked at, nor after the copy failed: it is not called
    // read only.
    SetSaveFault(
        [](TSaveStep step, const std::string&) { return step == TSaveStep::Rename ? EPERM : 0; });
    const TCopyResult raced = CopyDataFile(source, shared + "/new.ac7");
    EXPECT_EQ(raced.Outcome, TCopyOutcome::CopyFailed);
    EXPECT_EQ(raced.Reason, "The new copy could not be written; nothing stands there now.");
}

// The copy's date is set on the new file before it takes the name: another account that swaps
// a link to the user's notes in at the name, in a folder open to all, as the copy ends, changes
// nothing of the notes.
TEST_F(BackupCopyTest, TheCopysDateIsSetOnTheCopyItself) {
    const std::string source = Source();
    const auto date = fs::last_write_time(source) - std::chrono::hours(48);
    fs::last_write_time(source, date);
    const std::string notes = home.Sub("notes.txt");
    WriteFixture(notes, "the user's notes");
    const auto notesDate = fs::last_write_time(notes);
    const std::string shared = home.Sub("shared");
    fs::create_directories(shared);
    ::chmod(shared.c_str(), 0777);
    const std::string target = shared + "/a.ac7";
    SetSaveFault([&](TSaveStep step, const std::string&) {
        if (step == TSaveStep::SyncFolder && !fs::is_symlink(target)) {
            EXPECT_EQ(fs::last_write_time(target), date);
            fs::remove(target);
            fs::create_symlink(notes, target);
        }
        return 0;
    });
    EXPECT_EQ(CopyDataFile(source, target).Outcome, TCopyOutcome::Copied);
    SetSaveFault(nullptr);
    EXPECT_EQ(fs::last_write_time(notes), notesDate);
    EXPECT_EQ(ReadFixture(notes), "the user's notes");
}

// Two members of a club share its data folder (0775 or 2775, the club's group) and take turns to
// save its files, so a file there is the other member's as often as the user's. The user (whose
// file-creation mask is 077) backs the club's file up, whoever saved it last: the backup is
// private, as the mask makes it. Restored over the club's file, it leaves the file the club's as
// the user's save would: its group and its mode, less what the mask takes from others where the
// file was the other member's. The other member can still read and save it.
TEST_F(BackupCopyTest, AClubsFileIsBackedUpAndRestoredAsTheUsersSaveWouldReplaceIt) {
    if (!CanPlayAccounts()) GTEST_SKIP() << "playing two members of a club takes root";
    constexpr gid_t club = 4300;
    const TAccount user{4331, {4331, club}, 077}, other{4332, {4332, club}, 022};
    ::chmod(home.Path().c_str(), 0755);
    const TOptDataPaths paths = DataPaths;
    struct TCase {
        mode_t folderMode;
        const TAccount& lastSaved;
        const char* restored; // the file's mode after the restore
    };
    const std::vector<TCase> cases = {
        {0775, other, "0660"},
        {02775, other, "0660"},
        {02775, user, "0664"},
    };
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.folderMode) + " " + std::to_string(c.lastSaved.User));
        const std::string folder = home.Sub("club" + std::to_string(++n));
        const std::string backup = home.Sub("backup" + std::to_string(n));
        fs::create_directories(folder);
        fs::create_directories(backup);
        ASSERT_TRUE(GiveFile(folder, other.User, club, c.folderMode));
        ASSERT_TRUE(GiveFile(backup, user.User, user.User, 0700));
        DataPaths[KindPortfolio] = folder;
        const std::string minutes = folder + "/minutes.ac7";
        WriteFixture(minutes, "minutes");
        ASSERT_TRUE(GiveFile(minutes, c.lastSaved.User, club, 0664));

        EXPECT_EQ(
            AsAccount(user,
                      [&] {
                          std::string listed;
                          for (const TListedFile& file : ListBackupFiles(folder, {"*.ac7"}).Files)
                              listed += file.Name + " ";
                          return listed + CopyDataFile(minutes, backup + "/minutes.ac7").Reason;
                      }),
            "minutes.ac7 ");
        EXPECT_EQ(OwnerGroupMode(backup + "/minutes.ac7"), "4331:4331:0600");
        WriteFixture(minutes, "changed since");

        EXPECT_EQ(
            AsAccount(user, [&] { return CopyDataFile(backup + "/minutes.ac7", minutes).Reason; }),
            "");
        EXPECT_EQ(ReadFixture(minutes), "minutes");
        EXPECT_EQ(OwnerGroupMode(minutes), std::string("4331:4300:") + c.restored);
        EXPECT_EQ(AsAccount(other,
                            [&] {
                                const std::string read = ReadFixture(minutes);
                                return read + std::to_string(SaveFileBytes(minutes, "next"));
                            }),
                  "minutes0");
        EXPECT_EQ(OwnerGroupMode(minutes), std::string("4332:4300:") + c.restored);
    }
    DataPaths = paths;
}

// What is still not the user's to copy or replace: a club's file outside the data folders, or one
// its group may not read; another account's file of a group the user is not in. Nor is a club's
// file that its group may not write replaced by a restore.
TEST_F(BackupCopyTest, OnlyAClubsFilesInTheDataFoldersAreBackedUpOrReplaced) {
    if (!CanPlayAccounts()) GTEST_SKIP() << "playing two members of a club takes root";
    constexpr gid_t club = 4300;
    const TAccount user{4341, {4341, club}, 022};
    constexpr uid_t other = 4342;
    ::chmod(home.Path().c_str(), 0755);
    const TOptDataPaths paths = DataPaths;
    const std::string data = home.Sub("data");
    const std::string shared = home.Sub("shared");
    for (const std::string& folder : {data, shared}) {
        fs::create_directories(folder);
        ASSERT_TRUE(GiveFile(folder, other, club, 02775));
    }
    DataPaths[KindPortfolio] = data;
    const auto put = [&](const std::string& path, gid_t group, unsigned mode) {
        WriteFixture(path, "theirs");
        return GiveFile(path, other, group, mode);
    };
    ASSERT_TRUE(put(shared + "/club.ac7", club, 0664));
    ASSERT_TRUE(put(data + "/closed.ac7", club, 0604));
    ASSERT_TRUE(put(data + "/theirs.ac7", other, 0666));
    ASSERT_TRUE(put(data + "/locked.ac7", club, 0644));
    ASSERT_TRUE(put(data + "/open.ac7", club, 0660));
    WriteFixture(home.Sub("backup/mine.ac7"), "mine");
    ::chmod(home.Sub("backup").c_str(), 0755);
    ASSERT_TRUE(GiveFile(home.Sub("backup/mine.ac7"), user.User, user.User, 0644));

    const std::string found = AsAccount(user, [&] {
        std::string text;
        for (const std::string& folder : {data, shared}) {
            const TBackupListing listing = ListBackupFiles(folder, {"*.ac7"});
            for (const TListedFile& file : listing.Files)
                text += file.Name + "; ";
            for (const TLeftOutFile& file : listing.LeftOut)
                text += file.Name + ": " + file.Why + "; ";
        }
        for (const char* name : {"theirs.ac7", "locked.ac7", "open.ac7"})
            text += std::string(name) + " " +
                    CopyDataFile(home.Sub("backup/mine.ac7"), data + "/" + name).Reason + "; ";
        return text;
    });
    EXPECT_EQ(found, "locked.ac7; open.ac7; closed.ac7: another account's file; theirs.ac7: "
                     "another account's file; club.ac7: another account's file; theirs.ac7 The "
                     "file there is another account's file.; locked.ac7 The file there is read "
                     "only.; open.ac7 ; ");
    EXPECT_EQ(ReadFixture(data + "/theirs.ac7"), "theirs");
    EXPECT_EQ(ReadFixture(data + "/locked.ac7"), "theirs");
    EXPECT_EQ(ReadFixture(data + "/open.ac7"), "mine");
    EXPECT_EQ(OwnerGroupMode(data + "/open.ac7"), "4341:4300:0660");
    DataPaths = paths;
}

// The data folders of a fresh installation under a temporary home, with a few files in each.
class BackupDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        VarGloStartUp();
        PresetDataPaths();
        MiscOper = TOptMiscOper();
        SetupFile.Changed = {};
        BackupPath = home.Sub("backup");
        fs::create_directories(BackupPath);
        WriteFixture(DataFile(KindPortfolio, "demo.ac7"), "portfolio");
        WriteFixture(DataFile(KindPortfolio, "other.ac7"), "");
        WriteFixture(DataFile(KindPortfolio, "skip.txt"), "not listed");
        WriteFixture(DataFile(KindBank, "cash.ba3"), "bank");
        WriteFixture(DataFile(KindIndex, "rpi.ix1"), "rpi");
    }
    void TearDown() override { dialog.reset(); }
    static std::string DataFile(int kind, const std::string& name) {
        const int folder = kind == KindIndex ? FolderKindCount - 1 : kind;
        return AddBackslash(DataPaths[folder]) + name;
    }
    void Open(bool restore) {
        dialog = std::make_unique<TBackupDlg>(nullptr, restore);
        ShowActive(*dialog);
    }
    template <class T> T* Get(const char* name) { return Find<T>(*dialog, name); }
    QStringList Listed() {
        QStringList names;
        auto* list = Get<QListWidget>("FileBox");
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    std::string Label(const char* name) { return Get<QLabel>(name)->text().toStdString(); }

    TTempHome home;
    TScriptedMessageBox box;
    std::unique_ptr<TBackupDlg> dialog;
};

TEST_F(BackupDialogTest, BackupStartsWithThePortfolioKindAndCopiesItsFiles) {
    Open(false);
    EXPECT_EQ(dialog->windowTitle(), "Backup files");
    EXPECT_EQ(Get<QGroupBox>("FromGroup")->title(), " Backup files from ");
    EXPECT_TRUE(Get<QCheckBox>("BackPortBox")->isChecked());
    EXPECT_FALSE(Get<QCheckBox>("BackBankBox")->isChecked());
    EXPECT_FALSE(Get<QComboBox>("FilterComboBox")->isVisible());
    EXPECT_EQ(Get<QLineEdit>("Path_From")->text().toStdString(), DataPaths[KindPortfolio]);
    EXPECT_EQ(Listed(), QStringList({"demo.ac7", "other.ac7"}));
    EXPECT_EQ(Label("LSelected"), "2 of 2 files selected");
    EXPECT_EQ(Label("LFileSizes"), "0 of 0 KB");

    box.Answer({mrOk});
    Click(Get<QPushButton>("OKBtn"));
    EXPECT_EQ(box.Headings(), std::vector<std::string>({"Backup Successful"}));
    EXPECT_EQ(box.Last().Message, "Backup completed successfully");
    EXPECT_EQ(ReadFixture(home.Sub("backup/demo.ac7")), "portfolio");
    EXPECT_TRUE(FixtureExists(home.Sub("backup/other.ac7")));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(BackupPath, home.Sub("backup"));
    EXPECT_FALSE(SetupFile.Changed[SetupPartOper]);
}

TEST_F(BackupDialogTest, OnALowScreenTheListShrinksAndTheButtonsStayOnTheScreen) {
    Open(true);
    const int tall = dialog->frameGeometry().height();
    const QRect area(0, 0, 800, tall - 100);
    FitOnWorkArea(*dialog, area);
    QCoreApplication::processEvents();
    auto* help = Get<QPushButton>("HelpBtn");
    EXPECT_TRUE(area.contains(help->mapToGlobal(help->rect().bottomRight())));
    EXPECT_LE(dialog->height() + FrameAllowance(*dialog), area.height());
}

TEST_F(BackupDialogTest, SeveralKindsListEachFileFromItsOwnFolder) {
    Open(false);
    Click(Get<QCheckBox>("BackBankBox"));
    EXPECT_EQ(Get<QLineEdit>("Path_From")->text(), "< Normal data paths >");
    EXPECT_FALSE(Get<QGroupBox>("FromGroup")->isEnabled());
    Click(Get<QCheckBox>("BackMiscBox"));
    EXPECT_EQ(Listed(), QStringList({"demo.ac7", "other.ac7", "cash.ba3", "rpi.ix1"}));
    Click(Get<QCheckBox>("BackAllBox"));
    EXPECT_TRUE(Get<QCheckBox>("BackOptsBox")->isChecked());
    Click(Get<QCheckBox>("BackAllBox"));
    EXPECT_FALSE(Get<QCheckBox>("BackOptsBox")->isChecked());
    EXPECT_TRUE(Get<QCheckBox>("BackMiscBox")->isChecked());

    // A file clicked off the list leaves "All files" and is not copied.
    auto* list = Get<QListWidget>("FileBox");
    list->item(1)->setSelected(false);
    EXPECT_FALSE(Get<QCheckBox>("AllFilesBox")->isChecked());
    EXPECT_EQ(Label("LSelected"), "3 of 4 files selected");
    Type(Get<QLineEdit>("Path_To"), QString::fromStdString(home.Sub("backup")));
    box.Answer({mrOk});
    Click(Get<QPushButton>("OKBtn"));
    EXPECT_EQ(ReadFixture(home.Sub("backup/cash.ba3")), "bank");
    EXPECT_EQ(ReadFixture(home.Sub("backup/rpi.ix1")), "rpi");
    EXPECT_FALSE(FixtureExists(home.Sub("backup/other.ac7")));
}

TEST_F(BackupDialogTest, ABackupIntoADataFolderLeavesThatFolderSFilesWhole) {
    BackupPath = DataPaths[KindPortfolio];
    Open(false);
    Click(Get<QCheckBox>("BackBankBox"));
    box.Answer({mrOk});
    Click(Get<QPushButton>("OKBtn"));
    EXPECT_EQ(box.Last().Heading, "Backup Successful");
    EXPECT_NE(box.Last().Message.find("demo.ac7, other.ac7"), std::string::npos);
    EXPECT_EQ(ReadFixture(DataFile(KindPortfolio, "demo.ac7")), "portfolio");
    EXPECT_EQ(ReadFixture(DataFile(KindPortfolio, "cash.ba3")), "bank");
}

TEST_F(BackupDialogTest, TheSameFolderOrNoSelectionStopsBeforeAnyCopy) {
    Open(false);
    box.Answer({mrOk});
    Type(Get<QLineEdit>("Path_To"), QString::fromStdString(DataPaths[KindPortfolio] + "/"));
    Click(Get<QPushButton>("OKBtn"));
    EXPECT_EQ(box.Last().Heading, "Same Folders");
    EXPECT_EQ(box.Last().Message, "'Backup files from' and 'Backup files to' are the same.\r\r"
                                  "Cannot backup files to same folder as they came from.");
    Type(Get<QLineEdit>("Path_To"), QString::fromStdString(home.Sub("backup")));
    Get<QListWidget>("FileBox")->clearSelection();
    box.Answer({mrOk});
    Click(Get<QPushButton>("OKBtn"));
    EXPECT_EQ(box.Last().Heading, "No Files Selected");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(FixtureExists(home.Sub("backup/demo.ac7")));
}

TEST_F(BackupDialogTest, ExistingFilesFollowTheOverwriteChoices) {
    WriteFixture(home.Sub("backup/demo.ac7"), "earlier");
    WriteFixture(home.Sub("backup/other.ac7"), "earlier");
    struct TCase {
        bool overwrite;
        std::vector<int> answers;
        const char* demo;
        const char* other;
        bool success;
    };
    const std::vector<TCase> cases = {
        {false, {mrOk}, "earlier", "earlier", true},
        {true, {mrNo, mrYes, mrOk}, "earlier", "", true},
        {true, {mrCancel}, "earlier", "", false},
    };
    for (const TCase& c : cases) {
        WriteFixture(home.Sub("backup/other.ac7"), "earlier");
        Open(false);
        if (!c.overwrite) Click(Get<QCheckBox>("OverwriteBox"));
        EXPECT_EQ(Get<QCheckBox>("AskOverwriteBox")->isEnabled(), c.overwrite);
        for (int answer : c.answers)
            box.Answer({answer});
        const size_t before = box.Count();
        Click(Get<QPushButton>("OKBtn"));
        EXPECT_EQ(ReadFixture(home.Sub("backup/demo.ac7")), c.demo);
        if (c.success) {
            EXPECT_EQ(ReadFixture(home.Sub("backup/other.ac7")), c.other);
        }
        EXPECT_EQ(box.Last().Heading == "Backup Successful", c.success);
        if (c.overwrite) {
            EXPECT_EQ(box.Messages()[before].Heading, "File Already Exists");
        }
    }
}

TEST_F(BackupDialogTest, RestoreGivesOldFilesTheCurrentExtension) {
    WriteFixture(home.Sub("backup/demo.ac6"), "old portfolio");
    WriteFixture(home.Sub("backup/new.ac7"), "new portfolio");
    WriteFixture(home.Sub("backup/rpi.ix1"), "rpi 2");
    Open(true);
    EXPECT_EQ(dialog->windowTitle(), "Restore files");
    EXPECT_EQ(Get<QGroupBox>("ToGroup")->title(), " Restore files to ");
    EXPECT_TRUE(Get<QRadioButton>("RestPortBox")->isChecked());
    EXPECT_EQ(Get<QLineEdit>("Path_To")->text().toStdString(), DataPaths[KindPortfolio]);
    EXPECT_EQ(Listed(), QStringList({"new.ac7"}));
    EXPECT_EQ(Label("LSelected"), "0 of 1 files selected");

    Choose(Get<QComboBox>("FilterComboBox"), "Old QNT3/BW5 files  (*.ac6)");
    EXPECT_EQ(Listed(), QStringList({"demo.ac6"}));
    Click(Get<QCheckBox>("AllFilesBox"));
    box.Answer({mrYes, mrOk});
    Click(Get<QPushButton>("OKBtn"));
    EXPECT_EQ(box.Headings(),
              std::vector<std::string>({"File Already Exists", "Restore Successful"}));
    EXPECT_EQ(ReadFixture(DataFile(KindPortfolio, "demo.ac7")), "old portfolio");
    EXPECT_FALSE(FixtureExists(DataFile(KindPortfolio, "demo.ac6")));

    Open(true);
    Click(Get<QRadioButton>("RestMiscBox"));
    EXPECT_FALSE(Get<QComboBox>("FilterComboBox")->isEnabled());
    EXPECT_EQ(Listed(), QStringList({"rpi.ix1"}));
    Click(Get<QCheckBox>("AllFilesBox"));
    box.Answer({mrYes, mrOk});
    Click(Get<QPushButton>("OKBtn"));
    EXPECT_EQ(ReadFixture(DataFile(KindIndex, "rpi.ix1")), "rpi 2");
}

// A link in the backup folder to a private file elsewhere is not offered, and "All files"
// restores only the user's own files: the private file's bytes never reach the data folder. The
// names left out are shown with why; one taken over by a link after it was listed is left out
// too, and named when the restore ends.
TEST_F(BackupDialogTest, ARestoreLeavesOutLinksAndWhatIsNotAFileOfTheUsers) {
    ::chmod(home.Sub("backup").c_str(), 01777);
    WriteFixture(home.Sub("ssh/id_rsa"), "private key");
    fs::create_symlink(home.Sub("ssh/id_rsa"), home.Sub("backup/leak.ac7"));
    const std::string longName = "the-portfolio-of-the-investment-club-of-the-village-hall-as-it-"
                                 "stood-at-the-end-of-the-tax-year-before-the-last-one.ac7";
    fs::create_symlink(home.Sub("ssh/id_rsa"), home.Sub("backup/" + longName));
    fs::create_directories(home.Sub("backup/dir.ac7"));
    WriteFixture(home.Sub("backup/good.ac7"), "good");
    WriteFixture(home.Sub("backup/swapped.ac7"), "swapped");
    Open(true);
    EXPECT_EQ(Listed(), QStringList({"good.ac7", "swapped.ac7"}));
    auto* leftOut = Get<QTextEdit>("LeftOutBox");
    EXPECT_TRUE(leftOut->isVisible());
    EXPECT_TRUE(Get<QLabel>("LLeftOut")->isVisible());
    EXPECT_EQ(leftOut->toPlainText().split('\n'),
              QStringList({"dir.ac7: a folder", "leak.ac7: a link, not a file",
                           QString::fromStdString(longName + ": a link, not a file")}));
    // A line longer than the box is wide is wrapped, never cut behind a scroll bar.
    QCoreApplication::processEvents();
    EXPECT_FALSE(leftOut->horizontalScrollBar()->isVisible());
    EXPECT_LE(leftOut->document()->size().width(), leftOut->viewport()->width());
    EXPECT_GE(leftOut->document()->findBlockByNumber(2).layout()->lineCount(), 2);
    // More lines than the box shows: it opens at the first, not scrolled to the last.
    ASSERT_GT(leftOut->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(leftOut->verticalScrollBar()->value(), 0);

    fs::remove(home.Sub("backup/swapped.ac7"));
    fs::create_symlink(home.Sub("ssh/id_rsa"), home.Sub("backup/swapped.ac7"));
    Click(Get<QCheckBox>("AllFilesBox"));
    box.Answer({mrOk});
    Click(Get<QPushButton>("OKBtn"));
    EXPECT_EQ(box.Last().Heading, "Restore Successful");
    EXPECT_EQ(box.Last().Message, "Restore completed successfully\r\rThese files were left out, "
                                  "as each is no longer a file of yours: swapped.ac7 (a link, "
                                  "not a file)");
    EXPECT_EQ(ReadFixture(DataFile(KindPortfolio, "good.ac7")), "good");
    for (const char* name : {"leak.ac7", "swapped.ac7", "dir.ac7"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(DataFile(KindPortfolio, name)))) << name;

    // A folder of only the user's files shows no left-out list.
    Open(false);
    EXPECT_FALSE(Get<QTextEdit>("LeftOutBox")->isVisible());
    EXPECT_FALSE(Get<QLabel>("LLeftOut")->isVisible());
}

// A portfolio kept in a synced folder and linked into the portfolio folder by the user is backed
// up as the file it is; a backup folder of the user's own may hold such a link too, and it is
// restored as the file.
TEST_F(BackupDialogTest, TheUsersOwnLinkedFileIsBackedUpAndRestored) {
    WriteFixture(home.Sub("sync/mine.ac7"), "synced portfolio");
    ::chmod(DataPaths[KindPortfolio].c_str(), 0755);
    ::chmod(home.Sub("backup").c_str(), 0755);
    fs::create_symlink(home.Sub("sync/mine.ac7"), DataFile(KindPortfolio, "mine.ac7"));
    Open(false);
    EXPECT_EQ(Listed(), QStringList({"demo.ac7", "mine.ac7", "other.ac7"}));
    EXPECT_FALSE(Get<QTextEdit>("LeftOutBox")->isVisible());
    box.Answer({mrOk});
    Click(Get<QPushButton>("OKBtn"));
    EXPECT_EQ(box.Last().Message, "Backup completed successfully");
    EXPECT_FALSE(fs::is_symlink(home.Sub("backup/mine.ac7")));
    EXPECT_EQ(ReadFixture(home.Sub("backup/mine.ac7")), "synced portfolio");

    fs::create_symlink(home.Sub("sync/mine.ac7"), home.Sub("backup/linked.ac7"));
    Open(true);
    EXPECT_EQ(Listed(), QStringList({"demo.ac7", "linked.ac7", "mine.ac7", "other.ac7"}));
    auto* list = Get<QListWidget>("FileBox");
    list->item(1)->setSelected(true);
    box.Answer({mrOk});
    Click(Get<QPushButton>("OKBtn"));
    EXPECT_EQ(box.Last().Message, "Restore completed successfully");
    EXPECT_FALSE(fs::is_symlink(DataFile(KindPortfolio, "linked.ac7")));
    EXPECT_EQ(ReadFixture(DataFile(KindPortfolio, "linked.ac7")), "synced portfolio");
}

TEST_F(BackupDialogTest, AFailedCopyIsReportedWithItsReasonAndCanBeTriedAgain) {
    Open(false);
    fs::remove_all(home.Sub("backup"));
    WriteFixture(home.Sub("backup/demo.ac7"), "locked");
    fs::permissions(home.Sub("backup/demo.ac7"), fs::perms::owner_read);
    // Replace, then the write fails: OK tries again, Cancel ends the run without success.
    box.Answer({mrYes, mrOk, mrYes, mrCancel});
    Click(Get<QPushButton>("OKBtn"));
    EXPECT_EQ(box.Headings(),
              std::vector<std::string>({"File Already Exists", "Cannot Write File",
                                        "File Already Exists", "Cannot Write File"}));
    EXPECT_NE(box.Last().Message.find("The file there is read only."), std::string::npos);
    EXPECT_FALSE(FixtureExists(home.Sub("backup/other.ac7")));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// A file named with letters beyond ASCII is listed under its name, backed up and restored under
// that very name, in the file system's bytes.
TEST_F(BackupDialogTest, NamesBeyondAsciiAreBackedUpAndRestoredUnderThemselves) {
    for (const char* name : {"my port \xC3\xA9.ac7", "\xD0\x9F\xD0\xBE\xD1\x80\xD1\x82.ac7"}) {
        SCOPED_TRACE(name);
        WriteFixture(DataFile(KindPortfolio, name), name);
        Open(false);
        EXPECT_TRUE(Listed().contains(QString::fromUtf8(name)));
        Click(Get<QCheckBox>("OverwriteBox"));
        box.Answer({mrOk});
        Click(Get<QPushButton>("OKBtn"));
        EXPECT_EQ(box.Last().Heading, "Backup Successful");
        EXPECT_EQ(ReadFixture(home.Sub("backup/") + name), name);

        fs::remove(DataFile(KindPortfolio, name));
        Open(true);
        EXPECT_TRUE(Listed().contains(QString::fromUtf8(name)));
        Click(Get<QCheckBox>("AllFilesBox"));
        Click(Get<QCheckBox>("OverwriteBox"));
        box.Answer({mrOk});
        Click(Get<QPushButton>("OKBtn"));
        EXPECT_EQ(box.Last().Heading, "Restore Successful");
        EXPECT_EQ(ReadFixture(DataFile(KindPortfolio, name)), name);
    }
}

// Files are restored into their kind's own folder, never the file system's root: a folder not
// made yet is made when the user agrees, and a kind without a folder (download lists before a
// data source is set up) names none, so that OK asks for one.
TEST_F(BackupDialogTest, ARestoreGoesIntoTheKindsOwnFolderMadeWithTheUsersConsent) {
    const TMasterFiles sources = MasterFiles;
    MasterFiles = TMasterFiles();
    WriteFixture(home.Sub("backup/kept.ac7"), "kept");
    WriteFixture(home.Sub("backup/list.ms3"), "list");
    fs::remove_all(DataPaths[KindPortfolio]);
    Open(true);
    EXPECT_EQ(Get<QLineEdit>("Path_To")->text().toStdString(), DataPaths[KindPortfolio]);
    Click(Get<QCheckBox>("AllFilesBox"));
    box.Answer({mrNo});
    Click(Get<QPushButton>("OKBtn"));
    EXPECT_EQ(box.Last().Heading, "No Such Folder");
    EXPECT_FALSE(fs::exists(DataPaths[KindPortfolio]));
    EXPECT_TRUE(dialog->isVisible());
    box.Answer({mrYes, mrOk});
    Click(Get<QPushButton>("OKBtn"));
    EXPECT_EQ(box.Last().Heading, "Restore Successful");
    EXPECT_EQ(ReadFixture(DataFile(KindPortfolio, "kept.ac7")), "kept");

    Open(true);
    Click(Get<QRadioButton>("RestDownBox"));
    EXPECT_EQ(Get<QLineEdit>("Path_To")->text(), "");
    EXPECT_EQ(Listed(), QStringList({"list.ms3"}));
    Click(Get<QCheckBox>("AllFilesBox"));
    const size_t before = box.Count();
    box.Answer({mrOk});
    Click(Get<QPushButton>("OKBtn"));
    EXPECT_EQ(box.Count(), before + 1);
    EXPECT_EQ(box.Last().Heading, "Incomplete Information");
    EXPECT_FALSE(fs::exists("/list.ms3"));
    MasterFiles = sources;
}

// A data source's folder made from its name ("Bourse é") is named as the file system names
// files: Restore shows it as it is, and a Tab through the field leaves it as it is, without a
// question.
TEST_F(BackupDialogTest, ASourceFolderNamedBeyondAsciiIsTheRestoreTargetAsItIs) {
    const TMasterFiles sources = MasterFiles;
    MasterFiles = TMasterFiles();
    MasterFiles.SourceCount = 1;
    MasterFiles.CurrentSource = 1;
    MasterFiles.Source(1).Name = "Bourse \xE9";
    const std::string folder = MainDataPath() + "/Bourse \xC3\xA9";
    fs::create_directories(folder);
    WriteFixture(home.Sub("backup/list.ms3"), "list");
    Open(true);
    Click(Get<QRadioButton>("RestDownBox"));
    EXPECT_EQ(Get<QLineEdit>("Path_To")->text(), QString::fromUtf8(folder.c_str()));
    const size_t before = box.Count();
    Get<QLineEdit>("Path_To")->setFocus();
    Leave(Get<QLineEdit>("Path_To"));
    EXPECT_EQ(box.Count(), before);
    EXPECT_EQ(dialog->ToPath, folder);
    MasterFiles = sources;
}

TEST_F(BackupDialogTest, FolderFieldsRefuseMissingFoldersAndOfferToCreateTheTarget) {
    Open(false);
    box.Answer({mrOk});
    Type(Get<QLineEdit>("Path_From"), QString::fromStdString(home.Sub("missing")));
    EXPECT_EQ(box.Last().Heading, "No Such Folder");
    EXPECT_EQ(Get<QLineEdit>("Path_From")->text().toStdString(), DataPaths[KindPortfolio]);

    box.Answer({mrYes});
    Type(Get<QLineEdit>("Path_To"), QString::fromStdString(home.Sub("made")));
    EXPECT_EQ(box.Last().Message,
              home.Sub("made") + "\r\rThis folder does not exist. Do you want to create it?");
    EXPECT_TRUE(fs::is_directory(home.Sub("made")));
    EXPECT_EQ(dialog->ToPath, home.Sub("made"));
    box.Answer({mrNo});
    Type(Get<QLineEdit>("Path_To"), QString::fromStdString(home.Sub("not/made")));
    EXPECT_EQ(Get<QLineEdit>("Path_To")->text().toStdString(), home.Sub("made"));
    EXPECT_FALSE(fs::exists(home.Sub("not")));

    box.Answer({mrOk});
    Click(Get<QPushButton>("OKBtn"));
    EXPECT_EQ(BackupPath, home.Sub("made"));
    EXPECT_TRUE(SetupFile.Changed[SetupPartOper]);
}

} // namespace
