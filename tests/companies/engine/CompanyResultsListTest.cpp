/*
 * Checks the company results report in its three forms: a profit and loss statement for one set, a
 * summary of basic data and a summary of ratios. The fixture sets up two names, and each test
 * appends sets of results to the one list that all names share. A set is therefore known both by
 * its position in that list and by its number among the sets of its name. Figures are chosen so
 * that deductions and ratios can be worked out by hand.
 */
#include "CompanyResultsList.h"

#include <gtest/gtest.h>

#include "Companies.h"
#include "CompaniesTestKit.h"
#include "Report.h"
#include "ReportChoices.h"

namespace {

class CompanyResultsListTest : public TCompaniesTest {
protected:
    CompanyResultsListTest() {
        Companies.NewFile();
        for (const char* name : {"Acme", "Bolt"}) {
            TDatePrices& p = Companies.Prices;
            p.InsertCompany(p.CompanyCount + 1);
            p.Company[static_cast<size_t>(p.CompanyCount)].Name = name;
        }
    }

    // A set of results of the name; its position.
    int Add(int company, const char* date, char kind, std::array<int32_t, 5> figures,
            double earnings, double dividend) {
        TResults& t = Companies.Results;
        t.InsertEntry(t.Count + 1);
        TResultRec& r = t.Result[static_cast<size_t>(t.Count)];
        r.Company = company;
        r.Date = date;
        r.Kind = kind;
        r.Sales = figures[0];
        r.GrossProfit = figures[1];
        r.OperatingProfit = figures[2];
        r.ProfitBeforeTax = figures[3];
        r.NetProfit = figures[4];
        r.Earnings = earnings;
        r.Dividend = dividend;
        return t.Count;
    }

    // Method 0 prints the set numbered resultNo among the name's own sets; method 1 prints the
    // summary, with summary 0 for basic data and 1 for ratios. The title is kept in a member for
    // the test to check afterwards.
    std::vector<std::string> Lines(int method, int resultNo, int summary, int company = 1) {
        TResultsReportSpec spec;
        spec.Company = company;
        spec.Method = method;
        spec.ResultNo = resultNo;
        spec.Summary = summary;
        TMyReport report;
        report.ShowDateToday = report.ShowIdentifier = false;
        BuildResultsList(report, Companies, spec);
        title = report.Title;
        return TrimmedReportLines(report);
    }

    std::string title;
};

} // namespace

TEST_F(CompanyResultsListTest, OneSetIsAProfitAndLossStatementWorkedOutByHand) {
    // Bolt's set comes first, so that Acme's set number 1 lies at position 2 of the list and the
    // two ways of counting cannot be confused.
    Add(2, "01Jan99", 'F', {5, 4, 3, 2, 1}, 0, 0);
    const int position = Add(1, "06Apr98", 'F', {1000, 400, 150, 120, 80}, 12.5, 4.25);
    Add(1, "06Oct98", 'I', {500, 0, 90, 60, -20}, 0, 0);
    EXPECT_EQ(FindResultOfCompany(Companies.Results, 1, 1), position);
    // Acme has two sets, so a third is not found and gives 0.
    EXPECT_EQ(FindResultOfCompany(Companies.Results, 1, 3), 0);

    const TResultDeductions d = ResultDeductions(Companies.Results.Result[position]);
    // Each deduction is the difference between neighbouring figures: 1000 - 400 = 600, 400 - 150 =
    // 250, 150 - 120 = 30 and 120 - 80 = 40.
    EXPECT_EQ(d.CostOfSales, 600);
    EXPECT_EQ(d.Overheads, 250);
    EXPECT_EQ(d.Interest, 30);
    EXPECT_EQ(d.Tax, 40);

    const std::vector<std::string> lines = Lines(0, 1, 0);
    const std::string Rule = "\t----------";
    EXPECT_EQ(title, "Company Results");
    const std::vector<std::string> expected = {"Company Results",
                                               "",
                                               "Name:\tAcme",
                                               "Type:\tFinal Results",
                                               "Date:\t06Apr98",
                                               "",
                                               "Sales\t1000",
                                               "Cost of sales\t600",
                                               Rule,
                                               "Gross profit\t400",
                                               "Overheads\t250",
                                               Rule,
                                               "Operating profit\t150",
                                               "Interest\t30",
                                               Rule,
                                               "Profit before tax\t120",
                                               "Tax\t40",
                                               Rule,
                                               "Net profit\t80",
                                               "\t==========",
                                               "",
                                               "Earnings per share\t12.500",
                                               "Dividend per share\t4.250"};
    EXPECT_EQ(lines, expected);

    // The interim set: no gross profit, so no cost of sales or overheads; the loss shows "-".
    const std::vector<std::string> interim = Lines(0, 2, 0);
    EXPECT_EQ(interim[3], "Type:\tInterim Results");
    // Subtracting would give 500 - 0 = 500 here, but with no gross profit entered the cost is not
    // known and a dash is shown.
    EXPECT_EQ(interim[7], "Cost of sales\t-");
    EXPECT_EQ(interim[10], "Overheads\t-");
    EXPECT_EQ(interim[18], "Net profit\t-");
    // A set beyond the name's sets is an empty statement.
    EXPECT_EQ(Lines(0, 5, 0)[6], "Sales\t-");
}

