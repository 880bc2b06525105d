/*
 * Checks the list of web page links and the file that holds it: loading, saving, sorting, limits
 * and the printed report. A saved file starts with two flag lines, sorted by name and sorted by
 * URL, followed by one line for each link with a tab between name and URL. Loading turns to the
 * backup when the main file cannot be used. Message boxes are answered from a script, so the tests
 * can check what the user is told.
 */
#include "WebPageList.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FileKinds.h"
#include "Report.h"
#include "Fixtures.h"
#include "Folders.h"
#include "SafeFile.h"
#include "ScriptedMessageBox.h"
#include "TempHome.h"
#include "WebPagesReport.h"

namespace fs = std::filesystem;

namespace {

class WebPages : public ::testing::Test {
protected:
    WebPages() {
        DataPaths[KindWeb] = home.Sub("Web");
        fs::create_directories(DataPaths[KindWeb]);
    }
    // The save fault is a global hook, so it is removed even when a test fails before its end.
    ~WebPages() override { SetSaveFault(nullptr); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < list.Count(); ++i)
            names.push_back(list.GetName(i));
        return names;
    }
    // Inserting at the count appends. In a full list the call changes nothing.
    void Add(const std::string& name, const std::string& url) {
        list.InsertEntry(list.Count(), {name, url});
    }

    TTempHome home;
    TWebPageList list;
};

} // namespace

TEST_F(WebPages, TheFirstLoadWritesAnEmptyUnsortedFile) {
    TScriptedMessageBox box;
    list.LoadWebPages();
    EXPECT_EQ(list.Count(), 0);
    // The two lines are the sort flags, so an empty list still makes a complete file.
    EXPECT_EQ(ReadFixture(WebPagesFilePath()), "FALSE\r\nFALSE\r\n");
    EXPECT_EQ(box.Count(), 0u);
}

TEST_F(WebPages, OnlyTheBackupIsReadWithoutWritingAFile) {
    WriteLinesCrLf(WebPagesBackupPath(), {"TRUE", "FALSE", "Site\twww.site.com/<code>"});
    list.LoadWebPages();
    ASSERT_EQ(list.Count(), 1);
    // The first flag stands for the name and the second for the URL.
    EXPECT_TRUE(list.SortedByName());
    EXPECT_EQ(list.GetURL(0), "www.site.com/<code>");
    EXPECT_FALSE(FixtureExists(WebPagesFilePath()));
}

TEST_F(WebPages, LinesSplitAtTheFirstTwoTabsAndAreCutToTheirLengths) {
    // Mixes both line endings and leaves the last line without one. In "\bb.com" the first two
    // characters are one backspace, which separates the fields as a tab does. Text after a second
    // tab is dropped, and an empty line still makes an entry.
    WriteFixture(WebPagesFilePath(), "true\nTRUE\r\n"
                                     "Tab\tt.com\r\n"
                                     "Backspace\bb.com\r\n"
                                     "No tab at all in this name here\r\n"
                                     "Two\tfirst\tsecond\r\n"
                                     "\r\n"
                                     "Long\t" +
                                         std::string(250, 'u') + "\n" + std::string(30, 'n') +
                                         "\tx");
    list.LoadWebPages();
    EXPECT_FALSE(list.SortedByName()); // only "TRUE" in capitals counts
    EXPECT_TRUE(list.SortedByURL());
    // Names are cut to 24 characters and URLs to 224, so the 250 letters "u" lose 26 and the 30
    // letters "n" lose 6.
    const std::vector<TWebPageRec> expected = {
        {"Tab", "t.com"},
        {"Backspace", "b.com"},
        {"No tab at all in this na", ""},
        {"Two", "first"},
        {"", ""},
        {"Long", std::string(224, 'u')},
        {std::string(24, 'n'), "x"},
    };
    ASSERT_EQ(list.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < list.Count(); ++i) {
        TWebPageRec e;
        list.GetEntry(i, e);
        EXPECT_EQ(e, expected[static_cast<size_t>(i)]) << i;
    }
}

TEST_F(WebPages, AnUnreadableFileAndBackupLeaveAnEmptyListAndOneWarning) {
    // Folders standing at both paths make reading and writing fail alike.
    fs::create_directories(WebPagesFilePath());
    fs::create_directories(WebPagesBackupPath());
    Add("Kept", "k.com");
    // Neither is a file, so an empty list is saved first; that fails too.
    TScriptedMessageBox box({mrOk, mrOk});
    list.LoadWebPages();
    // The entry held before the load is gone although nothing could be read.
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(box.Headings(), (std::vector<std::string>{"Cannot Save File", "Cannot Open File"}));
    EXPECT_EQ(box.Last().Message, "Cannot open web pages file");
}

