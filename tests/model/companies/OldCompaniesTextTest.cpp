/*
 * Checks the reading of the older companies text files, from whole files down to single lines.
 * TOldFile holds the parts of such a file and Bytes lays them out for the version its tag stands
 * for; a test changes a part, writes the file and loads it through Companies.LoadFromFile. The
 * results are then read from the global document and the per-kind file globals. The last two tests
 * use TTextIn, the line reader, directly. The layout has no field names, so the order of lines in
 * Bytes is what gives each value its meaning.
 */
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Companies.h"
#include "CompaniesFile.h"
#include "CompaniesTestSupport.h"
#include "Dates.h"
#include "DownloadListServices.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Globals.h"
#include "OldCompaniesText.h"
#include "PresentationSettings.h"
#include "PriceCodes.h"
#include "SwitchServices.h"

namespace {

// The decimals are text, not numbers, so that a test can write an empty or an unreadable line.
struct TOldName {
    std::string code, name, priceDecimals, volumeDecimals;
    std::vector<double> closes; // on the file's dates, in order
};

// An older companies text file, written line by line as the old program laid it out.
struct TOldFile {
    std::string tag = "pr7";
    std::string letter = "A";
    std::string countOfNames; // empty: the number of names
    std::vector<TOldName> names;
    std::vector<std::string> dates;
    // Company numbers, counted from 1, in the file's two sort orders. Each list needs one number
    // per name, or the lines after it shift.
    std::vector<int> order1, order2;
    std::string sortState = "AAAYY";
    std::vector<std::vector<std::string>> results; // company, date, kind, 5 ints, 2 reals
    bool resort = true;

    // Taken from the same function the program has for tags, so any tag gives a layout: "pri" is
    // version 1 and the unknown "qx" is version 7.
    int Version() const { return OldTagVersion(tag); }

    // Row r holds the codes from r * CodesPerRow up to the next row's first. Places past the end
    // of the list are filled with EmptyCode, so every row has its full width.
    std::string Row(const std::vector<std::string>& codes, int r) const {
        std::string row;
        for (int p = r * CodesPerRow; p < (r + 1) * CodesPerRow; ++p)
            row += p < static_cast<int>(codes.size()) ? codes[static_cast<size_t>(p)] : EmptyCode;
        return row;
    }

