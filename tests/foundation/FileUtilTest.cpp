/*
 * Holds the helpers for text lines, counts, paths, disks and folders to tables of expected results
 * and to real files. The checks on paths and counts need nothing on disk, while those that delete,
 * make or find files work inside a TTempHome built for that one test. Empty, relative and missing
 * paths are put in beside the good ones, and the answer expected for them is false or an empty
 * string.
 */
#include <filesystem>
#include <sstream>
#include <string>

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "FileUtil.h"
#include "Fixtures.h"
#include "TempHome.h"

namespace fs = std::filesystem;

TEST(FileUtil, LinesEndWithCrLfOrLfOnReadingAndCrLfOnWriting) {
    // The text mixes both line ends and has no end after "last", so the final line must still be
    // delivered when the stream runs out in the middle of it.
    std::istringstream in("one\r\ntwo\n\r\n\nlast");
    std::string line;
    for (const char* expected : {"one", "two", "", "", "last"}) {
        ASSERT_TRUE(ReadTextLine(in, line));
        EXPECT_EQ(line, expected);
    }
    EXPECT_FALSE(ReadTextLine(in, line));
    // The failed read also empties the line, so a caller that ignores the result doesn't see
    // "last" twice.
    EXPECT_EQ(line, "");

    std::ostringstream out;
    WriteTextLine(out, "abc");
    WriteBlankLines(2, out);
    WriteTextLine(out, "");
    // Four line ends in all: one after abc, two from the blank lines and one from writing an empty
    // text.
    EXPECT_EQ(out.str(), "abc\r\n\r\n\r\n\r\n");
}

TEST(FileUtil, CountsAreClampedByTheFilesRule) {
    // A count above the limit is cut to it, as 700 becomes 500, but only up to 2500. From 2501 on,
    // and below zero, the value is taken as no count at all and gives 0.
    const std::pair<long long, int> cases[] = {{500, 500},  {0, 0},    {700, 500},
                                               {2500, 500}, {2501, 0}, {-3, 0}};
    for (const auto& [value, count] : cases)
        EXPECT_EQ(ClampCount(value, 500), count) << value;
}

TEST(FileUtil, DiskIsFullLooksAtTheNearestExistingFolder) {
    TTempHome home;
    EXPECT_FALSE(DiskIsFull("c:/data/file.ac7")); // not an absolute path
    EXPECT_FALSE(DiskIsFull("data/file.ac7"));
    EXPECT_FALSE(DiskIsFull(""));
    EXPECT_FALSE(DiskIsFull(home.Sub("file.ac7")));
    // None of the three folders exists, so the answer has to come from the temporary home further
    // up. Asking about the missing folder itself would only give an error.
    EXPECT_FALSE(DiskIsFull(home.Sub("not/yet/made/file.ac7")));
    EXPECT_TRUE(DiskIsFull("/proc/q4-no-such/file.ac7")); // a volume with no space at all
}

TEST(FileUtil, FileNameAndExtension) {
    const struct {
        const char* path;
        const char* name;
        const char* ext;
    } cases[] = {
        {"/data/Portfolios/Growth.ac7", "Growth", "ac7"},
        {"Growth.long", "Growth", "long"}, // extension counted to 4 characters with its point
        {"/a/my.ac7.ac7", "my", "ac7"},    // cut at the first occurrence
        {"/a.b/file", "file", ""},
        {"noext", "noext", ""},
        {"x.", "x", ""},
        {"/data/", "", ""},
    };
    // Both functions run over the same row, so the name and the extension are checked as two
    // halves of one split.
    for (const auto& c : cases) {
        EXPECT_EQ(FileNameNoExt(c.path), c.name) << c.path;
        EXPECT_EQ(ExtNoDot(c.path), c.ext) << c.path;
    }
}

