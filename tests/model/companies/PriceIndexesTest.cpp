/*
 * Checks the price index tables through their whole life: filled in memory, written to disc as CR
 * LF text with rows of two-byte codes, and read back. The tables and their loaded and saved flags
 * are globals, so the fixture resets them before each test. The tests compare exact lines and
 * values, which fixes the file layout as well as the round trip. Failed reads must leave a cleared
 * table, whereas text refused by the series parser must leave its table untouched. The last tests
 * take the shipped series from parsing to placement as the user's files, which a later
 * ReadIndexFile then loads.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CompaniesTestSupport.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "IndexSeries.h"
#include "PriceCodes.h"
#include "PriceIndexes.h"

namespace {

// The lines of a file split at CR LF only: rows of codes may hold a lone LF.
std::vector<std::string> CrLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A CR LF ends a line, so two in a row give an empty one: "a", CR LF, CR LF, "b" gives "a", ""
    // and "b". Layout checks need these empty lines to keep their place.
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    // Text after the last CR LF counts as a line, but a file that ends in CR LF gets no extra
    // empty line. The count of 60 below depends on this.
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

// Row 0 stands for 1981 and the month is used as it is, so January 1982 is Values[1][1] and
// December 2029 is Values[48][12]. A year before 1981 would wrap to a huge index in the cast, so
// callers must stay within the table. The reference lets tests both set and read a month.
double& Month(TIndexData& t, int year, int month) {
    return t.Values[static_cast<size_t>(year - 1981)][static_cast<size_t>(month)];
}

class PriceIndexesTest : public TCompaniesTest {
protected:
    // The tables are shared by every test in the process, so values left by one test would
    // otherwise show up in the next. Everything starts as not loaded and with nothing to save.
    PriceIndexesTest() {
        RpiData.Clear();
        CpiData.Clear();
        IndexLoaded = {};
        IndexSaved = {true, true, true};
    }
};

} // namespace

TEST_F(PriceIndexesTest, ATableSavesAndLoadsBackToTwoDecimals) {
    // Values pass through the file as whole hundredths: 105.123 comes back as 105.12. 700 and -5
    // do not survive and read back as 0, while 640.07 does.
    Month(CpiData, 1982, 1) = 79.44;
    Month(CpiData, 2008, 3) = 105.123;
    Month(CpiData, 2010, 6) = 700;
    Month(CpiData, 2011, 6) = -5;
    Month(CpiData, 2029, 12) = 640.07;
    CpiData.BaseMonth = 3;
    CpiData.BaseYear = 110;
    CpiData.BaseValue = 101.5;
    IndexSaved[IndexKindCpi] = false;
    ASSERT_EQ(WriteIndexFile(IndexKindCpi), 0);
    EXPECT_TRUE(IndexSaved[IndexKindCpi]);
    EXPECT_EQ(IndexFilePath(IndexKindCpi), DataPaths[KindIndex] + "/cpi.ix1");

    TIndexData written;
    // The copy is taken before the clear, so that the whole table can be compared at the end and
    // not just the months set here. It first gets the same rounding and zeros as the file.
    written.Assign(CpiData);
    CpiData.Clear();
    ASSERT_TRUE(ReadIndexFile(IndexKindCpi));
    EXPECT_TRUE(IndexLoaded[IndexKindCpi]);
    EXPECT_FALSE(IndexLoaded[IndexKindRpi]);
    EXPECT_DOUBLE_EQ(Month(CpiData, 1982, 1), 79.44);
    // A table copied from Windows in capitals is found too.
    std::filesystem::rename(IndexFilePath(IndexKindCpi), DataPaths[KindIndex] + "/CPI.IX1");
    CpiData.Clear();
    ASSERT_TRUE(ReadIndexFile(IndexKindCpi));
    EXPECT_DOUBLE_EQ(Month(CpiData, 2008, 3), 105.12);
    EXPECT_EQ(Month(CpiData, 2010, 6), 0);
    EXPECT_EQ(Month(CpiData, 2011, 6), 0);
    EXPECT_DOUBLE_EQ(Month(CpiData, 2029, 12), 640.07);
    EXPECT_EQ(CpiData.BaseMonth, 3);
    EXPECT_EQ(CpiData.BaseYear, 110);
    EXPECT_DOUBLE_EQ(CpiData.BaseValue, 101.5);
    Month(written, 2008, 3) = 105.12;
    Month(written, 2010, 6) = 0;
    Month(written, 2011, 6) = 0;
    EXPECT_EQ(CpiData.Values, written.Values);
}

TEST_F(PriceIndexesTest, TheFileHasSixtyLinesInTheOlderCompaniesLayout) {
    Month(RpiData, 2008, 3) = 212.1;
    RpiData.BaseValue = 100;
    ASSERT_EQ(WriteIndexFile(IndexKindRpi), 0);
    const std::string bytes = ReadFixture(DataPaths[KindIndex] + "/rpi.ix1");
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    const std::vector<std::string> lines = CrLfLines(bytes);
    ASSERT_EQ(lines.size(), 60u);
    // The 315 is the number of the last month with a value, counted from 1: 26 years * 12 + 3 for
    // March 2008. The position of a code in the rows counts from 0, so the same month is 314
    // there.
    const std::vector<std::string> head = {"IX1",  "A",   "Retail Price Index",
                                           "TRUE", "",    "",
                                           "",     "",    "",
                                           "1",    "315", "",
                                           "",     "",    "",
                                           "RPI",  "2",   "",
                                           "",     "",    "1",
                                           "1",    "M"};
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 23), head);
    for (int r = 23; r < 38; ++r)
        EXPECT_EQ(lines[static_cast<size_t>(r)].size(), 104u);
    EXPECT_EQ(lines[23].substr(0, 4), MonthEndCode(1, 82) + MonthEndCode(2, 82));
    // January 2000 is month 216: row 4, code 8; its code is a real date, not the empty code.
    EXPECT_EQ(lines[27].substr(16, 2), MonthEndCode(1, 100));
    EXPECT_EQ(CodeToNumber(lines[27].substr(16, 2)), TextToDay("31Jan00"));
    // The last code is row 14, code 51, so month 14 * 52 + 51 = 779 counted from 0. That is 64
    // years and 11 months after January 1982: December 2046, written as year 146 because years
    // count from 1900.
    EXPECT_EQ(lines[37].substr(102, 2), MonthEndCode(12, 146));
    EXPECT_EQ(lines[38], "");
    EXPECT_EQ(lines[39], "");
    // March 2008 is month 314: row 6, code 2.
    EXPECT_EQ(CodeToNumber(lines[46].substr(4, 2)), 21210);
    // A month without a value is written as the bytes 01 01, so a row without values is 104 of
    // them.
    EXPECT_EQ(lines[54], std::string(104, '\x01'));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 55, lines.end()),
              (std::vector<std::string>{"0", "M", "1", "82", "100.00"}));
}

TEST_F(PriceIndexesTest, TheLastValueGivesTheMonthAfterIt) {
    const struct {
        int year, month; // 0: an empty table
        int year0, nextMonth, index;
    } cases[] = {
        {0, 0, 0, 1, 0}, {1982, 1, 0, 2, 1}, {2008, 3, 26, 4, 315}, {2029, 12, 47, 12, 575}};
    // FindLastValue gives the year counted from 1982 and the month to fill next; the index is
    // year0 * 12 + nextMonth - 1. For March 2008 that is 26 * 12 + 4 - 1 = 315. After December
    // 2029 there is no next month, so the month stays at 12 and the index is 47 * 12 + 11 = 575.
    for (const auto& c : cases) {
        TIndexData t;
        t.Clear();
        if (c.year) Month(t, c.year, c.month) = 100;
        int year0 = -1, month = -1;
        t.FindLastValue(year0, month);
        EXPECT_EQ(year0, c.year0) << c.year;
        EXPECT_EQ(month, c.nextMonth) << c.year;
        EXPECT_EQ(t.LastMonthIndex(), c.index) << c.year;
    }
}

TEST_F(PriceIndexesTest, AVersion5FileHasTenRowsASeries) {
    // This head has 22 lines against 23 in the newer layout: one empty line fewer stands before
    // "RPI". A reader that used the newer positions would be one line out for everything after it.
    std::vector<std::string> lines = {"pr5",  "A",   "Retail Price Index",
                                      "TRUE", "",    "",
                                      "",     "",    "",
                                      "1",    "520", "",
                                      "",     "",    "RPI",
                                      "2",    "",    "",
                                      "",     "1",   "1",
                                      "M"};
    // The date rows are left without dates, yet the value below must still land in April 2025. A
    // value's month therefore follows from its position and not from the date row.
    for (int r = 0; r < 10; ++r)
        lines.push_back(std::string(104, '\x01'));
    lines.insert(lines.end(), {"", ""});
    for (int r = 0; r < 10; ++r) {
        std::string row(104, '\x01');
        // Row 9, code 51 is the last place in ten rows: 9 * 52 + 51 + 1 = 520, and (2025 - 1982) *
        // 12 + 4 is 520 too.
        if (r == 9) row.replace(102, 2, NumberToCode(12345)); // April 2025, month 520
        lines.push_back(row);
    }
    lines.insert(lines.end(), {"0", "M", "6", "87", "97.8"});
    WriteLinesCrLf(DataPaths[KindIndex] + "/rpi.ix1", lines);
    ASSERT_TRUE(ReadIndexFile(IndexKindRpi));
    EXPECT_DOUBLE_EQ(Month(RpiData, 2025, 4), 123.45);
    EXPECT_EQ(RpiData.LastMonthIndex(), 520);
    EXPECT_EQ(RpiData.BaseMonth, 6);
    EXPECT_DOUBLE_EQ(RpiData.BaseValue, 97.8);
}

TEST_F(PriceIndexesTest, AMissingOrDamagedFileLeavesTheTableCleared) {
    // A value is set first to show that a failed read clears what was there and does not just
    // leave the table alone.
    Month(RpiData, 2000, 1) = 166.6;
    EXPECT_FALSE(ReadIndexFile(IndexKindRpi));
    EXPECT_EQ(Month(RpiData, 2000, 1), 0);
    EXPECT_EQ(RpiData.BaseYear, 82);
    EXPECT_FALSE(IndexLoaded[IndexKindRpi]);

    Month(RpiData, 2000, 1) = 166.6;
    ASSERT_EQ(WriteIndexFile(IndexKindRpi), 0);
    ASSERT_TRUE(ReadIndexFile(IndexKindRpi));
    const std::string path = DataPaths[KindIndex] + "/rpi.ix1";
    const std::string good = ReadFixture(path);
    // The first text loses its last eight bytes, the line "100.00" with its CR LF; the second has
    // "x" for the base year. Both faults come after intact value rows, so a read that fails at its
    // very end must still discard the values it has met.
    const std::string damaged[] = {good.substr(0, good.size() - 8),
                                   good.substr(0, good.rfind("82\r\n")) + "x\r\n100.00\r\n"};
    for (const auto& bytes : damaged) {
        WriteFixture(path, bytes);
        EXPECT_FALSE(ReadIndexFile(IndexKindRpi));
        EXPECT_FALSE(IndexLoaded[IndexKindRpi]);
        EXPECT_EQ(Month(RpiData, 2000, 1), 0);
        EXPECT_DOUBLE_EQ(RpiData.BaseValue, 100);
    }
    // Someone else's FIFO under the table's name is not waited on.
    std::filesystem::remove(path);
    // Opening a FIFO for reading normally blocks until a writer appears, so a plain open would
    // hang the test here.
    MakeFifoFixture(path);
    EXPECT_FALSE(ReadIndexFile(IndexKindRpi));
    EXPECT_FALSE(IndexLoaded[IndexKindRpi]);
}

TEST_F(PriceIndexesTest, AFileThatCannotBeWrittenGivesOne) {
    // A folder under the file's own name makes the write fail although the parent folder exists.
    // The saved flag must stay false, since the changes are still not on disc.
    std::filesystem::create_directories(DataPaths[KindIndex] + "/cpi.ix1");
    IndexSaved[IndexKindCpi] = false;
    EXPECT_EQ(WriteIndexFile(IndexKindCpi), 1);
    EXPECT_FALSE(IndexSaved[IndexKindCpi]);
    DataPaths[KindIndex] = home.Sub("no/such/folder");
    EXPECT_EQ(WriteIndexFile(IndexKindRpi), 1);
}

// ---- The published series shipped with the program ----

namespace {

std::string ShippedFolder() {
    return Q4_INDEX_SERIES;
}

class IndexSeriesTest : public PriceIndexesTest {
protected:
    // Parses the shipped text straight into a local table, so the global tables and the user's
    // folder play no part. A failed parse is recorded by EXPECT_TRUE, but the table is still
    // returned and the test goes on.
    TIndexData Shipped(int kind) {
        TIndexData table;
        table.Clear();
        EXPECT_TRUE(
            ParseIndexSeries(ReadFixture(ShippedIndexFile(ShippedFolder(), kind)), kind, table));
        return table;
    }
};

} // namespace

TEST_F(IndexSeriesTest, TheShippedSeriesReadWholeWithTheirPublishedValues) {
    TIndexData rpi = Shipped(IndexKindRpi);
    EXPECT_DOUBLE_EQ(Month(rpi, 1982, 3), 79.44);
    EXPECT_DOUBLE_EQ(Month(rpi, 1987, 1), 100.0);
    EXPECT_DOUBLE_EQ(Month(rpi, 1990, 6), 126.7);
    EXPECT_DOUBLE_EQ(Month(rpi, 2020, 1), 290.6);
    EXPECT_EQ(Month(rpi, 1982, 2), 0);
    // No month is missing from March 1982 to July 2026, the last one published.
    int missing = 0;
    // The first and last years are partial, so the month range is narrowed for both: 10 months of
    // 1982, 43 full years and 7 months of 2026, 533 in all.
    for (int year = 1982; year <= 2026; ++year)
        for (int month = year == 1982 ? 3 : 1; month <= (year == 2026 ? 7 : 12); ++month)
            if (Month(rpi, year, month) <= 0) ++missing;
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(rpi.LastMonthIndex(), (2026 - 1982) * 12 + 7);
    EXPECT_EQ(rpi.BaseMonth, 1);
    EXPECT_EQ(rpi.BaseYear, 87);
    EXPECT_DOUBLE_EQ(rpi.BaseValue, 100.0);

    TIndexData cpi = Shipped(IndexKindCpi);
    EXPECT_DOUBLE_EQ(Month(cpi, 1988, 1), 48.4);
    EXPECT_DOUBLE_EQ(Month(cpi, 2020, 1), 108.2);
    EXPECT_EQ(Month(cpi, 1987, 12), 0);
    EXPECT_EQ(cpi.LastMonthIndex(), (2026 - 1982) * 12 + 10);
    EXPECT_EQ(cpi.BaseYear, 115);
}

TEST_F(IndexSeriesTest, TextThatIsNotASeriesLeavesTheTableAsItWas) {
    const std::string head = "month,value\n";
    // Each text has one fault, such as a missing header, a one-digit month, a month outside 1982
    // to 2029 or a value out of range. The "nan" case matters because comparisons with NaN are
    // false, so a check for too small or too large alone would let it through.
    for (const std::string& text :
         {std::string(), std::string("1990-06,126.7\n"), head, head + "1990-06,abc\n",
          head + "1990-6,126.7\n", head + "1981-12,78.0\n", head + "2030-01,500\n",
          head + "1990-13,126.7\n", head + "1990-06,-5\n", head + "1990-06,700\n",
          head + "1990-06,126.7,1\n", head + "1990-06 126.7\n", head + "1990-06,nan\n"}) {
        SCOPED_TRACE(text);
        TIndexData table;
        table.Clear();
        Month(table, 2000, 1) = 166.6;
        EXPECT_FALSE(ParseIndexSeries(text, IndexKindRpi, table));
        EXPECT_DOUBLE_EQ(Month(table, 2000, 1), 166.6);
        EXPECT_EQ(Month(table, 1990, 6), 0);
    }
    // CR LF lines and blank lines read as well.
    TIndexData table;
    EXPECT_TRUE(ParseIndexSeries("month,value\r\n\r\n1990-06,126.7\r\n", IndexKindRpi, table));
    EXPECT_DOUBLE_EQ(Month(table, 1990, 6), 126.7);
}

TEST_F(IndexSeriesTest, TheSeriesArePlacedOnlyWhereTheUserHasNoTable) {
    // No table yet: the series become the user's tables, read as every table is.
    ASSERT_TRUE(PlaceShippedIndexFile(IndexKindRpi, ShippedFolder()));
    ASSERT_TRUE(PlaceShippedIndexFile(IndexKindCpi, ShippedFolder()));
    EXPECT_EQ(Month(RpiData, 1990, 6), 0); // placing reads nothing into the tables
    ASSERT_TRUE(ReadIndexFile(IndexKindRpi));
    EXPECT_DOUBLE_EQ(Month(RpiData, 1990, 6), 126.7);
    EXPECT_DOUBLE_EQ(Month(RpiData, 2026, 7), 419.1);
    ASSERT_TRUE(ReadIndexFile(IndexKindCpi));
    EXPECT_DOUBLE_EQ(Month(CpiData, 2020, 1), 108.2);

    // A table of the user's own, whatever its name's case and even when it does not read, is
    // never replaced.
    const std::string own = DataPaths[KindIndex] + "/RPI.IX1";
    std::filesystem::remove(IndexFilePath(IndexKindRpi));
    WriteFixture(own, "the user's own\r\n");
    EXPECT_FALSE(PlaceShippedIndexFile(IndexKindRpi, ShippedFolder()));
    EXPECT_EQ(ReadFixture(own), "the user's own\r\n");
    // IndexFilePath gives the name in small letters, so this shows that no second table was put
    // beside RPI.IX1. It needs a file system that tells capitals from small letters.
    EXPECT_FALSE(std::filesystem::exists(IndexFilePath(IndexKindRpi)));

    // Without the shipped files nothing is placed.
    std::filesystem::remove(IndexFilePath(IndexKindCpi));
    EXPECT_FALSE(PlaceShippedIndexFile(IndexKindCpi, DataPaths[KindIndex] + "/none"));
    EXPECT_FALSE(std::filesystem::exists(IndexFilePath(IndexKindCpi)));
}