    // The version decides which parts exist: the letter and the results from version 5, the codes
    // of names from version 6, and the number of rows per series by RowsPerSeries. Blank lines
    // hold places the tests do not use; leaving one out would move every later value to the wrong
    // line.
    std::string Bytes() const {
        std::vector<std::string> lines = {tag};
        const int v = Version();
        if (v >= 5) lines.push_back(letter);
        const size_t n = names.size();
        // The description, the locked flag, and the next and previous file, followed by a line
        // whose content no test looks at.
        for (const char* line : {"Old shares", "TRUE", "next", "prev", "ignored"})
            lines.push_back(line);
        lines.push_back(resort ? "TRUE" : "FALSE");
        lines.push_back("");
        // The count can be made to disagree with the names that follow, which is how a damaged
        // file claims too many.
        lines.push_back(countOfNames.empty() ? std::to_string(n) : countOfNames);
        lines.push_back(std::to_string(dates.size()));
        lines.insert(lines.end(), {"", "", ""});
        for (const auto& name : names) {
            if (v >= 6) lines.push_back(name.code);
            lines.insert(lines.end(), {name.name, name.priceDecimals, name.volumeDecimals, "", ""});
        }
        for (int i : order1)
            lines.push_back(std::to_string(i));
        for (int i : order2)
            lines.push_back(std::to_string(i));
        lines.push_back(sortState);
        const int rows = RowsPerSeries(v);
        std::vector<std::string> codes;
        for (const auto& d : dates)
            codes.push_back(NumberToCode(TextToDay(d)));
        for (int r = 0; r < rows; ++r)
            lines.push_back(Row(codes, r));
        lines.insert(lines.end(), {"", ""});
        for (const auto& name : names) {
            codes.clear();
            // Closes are stored scaled by the name's decimals: 1.25 with "2" is written as the
            // code of 125. atoi gives 0 for an empty or unreadable text, so the scale is then 1
            // and a deliberately bad file can still be built.
            const double scale = std::pow(10.0, std::atoi(name.priceDecimals.c_str()));
            for (double close : name.closes)
                codes.push_back(NumberToCode(close * scale));
            // Every name gets all the rows of its version, however few closes it has.
            for (int r = 0; r < rows; ++r)
                lines.push_back(Row(codes, r));
        }
        // Each result takes its ten values and two blank lines. The letter after the last one is
        // the sort order of the results, read back as 'D'.
        if (v >= 5) {
            lines.push_back(std::to_string(results.size()));
            for (const auto& result : results) {
                lines.insert(lines.end(), result.begin(), result.end());
                lines.insert(lines.end(), {"", ""});
            }
            lines.push_back("D");
        }
        std::string bytes;
        // The last line is ended too, so a file with results finishes with "D", CR and LF.
        for (const auto& line : lines)
            bytes += line + "\r\n";
        return bytes;
    }
};

// Zed stands before Alf, so a correct order begins with company 2. order1 has that already; order2
// does not, which shows whether a load sorted again (Order[2][1] becomes 2) or kept the file's
// order (it stays 1).
TOldFile TwoNames(const std::string& tag) {
    TOldFile f;
    f.tag = tag;
    f.names = {{"ZED", "Zed plc", "2", "-1", {1.25, 0, 3.5}},
               {"ALF", "Alf Holdings", "0", "", {1200, 1300, 0}}};
    f.dates = {"01Mar99", "02Mar99", "03Mar99"};
    f.order1 = {2, 1};
    f.order2 = {1, 2};
    f.results = {{"2", "31Dec98", "I", "100", "90", "80", "70", "60", "1.5", "0.25"},
                 {"1", "30Jun98", "F", "5", "4", "3", "2", "-1", "-0.5", "0"}};
    return f;
}

// Reports automatic mode, in which a load leaves missing codes alone.
class TAutomatic : public TGenSwitchServices {
public:
    bool AutomaticMode() override { return true; }
};

// Makes a code from the first three letters of the name, "D:Zed" for "Zed plc", so a code from the
// list cannot be mistaken for one from the file.
class TListWithCodes : public TDownloadListServices {
public:
    bool SelectCurrentSourceList() override { return true; }
    std::string CodeOfName(const std::string& name) override { return "D:" + name.substr(0, 3); }
};

class OldCompaniesTextTest : public TCompaniesTest {
protected:
    // Writes under the same name unless told otherwise, so a second call in a test replaces the
    // first file. The name matters, as its extension takes part in how a file is read.
    std::string Write(const TOldFile& f, const std::string& name = "old.pr7") {
        const std::string path = CompPath(name);
        WriteFixture(path, f.Bytes());
        return path;
    }
};

} // namespace

