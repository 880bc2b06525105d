/*
 * Checks how bank files are read, written, upgraded and changed on disk, both for the open account
 * and for files that are not open. TBankFixture builds the text of a file, the tests hand it to
 * the program-wide BankAccount, and the results are read from its tables, from the state kept
 * under KindBank and from the lines on disk. Line numbers in the checks follow the version 3
 * layout: 14 head lines, then seven for each entry. The fixture class gives each test its own data
 * folder and puts the changed options back afterwards. Scripted message boxes answer the program's
 * messages and keep their text for checking.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BankAccount.h"
#include "Dates.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "OperationSettings.h"
#include "ScriptedMessageBox.h"
#include "TempHome.h"

namespace {

// Fields are text so that a test controls exactly what stands in the file. In version 3 an entry
// takes seven lines: these five and two blank ones; earlier versions leave out the reference and
// take six.
struct TLine {
    int Category;
    std::string Description;
    std::string Reference;
    std::string Date;
    std::string Amount;
};

// A bank file written line by line from the layout, independent of the writer. Version 3
// unless the tag says otherwise; versions 1 and 2 have no reference lines, version 1 no delay
// lines.
struct TBankFixture {
    std::string Tag = "BA3";
    std::string Description = "Current account";
    std::string Delay = "2";
    std::string Weekends = "TRUE";
    std::string DeletionDate = "01Jan10";
    std::string Balance = "75.00";
    std::vector<TLine> Entries;
    // Loads as sort letter D, then A and D, with each N read as false.
    std::string Order = "DADNN";
    std::vector<std::pair<std::string, std::string>> Categories; // stored ones
    std::vector<std::string> Display;                            // empty: 1..count
    std::string CategoryOrder = "MAMNN";

    // A tag other than ba1 or ba2 counts as version 3.
    int Version() const { return Tag == "ba1" ? 1 : (Tag == "ba2" ? 2 : 3); }

    std::vector<std::string> Lines() const {
        std::vector<std::string> l = {Tag, "A", Description, "FALSE", "Sterling", "\xA3", ""};
        if (Version() >= 2) l.insert(l.end(), {Delay, Weekends, ""});
        l.insert(l.end(), {DeletionDate, Balance, "", std::to_string(Entries.size())});
        for (const TLine& e : Entries) {
            l.insert(l.end(), {std::to_string(e.Category), e.Description});
            if (Version() >= 3) l.push_back(e.Reference);
            l.insert(l.end(), {e.Date, e.Amount, "", ""});
        }
        l.insert(l.end(), {Order, "", ""});
        // Built-in categories are counted but their names are not stored. Versions 1 and 2 had
        // nine, so a category of the user's own starts at number 10 there and at 11 in version 3.
        const int builtIn = Version() >= 3 ? 10 : 9;
        const int count = builtIn + static_cast<int>(Categories.size());
        l.push_back(std::to_string(count));
        for (const auto& [name, description] : Categories)
            l.insert(l.end(), {name, description});
        // The display order needs one number for each category, built-in ones included.
        if (Display.empty())
            for (int i = 1; i <= count; ++i)
                l.push_back(std::to_string(i));
        l.insert(l.end(), Display.begin(), Display.end());
        l.insert(l.end(), {CategoryOrder, "", ""});
        return l;
    }
};

TBankFixture TwoEntries() {
    // The balance of 75.00 in the fixture is the sum of these two, 100 - 25. In all this makes 48
    // lines, which the test of damaged files cuts and changes by number.
    TBankFixture f;
    f.Entries = {{8, "Salary", "REF1", "28Feb10", "100.00"},
                 {2, "Barclays", "", "01Mar10", "-25.00"}};
    f.Categories = {{"Rent", "Rent paid"}};
    return f;
}

// Entries of a full file, dated from 02Jan10 on (after the deletion date), 1.00 each.
TBankFixture FullFile() {
    TBankFixture f;
    // Entry i falls i days after 02Jan10, so the fourth is dated 06Jan10.
    for (int i = 1; i <= MaxBankEntries; ++i)
        f.Entries.push_back({9, "Interest", "", DayToText(TextToDay("02Jan10") + i), "1.00"});
    // Has to agree with 2500 entries of 1.00.
    f.Balance = "2500.00";
    return f;
}

class BankAccountFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before anything is changed, so that TearDown can put back the options as they
        // were.
        saved = {DelDates, MiscOper};
        // Differs from the fixture's own 01Jan10, so a test can tell whether the date came from
        // the options or from the file. With SameBank off the file's own date counts.
        DelDates.BankDate = "01Jan05";
        DelDates.SameBank = false;
        MiscOper.SameDelay = false;
        // With this on, changing a closed file leaves its former content in a .bax file beside it.
        MiscOper.KeepBackup = true;
        ResetKindState();
        DataPaths[KindBank] = home.Sub("Bank");
        std::filesystem::create_directories(DataPaths[KindBank]);
        BankAccount.InitEmpty();
    }
    void TearDown() override {
        DelDates = saved.first;
        MiscOper = saved.second;
        ResetKindState();
        // Runs even when a test stops early, so a pretended full drive does not reach the next
        // test.
        SetFreeSpaceQuery(nullptr);
    }

    // Puts the program's record for bank files back to nothing open and nothing unsaved. It is
    // shared by the whole program, so it is cleared both before and after a test.
    static void ResetKindState() {
        FileOpen[KindBank] = false;
        FileSaved[KindBank] = true;
        FileLocked[KindBank] = false;
        FilePath[KindBank].clear();
        FileShortName[KindBank].clear();
        FileDescription[KindBank].clear();
    }

    std::string Path(const std::string& name) const { return DataPaths[KindBank] + "/" + name; }
    // Writing under a name already used replaces that file, which the tests rely on when they load
    // several variants in turn.
    std::string Write(const TBankFixture& f, const std::string& name = "current.ba3") const {
        WriteLinesCrLf(Path(name), f.Lines());
        return Path(name);
    }
    static TBankEntry Entry(int category, const std::string& description, const std::string& date,
                            double amount) {
        // The reference is not set here. A test that changes an entry uses this to see that the
        // reference in the file survives. Date text and day number are set together so that they
        // agree.
        TBankEntry e;
        e.Category = static_cast<uint8_t>(category);
        e.Description = description;
        e.DateText = date;
        e.DayNumber = TextToDay(date);
        e.Amount = amount;
        return e;
    }

    TTempHome home;
    std::pair<TOptDelDates, TOptMiscOper> saved;
    // Loading replaces the tables: they are looked up afresh each time.
    static TBankTransactions& t() { return *BankAccount.Transactions; }
    static TBankCategories& c() { return *BankAccount.Categories; }
};

TEST_F(BankAccountFileTest, ReadsTheCurrentLayoutAndWritesItBackByteForByte) {
    const std::string path = Write(TwoEntries());
    ASSERT_TRUE(BankAccount.LoadFromFile(path));
    EXPECT_TRUE(FileOpen[KindBank]);
    EXPECT_TRUE(FileSaved[KindBank]);
    EXPECT_EQ(FileShortName[KindBank], "current");
    EXPECT_EQ(FileDescription[KindBank], "Current account");
    EXPECT_EQ(BankAccount.EntryDateDelay, 2);
    EXPECT_TRUE(BankAccount.CountWeekends);
    EXPECT_EQ(t().DeletionDate, "01Jan10");
    EXPECT_DOUBLE_EQ(t().Balance, 75);
    ASSERT_EQ(t().Count, 2);
    EXPECT_EQ(t().At(1).Reference, "REF1");
    EXPECT_DOUBLE_EQ(t().At(2).Amount, -25);
    EXPECT_DOUBLE_EQ(t().At(2).DayNumber, TextToDay("01Mar10"));
    // Ten built-in categories and Rent, which therefore gets number 11.
    EXPECT_EQ(c().Count, 11);
    EXPECT_EQ(c().At(11).Description, "Rent paid");
    EXPECT_EQ(t().SortState, (TSortState{'D', 'A', 'D', false, false}));

    const std::string copy = Path("copy.ba3");
    ASSERT_EQ(BankAccount.SaveToFile(copy), 0);
    // Compares whole files, so line ends, blank lines and the pound sign byte have to match too.
    EXPECT_EQ(ReadFixture(copy), ReadFixture(path));
}

TEST_F(BankAccountFileTest, AVersionOneFileIsUpgradedToTheCurrentCategories) {
    TBankFixture f;
    f.Tag = "ba1";
    f.Entries = {{6, "Cash", "", "01Mar99", "-25.00"}, {5, "Barclays", "", "02Mar99", "3.00"}};
    f.Categories = {{"Cap", "Capital"}};
    f.Display = {"10", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    ASSERT_TRUE(BankAccount.LoadFromFile(Write(f, "old.ba1")));
    EXPECT_FALSE(FileSaved[KindBank]); // saved in the current layout next time
    // Version 1 has no delay lines, so the delay is 0 and weekends do not count.
    EXPECT_EQ(BankAccount.EntryDateDelay, 0);
    EXPECT_FALSE(BankAccount.CountWeekends);
    ASSERT_EQ(c().Count, 11);
    // The current layout has a built-in Cap at number 6. The file's own category of that name
    // moves from 10 to 11 and is renamed Cap2, since the short name is taken.
    EXPECT_EQ(c().At(6).ShortName, "Cap");
    EXPECT_EQ(c().At(11).ShortName, "Cap2");
    // Old numbers from 6 up go up by one, so the leading 10 becomes 11, and the new category 6 is
    // put in at sixth place. Position 0 of the table is not used, hence the + 1.
    EXPECT_EQ(std::vector<int>(c().DisplayOrder.begin() + 1, c().DisplayOrder.begin() + 12),
              (std::vector<int>{11, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10}));
    // Entries are renumbered in the same way: 6 becomes 7, while 5 lies below the new category and
    // stays.
    EXPECT_EQ(t().At(1).Category, 7); // Wdwl
    EXPECT_EQ(t().At(2).Category, 5); // Divi
    EXPECT_EQ(c().At(t().At(1).Category).ShortName, "Wdwl");
}

TEST_F(BankAccountFileTest, OnlyTheBuiltInCategoriesLoadWithTheDefaultDisplayOrder) {
    BankAccount.InitEmpty();
    int position = 1;
    // Gives the file an order other than 1 to 10, so that the load below has something to set
    // aside.
    c().MoveInOrder(position, 2);
    FileDescription[KindBank] = "Builtin";
    const std::string path = Path("builtin.ba3");
    ASSERT_EQ(BankAccount.SaveToFile(path), 0);
    const std::vector<std::string> lines = ReadLines(path);
    // 14 head lines, 3 for the sort order, the category count, 10 display positions and 3 closing
    // lines. There are no entries and no stored names.
    ASSERT_EQ(lines.size(), 14u + 3 + 1 + 10 + 3);
    EXPECT_EQ(lines[17], "10");
    EXPECT_EQ(lines[18], "2");

    ASSERT_TRUE(BankAccount.LoadFromFile(path));
    // The file holds category 2 in first place, but without categories of its own the loaded order
    // is the default one.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(c().DisplayOrder[static_cast<size_t>(i)], i);
}

TEST_F(BankAccountFileTest, ReadingSortsWhenTheFileAsksAndDropsUnknownCategories) {
    TBankFixture f = TwoEntries();
    // Last in the file but earliest by date, so it comes first only if the entries are sorted.
    // Category 30 does not exist among the eleven.
    f.Entries.push_back({30, "Gas", "", "01Jan10", "-5.00"});
    // Both an unknown letter and a D followed by S lead to sorting by date on reading.
    for (const char* order : {"X", "DS"}) {
        f.Order = order;
        ASSERT_TRUE(BankAccount.LoadFromFile(Write(f)));
        EXPECT_EQ(t().SortState.Letter, 'D');
        EXPECT_EQ(t().At(1).Description, "Gas");
        EXPECT_EQ(t().At(1).Category, UnclassifiedCategory);
        EXPECT_EQ(t().At(3).Description, "Barclays");
    }
    // Without a stored order the letter becomes M and the entries stay as they stand in the file.
    f.Order = "";
    ASSERT_TRUE(BankAccount.LoadFromFile(Write(f)));
    EXPECT_EQ(t().SortState.Letter, 'M');
    EXPECT_EQ(t().At(1).Description, "Salary");
}

TEST_F(BankAccountFileTest, OptionsForAllFilesReplaceTheFilesOwnRules) {
    // These stand against the file's own delay of 2 with weekends counted, and SameBank brings in
    // the 01Jan05 from SetUp in place of 01Jan10.
    MiscOper.SameDelay = true;
    MiscOper.BankDelay = 5;
    MiscOper.CountWeekends = false;
    DelDates.SameBank = true;
    ASSERT_TRUE(BankAccount.LoadFromFile(Write(TwoEntries())));
    EXPECT_EQ(BankAccount.EntryDateDelay, 5);
    EXPECT_FALSE(BankAccount.CountWeekends);
    EXPECT_EQ(t().DeletionDate, "01Jan05");
}

// A bank document read apart, to look into another file or post into it, keeps its file's
// state to itself: the program's open bank file, which postings follow, stays as it was.
TEST_F(BankAccountFileTest, ABankFileReadApartLeavesTheOpenFilesRecordAlone) {
    ASSERT_TRUE(BankAccount.LoadFromFile(Write(TwoEntries(), "open.ba3")));
    TBankFixture other = TwoEntries();
    other.Description = "Savings";
    const std::string otherPath = Write(other, "other.ba3");
    // Marks the open file as changed. If saving the other document touched the shared record, this
    // would turn back to true.
    FileSaved[KindBank] = false;

    TBankAccount apart;
    ASSERT_TRUE(apart.LoadFromFile(otherPath));
    EXPECT_EQ(apart.FileState().ShortName, "other");
    EXPECT_EQ(apart.FileState().Description, "Savings");
    // Cleared by hand so that the check after the save shows that the save itself set it.
    apart.FileState().Saved = false;
    ASSERT_EQ(apart.SaveToFile(otherPath), 0);
    EXPECT_TRUE(apart.FileState().Saved);
    EXPECT_EQ(ReadLines(otherPath)[2], "Savings");

    EXPECT_EQ(FileShortName[KindBank], "open");
    EXPECT_EQ(FilePath[KindBank], Path("open.ba3"));
    EXPECT_EQ(FileDescription[KindBank], "Current account");
    EXPECT_FALSE(FileSaved[KindBank]);
}

TEST_F(BankAccountFileTest, ADamagedFileLeavesTheOpenBankFileAsItWas) {
    ASSERT_TRUE(BankAccount.LoadFromFile(Write(TwoEntries(), "open.ba3")));
    const std::vector<std::string> good = TwoEntries().Lines();
    // A case either cuts the file after Keep lines or keeps it whole and replaces one line.
    struct TCase {
        const char* What;
        size_t Keep; // lines kept
        int Line;    // a line replaced, -1 none
        const char* By;
    };
    const TCase cases[] = {
        {"cut in the header", 9, -1, ""},
        {"cut inside a transaction", 17, -1, ""},
        {"cut before the categories", 31, -1, ""},
        {"cut inside the display order", 38, -1, ""},
        {"amount not a number", good.size(), 18, "12,x"},
        {"count not a number", good.size(), 13, "two"},
        {"empty balance", good.size(), 11, ""},
    };
    for (const TCase& k : cases) {
        std::vector<std::string> lines(good.begin(), good.begin() + static_cast<long>(k.Keep));
        if (k.Line >= 0) lines[static_cast<size_t>(k.Line)] = k.By;
        WriteLinesCrLf(Path("bad.ba3"), lines);
        EXPECT_FALSE(BankAccount.LoadFromFile(Path("bad.ba3"))) << k.What;
        // A failed load has to leave name, entries and categories alike, so nothing may be
        // replaced before the whole file has been read.
        EXPECT_EQ(FileShortName[KindBank], "open") << k.What;
        EXPECT_EQ(t().Count, 2) << k.What;
        EXPECT_EQ(c().Count, 11) << k.What;
    }
    // A count beyond the table leaves the rest to be read out of step, even where the lines
    // that follow happen to fit.
    std::vector<std::string> full = FullFile().Lines();
    // The file has 2500 entries, exactly as many as the table holds; only the stated number is
    // wrong.
    for (const char* count : {"2501", "12501", "-1"}) {
        full[13] = count;
        WriteLinesCrLf(Path("bad.ba3"), full);
        EXPECT_FALSE(BankAccount.LoadFromFile(Path("bad.ba3"))) << count;
        EXPECT_EQ(t().Count, 2) << count;
    }
    // The same lines with the right number load, which shows that the number alone made the others
    // fail.
    full[13] = "2500";
    WriteLinesCrLf(Path("full.ba3"), full);
    EXPECT_TRUE(BankAccount.LoadFromFile(Path("full.ba3")));
    // The full file has become the open one, so the small file is opened again before trying paths
    // that lead to no file.
    ASSERT_TRUE(BankAccount.LoadFromFile(Write(TwoEntries(), "open.ba3")));
    EXPECT_FALSE(BankAccount.LoadFromFile(Path("missing.ba3")));
    EXPECT_FALSE(BankAccount.LoadFromFile(""));
    EXPECT_TRUE(FileOpen[KindBank]);
}

TEST_F(BankAccountFileTest, AFullDriveLeavesNoFile) {
    // Pretends that 1000 bytes are free. Saving then gives 2, an empty path gives 1, and a save
    // that works gives 0.
    SetFreeSpaceQuery([](const std::string&) -> std::uintmax_t { return 1000; });
    EXPECT_EQ(BankAccount.SaveToFile(Path("full.ba3")), 2);
    EXPECT_FALSE(FixtureExists(Path("full.ba3")));
    EXPECT_EQ(BankAccount.SaveToFile(""), 1);
}

// ---- Bank files that are not open ----

TEST_F(BankAccountFileTest, PostingIntoAFullClosedFileLeavesOutItsFirstOlderEntry) {
    TBankFixture f = FullFile();
    // Two entries are now older than the deletion date of 01Jan10. Only one place is needed, so
    // the first in file order goes and the other stays, although the table remains full.
    f.Entries[2].Date = "01Dec09";
    f.Entries[4].Date = "02Dec09";
    const std::string path = Write(f);
    const std::string before = ReadFixture(path);
    // Action 0 adds the first entry given, 1 puts it in place of the second and 2 removes the
    // second; the one not needed is left empty. The name is given without extension, and Current
    // still finds current.ba3.
    ASSERT_TRUE(BankAccount.UpdateFileOnDisk("Current", 0, Entry(1, "Barclays", "05Mar10", -250),
                                             TBankEntry{}));
    const std::vector<std::string> lines = ReadLines(path);
    // 2500.00 - 250.00.
    EXPECT_EQ(lines[11], "2250.00"); // the new amount only: the older entry's stays in
    EXPECT_EQ(lines[13], "2500");
    EXPECT_EQ(lines[14 + 2 * 7 + 3], "06Jan10"); // the fourth entry moved up
    EXPECT_EQ(lines[14 + 3 * 7 + 3], "02Dec09"); // the second older one stays
    EXPECT_EQ(lines[14 + 2499 * 7 + 1], "Barclays");
    EXPECT_EQ(lines[14 + 2500 * 7], "DS");
    // The backup is the file as it was before the posting, byte for byte.
    EXPECT_EQ(ReadFixture(Path("current.bax")), before);
}

TEST_F(BankAccountFileTest, PostingIntoAFullFileWithoutOlderEntriesIsRefused) {
    const std::string path = Write(FullFile());
    const std::string before = ReadFixture(path);
    // A refused posting must not replace an earlier backup either, so one is put there to be found
    // unchanged.
    WriteFixture(Path("current.bax"), "old backup");
    TScriptedMessageBox box({mrOk});
    EXPECT_FALSE(
        BankAccount.UpdateFileOnDisk("current", 0, Entry(1, "X", "05Mar10", -1), TBankEntry{}));
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Bank File Full");
    EXPECT_EQ(box.Last().Message,
              "There is no room to enter more transactions in the Bank file [" + path +
                  "] .\r\rOpen that Bank file and then either delete a transaction or go to "
                  "Options | File Information and set \"OK to delete transactions entered "
                  "before\" to a later date.");
    EXPECT_EQ(ReadFixture(path), before);
    EXPECT_EQ(ReadFixture(Path("current.bax")), "old backup");
}

TEST_F(BankAccountFileTest, ChangingAndRemovingEntriesOfAClosedFile) {
    TBankFixture f = TwoEntries();
    f.Order = "ADANN";
    // The balance line stays at 75.00 although the entries now add up to 85. The changes below
    // work from the stored balance, not from a new sum.
    f.Entries.push_back({8, "Gift", "", "02Mar10", "10.00"});
    const std::string path = Write(f);
    const TBankEntry barclays = Entry(2, "Barclays", "01Mar10", -25);
    // Positions count from 1, and 0 means not found. A difference of 1 in the amount is enough for
    // no match, and a missing file also gives 0.
    EXPECT_EQ(BankAccount.FindEntryInFile("current", barclays), 2);
    EXPECT_EQ(BankAccount.FindEntryInFile("current", Entry(2, "Barclays", "01Mar10", -26)), 0);
    EXPECT_EQ(BankAccount.FindEntryInFile("missing", barclays), 0);

    // The salary keeps its reference when it is changed; the open bank file stays the open one.
    FileOpen[KindBank] = true;
    FileShortName[KindBank] = "open";
    ASSERT_TRUE(BankAccount.UpdateFileOnDisk("current", 1, Entry(8, "Salary", "28Feb10", 120),
                                             Entry(8, "Salary", "28Feb10", 100)));
    std::vector<std::string> lines = ReadLines(path);
    // 75 - 100 + 120: the old amount comes out and the new one goes in.
    EXPECT_EQ(lines[11], "95.00");
    EXPECT_EQ(lines[16], "REF1");
    EXPECT_EQ(lines[18], "120.00");
    // The line after the three entries holds the sort order. It keeps the file's letter A, with S
    // behind it.
    EXPECT_EQ(lines[14 + 3 * 7], "AS");
    EXPECT_EQ(FileShortName[KindBank], "open");

    // Removing one that is not the last.
    ASSERT_TRUE(BankAccount.UpdateFileOnDisk("current", 2, TBankEntry{}, barclays));
    lines = ReadLines(path);
    // Removing -25 raises the balance from 95 to 120, and the entry after it moves up into second
    // place.
    EXPECT_EQ(lines[11], "120.00");
    EXPECT_EQ(lines[13], "2");
    EXPECT_EQ(lines[14 + 7 + 1], "Gift");

    // Removing one that is not there changes nothing, backup included.
    const std::string file = ReadFixture(path);
    const std::string backup = ReadFixture(Path("current.bax"));
    // Given no answers, because this case has to return false without showing a message.
    TScriptedMessageBox box;
    EXPECT_FALSE(BankAccount.UpdateFileOnDisk("current", 2, TBankEntry{}, barclays));
    EXPECT_EQ(ReadFixture(path), file);
    EXPECT_EQ(ReadFixture(Path("current.bax")), backup);
    EXPECT_EQ(box.Count(), 0u);

    // A change whose old entry is gone adds the new one.
    ASSERT_TRUE(BankAccount.UpdateFileOnDisk("current", 1, barclays, Entry(2, "Gone", "", 1)));
    lines = ReadLines(path);
    // Nothing is taken out, since the old entry was not found: 120 - 25 is 95, and the number of
    // entries goes from 2 to 3.
    EXPECT_EQ(lines[11], "95.00");
    EXPECT_EQ(lines[13], "3");
}

TEST_F(BankAccountFileTest, PostingIntoAVersionOneFileLeavesItInTheCurrentLayout) {
    TBankFixture f;
    f.Tag = "ba1";
    f.Entries = {{6, "Cash", "", "01Mar99", "-25.00"}};
    f.Categories = {{"Cap", "Capital"}};
    // Turns the backup off, so no old.bax may appear beside the file.
    MiscOper.KeepBackup = false;
    const std::string path = Write(f, "old.ba3");
    ASSERT_TRUE(
        BankAccount.UpdateFileOnDisk("old", 0, Entry(8, "Pay", "02Mar99", 5), TBankEntry{}));
    // The whole version 3 file: delay lines filled with 0 and FALSE, Cash moved from category 6 to
    // 7, Cap stored as Cap2 and the balance 75 + 5. The posted entry keeps category 8, because its
    // number already belongs to the current categories. Both entries are older than the deletion
    // date but stay, as the file is not full.
    EXPECT_EQ(ReadLines(path), (std::vector<std::string>{"BA3",     "A",        "Current account",
                                                         "FALSE",   "Sterling", "\xA3",
                                                         "",        "0",        "FALSE",
                                                         "",        "01Jan10",  "80.00",
                                                         "",        "2",        "7",
                                                         "Cash",    "",         "01Mar99",
                                                         "-25.00",  "",         "",
                                                         "8",       "Pay",      "",
                                                         "02Mar99", "5.00",     "",
                                                         "",        "DS",       "",
                                                         "",        "11",       "Cap2",
                                                         "Capital", "1",        "2",
                                                         "3",       "4",        "5",
                                                         "6",       "7",        "8",
                                                         "9",       "10",       "11",
                                                         "M",       "",         ""}));
    EXPECT_FALSE(FixtureExists(Path("old.bax")));
    // The temporary file used while writing must be gone as well.
    EXPECT_FALSE(FixtureExists(Path("data.tmp")));
    ASSERT_TRUE(BankAccount.LoadFromFile(path));
    EXPECT_EQ(c().At(11).ShortName, "Cap2");
}

TEST_F(BankAccountFileTest, PostingsThatCannotReachTheirFileAreReported) {
    Write(TwoEntries());
    // One answer for each of the four postings that fail below.
    TScriptedMessageBox box({mrOk, mrOk, mrOk, mrOk});
    const TBankEntry entry = Entry(8, "Pay", "02Mar10", 5);
    EXPECT_FALSE(BankAccount.UpdateFileOnDisk("missing", 0, entry, TBankEntry{}));
    EXPECT_EQ(box.Last().Message, "The transaction has not been posted to the Bank file [" +
                                      Path("missing.ba3") + "].\r\rThe file cannot be opened.");
    // A name that leads out of the folder is refused as a name: the message repeats it as given
    // instead of building a path from it.
    EXPECT_FALSE(BankAccount.UpdateFileOnDisk("../current", 0, entry, TBankEntry{}));
    EXPECT_EQ(box.Last().Message,
              "The transaction has not been posted to the Bank file [../current].\r\r"
              "That is not the name of a file in the Bank data folder.");

    // The drive fills while the file is written: the shared save puts the file back.
    const std::string before = ReadFixture(Path("current.ba3"));
    SetFreeSpaceQuery([](const std::string&) -> std::uintmax_t { return 1000; });
    EXPECT_FALSE(BankAccount.UpdateFileOnDisk("current", 0, entry, TBankEntry{}));
    EXPECT_EQ(box.Last().Heading, "Cannot Save File");
    EXPECT_EQ(ReadFixture(Path("current.ba3")), before);
    SetFreeSpaceQuery(nullptr);

    const std::string bank = DataPaths[KindBank];
    // The data folder now points to a place that was never set up. It is put back before the last
    // check, which reads the file from the real folder.
    DataPaths[KindBank] = home.Sub("no such folder");
    EXPECT_FALSE(BankAccount.UpdateFileOnDisk("current", 0, entry, TBankEntry{}));
    EXPECT_EQ(box.Headings().back(), "Bank File Not Updated");
    EXPECT_NE(box.Last().Message.find("The Bank data folder cannot be written."),
              std::string::npos);
    DataPaths[KindBank] = bank;
    EXPECT_EQ(ReadFixture(Path("current.ba3")), before);
}

TEST_F(BankAccountFileTest, WhatOnlyLooksLikeABankFileIsRefusedAndAPeekReadsOnlyTheHead) {
    // Opening a named pipe for reading normally waits for a writer, and there is none. The load
    // and the summary must therefore turn it down without waiting, or the test would hang.
    MakeFifoFixture(Path("fifo.ba3"));
    std::string description, currency, symbol;
    bool locked = false;
    double balance = 1;
    EXPECT_FALSE(BankAccount.LoadFromFile(Path("fifo.ba3")));
    BankAccount.ReadFileSummary("fifo", description, locked, currency, symbol, balance);
    EXPECT_EQ(description, "  [File not found]");

    std::string bytes;
    for (const std::string& line : TwoEntries().Lines())
        bytes += line + "\r\n";
    // Starts with a complete bank file and is one byte over the limit, so loading and copying
    // refuse it while its head can still be read.
    GrowFixture(Path("large.ba3"), bytes, MaxBankFileBytes + 1);
    EXPECT_FALSE(BankAccount.LoadFromFile(Path("large.ba3")));
    const int before = t().Count;
    BankAccount.CopyFromFile(Path("large.ba3"), 0, "");
    EXPECT_EQ(t().Count, before);
    // The summary needs only the lines up to the balance, so the size does not matter to it.
    BankAccount.ReadFileSummary("large", description, locked, currency, symbol, balance);
    EXPECT_EQ(description, "Current account");
    EXPECT_DOUBLE_EQ(balance, 75);
}

TEST_F(BankAccountFileTest, PeeksAtBankFilesThatAreNotOpen) {
    Write(TwoEntries());
    // Starting values that show what is written: for a missing file the currency is left alone,
    // while symbol and balance are set to ? and 0.
    std::string description, currency = "kept", symbol;
    bool locked = true;
    double balance = 1;
    BankAccount.ReadFileSummary("missing", description, locked, currency, symbol, balance);
    EXPECT_EQ(description, "  [File not found]");
    EXPECT_EQ(symbol, "?");
    EXPECT_DOUBLE_EQ(balance, 0);
    EXPECT_EQ(currency, "kept");
    BankAccount.ReadFileSummary("Current", description, locked, currency, symbol, balance);
    EXPECT_EQ(description, "Current account");
    EXPECT_FALSE(locked);
    EXPECT_EQ(currency, "Sterling");
    EXPECT_EQ(symbol, "\xA3");
    EXPECT_DOUBLE_EQ(balance, 75);

    TBankFixture old;
    old.Tag = "ba1";
    // Unlike the 75.00 of the other file, and three lines nearer the top, so the right value shows
    // that the version was taken into account.
    old.Balance = "12.50";
    Write(old, "old.ba3");
    BankAccount.ReadFileSummary("old", description, locked, currency, symbol, balance);
    EXPECT_DOUBLE_EQ(balance, 12.5);

    // 9 occurs in neither file, so it shows whether the call has set the delay.
    int delay = 9;
    bool weekends = false;
    BankAccount.ReadEntryDateRule("current", delay, weekends);
    EXPECT_EQ(delay, 2);
    EXPECT_TRUE(weekends);
    // A version without delay lines gives the rule 0 and false, not the values passed in.
    BankAccount.ReadEntryDateRule("old", delay, weekends);
    EXPECT_EQ(delay, 0);
    EXPECT_FALSE(weekends);
    delay = 9;
    // With no such file the delay passed in stays as it was.
    BankAccount.ReadEntryDateRule("-", delay, weekends);
    EXPECT_EQ(delay, 9);

    // The open file answers from memory.
    ASSERT_TRUE(BankAccount.LoadFromFile(Path("current.ba3")));
    // The balance and the delay are changed in memory only; the file still has 75 and 2, so the
    // answers show which of the two was asked.
    t().Balance = 99;
    BankAccount.EntryDateDelay = 4;
    BankAccount.ReadFileSummary("current", description, locked, currency, symbol, balance);
    EXPECT_DOUBLE_EQ(balance, 99);
    BankAccount.ReadEntryDateRule("current", delay, weekends);
    EXPECT_EQ(delay, 4);
    MiscOper.SameDelay = true;
    MiscOper.BankDelay = 3;
    // With one delay for all files the name does not matter: even one without a file gets 3.
    BankAccount.ReadEntryDateRule("-", delay, weekends);
    EXPECT_EQ(delay, 3);
}

TEST_F(BankAccountFileTest, CopyingTransactionsNeedsRoomForAllOfThem) {
    TBankFixture other;
    // The first entry has category 40, which the file does not define, to see what becomes of it
    // when copied.
    for (int i = 1; i <= 1501; ++i)
        other.Entries.push_back({i == 1 ? 40 : 8, "Copied", "", "05Jan10", "2.00"});
    const std::string path = Write(other, "other.ba3");
    // Leaves room for 1500 of the 2500 entries, one fewer than the other file holds.
    for (int i = 1; i <= 1000; ++i)
        t().AddEntry(9, "Here", 1, "02Jan10");

    TScriptedMessageBox box({mrOk});
    // The 0 asks for transactions; 1 in the next test asks for categories. The result is true
    // although nothing was copied: only the message tells that there was no room.
    EXPECT_TRUE(BankAccount.CopyFromFile(path, 0, ""));
    EXPECT_EQ(t().Count, 1000);
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Message, "The Bank file is too full. There are 1501 transactions to "
                                  "copy and room for 1500 new transactions.");

    // Now the entries fit exactly.
    other.Entries.pop_back();
    Write(other, "other.ba3");
    EXPECT_TRUE(BankAccount.CopyFromFile(path, 0, ""));
    EXPECT_EQ(t().Count, 2500);
    // 1000 entries of 1.00 and 1500 of 2.00. The other file's stated balance of 75 plays no part.
    EXPECT_DOUBLE_EQ(t().Balance, 1000 + 3000);
    EXPECT_EQ(t().At(1001).Category, UnclassifiedCategory);
    EXPECT_EQ(t().At(2500).Description, "Copied");
}

TEST_F(BankAccountFileTest, CopyingCategoriesSkipsOrRefusesNamesInUse) {
    TBankFixture other;
    // Buy is also the name of a built-in category, so it is in use from the start.
    other.Categories = {{"Rent", "Rent paid"}, {"Food", "Groceries"}, {"Buy", "Purchases"}};
    const std::string path = Write(other, "other.ba3");
    EXPECT_TRUE(BankAccount.ListFromFile(path, 1));
    // Ten built-in categories and the three stored ones. Listing them fills ChoiceList but adds
    // nothing to the open account.
    ASSERT_EQ(BankAccount.ChoiceList.size(), 13u);
    EXPECT_EQ(BankAccount.ChoiceList[0], "Buy: Security bought");
    EXPECT_EQ(BankAccount.ChoiceList[10], "Rent: Rent paid");
    EXPECT_EQ(c().Count, 10);

    // One category is picked by its text as listed, name and description together, and goes to the
    // end of the display order.
    EXPECT_TRUE(BankAccount.CopyFromFile(path, 1, "Food: Groceries"));
    EXPECT_EQ(c().Count, 11);
    EXPECT_EQ(c().At(11).Description, "Groceries");
    EXPECT_EQ(c().DisplayOrder[11], 11);
    TScriptedMessageBox box({mrOk});
    // Asking for a single name already in use is an error with a message, while copying all of
    // them passes over such names silently.
    EXPECT_FALSE(BankAccount.CopyFromFile(path, 1, "Food: Groceries"));
    EXPECT_EQ(box.Last().Heading, "Name Already Exists");
    EXPECT_TRUE(BankAccount.CopyFromFile(path, 1, "All Entries"));
    // Food and Buy are in use, so Rent is the only one added.
    EXPECT_EQ(c().Count, 12);
    EXPECT_EQ(c().At(12).ShortName, "Rent");

    // Room for one more of the two.
    while (c().Count < MaxBankCategories - 1)
        c().InsertCategory(c().Count + 1);
    // Entries 11 and 12 were Food and Rent. Renaming them makes both names new again, so two
    // categories want the one place left; the first is added and the message reports the rest.
    c().Categories[11].ShortName = "Fish";
    c().Categories[12].ShortName = "Flat";
    box.Answer({mrOk});
    EXPECT_TRUE(BankAccount.CopyFromFile(path, 1, "All Entries"));
    EXPECT_EQ(c().Count, 50);
    EXPECT_EQ(box.Last().Message,
              "The Bank file is now full. 1 new categories added.\rNo room for any more "
              "categories.");
}

} // namespace
