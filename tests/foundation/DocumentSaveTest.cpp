/*
 * Checks how documents are saved, on real files in a temporary home folder. Most tests hand
 * SaveFileOfKind a writer made by Writes and then look at the contents, the names and the
 * permissions left on disk. Where the user would be told or asked something, a scripted message
 * box supplies the answer and records the text. The backup option, the switch services and the
 * state of the open document are global, so tests that change them put them back.
 */
#include <filesystem>
#include <set>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "DocumentSave.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Globals.h"
#include "OperationSettings.h"
#include "ScriptedMessageBox.h"
#include "SwitchServices.h"
#include "TempHome.h"

namespace {

// Starts with "second" in the file and "first" in its backup, so that after saving "third" the
// contents show which version went where. home must stay the first member, because the paths after
// it are built from it during initialisation.
struct Folder {
    TTempHome home;
    std::string file = home.Sub("p/fund.ac7");
    std::string backup = home.Sub("p/fund.acx");
    std::string temp = home.Sub("p/data.tmp");

    Folder(bool keepBackup) {
        MiscOper.KeepBackup = keepBackup;
        WriteFixture(file, "second");
        WriteFixture(backup, "first");
    }
    // The option outlives the test, so it goes back to true for whichever test runs next.
    ~Folder() { MiscOper.KeepBackup = true; }
};

// A writer that writes the bytes through the safe-save helper, or fails part way with the
// status given.
TKindWriter Writes(const std::string& bytes, int status = SaveWritten) {
    // The bytes are captured by copy, since the returned function outlives the parameter. Any
    // status but SaveWritten plays a failed save: three bytes go into the writer, which then goes
    // out of scope as the status is returned.
    return [bytes, status](const std::string& path, const TBackupChain& backups) {
        if (status == SaveWritten) return SaveFileBytes(path, bytes, backups);
        TSafeFileWriter partial(path, backups);
        partial.Stream() << bytes.substr(0, 3);
        return status;
    };
}

std::set<std::string> FilesIn(const std::string& folder) {
    // A directory is listed in no fixed order; the set makes the comparison independent of it.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

int ModeOf(const std::string& path) {
    struct stat st;
    // stat follows links, so for a link this is the mode of the file it names. The mask drops the
    // file type bits, and -1 stands for a path that cannot be read.
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// Stands for a run with nobody there to answer a question.
struct TAutomatic : TGenSwitchServices {
    bool AutomaticMode() override { return true; }
};

} // namespace

TEST(DocumentSave, SavedFileKeepsThePreviousAsBackupWhenTheOptionIsOn) {
    Folder f(true);
    ASSERT_TRUE(SaveFileOfKind(KindPortfolio, f.file, Writes("third")));
    EXPECT_EQ(ReadFixture(f.file), "third");
    // The versions move down by one: "third" is the file, "second" the backup, and "first" is
    // gone.
    EXPECT_EQ(ReadFixture(f.backup), "second");
    EXPECT_FALSE(FixtureExists(f.temp));
}

TEST(DocumentSave, WithoutTheOptionNoBackupRemains) {
    Folder f(false);
    ASSERT_TRUE(SaveFileOfKind(KindPortfolio, f.file, Writes("third")));
    EXPECT_EQ(ReadFixture(f.file), "third");
    EXPECT_FALSE(FixtureExists(f.backup));
    EXPECT_FALSE(FixtureExists(f.temp));
}

// Status 1 gives the plain message and status 2 the disc full one. The third case shows that the
// old backup survives a failed save even with the option off, when a successful save would have
// removed it.
TEST(DocumentSave, AFailedWriterLeavesFileAndBackupAsTheyWereAndSaysSo) {
    struct Case {
        bool keepBackup;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {true, 1, "Cannot save Portfolio file \r\r"},
        {true, 2, "Disc Full: Cannot save Portfolio file \r\r"},
        {false, 1, "Cannot save Portfolio file \r\r"},
    };
    for (const Case& c : cases) {
        Folder f(c.keepBackup);
        TScriptedMessageBox box({mrOk});
        EXPECT_FALSE(SaveFileOfKind(KindPortfolio, f.file, Writes("partial", c.status)));
        EXPECT_EQ(ReadFixture(f.file), "second");
        EXPECT_EQ(ReadFixture(f.backup), "first");
        // The whole folder is compared, so a partial file left under any name would show up.
        EXPECT_EQ(FilesIn(f.home.Sub("p")), (std::set<std::string>{"fund.ac7", "fund.acx"}));
        ASSERT_EQ(box.Count(), 1u);
        EXPECT_EQ(box.Last().Heading, "Cannot Save File");
        EXPECT_EQ(box.Last().Message, c.message + f.file);
    }
}

// The option is on here, so it is the extension that rules out the backup.
TEST(DocumentSave, AFileOfAnotherExtensionIsSavedWithoutBackup) {
    TTempHome home;
    const std::string file = home.Sub("fund.txt");
    WriteFixture(file, "old");
    ASSERT_TRUE(SaveFileOfKind(KindPortfolio, file, Writes("new")));
    EXPECT_EQ(ReadFixture(file), "new");
    EXPECT_FALSE(FixtureExists(home.Sub("fund.acx")));
    EXPECT_FALSE(FixtureExists(home.Sub("data.tmp~")));
}

TEST(DocumentSave, AReadOnlyFileIsSavedOnlyWhenTheUserAgrees) {
    struct Case {
        int answer; // 0: automatic mode, no question
        bool saved;
    };
    for (const Case c : {Case{mrNo, false}, Case{mrYes, true}, Case{0, false}}) {
        Folder f(true);
        ::chmod(f.file.c_str(), 0444);
        TAutomatic automatic;
        if (c.answer == 0) SetGenSwitch(&automatic);
        TScriptedMessageBox box;
        if (c.answer != 0) box.Answer({c.answer});
        EXPECT_EQ(SaveFileOfKind(KindPortfolio, f.file, Writes("third")), c.saved);
        // Must come before the end of the loop body, where automatic is destroyed and the global
        // pointer would be left dangling.
        SetGenSwitch(nullptr);
        EXPECT_EQ(ReadFixture(f.file), c.saved ? "third" : "second");
        EXPECT_EQ(ReadFixture(f.backup), c.saved ? "second" : "first");
        // Agreeing makes the file writable for its owner, 0444 to 0644, and it stays so after the
        // save. A refusal leaves the mode alone.
        EXPECT_EQ(ModeOf(f.file), c.saved ? 0644 : 0444);
        ASSERT_EQ(box.Count(), c.answer == 0 ? 0u : 1u);
        if (c.answer != 0) {
            EXPECT_EQ(box.Last().Heading, "File is Read Only");
            // 48 is the length of the fixed text after the file name, the carriage returns
            // included. Whatever follows it in the message is not compared.
            EXPECT_EQ(box.Last().Message.substr(0, f.file.size() + 48),
                      f.file + "\ris set as Read Only. (You cannot save to it.)\r\r");
        }
    }
}

TEST(DocumentSave, AFolderStandingAtTheTargetIsRefusedAndReported) {
    Folder f(true);
    const std::string folder = f.home.Sub("p/folder.ac7");
    // The folder inside makes the target non-empty, so the test can tell that its contents were
    // left in place.
    std::filesystem::create_directories(folder + "/inside");
    TScriptedMessageBox box({mrOk});
    EXPECT_FALSE(SaveFileOfKind(KindPortfolio, folder, Writes("new")));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/inside"));
    EXPECT_FALSE(FixtureExists(f.home.Sub("p/folder.acx")));
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Message, "Cannot save Portfolio file \r\r" + folder);
}

TEST(DocumentSave, ALinkStaysALinkAndTheFileKeepsItsPermissions) {
    Folder f(true);
    const std::string real = f.home.Sub("elsewhere/real.ac7");
    WriteFixture(real, "linked");
    ::chmod(real.c_str(), 0600);
    std::filesystem::remove(f.file);
    // A relative target is resolved from the folder that holds the link, here p, and so leads to
    // the real file beside it.
    std::filesystem::create_symlink("../elsewhere/real.ac7", f.file);
    ASSERT_TRUE(SaveFileOfKind(KindPortfolio, f.file, Writes("third")));
    EXPECT_TRUE(std::filesystem::is_symlink(f.file));
    EXPECT_EQ(ReadFixture(real), "third");
    EXPECT_EQ(ModeOf(real), 0600);
    // The backup appears beside the link, under the link's name, and holds what the real file
    // contained before.
    EXPECT_EQ(ReadFixture(f.backup), "linked");
}

// Without the backup option the old backup is removed after the save. Where another account
// put a link at the backup's name (a shared folder), the link is what goes: the file it names
// keeps its mode.
TEST(DocumentSave, RemovingTheOldBackupChangesNothingALinkThereNames) {
    Folder f(false);
    const std::string other = f.home.Sub("private.txt");
    WriteFixture(other, "the user's");
    ::chmod(other.c_str(), 0400);
    std::filesystem::remove(f.backup);
    std::filesystem::create_symlink(other, f.backup);
    GiveToAnotherAccount(f.backup);
    ASSERT_TRUE(SaveFileOfKind(KindPortfolio, f.file, Writes("third")));
    EXPECT_EQ(ReadFixture(f.file), "third");
    // Making a read-only backup writable before deleting it would show here, as a chmod through
    // the link changes the file it names.
    EXPECT_EQ(ModeOf(other), 0400);
    EXPECT_EQ(ReadFixture(other), "the user's");
}

// A file of every kind is written under the name given, the companies kind's too: "Shares.txt"
// is that file, and "Shares.oc1" beside it is another, left alone.
TEST(DocumentSave, AFileIsSavedUnderTheNameGivenWhateverItsKind) {
    TTempHome home;
    // Set explicitly, so that the missing Shares.ocx at the end comes from the file's extension
    // and not from the option.
    MiscOper.KeepBackup = true;
    const std::string own = home.Sub("Shares.txt");
    WriteFixture(own, "text");
    WriteFixture(home.Sub("Shares.oc1"), "old");
    ASSERT_TRUE(SaveFileOfKind(KindCompanies, own, Writes("new")));
    EXPECT_EQ(ReadFixture(own), "new");
    EXPECT_EQ(ReadFixture(home.Sub("Shares.oc1")), "old");
    EXPECT_FALSE(FixtureExists(home.Sub("Shares.ocx")));
}

// The open document is saved where it is kept: a file of its own name in place, a file read in
// an older format as the file of the kind's extension beside it, which is its file from then on.
TEST(DocumentSave, TheOpenDocumentIsSavedWhereItIsKept) {
    TTempHome home;
    const struct {
        const char* read;
        const char* written;
    } cases[] = {{"own.2024", "own.2024"}, {"old.ba2", "old.ba3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        WriteFixture(home.Sub(c.read), "read");
        FileOpen[KindBank] = true;
        SetDocumentFile(KindBank, home.Sub(c.read));
        ASSERT_TRUE(SaveOpenDocument(KindBank, Writes("saved")));
        EXPECT_EQ(ReadFixture(home.Sub(c.written)), "saved");
        // The recorded path moves to the new name as well: old.ba2 was read, but old.ba3 is the
        // document's file after the save.
        EXPECT_EQ(FilePath[KindBank], home.Sub(c.written));
    }
    EXPECT_EQ(ReadFixture(home.Sub("old.ba2")), "read");
    // The open flag and the file name are global and would otherwise carry over into later tests.
    ClearFileStates();
}
