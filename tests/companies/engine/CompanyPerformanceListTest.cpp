/*
 * Checks how price changes over set periods are worked out and printed. The fixture builds a
 * companies file in memory from names with dated closes, and the tests either call the calculation
 * directly or compare the finished report line by line. Dates belong to the whole file and are
 * shared by its names, so a name may have no price on a date that another name brought in. Periods
 * are counted back in days from a base date and matched to the nearest date of the file.
 */
#include "CompanyPerformanceList.h"

#include <gtest/gtest.h>

#include "Companies.h"
#include "CompaniesTestKit.h"
#include "Dates.h"
#include "Report.h"
#include "ReportChoices.h"

namespace {

class CompanyPerformanceListTest : public TCompaniesTest {
protected:
    CompanyPerformanceListTest() { Companies.NewFile(); }

    // A name with closes on dates (one decimal kept).
    int AddName(const std::string& name,
                std::initializer_list<std::pair<const char*, double>> closes) {
        TDatePrices& p = Companies.Prices;
        // Inserting at one past the count appends the name and raises CompanyCount, which is why
        // the new position is read afterwards.
        p.InsertCompany(p.CompanyCount + 1);
        const int company = p.CompanyCount;
        p.Company[static_cast<size_t>(company)].Name = name;
        for (const auto& [date, close] : closes) {
            double value = close;
            p.SetPrice(SeriesClose, company, value, p.AddDate(date));
        }
        return company;
    }

    // Look positions up after all names are in: adding an earlier date can move the later ones.
    int Index(const char* date) const { return Companies.Prices.IndexOfDate(date); }

    // Method 0 lists one name over the periods, 1 lists the names over one period, and 2 is the
    // table of names against periods. Company matters to method 0, and Period to method 1.
    std::vector<std::string> Lines(int method, int company, int period, int order,
                                   const char* base) {
        TPerfReportSpec spec;
        spec.Method = method;
        spec.Company = company;
        spec.Period = period;
        spec.NameOrder = order;
        spec.BaseDateText = base;
        TMyReport report;
        // Leaves out the parts that depend on the day of the run or on the file, so that line
        // positions stay fixed.
        report.ShowDateToday = report.ShowIdentifier = false;
        BuildPerformanceList(report, Companies, spec);
        return TrimmedReportLines(report);
    }
};

} // namespace

TEST_F(CompanyPerformanceListTest, AGainOverSixMonthsIsWorkedOutByHand) {
    const int acme = AddName("Acme", {{"06Oct97", 100}, {"06Apr98", 150}});
    // 06Apr98 less 182 days is 05Oct97; the nearest date of the file is 06Oct97, a day away.
    const TPerformance c = ComparePerformance(Companies, acme, Index("06Apr98"), 182, 4);
    ASSERT_TRUE(c.Valid);
    EXPECT_EQ(c.FoundIndex, Index("06Oct97"));
    EXPECT_DOUBLE_EQ(c.Gain, 50);
    EXPECT_DOUBLE_EQ(c.PercentGain, 50);
    // The yearly rate is simple, not compound: 50 per cent over 182 days gives 50 * 365 / 182 =
    // 100.3. It uses the nominal 182 days, though the date found lies 183 days back.
    EXPECT_NEAR(c.AnnualPercent, 50.0 / 100 * 365 / 182 * 100, 1e-9);

    const std::vector<std::string> lines = Lines(1, 0, 4, 0, "06Apr98");
    EXPECT_EQ(lines[2], "Period:\t6 months    [06Apr98 - 06Oct97]");
    EXPECT_EQ(lines[4], "Name\tPrice\tWas\tGain\t[%]\t[%pa]");
    EXPECT_EQ(lines[5], "Acme\t150.0\t100.0\t50.0\t50.0\t100.3");
}

TEST_F(CompanyPerformanceListTest, AComparisonTooFarFromTheWantedDateShowsDashes) {
    // A year back from 06Apr98 is 06Apr97; the nearest date lies 90 days off, beyond 73.
    const int acme = AddName("Acme", {{"05Jan97", 100}, {"05Jul97", 120}, {"06Apr98", 150}});
    EXPECT_FALSE(ComparePerformance(Companies, acme, Index("06Apr98"), 365, 5).Valid);
    // The price found, 120.0, is still printed; only the figures worked out from it turn to
    // dashes.
    EXPECT_EQ(Lines(1, 0, 5, 0, "06Apr98")[5], "Acme\t150.0\t120.0\t-\t-\t-");
}