TEST_F(CompanyResultsListTest, TheBasicDataListTheNamesSetsWithSignedFigures) {
    Add(1, "06Apr98", 'F', {1000, 400, 150, 120, 80}, 12.5, 4.25);
    Add(2, "01Jan99", 'F', {5, 4, 3, 2, 1}, 0, 0);
    Add(1, "06Oct98", 'I', {500, 0, 90, 60, -20}, -1.5, 0);
    const std::vector<std::string> lines = Lines(1, 0, 0);
    EXPECT_EQ(title, "Results Summary: Basic Data");
    // Five lines of heading and Acme's two sets; Bolt's set, which lies between them in the list,
    // is left out.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[2], "Name:\tAcme");
    EXPECT_EQ(lines[4], "Date\t\tSales\tGross prof\tOper prof\tPreTax prof\tNet prof\tEPS\tDPS");
    EXPECT_EQ(lines[5], "06Apr98\tF:\t1000\t400\t150\t120\t80\t12.500\t4.250");
    // Unlike the statement, this list prints a loss, with the minus sign after the figure, and
    // prints a zero as 0 instead of a dash.
    EXPECT_EQ(lines[6], "06Oct98\tI:\t500\t0\t90\t60\t20-\t1.500-\t0.000");
}

TEST_F(CompanyResultsListTest, RatiosAreFractionsOfSalesWithDashesAndStarsWhereTheyCannotShow) {
    Add(1, "06Apr98", 'F', {1000, 400, 150, 120, 80}, 30, 0.2);
    Add(1, "06Oct98", 'I', {0, 0, 90, 60, 40}, 3, 0);
    const std::vector<std::string> lines = Lines(1, 0, 1);
    EXPECT_EQ(title, "Results Summary: Ratios");
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[2], "Name:\tAcme");
    EXPECT_EQ(lines[4], "\tF\t-\tFinal\tI\t-\tInterim");
    // The legend agrees with the figures: 400 gross profit less 250 overheads is 150.
    EXPECT_EQ(lines[9], "\tOP\t-\tOperating profit ( GP - OV )");
    EXPECT_EQ(lines[11], "Date\t\tCS/S\tGP/S\tOV/S\tOP/S\tInt/S\tPre/S\tTax/S\tNet/S\tOP/Int\tCvr");
    // A cover of 150 is too large to show.
    EXPECT_EQ(lines[12],
              "06Apr98\tF:\t0.60\t0.40\t0.25\t0.15\t0.03\t0.12\t0.04\t0.08\t5.00\t**.**");
    // Without sales no ratio over sales shows, nor a cover without a dividend.
    EXPECT_EQ(lines[13], "06Oct98\tI:\t-\t-\t-\t-\t-\t-\t-\t-\t3.00\t-");
}