TEST(FileUtil, DeleteAndMakeFolders) {
    TTempHome home;
    const std::string file = home.Sub("ro.ac7");
    WriteFixture(file, "x");
    // On Linux the right to delete lies with the folder, so a file its owner may only read can
    // still go.
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_TRUE(DeleteFileForced(file));
    EXPECT_FALSE(fs::exists(file));
    // True means that a file was really removed; a second call finds nothing and says so.
    EXPECT_FALSE(DeleteFileForced(file));
    EXPECT_FALSE(DeleteFileForced(""));

    const std::string folder = home.Sub("Backup");
    EXPECT_TRUE(MakeFolder(folder));
    EXPECT_FALSE(MakeFolder(folder)); // already there
    EXPECT_FALSE(MakeFolder(home.Sub("no/parent")));
    // The folder is empty, and a plain remove would take it. The refusal shows that folders are
    // told apart from files first.
    EXPECT_FALSE(DeleteFileForced(folder));
    EXPECT_TRUE(fs::is_directory(folder));

    EXPECT_TRUE(FolderOrDriveExists(folder));
    EXPECT_TRUE(FolderOrDriveExists(folder + "/"));
    EXPECT_FALSE(FolderOrDriveExists(home.Sub("missing")));
    WriteFixture(home.Sub("file"), "x");
    EXPECT_FALSE(FolderOrDriveExists(home.Sub("file")));
    EXPECT_FALSE(FolderOrDriveExists(""));
}

TEST(FileUtil, RemovableVolumesAreTheirMountFolders) {
    // Drives may be mounted directly under /media or one level down in a folder named after the
    // user, so the real account name is needed to build the second form.
    const std::string user = getpwuid(geteuid())->pw_name;
    const struct {
        std::string path;
        bool removable, fixed, missing;
    } cases[] = {
        {"/media/q4-none/Data/x.ac7", true, false, true},
        {"/media/" + user + "/q4-none/x", true, false, true},
        {"/run/media/ann/q4-none/x", true, false, true},
        {"/mnt/q4-none/x", true, false, true},
        {"/run/media/ann", false, true, false},
        {"/media", false, true, false},
        {"/home/ann/x.ac7", false, true, false},
        {"/", false, true, false},
        {"relative/x", false, false, false},
        {"", false, false, false},
    };
    // The table never has a path both removable and fixed, and only removable ones are missing. A
    // relative or empty path lies on no drive and gets false three times.
    for (const auto& c : cases) {
        EXPECT_EQ(IsRemovableDrive(c.path), c.removable) << c.path;
        EXPECT_EQ(IsFixedDrive(c.path), c.fixed) << c.path;
        EXPECT_EQ(IsMissingDrive(c.path), c.missing) << c.path;
    }
    // The mount folder itself stands for the drive, present or not; folders on it do not.
    EXPECT_TRUE(FolderOrDriveExists("/media/q4-none/"));
    EXPECT_TRUE(FolderOrDriveExists("/media/" + user + "/q4-none"));
    EXPECT_TRUE(FolderOrDriveExists("/run/media/ann/q4-none"));
    EXPECT_FALSE(FolderOrDriveExists("/media/q4-none/Data"));
}

TEST(FileUtil, FindFileNoCaseFindsFilesNamedOnWindows) {
    TTempHome home;
    const std::string folder = home.Sub("Portfolios");
    WriteFixture(folder + "/Growth.AC7", "x");
    WriteFixture(folder + "/b.txt", "x");
    // Two names that differ only in case need a file system that tells case apart.
    WriteFixture(folder + "/B.TXT", "x");
    fs::create_directories(folder + "/Income.ac7");

    EXPECT_EQ(FindFileNoCase(folder + "/Growth.AC7"), folder + "/Growth.AC7");
    EXPECT_EQ(FindFileNoCase(folder + "/growth.ac7"), folder + "/Growth.AC7");
    // Neither spelling matches exactly here. 'B' (66) sorts before 'b' (98), so B.TXT wins
    // whatever order the folder is listed in.
    EXPECT_EQ(FindFileNoCase(folder + "/b.TxT"), folder + "/B.TXT"); // first in name order
    EXPECT_EQ(FindFileNoCase(folder + "/b.txt"), folder + "/b.txt"); // exact name first
    EXPECT_EQ(FindFileNoCase(folder + "/income.AC7"), "");           // a folder is no file
    EXPECT_EQ(FindFileNoCase(folder + "/other.ac7"), "");
    EXPECT_EQ(FindFileNoCase(home.Sub("missing/growth.ac7")), "");
    EXPECT_EQ(FindFileNoCase(folder + "/"), "");
    EXPECT_EQ(FindFileNoCase(""), "");
}

TEST(FileUtil, IsPlainFileNameRefusesAnythingThatLeavesTheFolder) {
    const struct {
        std::string name;
        bool plain;
    } cases[] = {
        {"Growth", true},
        {"Growth.ac7", true},
        {"..Growth", true},
        {"a b", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"sub/x", false},
        {"/etc/passwd", false},
        {"..\\x", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
    };
    // The names are std::string because the last one holds a NUL, which a C string would cut to
    // the harmless "a".
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}
