/*
 * Checks the functions that keep the list of recently used files: adding, removing, swapping and
 * renaming entries, with pinned entries holding their places. Each test writes the list as short
 * strings, turns it into a real list with ListOf, calls the function on it and compares the whole
 * result, pins and empty entries included. Adding and renaming are also checked for the mark that
 * tells the settings they have something to save.
 */
#include "RecentFiles.h"

#include <gtest/gtest.h>

#include "SetupFile.h"

namespace {

// A list written as "A B* C": names, "*" for pinned, "-" for an empty entry.
TLastFileList ListOf(const std::vector<std::string>& entries) {
    TLastFileList list{};
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string name = entries[i];
        const bool pinned = !name.empty() && name.back() == '*';
        if (pinned) name.pop_back();
        // Entries not given keep their empty default, so two lists of different length still
        // compare in full. The caller must not give more names than the list has places.
        list[i] = TLastFile{name == "-" ? "" : name, pinned};
    }
    return list;
}

} // namespace

// Pinned entries are stepped over as the others shift down. Adding D to A, B*, C, D puts D first,
// moves A past the pinned B to third place and C to fourth.
TEST(RecentFilesTest, AddingMovesTheFileUpPastUnpinnedEntriesOnly) {
    const struct {
        const char* what;
        std::vector<std::string> before;
        std::string path;
        std::vector<std::string> after;
    } cases[] = {
        {"reopened below a pin", {"A", "B*", "C", "D"}, "D", {"D", "B*", "A", "C"}},
        {"the top again", {"A", "B", "C"}, "A", {"A", "B", "C"}},
        {"a new file into the first gap", {"A", "B"}, "N", {"N", "A", "B"}},
        {"a seventh file drops the sixth",
         {"A", "B", "C", "D", "E", "F"},
         "N",
         {"N", "A", "B", "C", "D", "E"}},
        {"a pinned sixth is replaced and unpinned",
         {"A", "B", "C", "D", "E", "F*"},
         "N",
         {"N", "A", "B", "C", "D", "E"}},
        {"a pinned file stays where it is", {"A", "B", "C*"}, "C", {"A", "B", "C*"}},
        {"pins above keep their places", {"A*", "B", "C*", "D"}, "D", {"A*", "D", "C*", "B"}},
    };
    for (const auto& c : cases) {
        TLastFileList list = ListOf(c.before);
        // Cleared for each case, so a mark left by the case before cannot count. The mark is
        // expected even where the order stays the same.
        SetupFile.Changed[SetupPartOper] = false;
        AddToLastFiles(list, c.path);
        EXPECT_EQ(list, ListOf(c.after)) << c.what;
        EXPECT_TRUE(SetupFile.Changed[SetupPartOper]) << c.what;
    }
}

TEST(RecentFilesTest, NamesAreComparedExactly) {
    TLastFileList list = ListOf({"/d/a.ac7", "/d/B.ac7"});
    AddToLastFiles(list, "/d/b.ac7");
    EXPECT_EQ(list, ListOf({"/d/b.ac7", "/d/a.ac7", "/d/B.ac7"}));
}

TEST(RecentFilesTest, RemovingAndMovingEntries) {
    TLastFileList list = ListOf({"A", "B*", "C"});
    EXPECT_EQ(LastFilledPosition(list), 3);
    // Positions count from one, and a swap that would leave the filled part of the list is
    // refused.
    EXPECT_FALSE(SwapRecentFileEntries(list, 1, -1)); // raise the first
    EXPECT_FALSE(SwapRecentFileEntries(list, 3, +1)); // lower the last filled
    EXPECT_TRUE(SwapRecentFileEntries(list, 2, +1));
    EXPECT_EQ(list, ListOf({"A", "C", "B*"}));
    RemoveRecentFileEntry(list, 1);
    EXPECT_EQ(list, ListOf({"C", "B*"}));
    // An empty list gives 1, not 0.
    EXPECT_EQ(LastFilledPosition(ListOf({})), 1);
}

// A renamed file is listed under its new name in its old place, pinned or not; an entry of the
// file it replaced goes, and a list without the old name is left as it was.
TEST(RecentFilesTest, ARenamedFileKeepsItsPlaceUnderItsNewName) {
    const struct {
        const char* what;
        std::vector<std::string> before;
        std::vector<std::string> after;
    } cases[] = {
        {"in its place",
         {"/d/a.ac7", "/d/x.2024*", "/d/c.ac7"},
         {"/d/a.ac7", "/d/z.2024*", "/d/c.ac7"}},
        {"over a file it replaced", {"/d/z.2024", "/d/x.2024"}, {"/d/z.2024"}},
        {"not listed", {"/d/a.ac7"}, {"/d/a.ac7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TLastFileList list = ListOf(c.before);
        SetupFile.Changed = {};
        RenameInLastFiles(list, "/d/x.2024", "/d/z.2024");
        EXPECT_EQ(list, ListOf(c.after));
        // The mark is expected only when the list really changed, so the "not listed" case must
        // leave it unset.
        EXPECT_EQ(SetupFile.Changed[SetupPartOper], list != ListOf(c.before));
    }
}