// A file larger than any list of links is refused unread, and the backup is read in its place;
// a file at the bound is read.
TEST_F(WebPages, AFileLargerThanAnyListIsRefusedForTheBackup) {
    WriteLinesCrLf(WebPagesBackupPath(), {"FALSE", "FALSE", "Site\twww.site.com/<code>"});
    WriteFixture(WebPagesFilePath(), "FALSE\r\nFALSE\r\nHuge\thuge.com\r\n");
    // Growing the file adds zero bytes after its valid lines, so its size alone is the reason for
    // the refusal. Cutting it back by one byte below makes the same file readable.
    fs::resize_file(WebPagesFilePath(), MaxWebPagesFileBytes + 1);
    list.LoadWebPages();
    EXPECT_EQ(Names(), std::vector<std::string>{"Site"});
    fs::resize_file(WebPagesFilePath(), MaxWebPagesFileBytes);
    EXPECT_TRUE(list.ReadFromFile(WebPagesFilePath()));
    EXPECT_EQ(list.GetName(0), "Huge");
}

// A file of more links than a list keeps gives the list its first ones, and says so; the others
// stay in the file as they stood when the list is saved, and a full list takes no more.
// Reading the same file again tells the user nothing new.
TEST_F(WebPages, AListKeepsItsMostLinksAndTheFileKeepsTheRest) {
    // The file holds 500 links more than the limit of 2500, which makes the 3000 named in the
    // message.
    std::string file = "FALSE\r\nFALSE\r\n";
    for (int i = 1; i <= MaxWebPages + 500; ++i)
        file += "Site " + std::to_string(i) + "\twww.site" + std::to_string(i) + ".com\r\n";
    WriteFixture(WebPagesFilePath(), file);
    {
        TScriptedMessageBox box({mrOk});
        list.LoadWebPages();
        ASSERT_EQ(box.Count(), 1u);
        EXPECT_EQ(box.Last().Heading, "Too Many Web Pages");
        EXPECT_EQ(box.Last().Message, "The web pages file " + WebPagesFilePath() +
                                          " holds 3000 links, more than a list keeps.\r\rThe "
                                          "first 2500 are shown; the others stay in the file as "
                                          "they stand.");
    }
    EXPECT_EQ(list.Count(), MaxWebPages);
    EXPECT_EQ(list.GetName(MaxWebPages - 1), "Site 2500");
    // The links beyond the limit are counted but are not part of Count.
    EXPECT_EQ(list.LinksBeyond(), 500);
    {
        TScriptedMessageBox box({mrOk});
        EXPECT_FALSE(list.RoomForEntry());
        EXPECT_EQ(box.Last().Heading, "Web Pages File Full");
        EXPECT_EQ(box.Last().Message, "There is no room to enter more web pages in this "
                                      "file.\r\rThe maximum number is 2500.");
    }
    Add("One more", "more.com");
    EXPECT_EQ(list.Count(), MaxWebPages);
    list.SaveWebPages();
    // The saved file must equal the one read, byte for byte: the 2500 links of the list followed
    // by the 500 it had no room for.
    EXPECT_EQ(ReadFixture(WebPagesFilePath()), file);
    {
        TScriptedMessageBox box;
        list.LoadWebPages();
        EXPECT_EQ(box.Count(), 0u) << "the user is told once of a file";
    }
    // One deletion brings the list to 2499 entries, so there is room again.
    list.Delete(0);
    EXPECT_TRUE(list.RoomForEntry());
}

TEST_F(WebPages, OutOfRangeIndexesReadEmptyAndChangeNothing) {
    Add("One", "one.com");
    // Filled beforehand to show that a read outside the list clears the record and does not leave
    // it as it was.
    TWebPageRec e{"x", "y"};
    list.GetEntry(1, e);
    EXPECT_EQ(e, TWebPageRec());
    EXPECT_EQ(list.GetName(-1), "");
    // Index 5 is past the end; PutEntry replaces entries and does not append.
    list.PutEntry(5, {"Five", "five.com"});
    list.Delete(3);
    EXPECT_EQ(Names(), std::vector<std::string>{"One"});
}

TEST_F(WebPages, FieldBreakingCharactersBecomeBlanksSoSavedEntriesReadBack) {
    // Each tab, line break character and backspace becomes one blank, so "\r\n" leaves two.
    Add("Tab\there", "a\r\nb\bc");
    list.SaveWebPages();
    // A second list reads the file, so the texts checked come from the disk and not from memory.
    TWebPageList read;
    ASSERT_TRUE(read.ReadFromFile(WebPagesFilePath()));
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.GetName(0), "Tab here");
    EXPECT_EQ(read.GetURL(0), "a  b c");
}

