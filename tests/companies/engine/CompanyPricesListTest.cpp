/*
 * Checks the printed price list of one name in its full form, in columns of closing prices or
 * dates, and as comma-separated lines. The fixture fills a file in memory with closes that follow
 * from the position of each date, so an expected price can be worked out from its place in the
 * list. Most tests build the whole report and compare its lines with tabs between the cells.
 */
#include "CompanyPricesList.h"

#include <gtest/gtest.h>

#include "Companies.h"
#include "CompaniesTestKit.h"
#include "Report.h"
#include "ReportChoices.h"

namespace {

class CompanyPricesListTest : public TCompaniesTest {
protected:
    CompanyPricesListTest() { Companies.NewFile(); }

    // A name with the dates; its closes are 100 plus the date's place.
    int AddName(const std::string& name, const std::vector<std::string>& dates) {
        TDatePrices& p = Companies.Prices;
        for (const std::string& date : dates)
            p.AddDate(date);
        p.InsertCompany(p.CompanyCount + 1);
        p.Company[static_cast<size_t>(p.CompanyCount)].Name = name;
        p.Company[static_cast<size_t>(p.CompanyCount)].PriceDecimals = 2;
        // Every date now in the file gets a close, also those brought in by earlier names. Names
        // added before keep no value on the dates this call adds.
        for (int d = 1; d <= p.DateCount; ++d) {
            double close = 100 + d;
            p.SetPrice(SeriesClose, p.CompanyCount, close, d);
        }
        return p.CompanyCount;
    }

    // The report's lines, cells separated by tabs, without date or file header.
    std::vector<std::string> Lines(const TPricesReportSpec& spec) {
        TMyReport report;
        // The date and file header would change from run to run and shift the line numbers the
        // tests use.
        report.ShowDateToday = report.ShowIdentifier = false;
        BuildPricesList(report, Companies, spec, 16);
        return TrimmedReportLines(report);
    }
};

// Consecutive days from 02Jan24, so Dates(11) ends at 12Jan24.
std::vector<std::string> Dates(int n) {
    std::vector<std::string> dates;
    for (int i = 0; i < n; ++i)
        dates.push_back(TDatePrices::ShiftDate("02Jan24", i));
    return dates;
}

} // namespace

TEST_F(CompanyPricesListTest, TheFullFormListsEveryDateWithZeroWhereANameHasNoValue) {
    const int acme = AddName("Acme", {"02Jan24", "03Jan24"});
    double open = 99.5;
    Companies.Prices.SetPrice(SeriesOpen, acme, open, 2);
    // Another name's later date widens the axis; Acme has nothing on it.
    AddName("Bolt", {"04Jan24"});
    TPricesReportSpec spec;
    spec.Company = acme;
    const std::vector<std::string> lines = Lines(spec);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[2], "Name:\tAcme");
    EXPECT_EQ(lines[4], "Date\tOpen\tClose\tHigh\tLow\tVolume");
    EXPECT_EQ(lines[5], "02Jan24\t0.00\t101.00\t0.00\t0.00\t0");
    EXPECT_EQ(lines[6], "03Jan24\t99.50\t102.00\t0.00\t0.00\t0");
    // 04Jan24 came in with Bolt after Acme's closes were set. Acme's row is kept and filled with
    // zeros, not skipped.
    EXPECT_EQ(lines[7], "04Jan24\t0.00\t0.00\t0.00\t0.00\t0");
}

TEST_F(CompanyPricesListTest, ElevenDatesInColumnsRunDownFourGroupsOfThree) {
    const int acme = AddName("Acme", Dates(11));
    TPricesReportSpec spec;
    spec.Company = acme;
    spec.ClosingOnly = true;
    const std::vector<std::string> lines = Lines(spec);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4], "Date\tPrice\t\tDate\tPrice\t\tDate\tPrice\t\tDate\tPrice\t\tDate\tPrice");
    // Eleven dates over five columns need three rows. The first row holds dates 1, 4, 7 and 10,
    // the last being 11Jan24 at 100 + 10 = 110.00. The fifth group stays empty but keeps its tabs.
    EXPECT_EQ(lines[5], "02Jan24\t101.00\t\t05Jan24\t104.00\t\t08Jan24\t107.00\t\t11Jan24\t110.00"
                        "\t\t\t");
    EXPECT_EQ(lines[7], "04Jan24\t103.00\t\t07Jan24\t106.00\t\t10Jan24\t109.00\t\t\t\t\t\t");

    // Dates alone need no company: the header line goes.
    spec = {};
    spec.DatesOnly = true;
    const std::vector<std::string> dates = Lines(spec);
    ASSERT_EQ(dates.size(), 6u);
    EXPECT_EQ(dates[2], "Date\t\tDate\t\tDate\t\tDate\t\tDate");
    EXPECT_EQ(dates[3], "02Jan24\t\t05Jan24\t\t08Jan24\t\t11Jan24\t\t\t");
}

TEST_F(CompanyPricesListTest, TheCommaSeparatedFormQuotesTheDateAndWritesBareValues) {
    const int acme = AddName("Acme", {"06Apr98"});
    double close = 123.5;
    // Replaces the close of 101 that AddName gave to date 1.
    Companies.Prices.SetPrice(SeriesClose, acme, close, 1);
    EXPECT_EQ(PricesListCsvLine(Companies, acme, 1, true), "\"06-Apr-98\",123.50");
    // The values stand in the order open, close, high, low, volume. Prices take the name's two
    // decimals, the volume none, and a missing value is written as zero.
    EXPECT_EQ(PricesListCsvLine(Companies, acme, 1, false),
              "\"06-Apr-98\",0.00,123.50,0.00,0.00,0");
    TPricesReportSpec spec;
    spec.Company = acme;
    spec.CommaSeparated = spec.ClosingOnly = true;
    // No title, no heading: the saved file holds the lines as they stand.
    EXPECT_EQ(Lines(spec), std::vector<std::string>{"\"06-Apr-98\",123.50"});
}

TEST_F(CompanyPricesListTest, PriceColumnsAreEightWideExceptForTheLargestRange) {
    // Only code -4 needs the ninth character; -3 already fits in eight.
    for (const auto& [code, width] :
         std::vector<std::pair<int, int>>{{-4, 9}, {-3, 8}, {0, 8}, {1, 8}, {3, 8}})
        EXPECT_EQ(PricesListWidth(code), width) << code;
}
