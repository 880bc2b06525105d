#include <filesystem>

#include <gtest/gtest.h>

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
    std::string bytes;
    EXPECT_FALSE(ReadWholeFile(home.Sub("missing.txt"), bytes));
}
