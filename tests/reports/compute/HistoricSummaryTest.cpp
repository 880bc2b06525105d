#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Dates.h"
#include "Portfolio.h"
#include "ReportChoices.h"
#include "SummaryTestSupport.h"

namespace {

using TCells = std::vector<std::string>;

// Acme: 1000 bought at 200p in Jun10, 400 sold at 300p in Jun14, the other 600 at 100p in
// Jun20. Bolt: 500 bought at 100p in Jun12, 200 sold at 150p in Jun15. Dull: never sold.
class HistoricSummaryTest : public TSummaryTest {
protected:
    int acme = 0, bolt = 0;

    HistoricSummaryTest() {
        acme = Security("Acme Holdings", 250);
        bolt = Security("Bolt Mining", 40);
        Add(acme, 'B', "01Jun10", 1000, 200, 2000);
        Add(acme, 'S', "01Jun14", -400, 300, -1200);
        Add(acme, 'S', "01Jun20", -600, 100, -600);
        Add(bolt, 'B', "01Jun12", 500, 100, 500);
        Add(bolt, 'S', "01Jun15", -200, 150, -300);
        Add(Security("Dull Trust", 100), 'B', "01Jan13", 100, 100, 100);
    }

    static void Range(const std::string& from, const std::string& to, int choice,
                      bool capitalGains = false) {
        (capitalGains ? CGTHstFromText : HstSumFromText) = from;
        (capitalGains ? CGTHstToText : HstSumToText) = to;
        (capitalGains ? CGTHstFrom : HstSumFrom) = TextToDay(from);
        (capitalGains ? CGTHstTo : HstSumTo) = TextToDay(to);
        (capitalGains ? CGTHstDateChoice : HstSumDateChoice) = choice;
    }
};

TEST_F(HistoricSummaryTest, EachStyleListsTheSalesOfTheRangeColumnForColumn) {
    Range("06Apr14", "05Apr15", DateChoiceTaxYear);
    struct TCase {
        int Style;
        TCells Heading1, Heading2, Acme, Total;
    };
    const std::vector<TCase> cases = {
        {1,
         {"Security", "Number", "First", "Total", "Date", "Total", "Actl", "Gain"},
         {"", "Sold", "Bought", "Cost", "Sold", "Recd", "Gain", "(%)"},
         {"Acme Holdings", "400", "01Jun10", "800", "01Jun14", "1200", "400", "50.0"},
         {"", "", "", "800", "", "1200", "400", "50.0"}},
        {2,
         {"Security", "Number", "", "First", "Purch", "Total", "Date", "Price", "Total"},
         {"", "Sold", "", "Bought", "Price", "Cost", "Sold", "Sold", "Recd"},
         {"Acme Holdings", "400.000", "", "01Jun10", "200.000", "800.00", "01Jun14", "300.000",
          "1200.00"},
         {"", "", "", "", "", "800.00", "", "", "1200.00"}},
        {3,
         {"Security", "Number", "First", "Purch", "Total", "Date", "Price", "Total", "Actl"},
         {"", "Sold", "Bought", "Price", "Cost", "Sold", "Sold", "Recd", "Gain"},
         {"Acme Holdings", "400", "01Jun10", "200", "800", "01Jun14", "300", "1200", "400"},
         {"", "", "", "", "800", "", "", "1200", "400"}},
        // 800 grown to 1200 in four years: 10.7% a year.
        {4,
         {"Security", "First", "Total", "Total", "Captl", "Total", "Total", "Captl", "Total",
          "Total", "Captl", "Total", "Total"},
         {"", "Bought", "Cost", "Recd", "Gain", "Divds", "Gain", "Gain", "Divds", "Gain", "Gain",
          "Divds", "Gain"},
         {"Acme Holdings", "01Jun10", "800", "1200", "400", "0", "400", "50.0", "0.0", "50.0",
          "10.7", "0.0", "10.7"},
         {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.Style));
        HstSumStyle = c.Style;
        BuildHistoric();
        EXPECT_EQ(Header(3), (TCells{"Date range (sales)", ":", "Tax year (06Apr14 - 05Apr15)"}));
        EXPECT_EQ(Headings(0), c.Heading1);
        EXPECT_EQ(Headings(1), c.Heading2);
        // Bolt's sale falls after the range, Dull Trust had none.
        ASSERT_EQ(Body().size(), 4u) << Dump();
        EXPECT_EQ(Body()[0], c.Acme);
        if (!c.Total.empty()) {
            EXPECT_EQ(Body()[2], c.Total);
        }
    }
}

TEST_F(HistoricSummaryTest, AllDatesListEverySaleAndLeaveThePresentHoldings) {
    BuildHistoric();
    EXPECT_EQ(Header(3), (TCells{"Date range (sales)", ":", "All Entries"}));
    // Both of Acme's sales, the last one's date.
    EXPECT_EQ(Row("Acme Holdings"), (TCells{"Acme Holdings", "1000", "01Jun10", "2000", "01Jun20",
                                            "1800", "200-", "10.0-"}));
    EXPECT_EQ(Row("Bolt Mining"),
              (TCells{"Bolt Mining", "200", "01Jun12", "200", "01Jun15", "300", "100", "50.0"}));
    EXPECT_EQ(RowIndex("Dull Trust"), -1);
    EXPECT_EQ(Body()[3], (TCells{"", "", "", "2200", "", "2100", "100-", "4.5-"}));

    // A range that ends before the last sales: other windows still see today's holdings.
    Range("06Apr14", "05Apr15", DateChoiceTaxYear);
    BuildHistoric();
    EXPECT_EQ(Sec(acme).NumberHeld, 0);
    EXPECT_EQ(Sec(bolt).NumberHeld, 300);
    EXPECT_EQ(Sec(acme).NumberDisposed, 1000);
}

TEST_F(HistoricSummaryTest, ARangeWithoutSalesGivesHeadingsAndATotalOfZeros) {
    Range("01Jan16", "31Dec19", DateChoiceRange);
    BuildHistoric();
    EXPECT_EQ(Header(3), (TCells{"Date range (sales)", ":", "01Jan16 - 31Dec19"}));
    ASSERT_EQ(Body().size(), 3u) << Dump();
    EXPECT_EQ(Body()[1], (TCells{"", "", "", "0", "", "0", "0", "0.0"}));
}

TEST_F(HistoricSummaryTest, SalesAcross23Jun10AreReportedInTwoPassesAtTheirRates) {
    const int x = Security("Xeno Plc", 100);
    Add(x, 'B', "01Jan09", 1000, 100, 1000);
    Add(x, 'S', "01Jun10", -500, 200, -1000);
    Add(x, 'S', "01Jul10", -500, 300, -1500);
    CGTHstPeriod = 2;
    CGTHstTaxBand = 2;
    Range("06Apr10", "05Apr11", DateChoiceTaxYear, true);
    BuildHistoric(TagCGTHistoricSummary);
    EXPECT_EQ(Headings(0), (TCells{"Security", "Total", "Total", "Cash", "Tax", "Net"}));
    // The rate differs between the passes, so the heading leaves it out.
    EXPECT_EQ(Headings(1), (TCells{"", "Cost", "Recd", "Gain", "", "Gain"}));
    const auto body = Body();
    ASSERT_EQ(body.size(), 16u) << Dump();
    EXPECT_EQ(body[1], TCells{"Date range (sales): 06Apr10 - 22Jun10    [Tax rate: 18%]"});
    EXPECT_EQ(body[2], (TCells{"Xeno Plc", "500", "1000", "500", "90", "410"}));
    EXPECT_EQ(body[4], (TCells{"", "500", "1000", "500", "90", "410"}));
    EXPECT_EQ(body[7], TCells{"Date range (sales): 23Jun10 - 05Apr11    [Tax rate: 28%]"});
    EXPECT_EQ(body[8], (TCells{"Xeno Plc", "500", "1500", "1000", "280", "720"}));
    EXPECT_EQ(body[10], (TCells{"", "500", "1500", "1000", "280", "720"}));
    // The grand total of both passes.
    EXPECT_EQ(body[12], TCells{});
    EXPECT_EQ(body[14], (TCells{"", "1000", "2500", "1500", "370", "1130"}));
    EXPECT_EQ(CGTHstFrom, TextToDay("06Apr10"));
    EXPECT_EQ(spec.From, TextToDay("06Apr10"));

    // A range that ends before 23Jun10 is one pass at 18%; one from 23Jun10 at the band's rate.
    Range("06Apr10", "22Jun10", DateChoiceRange, true);
    BuildHistoric(TagCGTHistoricSummary);
    EXPECT_EQ(Headings(1)[4], "@18%");
    EXPECT_EQ(Row("Xeno Plc"), (TCells{"Xeno Plc", "500", "1000", "500", "90", "410"}));
    Range("23Jun10", "05Apr11", DateChoiceRange, true);
    BuildHistoric(TagCGTHistoricSummary);
    EXPECT_EQ(Headings(1)[4], "@28%");
    EXPECT_EQ(Body().size(), 4u);
}

TEST_F(HistoricSummaryTest, SalesFrom06Apr16PayTenOrTwentyPerCent) {
    CGTHstPeriod = 1;
    CGTHstTaxBand = 1;
    Range("06Apr20", "05Apr21", DateChoiceTaxYear, true);
    BuildHistoric(TagCGTHistoricSummary);
    EXPECT_EQ(Headings(1), (TCells{"", "Cost", "Recd", "Gain", "@10%", "Gain"}));
    // 600 sold for 600 that cost 1200: a loss, taxed as the rate makes it.
    EXPECT_EQ(Row("Acme Holdings"),
              (TCells{"Acme Holdings", "1200", "600", "600-", "60-", "540-"}));
    CGTHstTaxBand = 2;
    BuildHistoric(TagCGTHistoricSummary);
    EXPECT_EQ(Headings(1)[4], "@20%");
    // No notes follow the sales of these periods.
    EXPECT_EQ(RowIndex("NOTES:"), -1);
}

TEST_F(HistoricSummaryTest, SalesAcross30Oct24PayTheRatesOfTheirDays) {
    // Acme's sale of 600 for 600 in 2020 (a loss of 600) and Xeno's two sales of 2024/25: 500
    // shares bought for 500 sold for 1000 on 29Oct24 at 10% and 20%, and for 1500 on 30Oct24
    // at 18% and 24%.
    const int x = Security("Xeno Plc", 100);
    Add(x, 'B', "01Jan20", 1000, 100, 1000);
    Add(x, 'S', "29Oct24", -500, 200, -1000);
    Add(x, 'S', "30Oct24", -500, 300, -1500);
    CGTHstPeriod = 1;
    CGTHstTaxBand = 2;
    Range("06Apr24", "05Apr25", DateChoiceTaxYear, true);
    BuildHistoric(TagCGTHistoricSummary);
    const auto body = Body();
    ASSERT_GE(body.size(), 11u) << Dump();
    EXPECT_EQ(body[1], TCells{"Date range (sales): 06Apr24 - 29Oct24    [Tax rate: 20%]"});
    EXPECT_EQ(body[2], (TCells{"Xeno Plc", "500", "1000", "500", "100", "400"}));
    EXPECT_EQ(body[7], TCells{"Date range (sales): 30Oct24 - 05Apr25    [Tax rate: 24%]"});
    EXPECT_EQ(body[8], (TCells{"Xeno Plc", "500", "1500", "1000", "240", "760"}));
    EXPECT_EQ(Headings(1), (TCells{"", "Cost", "Recd", "Gain", "", "Gain"}));

    // "All dates" runs from the first date the program knows to the last: each pass is named
    // by its own end only, not by the dates of the whole window (01Jan50 - 31Dec49).
    CGTHstTaxBand = 1;
    Range(FirstDateText(), LastDateText(), DateChoiceAll, true);
    BuildHistoric(TagCGTHistoricSummary);
    EXPECT_EQ(Header(3), (TCells{"Date range (sales)", ":", "All Entries"}));
    EXPECT_EQ(Body()[1], TCells{"Date range (sales): up to 29Oct24    [Tax rate: 10%]"}) << Dump();
    EXPECT_NE(RowIndex("Date range (sales): from 30Oct24    [Tax rate: 18%]"), -1) << Dump();

    // A range on either side of the change is one pass, at the rate of its side.
    Range("06Apr24", "29Oct24", DateChoiceRange, true);
    BuildHistoric(TagCGTHistoricSummary);
    EXPECT_EQ(Headings(1)[4], "@10%");
    Range("30Oct24", "05Apr25", DateChoiceRange, true);
    BuildHistoric(TagCGTHistoricSummary);
    EXPECT_EQ(Headings(1)[4], "@18%");
    EXPECT_EQ(Row("Xeno Plc"), (TCells{"Xeno Plc", "500", "1500", "1000", "180", "820"}));
}

TEST_F(HistoricSummaryTest, TakeoverCashAndRightsSoldNilPaidCountWithTheSales) {
    // Pine: 1000 bought for 1000, taken over on 01Jun21 for one Oak share and 50p cash each:
    // the cash of 500 is a third of the value, so it costs 333.33, a gain of 166.67. Oak's
    // shares carry the other 666.67.
    // Rose: 1000 bought for 1000; rights of 1 for 2 at 100p, 250 taken up (250.00) and 250
    // sold nil paid at 40p (100.00) when the shares stood at 180p: 100 / (1250 x 1.80 + 100)
    // is 4.3% of the value and below 3000, so no disposal: its cost is its proceeds. Then 500
    // shares sold for 1000.00. The rights are no shares sold: 500 of them, not 750.
    const int pine = Security("Pine Plc", 150);
    const int oak = Security("Oak Plc", 150);
    const int rose = Security("Rose Plc", 180);
    Add(pine, 'B', "01Jan20", 1000, 100, 1000);
    const int cash = Add(pine, 'K', "01Jun21", 0, 50, -500);
    Trans(cash).Successors[1] = oak;
    Trans(cash).Ratios[RatioProportion(1)] = 2.0 / 3;
    Trans(cash).Ratios[RatioCashProportion] = 1.0 / 3;
    Trans(cash).Ratios[RatioCashPerShare] = 50;
    const int in = Add(oak, 'k', "01Jun21", 1000, 0, 666.67);
    Trans(in).Successors[1] = pine;
    Trans(in).Ratios[RatioQuantity(0)] = 1;
    Trans(in).Ratios[RatioQuantity(1)] = 1;
    Trans(in).Ratios[RatioProportion(1)] = 2.0 / 3;
    Trans(in).SecondAmount = 666.67;
    Add(rose, 'B', "01Jan20", 1000, 100, 1000);
    const int rights = Add(rose, 'L', "01Jun21", -250, 180, -100);
    Trans(rights).Ratios[RatioCashPerShare] = 40;
    Add(rose, 'R', "01Jun21", 250, 100, 250);
    Add(rose, 'S', "01Jun22", -500, 200, -1000);
    Sort();
    Range("01Jan21", "31Dec22", DateChoiceRange);
    BuildHistoric();
    // Pine: no shares sold, 333 of cost, 500 received.
    EXPECT_EQ(Row("Pine Plc"),
              (TCells{"Pine Plc", "0", "01Jan20", "333", "01Jun21", "500", "167", "50.0"}));
    // Rose: 500 sold; the rights' 100 received at a cost of 100, and 500 of the 1150 of
    // shares left (1000 + 250 - 100 for 1250 shares) for 1000.
    EXPECT_EQ(Row("Rose Plc"),
              (TCells{"Rose Plc", "500", "01Jan20", "560", "01Jun22", "1100", "540", "96.4"}));

    CGTHstPeriod = 1;
    CGTHstTaxBand = 1;
    Range("06Apr21", "05Apr22", DateChoiceTaxYear, true);
    BuildHistoric(TagCGTHistoricSummary);
    EXPECT_EQ(Row("Pine Plc"), (TCells{"Pine Plc", "333", "500", "167", "17", "150"})) << Dump();
}

TEST_F(HistoricSummaryTest, AMissingRpiMonthIsNamedInTheReport) {
    // Shares of January 1995 sold in June 2000 are indexed to April 1998. Without April 1998,
    // or a month within a year of it, in the RPI table their indexation is nil: the summary
    // says which month is missing instead of showing a larger gain without a word.
    Rpi(1995, 1, 146.0);
    const int x = Security("Xeno Plc", 480);
    Add(x, 'B', "01Jan95", 1000, 100, 1000);
    Add(x, 'S', "01Jun00", -1000, 480, -4800);
    CGTHstPeriod = 4;
    Range("06Apr00", "05Apr01", DateChoiceTaxYear, true);
    BuildHistoric(TagCGTHistoricSummary);
    EXPECT_NE(RowIndex("NB: The RPI table has no value for Apr 98."), -1) << Dump();
    EXPECT_NE(RowIndex("Indexation there used the nearest month within a year, or none: enter "
                       "the values in the RPI table."),
              -1);
    // With the month in the table there is nothing to say.
    Rpi(1998, 4, 162.6);
    BuildHistoric(TagCGTHistoricSummary);
    EXPECT_EQ(RowIndex("NB: The RPI table has no value for Apr 98."), -1) << Dump();
}

TEST_F(HistoricSummaryTest, TaperedSalesMarkTheYearsLimitInTheirOwnWay) {
    for (int y = 1994; y <= 2004; ++y)
        for (int m = 1; m <= 12; ++m)
            Rpi(y, m, 100 + ((y - 1995) * 12 + (m - 1)) * 25.0 / 39);
    const int aim = Security("Aim Co", 200);
    Sec(aim).SecurityType = 2;
    Add(aim, 'B', "01Jan01", 1000, 100, 1000);
    Add(aim, 'S', "01Jun03", -1000, 200, -2000);
    CGTHstPeriod = 4;
    Range("06Apr03", "05Apr04", DateChoiceTaxYear, true);
    BuildHistoric(TagCGTHistoricSummary);
    // One business group: the column headings mark the last column with "x".
    EXPECT_EQ(Headings(0), (TCells{"", "", "", "", "Allow", "Loss", "Year 0", "Year 1", "Yearx1"}))
        << Dump();
    EXPECT_EQ(Headings(3), (TCells{"", "", "", "", "", "", "100%", "50%", "25%"}));
    EXPECT_EQ(Row("Aim Co"),
              (TCells{"Aim Co", "1000", "2000", "1000", "0", "0", "0", "0", "1000"}));
    EXPECT_EQ(Row("Total chargeable gain:"), (TCells{"Total chargeable gain:", "", "250"}));
    // The notes of the sales open with a blank line and set the colons apart.
    const int notes = RowIndex("NOTES:");
    ASSERT_GT(notes, 0);
    EXPECT_EQ(Body()[static_cast<size_t>(notes - 1)], TCells{});
    EXPECT_EQ(Body()[static_cast<size_t>(notes + 2)],
              TCells{"Total Recd  : Total cash amount received when sold"});
    EXPECT_GE(RowIndex("Taper Rate : Application taper rate for total gain"), 0);

    // With a non-business sale as well each group is headed, and there the mark is "z".
    const int old = Security("Old Shares", 300);
    Add(old, 'B', "01Jan95", 1000, 100, 1000);
    Add(old, 'S', "01Jun03", -1000, 300, -3000);
    BuildHistoric(TagCGTHistoricSummary);
    EXPECT_EQ(Row("[Post 06Apr02]"),
              (TCells{"[Post 06Apr02]", "", "", "", "", "Year 0", "Year 1", "Yearz1"}));
    EXPECT_EQ(Row("Old Shares"), (TCells{"Old Shares", "1000", "3000", "2000", "250", "0", "0", "0",
                                         "0", "0", "0", "0", "1750"}));
    // 80% of 1750 and 25% of 1000.
    EXPECT_EQ(Row("Total chargeable gain:"), (TCells{"Total chargeable gain:", "", "1650"}));
}

TEST_F(HistoricSummaryTest, IndexedLossesCountOnlyTheSalesOfTheRange) {
    // RPI 100 in Jan90, rising one a month: Jan94 148, Jan95 160.
    for (int y = 1982; y <= 2021; ++y)
        for (int m = 1; m <= 12; ++m)
            Rpi(y, m, 100 + (y - 1990) * 12 + (m - 1));
    const int x = Security("Xeno Plc", 100);
    Add(x, 'B', "01Jan90", 1000, 100, 1000);
    Add(x, 'S', "01Jan94", -500, 110, -550);
    Add(x, 'S', "01Jan95", -500, 110, -550);
    CGTHstPeriod = 6;
    Range("06Apr94", "05Apr95", DateChoiceTaxYear, true);
    BuildHistoric(TagCGTHistoricSummary);
    // Only the Jan95 sale: 500 costing 500 indexed by 0.6 to 800 for 550, a loss of 250 that
    // indexation alone makes; the allowable gain stops at nil.
    EXPECT_EQ(Row("Xeno Plc"),
              (TCells{"Xeno Plc", "500", "550", "50", "50", "0", "300-", "250-", "250"}))
        << Dump();
}

} // namespace