TEST_F(WebPages, SortsRunOnceUntilAnEntryChanges) {
    // A file flagged as sorted by name is taken at its word: the sort does nothing.
    WriteLinesCrLf(WebPagesFilePath(),
                   {"TRUE", "FALSE", "gamma\tX.com", "beta\tz.com", "Alpha\ty.com"});
    ASSERT_TRUE(list.ReadFromFile(WebPagesFilePath()));
    list.SortByName();
    EXPECT_EQ(Names(), (std::vector<std::string>{"gamma", "beta", "Alpha"}));
    list.SortByURL();
    // The URLs now run X.com, y.com, z.com.
    EXPECT_EQ(Names(), (std::vector<std::string>{"gamma", "Alpha", "beta"}));
    EXPECT_TRUE(list.SortedByURL());
    EXPECT_FALSE(list.SortedByName());
    // Any change of an entry makes the same sort run again.
    list.PutEntry(0, {"gamma", "zz.com"});
    EXPECT_FALSE(list.SortedByURL());
    list.SortByURL();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    // An insertion also ends the sorted state, so the sort by name below really runs.
    list.InsertEntry(0, {"delta", "a.com"});
    list.SortByName();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "beta", "delta", "gamma"}));
    // Swaps Alpha and beta; delta stays at index 2, where the next search finds it. That search
    // compares case, so "A.com" is not found.
    list.ExchangeEntries(0, 1);
    EXPECT_FALSE(list.SortedByName());
    EXPECT_EQ(list.IndexOfEntry({"delta", "a.com"}), 2);
    EXPECT_EQ(list.IndexOfEntry({"delta", "A.com"}), -1);
}

TEST_F(WebPages, SavesKeepTheTwoVersionsBefore) {
    // Three saves write one, two and three links, each new one at the front.
    for (const char* name : {"first", "second", "third"}) {
        list.InsertEntry(0, {name, "u"});
        list.SaveWebPages();
    }
    list.SortByName();
    list.SaveWebPages();
    EXPECT_EQ(ReadFixture(WebPagesFilePath()),
              "TRUE\r\nFALSE\r\nfirst\tu\r\nsecond\tu\r\nthird\tu\r\n");
    // The fourth save moves the third to the backup, with 2 flags and 3 links, and the second to
    // the older file, with 2 flags and 2 links.
    EXPECT_EQ(ReadLines(WebPagesBackupPath()).size(), 5u);
    EXPECT_EQ(ReadLines(WebPagesOlderPath()).size(), 4u);
}

TEST_F(WebPages, AFailedSaveLeavesBothFilesAndNamesThePath) {
    // Two saves are needed first, so that both a file and a backup exist to be compared after the
    // failure.
    Add("old", "o.com");
    list.SaveWebPages();
    list.InsertEntry(0, {"newer", "n.com"});
    list.SaveWebPages();
    const std::string file = ReadFixture(WebPagesFilePath());
    const std::string backup = ReadFixture(WebPagesBackupPath());
    list.InsertEntry(0, {"lost", "l.com"});
    // A result other than 0 makes that step fail; here the write fails and the other steps go on.
    SetSaveFault(
        [](TSaveStep step, const std::string&) { return step == TSaveStep::Write ? 5 : 0; });
    TScriptedMessageBox box({mrOk});
    list.SaveWebPages();
    EXPECT_EQ(box.Last().Heading, "Cannot Save File");
    EXPECT_EQ(box.Last().Message, "Cannot save web pages file\r\r" + WebPagesFilePath());
    EXPECT_EQ(ReadFixture(WebPagesFilePath()), file);
    EXPECT_EQ(ReadFixture(WebPagesBackupPath()), backup);
    // The entry that could not be saved stays in the list, so nothing is lost in memory.
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(WebPages, TheReportContinuesLongAddressesIndentedUnderThemselves) {
    // The 150 characters are broken into pieces of 64, 64 and 22. With the address of exactly 64,
    // which needs one line, the body has four lines.
    Add("Long", std::string(64, 'a') + std::string(64, 'b') + std::string(22, 'c'));
    Add("Exact", std::string(64, 'e'));
    TMyReport report;
    BuildWebPagesReport(report, list);
    EXPECT_EQ(report.Title, "Web Pages");
    ASSERT_EQ(report.HeadingLines().size(), 1u);
    EXPECT_EQ(ReadReportLine(report.HeadingLines()[0]).size(), 2u);
    const std::vector<std::string>& body = report.BodyLines();
    ASSERT_EQ(body.size(), 4u);
    // Field 0 of a line is the name and field 1 the address. Continued lines leave the name empty
    // and begin the address with four blanks.
    const auto second = [&](size_t line) { return ReadReportLine(body[line])[1].Text; };
    EXPECT_EQ(ReadReportLine(body[0])[0].Text, "Long");
    EXPECT_EQ(second(0), std::string(64, 'a'));
    EXPECT_EQ(ReadReportLine(body[1])[0].Text, "");
    EXPECT_EQ(second(1), "    " + std::string(64, 'b'));
    EXPECT_EQ(second(2), "    " + std::string(22, 'c'));
    EXPECT_EQ(second(3), std::string(64, 'e'));
    // Widths count columns from 1, while the fields read above count from 0.
    EXPECT_EQ(report.Widths(TReportSection::Body).Width(1), 28);
    EXPECT_EQ(report.Widths(TReportSection::Body).Width(2), 64);
}