TEST_F(OldCompaniesTextTest, AVersion7FileIsReadWholeAndSavedBackAsTheBinaryFile) {
    const std::string path = Write(TwoNames("pr7"));
    // Cleared first, so that the check below shows the load itself marks the file open.
    FileOpen[KindCompanies] = false;
    ASSERT_TRUE(Companies.LoadFromFile(path));
    EXPECT_TRUE(FileOpen[KindCompanies]);
    EXPECT_FALSE(FileSaved[KindCompanies]);
    EXPECT_EQ(FileShortName[KindCompanies], "old");
    EXPECT_EQ(FileDescription[KindCompanies], "Old shares");
    EXPECT_TRUE(FileLocked[KindCompanies]);
    EXPECT_EQ(NextFile[KindCompanies], "next");
    EXPECT_EQ(PrevFile[KindCompanies], "prev");
    EXPECT_FALSE(CompaniesCloseOnly);
    EXPECT_EQ(CompaniesSubVersion, "A");

    const TDatePrices& p = Companies.Prices;
    ASSERT_EQ(p.CompanyCount, 2);
    ASSERT_EQ(p.DateCount, 3);
    EXPECT_EQ(p.GetDateText(3), "03Mar99");
    EXPECT_EQ(p.Company[1].Code, "ZED");
    EXPECT_EQ(p.Company[1].VolumeDecimals, -1);
    // The scale is ten to the power of the decimals: 2 gives 100, and the -2 of an empty volume
    // line gives 0.01.
    EXPECT_DOUBLE_EQ(p.Company[1].PriceScale, 100);
    EXPECT_EQ(p.Company[2].VolumeDecimals, -2); // an empty line
    EXPECT_DOUBLE_EQ(p.Company[2].VolumeScale, 0.01);
    EXPECT_DOUBLE_EQ(p.GetPrice(SeriesClose, 1, 1), 1.25);
    EXPECT_DOUBLE_EQ(p.GetPrice(SeriesClose, 1, 3), 3.5);
    EXPECT_DOUBLE_EQ(p.GetPrice(SeriesClose, 2, 2), 1300);
    // The text file holds one series of closes per name, so the other series read as 0.
    EXPECT_DOUBLE_EQ(p.GetPrice(SeriesOpen, 2, 2), 0);
    // The resort flag was set: both orders sorted again, the file stays unsaved.
    EXPECT_FALSE(Companies.Resort);
    EXPECT_EQ(p.Order[1][1], 2);
    EXPECT_EQ(p.Order[2][1], 2);
    EXPECT_EQ(p.SortKey, 'A');
    EXPECT_EQ(p.CurSortKey, 'A');
    EXPECT_FALSE(p.SortDescending);

    const TResults& r = Companies.Results;
    ASSERT_EQ(r.Count, 2);
    // Results keep the file's order, not that of the companies: the first one belongs to company
    // 2.
    EXPECT_EQ(r.Result[1].Company, 2);
    EXPECT_EQ(r.Result[1].Day, TextToDay("31Dec98"));
    EXPECT_EQ(r.Result[1].Kind, 'I');
    EXPECT_EQ(r.Result[1].NetProfit, 60);
    EXPECT_DOUBLE_EQ(r.Result[1].Earnings, 1.5);
    EXPECT_EQ(r.Result[2].Kind, 'F');
    EXPECT_DOUBLE_EQ(r.Result[2].Earnings, -0.5);
    EXPECT_EQ(r.SortOrder, 'D');

    // Its save makes the file of the kind's extension beside it (the open file's save path).
    EXPECT_EQ(DocumentFilePath(KindCompanies), CompPath("old.oc1"));
    ASSERT_EQ(Companies.SaveToFile(DocumentFilePath(KindCompanies)), 0);
    ASSERT_TRUE(IsCompaniesFile(CompPath("old.oc1")));
    // Loaded again from the binary file, the document counts as saved, and a close and a negative
    // profit must have survived the change of format.
    ASSERT_TRUE(Companies.LoadFromFile(CompPath("old.oc1")));
    EXPECT_TRUE(FileSaved[KindCompanies]);
    EXPECT_DOUBLE_EQ(Companies.Prices.GetPrice(SeriesClose, 2, 2), 1300);
    EXPECT_EQ(Companies.Results.Result[2].NetProfit, -1);
}

