/*
 * Checks the index report, the cell texts of the index table's views and the rebasing of an index.
 * The report tests fill a cleared table through Set, have Build write it into the inherited report
 * and read the result back with Headings, Row and Years. The other tests call the functions
 * directly on the table and build no report. Two ways of counting years meet here: Set takes full
 * years and stores them in rows from 1981, while the rebasing functions count from 1900, so June
 * 2000 is written as 2000 and read as 100.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "IndexReports.h"
#include "SummaryTestSupport.h"

namespace {

using TCells = std::vector<std::string>;

class IndexReportsTest : public TSummaryTest {
protected:
    // Row 0 is 1981 and the column is the month number, so the tests fill columns 1 to 12 and
    // leave column 0 alone.
    TIndexData table;

    IndexReportsTest() { table.Clear(); }
    // The year must be 1981 or later: an earlier one would turn into a huge row number in the cast
    // to size_t.
    void Set(int year, int month, double value) {
        table.Values[static_cast<size_t>(year - 1981)][static_cast<size_t>(month)] = value;
    }
    // Clears first, so that a test can build several times and read only the latest report.
    void Build(bool inflation, bool blankLines = false) {
        report.ClearReport();
        BuildIndexReport(report, table, inflation, blankLines);
    }
    // An empty body line is kept as an empty text, which lets the expected lists show where blank
    // lines fall.
    std::vector<std::string> Years() const {
        std::vector<std::string> years;
        for (const TCells& line : Body())
            years.push_back(line.empty() ? "" : line[0]);
        return years;
    }
};

TEST_F(IndexReportsTest, ListsTheYearsUpToTheMonthAfterTheNewestValue) {
    // December stays empty, so the month after the newest value still lies in 1985 and no row for
    // 1986 is due.
    for (int m = 1; m <= 11; ++m)
        Set(1985, m, 90 + m);
    Build(false);
    EXPECT_EQ(Headings(0), (TCells{"Year", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug",
                                   "Sep", "Oct", "Nov", "Dec"}));
    EXPECT_EQ(Years(), (std::vector<std::string>{"1982", "1983", "1984", "1985"}));
    EXPECT_EQ(Row("1985"), (TCells{"1985", "91.0", "92.0", "93.0", "94.0", "95.0", "96.0", "97.0",
                                   "98.0", "99.0", "100.0", "101.0", "-"}))
        << Dump();
    Set(1985, 12, 102.34);
    Build(false, true);
    // December filled: the next year shows with dashes; a blank line after 1985.
    EXPECT_EQ(Years(), (std::vector<std::string>{"1982", "1983", "1984", "1985", "", "1986"}));
    // Cell 0 of a row is the year, so the month number is also the cell number; 102.34 is shown to
    // one decimal.
    EXPECT_EQ(Row("1985")[12], "102.3");
    EXPECT_EQ(Row("1986"),
              (TCells{"1986", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(report.FrozenColumns, 1);
    // Even a table without values gives the row of 1982, here with no blank line after it.
    table.Clear();
    Build(false, true);
    EXPECT_EQ(Years(), (std::vector<std::string>{"1982"}));
}

TEST_F(IndexReportsTest, InflationIsTheChangeFromTheSameMonthAYearEarlier) {
    Set(1982, 3, 100);
    Set(1983, 3, 103.14159);
    // April 1982 has no value, so April 1983 must show a dash although it has one itself.
    Set(1983, 4, 104);
    Build(true);
    EXPECT_EQ(Row("1982")[3], "-") << Dump();
    EXPECT_EQ(Row("1983")[3], "3.14");
    EXPECT_EQ(Row("1983")[4], "-");
    EXPECT_EQ(IndexReportTitle(IndexKindCpi, true), "Annual Inflation Rate [CPI]");
    EXPECT_EQ(IndexReportTitle(IndexKindRpi, false), "Retail Price Index");
}

TEST_F(IndexReportsTest, CellTextsOfTheTableWindowsViews) {
    Set(1987, 3, 100.6);
    Set(1987, 4, 101.8);
    Set(1988, 4, 105.8);
    Set(1984, 1, 86.8);
    struct TCase {
        int Year, Month, View;
        double Base;
        int Decimals;
        const char* Text;
    };
    // The leading blanks are part of the expected text. From the base 100.6, April 1987 gives
    // 101.8 / 100.6 = 1.012 as a ratio and 100.6 / 101.8 = 0.988 as its inverse.
    for (const TCase& c : {TCase{1987, 3, IndexViewValues, 1, 1, "  100.6"},
                           TCase{1984, 1, IndexViewValues, 1, 2, "   86.80"},
                           TCase{1987, 5, IndexViewValues, 1, 1, "      -"},
                           TCase{1987, 3, IndexViewRatio, 100.6, 3, "  1.000"},
                           TCase{1987, 4, IndexViewRatio, 100.6, 3, "  1.012"},
                           TCase{1987, 4, IndexViewInverse, 100.6, 3, "  0.988"},
                           // 4 / 101.8 = 3.929%: padded twice, and a blank for the sign.
                           TCase{1988, 4, IndexViewInflation, 1, 2, "     3.93"},
                           TCase{1982, 4, IndexViewInflation, 1, 2, "      -"}}) {
        SCOPED_TRACE(std::to_string(c.Year) + "/" + std::to_string(c.Month));
        EXPECT_EQ(IndexCellText(table, c.Year - 1981, c.Month, c.View, c.Base, c.Decimals), c.Text);
    }
    // Starts at 5 so that the 0 read from a dash is seen to be written; the refused text further
    // down must leave the last number, 104.5, in place.
    double value = 5;
    EXPECT_TRUE(ReadIndexCell("      -", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(ReadIndexCell(" 104.5", value));
    EXPECT_EQ(value, 104.5);
    EXPECT_FALSE(ReadIndexCell("abc", value));
    EXPECT_EQ(value, 104.5);
}

TEST_F(IndexReportsTest, RebasingMultipliesEveryValueByTheNewBaseOverTheMonthsValue) {
    int month = 0, year = 0;
    struct TCase {
        const char* Typed;
        bool Valid;
        int Month, Year;
    };
    // Two-digit years up to 28 belong to the 2000s, so 03 is read as 103 and 28 as 128. Jan29 and
    // Dec81 fall just outside the accepted years.
    for (const TCase& c :
         {TCase{"Jan87", true, 1, 87}, TCase{"  jan 87 ", true, 1, 87},
          TCase{"Mar03", true, 3, 103}, TCase{"Dec28", true, 12, 128}, TCase{"Jan29", false, 0, 0},
          TCase{"Dec81", false, 0, 0}, TCase{"Foo", false, 0, 0}}) {
        SCOPED_TRACE(c.Typed);
        EXPECT_EQ(ReadRebaseDate(c.Typed, month, year), c.Valid);
        if (c.Valid) {
            EXPECT_EQ(RebaseDateText(month, year), RebaseDateText(c.Month, c.Year));
        }
    }
    EXPECT_EQ(RebaseDateText(3, 103), "Mar03");
    Set(1987, 1, 100);
    Set(1986, 12, 99.6);
    Set(2000, 6, 171.1);
    // To Jan87 at 100 when it holds 100.0: nothing changes.
    TIndexData same = table;
    // Works on a copy so that the table keeps its values for the next rebasing. The factor is 100
    // / 100 = 1, which is why the values can be compared exactly.
    EXPECT_TRUE(RebaseIndex(same, 1, 87, 100));
    EXPECT_EQ(same.Values, table.Values);
    EXPECT_EQ(same.BaseMonth, 1);
    EXPECT_EQ(same.BaseYear, 87);
    // To Jun00 at 100: Jan87 becomes 100 x 100 / 171.1.
    EXPECT_TRUE(RebaseIndex(table, 6, 100, 100));
    EXPECT_NEAR(IndexValueAt(table, 1, 87), 58.4453, 1e-4);
    EXPECT_DOUBLE_EQ(IndexValueAt(table, 6, 100), 100);
    EXPECT_EQ(table.BaseValue, 100);
    // A month without a value cannot be the base.
    EXPECT_FALSE(RebaseIndex(table, 7, 100, 100));
    // The refused call leaves the base of the rebasing before it, June.
    EXPECT_EQ(table.BaseMonth, 6);
}

} // namespace
