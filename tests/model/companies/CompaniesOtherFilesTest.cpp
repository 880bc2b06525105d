/*
 * Checks what Companies can do with a companies file other than the open document: list its names,
 * copy entries out of it, find one entry, read prices on given dates and peek at its header. There
 * is one global document, so a test first fills and saves it as the other file and then, where it
 * needs one, builds the open document with MakeOpenDocument, which starts from NewFile. A path
 * that names the open document is answered from memory and not from disk, and several tests
 * compare the two ways. Small doubles take the place of the name index, the portfolio and the
 * download list.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Companies.h"
#include "CompaniesFile.h"
#include "CompaniesServices.h"
#include "CompaniesTestSupport.h"
#include "Dates.h"
#include "DownloadListServices.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Globals.h"
#include "OldCompaniesText.h"
#include "PriceCodes.h"
#include "SafeFile.h"
#include "ScriptedMessageBox.h"

namespace {

// Keeps a record of the calls to the name index, so that a test can tell which names were reported
// and how often a new sort was asked for.
class TCountingIndex : public TCompSwitchServices {
public:
    void AddToNameIndex(const std::string& file, const std::string& name, const std::string&,
                        const std::string& date, double, double) override {
        // File, name and date are joined into one string to be compared at once; the code and the
        // two numbers are left out.
        added.push_back(file + "|" + name + "|" + date);
    }
    void ResortNameIndex() override { ++resorts; }

    std::vector<std::string> added;
    int resorts = 0;
};

// A portfolio held in two lists. Its size is the number of names, so a test can fill it almost to
// the limit by assigning names; codes then holds just those that were appended.
class TOpenPortfolioDouble : public TPortfolioCopyServices {
public:
    int SecurityCount() override { return static_cast<int>(names.size()); }
    bool SecurityNameInUse(const std::string& name) override {
        for (const auto& held : names)
            if (held == name) return true;
        return false;
    }
    void AppendSecurity(const std::string& name, const std::string& code) override {
        names.push_back(name);
        codes.push_back(code);
    }

    std::vector<std::string> names, codes;
};

class TByCode : public TDownloadListServices {
public:
    // Makes the lookup of an entry go by code in place of name once this double is installed.
    bool UpdateByCode() override { return true; }
};

const double Day1 = TextToDay("01Mar21");

// Makes a companies file of names "Other 1" ... with codes "O1" ... on dates from Day1; the
// close of name c on date n is c * 10 + n. Gives the path back.
std::string MakeOtherFile(const std::string& path, int names, int dates, double firstDay = Day1) {
    // Writes straight into the global document without clearing it, so this comes before
    // MakeOpenDocument; the other way round would add to the open document.
    TDatePrices& p = Companies.Prices;
    AddDateRun(p, firstDay, dates);
    for (int c = 1; c <= names; ++c) {
        p.InsertCompany(c);
        p.Company[c].Name = "Other " + std::to_string(c);
        p.Company[c].Code = "O" + std::to_string(c);
        p.Company[c].PriceDecimals = 2;
        p.Company[c].PriceScale = 100;
        for (int n = 1; n <= dates; ++n) {
            double v = c * 10 + n;
            p.SetPrice(SeriesClose, c, v, n);
        }
    }
    int position = 0;
    // The names were set after the entries were inserted, so the order by name is sorted before
    // the save.
    p.SortOrder(1, position);
    SaveDocumentAs(path);
    return path;
}

class CompaniesOtherFilesTest : public TCompaniesTest {
protected:
    // The index belongs to the fixture, and as the framework builds a new fixture for each test,
    // the lists start out empty.
    CompaniesOtherFilesTest() { SetCompSwitch(&index); }

    // The open document: names "Own 1" ... on dates from firstDay.
    void MakeOpenDocument(int names, int dates, double firstDay = Day1) {
        // Drops the names and dates that MakeOtherFile left in the shared document.
        Companies.NewFile();
        AddDateRun(Companies.Prices, firstDay, dates);
        for (int c = 1; c <= names; ++c) {
            Companies.InsertEntry(c);
            Companies.Prices.Company[c].Name = "Own " + std::to_string(c);
        }
        // Marked as saved, so that a copy that changes the document can be seen to clear the mark.
        FileSaved[KindCompanies] = true;
    }

    TCountingIndex index;
};

} // namespace

TEST_F(CompaniesOtherFilesTest, NamesOfAnotherFileAreListedInFourWays) {
    const std::string path = MakeOtherFile(home.Sub("other.oc1"), 3, 1);
    // Kinds 0 and 1 give name, code and short file name parted by tabs, with the name or the code
    // in front. Kinds 2 and 3 give the names or the codes alone.
    const struct {
        int kind;
        std::vector<std::string> lines;
    } cases[] = {
        {0, {"Other 1\tO1\tother", "Other 2\tO2\tother", "Other 3\tO3\tother"}},
        {1, {"O1\tOther 1\tother", "O2\tOther 2\tother", "O3\tOther 3\tother"}},
        {2, {"Other 1", "Other 2", "Other 3"}},
        {3, {"O1", "O2", "O3"}},
    };
    for (const auto& c : cases) {
        Companies.ListFileNames(path, c.kind);
        EXPECT_EQ(Companies.ChoiceList, c.lines) << c.kind;
    }
    EXPECT_FALSE(Companies.IsFileFull(path));
    // The list still holds the codes from the loop above, so an empty list shows that a missing
    // file clears it.
    Companies.ListFileNames(home.Sub("missing.oc1"), 2);
    EXPECT_TRUE(Companies.ChoiceList.empty());

    WriteLinesCrLf(home.Sub("ancient.pr3"), {"pr3", "desc"});
    // A text file with the tag pr3 is there but cannot be listed, and the user is told so; the
    // scripted box answers OK and keeps the heading.
    TScriptedMessageBox box({mrOk});
    Companies.ListFileNames(home.Sub("ancient.pr3"), 2);
    EXPECT_TRUE(Companies.ChoiceList.empty());
    EXPECT_EQ(box.Headings(), (std::vector<std::string>{"Not Companies File"}));
}

// A file rewritten to the same size within the file system's time resolution (here with its
// modification time put back) is read again, whether the program saved it (a new file in its
// place) or another program wrote it where it stood.
TEST_F(CompaniesOtherFilesTest, AFileRewrittenToTheSameSizeAndTimeIsReadAgain) {
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "written in place" : "saved");
        const std::string path = MakeOtherFile(home.Sub("other.oc1"), 3, 2);
        // This first reading matters: without it there would be no remembered content that the
        // second reading could wrongly give back.
        Companies.ListFileNames(path, 2);
        ASSERT_EQ(Companies.ChoiceList,
                  (std::vector<std::string>{"Other 1", "Other 2", "Other 3"}));
        const auto written = std::filesystem::last_write_time(path);
        std::string bytes = ReadFixture(path);
        // Both words have six characters with the blank, so the file keeps its size. The new word
        // does not contain the old one, so the search moves on after each replacement.
        for (size_t at = bytes.find("Other "); at != std::string::npos;
             at = bytes.find("Other ", at))
            bytes.replace(at, 6, "Rival ");
        if (inPlace)
            std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        else
            ASSERT_EQ(SaveFileBytes(path, bytes), SaveWritten);
        // With size and time both as before, neither can reveal that the content changed.
        std::filesystem::last_write_time(path, written);
        Companies.ListFileNames(path, 2);
        EXPECT_EQ(Companies.ChoiceList,
                  (std::vector<std::string>{"Rival 1", "Rival 2", "Rival 3"}));
    }
}

TEST_F(CompaniesOtherFilesTest, AFullFileIsKnownByItsNames) {
    // The number of names alone makes a file full; a single date is enough here.
    const std::string path = MakeOtherFile(home.Sub("full.oc1"), MaxCompanies, 1);
    EXPECT_TRUE(Companies.IsFileFull(path));
}

TEST_F(CompaniesOtherFilesTest, CopyingAllEntriesStopsWhenTheFileIsFull) {
    const std::string path = MakeOtherFile(home.Sub("thirty.oc1"), 30, 2);
    // 480 names leave room for 20 of the 30 in the other file.
    MakeOpenDocument(480, 3);
    Companies.Prices.Company[1].Name = "Other 2"; // passed over silently
    TScriptedMessageBox box({mrOk});
    EXPECT_TRUE(Companies.CopyFromFile(path, 2, "All Entries"));
    EXPECT_EQ(Companies.Prices.CompanyCount, MaxCompanies);
    EXPECT_EQ(Companies.Prices.Company[481].Name, "Other 1");
    EXPECT_EQ(Companies.Prices.Company[482].Name, "Other 3");
    // The 20 places go to "Other 1" and to "Other 3" up to "Other 21", since "Other 2" is already
    // there and takes no place.
    EXPECT_EQ(Companies.Prices.Company[500].Name, "Other 21");
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Companies File Full");
    EXPECT_EQ(box.Last().Message,
              "The Companies file is now full. 20 new names added.\rNo room for any more names.");
    ASSERT_EQ(index.added.size(), 20u);
    // The date is the newest of the open document, 3 March; the other file ends on 2 March.
    EXPECT_EQ(index.added[0], "shares|Other 1|03Mar21");
    // The index is sorted once after the whole copy and not after each of the 20 names.
    EXPECT_EQ(index.resorts, 1);
    EXPECT_FALSE(FileSaved[KindCompanies]);
}

TEST_F(CompaniesOtherFilesTest, ASingleNameThatExistsIsRefused) {
    const std::string path = MakeOtherFile(home.Sub("other.oc1"), 3, 1);
    MakeOpenDocument(1, 1);
    Companies.Prices.Company[1].Name = "Other 2";
    TScriptedMessageBox box({mrOk});
    // A name asked for singly is refused with a message if it exists, whereas a copy of the whole
    // file passes over it.
    EXPECT_FALSE(Companies.CopyFromFile(path, 2, "Other 2"));
    EXPECT_EQ(box.Headings(), (std::vector<std::string>{"Name Already Exists"}));
    EXPECT_TRUE(Companies.CopyFromFile(path, 2, "Other 3"));
    EXPECT_EQ(Companies.Prices.CompanyCount, 2);
    EXPECT_EQ(Companies.Prices.Order[2][2], 2);

    FileLocked[KindCompanies] = true; // a locked file adds nothing to the name index
    EXPECT_TRUE(Companies.CopyFromFile(path, 2, "Other 1"));
    EXPECT_EQ(Companies.Prices.CompanyCount, 3);
    // Still the one entry for "Other 3", which was copied before the file was locked.
    EXPECT_EQ(index.added.size(), 1u);
}

TEST_F(CompaniesOtherFilesTest, ACopiedNameKeepsEachValueOnItsOwnDate) {
    // The other file runs from 1 to 4 March, the open one from 3 to 6 March.
    const std::string path = MakeOtherFile(home.Sub("other.oc1"), 2, 4);
    // The two files share 3 and 4 March, which are dates 3 and 4 of the other file but dates 1 and
    // 2 of the open one.
    MakeOpenDocument(1, 4, Day1 + 2);
    ASSERT_TRUE(Companies.CopyFromFile(path, 2, "Other 2"));
    const TDatePrices& p = Companies.Prices;
    ASSERT_EQ(p.Company[2].Name, "Other 2");
    EXPECT_EQ(p.Company[2].PriceDecimals, 2);
    // Closes of name 2 are 20 plus the date's number in the other file, so 3 March has 23. Copying
    // by position would have put 21 here.
    EXPECT_DOUBLE_EQ(p.GetPrice(SeriesClose, 2, 1), 23); // 3 March
    EXPECT_DOUBLE_EQ(p.GetPrice(SeriesClose, 2, 2), 24); // 4 March
    // 5 and 6 March do not occur in the other file and stay 0; its values for 1 and 2 March have
    // no date to go to and are dropped.
    EXPECT_DOUBLE_EQ(p.GetPrice(SeriesClose, 2, 3), 0);
    EXPECT_DOUBLE_EQ(p.GetPrice(SeriesClose, 2, 4), 0);
}

TEST_F(CompaniesOtherFilesTest, CopyingIntoThePortfolioAddsSecurities) {
    const std::string path = MakeOtherFile(home.Sub("other.oc1"), 3, 1);
    // An empty open document makes it plain at the end that nothing was copied into it.
    MakeOpenDocument(0, 0);
    TOpenPortfolioDouble portfolio;
    SetPortfolioCopyServices(&portfolio);
    // 498 names and "Other 1" make 499, so one place is left. "Other 1" is passed over as held,
    // "Other 2" takes the place, and "Other 3" brings up the message.
    portfolio.names.assign(498, "held");
    portfolio.names.push_back("Other 1");
    TScriptedMessageBox box({mrOk});
    Companies.CopyToPortfolio = true;
    EXPECT_TRUE(Companies.CopyFromFile(path, 2, "All Entries"));
    EXPECT_EQ(portfolio.names.back(), "Other 2");
    EXPECT_EQ(portfolio.codes, (std::vector<std::string>{"O2"}));
    EXPECT_EQ(box.Headings(), (std::vector<std::string>{"Portfolio File Full"}));
    EXPECT_EQ(box.Last().Message, "The Portfolio file is now full. 1 new securities added.\r"
                                  "No room for any more securities.");
    // The copy itself resets the switch, so the next one goes to the companies document again
    // unless it is set anew.
    EXPECT_FALSE(Companies.CopyToPortfolio);
    EXPECT_EQ(Companies.Prices.CompanyCount, 0);
}

TEST_F(CompaniesOtherFilesTest, AnEntryIsFoundByCodeOrNameInAFileOrTheOpenDocument) {
    const std::string path = MakeOtherFile(home.Sub("other.oc1"), 3, 2);
    MakeOpenDocument(2, 1);
    TCompanyRec rec;
    TCodeRows dates;
    int count = -1;
    // Without the download service the name decides, in either case of letters; the code O3, which
    // belongs to another entry, is not used.
    Companies.ReadEntryFromFile(path, "OTHER 2", "O3", rec, dates, count);
    EXPECT_EQ(rec.Name, "Other 2");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(TDatePrices::DateInBlock(dates, 2), Day1 + 1);
    // The close of name 2 on date 2 is 2 * 10 + 2 = 22, and with a price scale of 100 it is stored
    // as 2200.
    EXPECT_EQ(CodeToNumber(TDatePrices::GetCodeFromRecord(SeriesClose, rec, 2)), 2200);

    TByCode byCode;
    SetDownloadListServices(&byCode);
    // Now the code decides: "o3" finds the third entry although the name given is that of the
    // second.
    Companies.ReadEntryFromFile(path, "Other 2", "o3", rec, dates, count);
    EXPECT_EQ(rec.Name, "Other 3");
    // When nothing is found, the record, the count and the dates are cleared, so nothing of the
    // entry read before remains.
    Companies.ReadEntryFromFile(path, "Nobody", "", rec, dates, count);
    EXPECT_EQ(rec.Name, "");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(TDatePrices::DateInBlock(dates, 1), 0);

    // The code is changed in memory and not saved, so finding it shows that this path is answered
    // from the open document.
    Companies.Prices.Company[2].Code = "O3";
    Companies.ReadEntryFromFile(CompPath("shares.oc1"), "Own 1", "O3", rec, dates, count);
    EXPECT_EQ(rec.Name, "Own 2");
    EXPECT_EQ(count, 1);
}

TEST_F(CompaniesOtherFilesTest, PricesOnADateComeFromTheLastDateWithinTheTolerance) {
    const std::string path = MakeOtherFile(home.Sub("other.oc1"), 2, 5); // 1 to 5 March
    const double newest = Day1 + 4;
    // The date used is the last one on or before the target and at most the tolerance away: 10
    // days after the newest date still count, 12 do not. A target before the first date finds
    // nothing, and 99999 gives the newest date.
    const struct {
        int tolerance;
        double target;
        const char* date;
        double close2;
    } cases[] = {{10, newest + 12, "-", 0},
                 {10, 99999, "05Mar21", 25},
                 {10, newest + 10, "05Mar21", 25},
                 {0, Day1 + 2, "03Mar21", 23},
                 {5, Day1 - 1, "-", 0}};
    for (const auto& c : cases) {
        std::string date;
        std::vector<TFilePrice> prices;
        // The result is the number of names, 2 even where no date fits; the date is then "-" and
        // the closes are 0.
        EXPECT_EQ(Companies.ReadPricesFromFile(path, c.tolerance, c.target, date, prices), 2);
        EXPECT_EQ(date, c.date) << c.target;
        ASSERT_EQ(prices.size(), 2u);
        EXPECT_EQ(prices[1].Name, "Other 2");
        EXPECT_EQ(prices[1].Code, "O2");
        EXPECT_DOUBLE_EQ(prices[1].Close, c.close2) << c.target;
        EXPECT_EQ(prices[1].PriceDecimals, 2);
        EXPECT_DOUBLE_EQ(prices[1].PriceScale, 100);
    }
}

// Several dates are read at once, from a file that is not open (whose rows of closes are read
// only up to the latest date) or from the open document, each as a read of its date alone.
TEST_F(CompaniesOtherFilesTest, PricesOnSeveralDatesAgreeWithReadsOfOneDateAtATime) {
    const std::string path = MakeOtherFile(home.Sub("other.oc1"), 3, 60); // 1 Mar to 29 Apr
    // The days come in falling and rising order, mixed with targets that find no date. Day1 + 52
    // is date 53, the first one in the second row of 52.
    const std::vector<std::vector<double>> dayLists = {
        {Day1 + 59, Day1 + 2}, {Day1 + 2, Day1 + 59}, {Day1 - 1, 99999, Day1 + 52}, {Day1 - 5}};
    // Reads the days together and then one by one, and expects the same dates, names and closes
    // from both.
    const auto check = [&](const std::string& file, int names, const char* what) {
        for (const std::vector<double>& days : dayLists) {
            std::vector<std::string> dates;
            std::vector<std::vector<TFilePrice>> lists;
            EXPECT_EQ(Companies.ReadPricesFromFile(file, 10, days, dates, lists), names) << what;
            ASSERT_EQ(dates.size(), days.size()) << what;
            ASSERT_EQ(lists.size(), days.size()) << what;
            for (size_t k = 0; k < days.size(); ++k) {
                std::string date;
                std::vector<TFilePrice> alone;
                Companies.ReadPricesFromFile(file, 10, days[k], date, alone);
                EXPECT_EQ(dates[k], date) << what << " " << days[k];
                ASSERT_EQ(lists[k].size(), alone.size()) << what << " " << days[k];
                for (size_t i = 0; i < alone.size(); ++i) {
                    EXPECT_EQ(lists[k][i].Name, alone[i].Name) << what;
                    EXPECT_EQ(lists[k][i].Code, alone[i].Code) << what;
                    EXPECT_DOUBLE_EQ(lists[k][i].Close, alone[i].Close) << what << " " << days[k];
                }
            }
        }
    };
    check(path, 3, "a file not open");
    std::vector<std::string> dates;
    std::vector<std::vector<TFilePrice>> lists;
    Companies.ReadPricesFromFile(path, 10, {Day1 + 59, Day1 + 2}, dates, lists);
    // The answers stand in the order the days were asked for, here the later date first.
    EXPECT_EQ(dates, (std::vector<std::string>{"29Apr21", "03Mar21"}));
    // Name 3 has 30 plus the date's number: 90 on date 60 and 33 on date 3.
    EXPECT_DOUBLE_EQ(lists[0][2].Close, 90);
    EXPECT_DOUBLE_EQ(lists[1][2].Close, 33);

    MakeOpenDocument(2, 60);
    check(CompPath("shares.oc1"), 2, "the open document");
}

// A file that is not open is read only as far as its closes need; one that could not be opened
// as the document gives no names either, and a short row gives the closes it gives there.
TEST_F(CompaniesOtherFilesTest, ADamagedFileGivesNoPricesAsItCouldNotBeOpened) {
    const std::string good = ReadFixture(MakeOtherFile(home.Sub("good.oc1"), 2, 60));
    const size_t record2 = CompaniesHeaderSize + AxisSize + CompanyRecordSize;
    // The closes are the first series of a record and begin at 72. One full row, its length byte
    // included, is skipped to reach the second.
    const size_t closeRow2 = record2 + 72 + (RowChars + 1); // dates 53 to 104 of name 2's closes
    // Writes the number low byte first, as the file stores it, whatever the machine's own byte
    // order is.
    const auto putInt = [](std::string& bytes, size_t at, int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // Offset 0x54 is 84, where the header keeps the number of names. The file has no results, so
    // the order arrays begin directly after the second record.
    const std::vector<std::pair<const char*, std::function<void(std::string&)>>> damages = {
        {"501 names", [&](std::string& b) { putInt(b, 0x54, 501); }},
        {"a file cut short", [](std::string& b) { b.pop_back(); }},
        {"a name longer than its field", [&](std::string& b) { b[record2 + 17] = 25; }},
        {"an order entry of no record",
         [&](std::string& b) { putInt(b, record2 + CompanyRecordSize, 0); }},
        {"a row longer than its field", [&](std::string& b) { b[closeRow2] = 105; }},
    };
    int n = 0;
    for (const auto& [what, damage] : damages) {
        std::string bytes = good;
        damage(bytes);
        const std::string path = home.Sub("damaged" + std::to_string(++n) + ".oc1");
        WriteFixture(path, bytes);
        std::string date;
        std::vector<TFilePrice> prices;
        // The quick reading of prices must refuse just what a full load refuses, so both are tried
        // on the same bytes.
        EXPECT_EQ(Companies.ReadPricesFromFile(path, 10, 99999, date, prices), 0) << what;
        EXPECT_EQ(date, "-") << what;
        EXPECT_FALSE(Companies.LoadFromFile(path)) << what;
    }

    std::string bytes = good;
    // A row may be shorter than its field. Date 60, the newest, would be the eighth code of this
    // row and is therefore missing.
    bytes[closeRow2] = 14; // seven codes: dates 53 to 59
    const std::string path = home.Sub("short.oc1");
    WriteFixture(path, bytes);
    std::string date;
    std::vector<TFilePrice> peeked, opened;
    EXPECT_EQ(Companies.ReadPricesFromFile(path, 10, 99999, date, peeked), 2);
    ASSERT_TRUE(Companies.LoadFromFile(path));
    // After the load the same path names the open document, so this reading comes from memory and
    // must agree with the one from disk.
    EXPECT_EQ(Companies.ReadPricesFromFile(path, 10, 99999, date, opened), 2);
    ASSERT_EQ(peeked.size(), 2u);
    // Name 1 is untouched and has 10 + 60 = 70; name 2 has no code for date 60 and gives 0, while
    // the file as a whole is still accepted.
    EXPECT_DOUBLE_EQ(peeked[0].Close, 70);
    EXPECT_DOUBLE_EQ(peeked[1].Close, 0);
    EXPECT_DOUBLE_EQ(opened[1].Close, 0);
    EXPECT_EQ(date, "29Apr21");
}

TEST_F(CompaniesOtherFilesTest, ALockedFileGivesNoPrices) {
    // Set before the file is written, so the lock is stored in its header.
    FileLocked[KindCompanies] = true;
    const std::string path = MakeOtherFile(home.Sub("locked.oc1"), 2, 2);
    std::string date;
    std::vector<TFilePrice> prices;
    EXPECT_EQ(Companies.ReadPricesFromFile(path, 10, 99999, date, prices), 0);
    EXPECT_TRUE(Companies.IsFileLocked(path));

    MakeOpenDocument(2, 2);
    // For the open document the lock in memory counts. Clearing it is enough for the same reading
    // to answer, with no new save in between.
    EXPECT_EQ(Companies.ReadPricesFromFile(CompPath("shares.oc1"), 10, 99999, date, prices), 0);
    EXPECT_TRUE(prices.empty());
    FileLocked[KindCompanies] = false;
    // The path is matched to the open document without regard to upper and lower case.
    EXPECT_EQ(Companies.ReadPricesFromFile(CompPath("SHARES.oc1"), 10, 99999, date, prices), 2);
    EXPECT_EQ(prices[0].Name, "Own 1");
}

TEST_F(CompaniesOtherFilesTest, HeaderPeeksAnswerForBinaryTextAndMissingFiles) {
    // Description and links are set before the save, as the header takes them from these globals.
    FileDescription[KindCompanies] = "Binary one";
    NextFile[KindCompanies] = "bnext";
    PrevFile[KindCompanies] = "bprev";
    const std::string binary = MakeOtherFile(home.Sub("binary.oc1"), 1, 1);
    const std::string text = home.Sub("text.pr6");
    // In the old text form the header is one value to a line: the tag, a letter, the description,
    // the lock, then the next and the previous file. The blanks in front of the description are
    // dropped when it is read.
    WriteLinesCrLf(text, {"PR6", "A", "   Spaced out", "TRUE", "tnext", "tprev"});
    const std::string missing = home.Sub("missing.oc1");

    // The tag comes back in lower case from both forms, and "-" stands for a file that cannot be
    // read.
    EXPECT_EQ(Companies.ReadFileTag(binary), "oc1");
    EXPECT_EQ(Companies.ReadFileTag(text), "pr6");
    EXPECT_EQ(Companies.ReadFileTag(missing), "-");
    EXPECT_EQ(Companies.ReadFileDescription(binary), "Binary one");
    EXPECT_EQ(Companies.ReadFileDescription(text), "Spaced out");
    EXPECT_EQ(Companies.ReadFileDescription(missing), "-");
    EXPECT_FALSE(Companies.IsFileLocked(binary));
    EXPECT_TRUE(Companies.IsFileLocked(text));
    EXPECT_FALSE(Companies.IsFileLocked(missing));

    std::string next, previous;
    Companies.ReadFileLinks(binary, next, previous);
    EXPECT_EQ(next + previous, "bnextbprev");
    Companies.ReadFileLinks(text, next, previous);
    EXPECT_EQ(next + previous, "tnexttprev");
    Companies.ReadFileLinks(missing, next, previous);
    EXPECT_EQ(next + previous, "");
    NextFile[KindCompanies] = "onext";
    PrevFile[KindCompanies] = "oprev";
    // The folder differs from that of the open document and the links are still the ones in
    // memory, so here the file name decides and not the whole path.
    Companies.ReadFileLinks(home.Sub("elsewhere/shares.oc1"), next, previous);
    EXPECT_EQ(next + previous, "onextoprev");

    // Someone else's FIFO or device under a companies file's name is refused without a wait.
    MakeFifoFixture(home.Sub("fifo.oc1"));
    MakeEndlessDeviceFixture(home.Sub("device.pr6"));
    // The callback just returns 0, because the interest here is whether the file is accepted at
    // all and not which prices it gives.
    const auto peek = [](const std::string& path) {
        std::string date;
        std::vector<TFilePrice> prices;
        return PeekCompaniesPrices(
            path, [](const TCodeRows&, int) { return 0; }, date, prices);
    };
    for (const char* name : {"fifo.oc1", "device.pr6"}) {
        const std::string path = home.Sub(name);
        EXPECT_EQ(Companies.ReadFileTag(path), "-") << name;
        EXPECT_EQ(Companies.ReadFileDescription(path), "-") << name;
        EXPECT_FALSE(peek(path)) << name;
    }
    // A file larger than any companies file is not read, but a look at its head still is.
    GrowFixture(home.Sub("large.oc1"), ReadFixture(binary), MaxCompaniesFileBytes + 1);
    GrowFixture(home.Sub("large.pr6"), ReadFixture(text), MaxOldCompaniesTextBytes + 1);
    EXPECT_EQ(Companies.ReadFileDescription(home.Sub("large.oc1")), "Binary one");
    EXPECT_EQ(Companies.ReadFileDescription(home.Sub("large.pr6")), "Spaced out");
    EXPECT_FALSE(peek(home.Sub("large.oc1")));
    // The image has room for header, results and prices together, so it is put on the heap and not
    // on the stack.
    const auto image = std::make_unique<TCompaniesImage>();
    EXPECT_FALSE(ReadOldCompaniesText(home.Sub("large.pr6"), *image));
    EXPECT_FALSE(
        ReadCompaniesFile(home.Sub("large.oc1"), image->Header, image->Results, image->Prices));
}