TEST_F(OldCompaniesTextTest, EachVersionHasItsRowsCodesAndResults) {
    const struct {
        const char* tag;
        int version;
        bool codes;
        int results;
        bool closeOnly;
    } cases[] = {{"PR6", 6, true, 2, true},  {"pr5", 5, false, 2, true}, {"pr4", 4, false, 0, true},
                 {"pri", 1, false, 0, true}, {"pr7", 7, true, 2, false}, {"qx", 7, true, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        TOldFile f = TwoNames(c.tag);
        // A date on the last row a version holds, and one beyond it.
        const int rows = RowsPerSeries(c.version);
        // Fills every place the version has for dates, so the last date and close come from the
        // very end of the last row.
        f.dates.resize(static_cast<size_t>(rows * CodesPerRow));
        // The added dates start at 06Mar99 (i is 3) and go up by a day, so they stay in rising
        // order after 03Mar99.
        for (size_t i = 3; i < f.dates.size(); ++i)
            f.dates[i] = DayToText(TextToDay("03Mar99") + i);
        f.names[0].closes.resize(f.dates.size(), 2.5);
        ASSERT_TRUE(Companies.LoadFromFile(Write(f)));
        EXPECT_EQ(OldFileVersion, c.version);
        EXPECT_EQ(CompaniesSubVersion, c.version >= 5 ? "A" : "");
        const TDatePrices& p = Companies.Prices;
        EXPECT_EQ(p.Company[1].Code, c.codes ? "ZED" : "");
        EXPECT_EQ(p.Company[1].Name, "Zed plc");
        EXPECT_EQ(p.DateCount, rows * CodesPerRow);
        EXPECT_EQ(p.GetDateText(p.DateCount), f.dates.back());
        EXPECT_DOUBLE_EQ(p.GetPrice(SeriesClose, 1, p.DateCount), 2.5);
        EXPECT_EQ(Companies.Results.Count, c.results);
        EXPECT_EQ(CompaniesCloseOnly, c.closeOnly);
    }
}

TEST_F(OldCompaniesTextTest, AVersion5FileFillsItsCodesFromTheDownloadListUnlessAutomatic) {
    TListWithCodes list;
    // Version 5 files carry no codes, so "D:Zed" can only come from this list.
    SetDownloadListServices(&list);
    const std::string path = Write(TwoNames("pr5"));
    ASSERT_TRUE(Companies.LoadFromFile(path));
    EXPECT_EQ(Companies.Prices.Company[1].Code, "D:Zed");
    EXPECT_FALSE(AddCodesRequest);

    TAutomatic automatic;
    SetGenSwitch(&automatic);
    ASSERT_TRUE(Companies.LoadFromFile(path));
    EXPECT_EQ(Companies.Prices.Company[1].Code, "");
    EXPECT_FALSE(AddCodesRequest);
    EXPECT_TRUE(Companies.Resort); // no repairs at all
}

TEST_F(OldCompaniesTextTest, TheInflationTablesReadAsCompaniesFilesHaveNoResortAndNoResults) {
    // The same bytes as an ordinary version 7 file; only the file's name makes the load drop the
    // results and leave the orders as they are.
    const std::string path = Write(TwoNames("pr7"), "RPI.ix1");
    ASSERT_TRUE(Companies.LoadFromFile(path));
    EXPECT_EQ(Companies.Results.Count, 0);
    EXPECT_FALSE(Companies.Resort);
    EXPECT_EQ(Companies.Prices.Order[1][1], 2); // as the file had it, not re-sorted
    EXPECT_EQ(Companies.Prices.Order[2][1], 1);
}

TEST_F(OldCompaniesTextTest, ADamagedTextFileIsRefusedAndTheOpenDocumentStays) {
    // A document of one company, "Name 1", is open before the damaged files are tried, so any part
    // of them that got through would show.
    FillDocument(1, 2, 0);
    FileShortName[KindCompanies] = "open";
    const std::string good = TwoNames("pr7").Bytes();
    TOldFile badOrder = TwoNames("pr7");
    // Company 3 does not exist in a file of two names.
    badOrder.order2 = {1, 3};
    TOldFile notANumber = TwoNames("pr7");
    notANumber.names[1].priceDecimals = "two";
    TOldFile tooManyNames = TwoNames("pr7");
    tooManyNames.countOfNames = "600";
    // Cutting three bytes takes off just the final "D", CR and LF: even a file that lacks only its
    // last line is refused.
    const std::string damaged[] = {good.substr(0, good.size() / 2), good.substr(0, good.size() - 3),
                                   badOrder.Bytes(), notANumber.Bytes(), tooManyNames.Bytes()};
    for (const auto& bytes : damaged) {
        WriteFixture(CompPath("bad.pr7"), bytes);
        EXPECT_FALSE(Companies.LoadFromFile(CompPath("bad.pr7")));
        EXPECT_EQ(FileShortName[KindCompanies], "open");
        EXPECT_EQ(Companies.Prices.CompanyCount, 1);
        EXPECT_EQ(Companies.Prices.Company[1].Name, "Name 1");
    }
    EXPECT_FALSE(Companies.LoadFromFile(CompPath("missing.pr7")));
    // Sound content under this extension is still refused, so the name is checked as well as the
    // bytes.
    WriteFixture(CompPath("old.ocv"), good);
    EXPECT_FALSE(Companies.LoadFromFile(CompPath("old.ocv")));
}

TEST(TextIn, LinesRowsAndCountsReadAsTheFilesLayThemOut) {
    TTempHome home;
    const std::string path = home.Sub("lines.txt");
    // Six characters longer than the 104 that a row holds.
    const std::string longRow(110, 'x');
    WriteFixture(path, "a\nb\r\n"
                       "ab\ncd\r\n" +
                           longRow +
                           "\r\n"
                           "600\r\n2501\r\n-3\r\n\r\n"
                           "12x\r\n 7 \r\nTRUE \r\nTRUE\r\n1.5e2\r\nlast");
    TTextIn in(path, MaxOldCompaniesTextBytes);
    ASSERT_TRUE(in.IsOpen());
    EXPECT_EQ(in.Line(), "a");
    EXPECT_EQ(in.Line(), "b");
    // Line ends at a lone LF, but Row only at CR LF, because a code may contain the byte 10.
    EXPECT_EQ(in.Row(), "ab\ncd"); // a lone LF belongs to the row
    // The excess is dropped with the rest of the line, so the next read starts at "600".
    EXPECT_EQ(in.Row(), longRow.substr(0, 104));
    // 600 is cut to the limit of 500, but 2501 and -3 both give 0, all without an error.
    EXPECT_EQ(in.Count(500), 500);
    EXPECT_EQ(in.Count(500), 0);
    EXPECT_EQ(in.Count(500), 0);
    // An empty line gives the default and is no error, while "12x" below gives the default and
    // sets the error. Reading still goes on after that, to the 7.
    EXPECT_EQ(in.Int(-2), -2);
    EXPECT_FALSE(in.Error());
    EXPECT_EQ(in.Int(0), 0);
    EXPECT_TRUE(in.Error());
    EXPECT_EQ(in.Int(0), 7);
    // The space after the first TRUE makes it false; the flag must match exactly.
    EXPECT_FALSE(in.Bool());
    EXPECT_TRUE(in.Bool());
    EXPECT_DOUBLE_EQ(in.Real(), 150);
    EXPECT_EQ(in.Line(), "last");

    TTextIn end(path + ".none", MaxOldCompaniesTextBytes);
    EXPECT_FALSE(end.IsOpen());
    TTextIn shortFile(path, MaxOldCompaniesTextBytes);
    // The file has 15 lines when the lone LF counts as a line end, so this skips exactly to its
    // end. That is no error yet; reading past it is.
    shortFile.Skip(15);
    EXPECT_FALSE(shortFile.Error());
    EXPECT_EQ(shortFile.Row(), "");
    EXPECT_TRUE(shortFile.Error());
}

TEST_F(OldCompaniesTextTest, DateRowsWrittenAsLinesReadBackWithTheirLoneLineFeeds) {
    TCodeRows block;
    TDatePrices::GetDateRows(block);
    // The first date code gets the byte 10 in it, which a reader splitting at every LF would take
    // for the end of the row.
    const std::string withLineFeed = NumberToCode(9); // its low digit is the byte 10
    ASSERT_EQ(withLineFeed[1], '\n');
    block[0] = withLineFeed[0];
    block[1] = withLineFeed[1];
    // A mark in the very last place shows that the final row is written and read to its full
    // width.
    block[SeriesChars - 1] = '\x02';
    std::ostringstream out;
    TDatePrices::WriteDateRows(out, block);
    const std::string text = out.str();
    // 50 rows of 104 characters, each with CR LF, then two blank lines of two bytes each: 5304
    // bytes.
    EXPECT_EQ(text.size(), 50u * 106 + 4);
    EXPECT_EQ(text.substr(text.size() - 110), std::string(103, '\x01') + "\x02\r\n\r\n\r\n");

    WriteFixture(CompPath("rows.txt"), "pr7\r\nA\r\n" + text);
    TTextIn in(CompPath("rows.txt"), MaxOldCompaniesTextBytes);
    // Takes the tag and the letter line, so that the reader stands at the first row of dates.
    TCompanies::ReadTextHeader(in);
    TCodeRows read;
    TDatePrices::ReadDateRows(in, read);
    EXPECT_FALSE(in.Error());
    EXPECT_TRUE(read == block);
}
