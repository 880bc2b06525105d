#include <gtest/gtest.h>

#include "DocumentSave.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Globals.h"
#include "OperationSettings.h"
#include "ScriptedMessageBox.h"
#include "TempHome.h"

namespace {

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
    ~Folder() { MiscOper.KeepBackup = true; }
};

TKindWriter Writes(const std::string& bytes, int status = 0) {
    return [bytes, status](const std::string& path) {
        WriteFixture(path, bytes);
        return status;
    };
}

} // namespace

TEST(DocumentSave, SavedFileKeepsThePreviousAsBackupWhenTheOptionIsOn) {
    Folder f(true);
    ASSERT_TRUE(SaveFileOfKind(KindPortfolio, f.file, Writes("third")));
    EXPECT_EQ(ReadFixture(f.file), "third");
    EXPECT_EQ(ReadFixture(f.backup), "second");
    EXPECT_FALSE(FixtureExists(f.temp));
    EXPECT_EQ(FileShortName[KindPortfolio], "fund");
}

TEST(DocumentSave, WithoutTheOptionNoBackupRemains) {
    Folder f(false);
    ASSERT_TRUE(SaveFileOfKind(KindPortfolio, f.file, Writes("third")));
    EXPECT_EQ(ReadFixture(f.file), "third");
    EXPECT_FALSE(FixtureExists(f.backup));
    EXPECT_FALSE(FixtureExists(f.temp));
}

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
        if (c.keepBackup) {
            EXPECT_EQ(ReadFixture(f.backup), "first");
        }
        EXPECT_FALSE(FixtureExists(f.temp));
        ASSERT_EQ(box.Count(), 1u);
        EXPECT_EQ(box.Last().Heading, "Cannot Save File");
        EXPECT_EQ(box.Last().Message, c.message + f.file);
    }
}

TEST(DocumentSave, AFileOfAnotherExtensionIsSavedWithoutBackup) {
    TTempHome home;
    const std::string file = home.Sub("fund.txt");
    WriteFixture(file, "old");
    ASSERT_TRUE(SaveFileOfKind(KindPortfolio, file, Writes("new")));
    EXPECT_EQ(ReadFixture(file), "new");
    EXPECT_FALSE(FixtureExists(home.Sub("fund.acx")));
    EXPECT_FALSE(FixtureExists(home.Sub("data.tmp~")));
}