TEST_F(CompanyPerformanceListTest, OneNameStopsAtTheFirstPeriodTheFileCannotReach) {
    // The file starts three years before the base date.
    const int acme = AddName("Acme", {{"06Apr95", 50},
                                      {"06Apr96", 60},
                                      {"06Oct97", 100},
                                      {"06Jan98", 110},
                                      {"06Mar98", 120},
                                      {"30Mar98", 130},
                                      {"06Apr98", 150}});
    const std::vector<std::string> lines = Lines(0, acme, 0, 0, "06Apr98");
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[2], "Name:\tAcme");
    EXPECT_EQ(lines[4], "\tDate\tPrice\tGain\t[%]\t[%pa]");
    EXPECT_EQ(lines[5], "Base price\t06Apr98\t150.0\t-\t-\t-");
    EXPECT_EQ(lines[6], "1 week   ago\t30Mar98\t130.0\t20.0\t15.4\t802.2");
    // A month counts as 30 days, so 07Mar98 is wanted and 06Mar98 taken. The yearly rate is 25 *
    // 365 / 30 = 304.2; the 31 days really between the dates would give 294.4.
    EXPECT_EQ(lines[7], "1 month  ago\t06Mar98\t120.0\t30.0\t25.0\t304.2");
    EXPECT_EQ(lines[9], "6 months ago\t06Oct97\t100.0\t50.0\t50.0\t100.3");
    // The nearest date to 06Apr97 is 06Oct97, 183 days off, so the whole row is dashes. The list
    // still goes on, since the file reaches further back than a year.
    EXPECT_EQ(lines[10], "1 year   ago\t-\t-\t-\t-\t-");
    EXPECT_EQ(lines[11], "2 years  ago\t06Apr96\t60.0\t90.0\t150.0\t75.0");
    // The five-year row still shows, with dashes; no ten-year row follows.
    EXPECT_EQ(lines[12], "5 years  ago\t-\t-\t-\t-\t-");
}

TEST_F(CompanyPerformanceListTest, TheTableListsThePeriodsTheFileReachesAndStarsHugeChanges) {
    AddName("Acme", {{"06Apr97", 10}, {"30Mar98", 100}, {"06Apr98", 160}});
    AddName("Bolt", {{"06Apr97", 100}, {"06Apr98", 110}});
    const std::vector<std::string> lines = Lines(2, 0, 0, 0, "");
    ASSERT_EQ(lines.size(), 10u);
    // An empty base date takes the newest date of the file.
    EXPECT_EQ(lines[2], "Base date:\t06Apr98");
    // Only the week and the year lie near dates of the file; six years back it stops.
    EXPECT_EQ(lines[4], "Percentage changes:\tA:\t1 week");
    EXPECT_EQ(lines[5], "\tE:\t1 year");
    EXPECT_EQ(lines[6], "");
    // Columns B, C and D keep their letters although the lines above explain only A and E. Two
    // years back is before the first date, so there is no column F.
    EXPECT_EQ(lines[7], "\tPrice\t\tA\tB\tC\tD\tE");
    // From 10 to 160 is a gain of 1500 per cent, shown as stars; the week's 60.0 fits.
    EXPECT_EQ(lines[8], "Acme\t160.0\t\t60.0\t-\t-\t-\t***");
    // The week's date, 30Mar98, is in the file through Acme, but Bolt has no close on it and gets
    // a dash.
    EXPECT_EQ(lines[9], "Bolt\t110.0\t\t-\t-\t-\t-\t10.0");
}

TEST_F(CompanyPerformanceListTest, OrderingByGainPutsANameWithoutAComparisonAmongTheZeroGains) {
    AddName("Up", {{"30Mar98", 100}, {"06Apr98", 150}});
    AddName("None", {{"06Apr98", 90}});
    AddName("Down", {{"30Mar98", 100}, {"06Apr98", 80}});
    AddName("Most", {{"30Mar98", 100}, {"06Apr98", 300}});
    const int base = Index("06Apr98");
    auto names = [&](int order) {
        std::vector<std::string> out;
        for (const int c : PerformanceOrder(Companies, base, 1, order))
            out.push_back(Companies.Prices.Company[static_cast<size_t>(c)].Name);
        return out;
    };
    // Order 0 keeps the order of the file, 1 puts the largest gain first and 2 the smallest. The
    // changes are 50, none, -20 and 200 per cent, so None falls between Up and Down both ways.
    EXPECT_EQ(names(0), (std::vector<std::string>{"Up", "None", "Down", "Most"}));
    EXPECT_EQ(names(1), (std::vector<std::string>{"Most", "Up", "None", "Down"}));
    EXPECT_EQ(names(2), (std::vector<std::string>{"Down", "None", "Up", "Most"}));
}

TEST_F(CompanyPerformanceListTest, ADateBetweenTwoDatesOfTheFileTakesTheNearerOrOnATieTheEarlier) {
    AddName("Acme", {{"01Apr98", 1}, {"05Apr98", 1}, {"30Apr98", 1}});
    const struct {
        const char* typed;
        const char* taken;
    } cases[] = {{"02Apr98", "01Apr98"}, {"03Apr98", "01Apr98"}, {"04Apr98", "05Apr98"},
                 {"10Apr98", "05Apr98"}, {"01Jan90", "01Apr98"}, {"", "30Apr98"}};
    for (const auto& c : cases) {
        std::string text = c.typed;
        // The text is rewritten to the date taken, so it has to be a fresh copy for each case.
        const int index = NearestBaseDate(Companies, text);
        EXPECT_EQ(text, c.taken) << c.typed;
        EXPECT_EQ(index, Index(c.taken)) << c.typed;
    }
}
