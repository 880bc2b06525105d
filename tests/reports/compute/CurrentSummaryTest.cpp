#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BankAccount.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Globals.h"
#include "Numbers.h"
#include "Portfolio.h"
#include "PresentationSettings.h"
#include "ReportChoices.h"
#include "SummaryTestSupport.h"

namespace {

using TCells = std::vector<std::string>;

// Acme: 1000 bought at 200p, now 250p. Bolt: 500 bought at 100p, 200 sold, the 300 left now
// at 40p. A dividend of 100 on Acme.
class CurrentSummaryTest : public TSummaryTest {
protected:
    int acme = 0, bolt = 0;

    CurrentSummaryTest() {
        acme = Security("Acme Holdings", 250);
        bolt = Security("Bolt Mining", 40);
        Add(acme, 'B', "01Jun10", 1000, 200, 2000);
        Add(bolt, 'B', "01Jun12", 500, 100, 500);
        Add(bolt, 'S', "01Jun15", -200, 150, -300);
        Sec(acme).PERatio = 12.5;
        Sec(acme).Yield = 4;
        Sec(bolt).Yield = 2;
        TDividends& d = *CurrentPortfolio.Dividends;
        d.InsertEntry(d.Count + 1);
        TDividendRec& div = d.At(d.Count);
        div.SecurityNo = acme;
        div.DateText = "01Jan15";
        div.DateValue = TextToDay("01Jan15");
        div.Net = 100;
        d.DividendsTotal = 100;
        CurrentPortfolio.DealingCostsTotal = 35;
    }
    ~CurrentSummaryTest() override {
        FileOpen[KindBank] = false;
        BankAccount.Transactions->Balance = 0;
    }

    // The rows that follow the row of a text, up to the given count.
    TCells After(const std::string& first, int offset) const {
        const int i = RowIndex(first);
        return i < 0 ? TCells{} : Body().at(static_cast<size_t>(i + offset));
    }
};

TEST_F(CurrentSummaryTest, EachStyleListsTheHoldingsColumnForColumn) {
    struct TCase {
        int Style;
        TCells Heading1, Heading2, Acme, Bolt, Total;
    };
    const std::vector<TCase> cases = {
        {1,
         {"Security", "Number", "First", "Purch", "Total", "Price", "Value", "Gain", "Gain"},
         {"", "Held", "Bought", "Price", "Cost", "Now", "Now", "", "(%)"},
         {"Acme Holdings", "1000", "01Jun10", "200", "2000", "250", "2500", "500", "25.0"},
         {"Bolt Mining", "300", "01Jun12", "100", "300", "40", "120", "180-", "60.0-"},
         {"", "", "", "", "2300", "", "2620", "320", "13.9"}},
        {2,
         {"Security", "Number", "", "First", "Purch", "Total", "Price", "Value", "Gain"},
         {"", "Held", "", "Bought", "Price", "Cost", "Now", "Now", "(%)"},
         {"Acme Holdings", "1000.000", "", "01Jun10", "200.000", "2000.00", "250.000", "2500.00",
          "25.0"},
         {"Bolt Mining", "300.000", "", "01Jun12", "100.000", "300.00", "40.000", "120.00",
          "60.0-"},
         {"", "", "", "", "", "2300.00", "", "2620.00", "13.9"}},
        {3,
         {"Security", "Number", "First", "Purch", "Total", "P/E", "Yld", "Price", "Value", "Potl"},
         {"", "Held", "Bought", "Price", "Cost", "Ratio", "(%)", "Now", "Now", "Gain"},
         {"Acme Holdings", "1000", "01Jun10", "200", "2000", "12.5", "4.0", "250", "2500", "500"},
         {"Bolt Mining", "300", "01Jun12", "100", "300", "0.0", "2.0", "40", "120", "180-"},
         // The yield of the total weighs each yield by its value: (2500 x 4 + 120 x 2) / 2620.
         {"", "", "", "", "2300", "", "3.9", "", "2620", "320"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.Style));
        CurSumStyle = c.Style;
        BuildCurrent();
        ASSERT_EQ(report.HeadingLines().size(), 2u) << Dump();
        EXPECT_EQ(Headings(0), c.Heading1);
        EXPECT_EQ(Headings(1), c.Heading2);
        EXPECT_EQ(Row("Acme Holdings"), c.Acme) << Dump();
        EXPECT_EQ(Row("Bolt Mining"), c.Bolt);
        ASSERT_EQ(Body().size(), 5u) << Dump();
        EXPECT_EQ(Body()[3], c.Total);
        // Single rules above the totals, double rules below, under the totalled columns only.
        for (size_t i = 0; i < c.Total.size(); ++i) {
            EXPECT_EQ(ReadReportLine(report.BodyLines()[2])[i].Kind == 'l', c.Total[i].empty());
            EXPECT_EQ(ReadReportLine(report.BodyLines()[4])[i].Kind == 'l', c.Total[i].empty());
        }
    }
}

TEST_F(CurrentSummaryTest, ReturnOnInvestmentShowsGainsDividendsAndAnnualReturns) {
    CurSumStyle = 4;
    BuildCurrent();
    ASSERT_EQ(report.HeadingLines().size(), 3u);
    EXPECT_EQ(Headings(2),
              (TCells{"", "", "", "", "", "", "", "(%)", "(%)", "(%)", "(%pa)", "(%pa)", "(%pa)"}));
    // 2000 grown to 2500 in eleven years is 2.0% a year; 100 of dividends on 2000 over the
    // same years 0.5% a year.
    EXPECT_EQ(Row("Acme Holdings"),
              (TCells{"Acme Holdings", "01Jun10", "2000", "2500", "500", "100", "600", "25.0",
                      "5.0", "30.0", "2.0", "0.5", "2.5"}));
    // 300 fallen to 120 in nine years: 9.7% a year down.
    EXPECT_EQ(Row("Bolt Mining"), (TCells{"Bolt Mining", "01Jun12", "300", "120", "180-", "0",
                                          "180-", "60.0-", "0.0", "60.0-", "9.7-", "0.0", "9.7-"}));
    // The totals end with the portfolio's own annual returns.
    const TPortfolioReturns& r = CurrentPortfolio.Securities->Returns;
    const TCells total = Body()[3];
    EXPECT_EQ(TCells(total.begin(), total.begin() + 10),
              (TCells{"", "", "2300", "2620", "320", "100", "420", "13.9", "4.3", "18.3"}));
    EXPECT_EQ(total[10], FloatToFixed(r.CapReturnCompound, 0, 1));
    EXPECT_EQ(total[11], FloatToFixed(r.IncomeReturnHeld, 0, 1));

    // A holding too recent for annual returns shows dashes in their place.
    MiscPres.ReturnMinDays = 5000;
    BuildCurrent();
    const TCells acmeRow = Row("Acme Holdings");
    EXPECT_EQ(TCells(acmeRow.end() - 3, acmeRow.end()), (TCells{"-", "-", "-"}));
}

TEST_F(CurrentSummaryTest, HeaderShowsFiltersPricesCostsAndDividends) {
    CurSumCaptions[1] = "Share";
    CurSumType = 1;
    BuildCurrent();
    EXPECT_EQ(Header(0),
              (TCells{"Type of security", ":", "Share", "Date of prices", ":", "01Jun21"}));
    EXPECT_EQ(Header(1),
              (TCells{"Business sector", ":", "All Entries", "Dealing costs", ":", "35"}));
    EXPECT_EQ(Header(2),
              (TCells{"Geographic sector", ":", "All Entries", "Dividends", ":", "100"}));
    EXPECT_EQ(report.Header2Lines().size(), 4u);
    EXPECT_EQ(report.Identifier, ": ");

    // Without costs the right-hand lines are left out; a company's portfolio says so.
    CurSumCosts = false;
    CurrentPortfolio.CompanyPortfolio = true;
    FileShortName[KindPortfolio] = "family";
    FileDescription[KindPortfolio] = "Our shares";
    BuildCurrent();
    EXPECT_EQ(Header(1), (TCells{"Business sector", ":", "All Entries"}));
    EXPECT_EQ(Header(3), (TCells{"Portfolio owner", ":", "Company"}));
    EXPECT_EQ(report.Identifier, "family: Our shares");
    FileShortName[KindPortfolio].clear();
    FileDescription[KindPortfolio].clear();
}

TEST_F(CurrentSummaryTest, UpToADateListsThatDaysHoldingsAndLeavesThePresentOnes) {
    CurSumAllEntries = false;
    CurSumDateText = "01Jan14";
    CurSumDate = TextToDay("01Jan14");
    CurrentPortfolio.BankFiles->Count = 1;
    CurrentPortfolio.BankFiles->Entries[1].FileName = "family";
    BuildCurrent();
    EXPECT_EQ(Header(3), (TCells{"Entries to", ":", "01Jan14"}));
    // Before its sale Bolt held all 500.
    EXPECT_EQ(Row("Bolt Mining"), (TCells{"Bolt Mining", "500", "01Jun12", "100", "500", "40",
                                          "200", "300-", "60.0-"}));
    EXPECT_EQ(RowIndex("Bank Accounts:"), -1);
    // Other windows see today's holdings again.
    EXPECT_EQ(Sec(bolt).NumberHeld, 300);

    // An empty date reports up to today.
    CurSumDateText.clear();
    BuildCurrent();
    EXPECT_EQ(Header(3), (TCells{"Entries to", ":", "15Jun21"}));
    EXPECT_EQ(Row("Bolt Mining")[1], "300");
}

TEST_F(CurrentSummaryTest, GroupsHaveHeadingsAndSubtotalsAndEmptyGroupsShowNothing) {
    const int cole = Security("Cole Energy", 500);
    Add(cole, 'B', "01Jun19", 100, 400, 400);
    Sec(bolt).SecurityType = 2;
    TSectors& business = *CurrentPortfolio.BusSectors;
    business.Count = 1;
    business.Names[1] = "Mining";
    Sec(bolt).BusSector = 1;
    CurSumSubdivide1 = 1;
    CurSumSubdivide2 = 2;
    BuildCurrent();
    const auto body = Body();
    const auto find = [&](const std::string& text) { return RowIndex(text); };
    // Types in list order; within each, the unclassified sector before the named ones.
    ASSERT_GE(find("Share:"), 0) << Dump();
    EXPECT_LT(find("Share:"), find("Unclassified:"));
    EXPECT_LT(find("Unclassified:"), find("Acme Holdings"));
    EXPECT_EQ(report.BodyLines()[static_cast<size_t>(find("Unclassified:"))],
              "|C    Unclassified:");
    EXPECT_LT(find("Cole Energy"), find("AIM Share:"));
    EXPECT_LT(find("AIM Share:"), find("Mining:"));
    EXPECT_EQ(find("Unit trust:"), -1);
    EXPECT_EQ(find("Gilt:"), -1);
    // Lines are indented by two levels; a subtotal follows each group.
    EXPECT_EQ(body[static_cast<size_t>(find("Acme Holdings"))][0], "");
    EXPECT_EQ(report.FrozenColumns, 3);
    EXPECT_EQ(body[static_cast<size_t>(find("Cole Energy") + 2)],
              (TCells{"", "", "", "", "", "2400", "", "3000", "600", "25.0"}));
    const size_t bolt = static_cast<size_t>(find("Bolt Mining"));
    EXPECT_EQ(body[bolt + 2], (TCells{"", "", "", "", "", "300", "", "120", "180-", "60.0-"}));
    // An empty line, then the grand total of every group.
    EXPECT_EQ(body[bolt + 3], TCells{});
    EXPECT_EQ(body[bolt + 5], (TCells{"", "", "", "", "", "2700", "", "3120", "420", "15.6"}));
    EXPECT_EQ(body.size(), bolt + 7);

    // In the third style the grouping forms one indented group with a single subtotal.
    CurSumStyle = 3;
    BuildCurrent();
    EXPECT_EQ(find("Share:"), -1);
    EXPECT_EQ(Row("Acme Holdings")[0], "");
    EXPECT_EQ(Body().size(), 3u + 2u + 1u + 3u);
}

TEST_F(CurrentSummaryTest, BankFilesFollowTheTotalInTheValueColumn) {
    FileOpen[KindBank] = true;
    FileShortName[KindBank] = "family";
    FileDescription[KindBank] = "Current account";
    BankAccount.Transactions->Balance = 1000;
    BankAccount.CurrencySymbol = "$";
    TAssocFiles& banks = *CurrentPortfolio.BankFiles;
    banks.Count = 2;
    banks.Entries[1].FileName = "family";
    banks.Entries[1].ExchangeRate = 1.25;
    banks.Entries[2].FileName = "savings";
    BuildCurrent();
    const std::string tag = CurrentPortfolio.BaseCurrencyTag().substr(1);
    ASSERT_EQ(report.HeadingLines().size(), 3u);
    EXPECT_EQ(Headings(2), (TCells{"", "", "", "", tag, "", tag, tag, ""}));
    // The grand total's double rule leaves the value column to the bank lines.
    EXPECT_EQ(ReadReportLine(report.BodyLines()[4])[6].Kind, 'l');
    EXPECT_EQ(Body()[6], TCells{"Bank Accounts:"});
    // 1000 dollars at 1.25 to the pound; a file that cannot be read counts nothing.
    EXPECT_EQ(Body()[8], (TCells{"family", ": Current account", "", "[1.250 $/\xA3]", "800"}));
    EXPECT_EQ(Body()[9], (TCells{"savings", ":   [File not found]", "", "", "", "0"}));
    EXPECT_EQ(Body()[11], (TCells{"Total", "", "", "", "", "", "800"}));
    EXPECT_EQ(Body().size(), 13u);

    // The return style puts the rate on a line of its own.
    CurSumStyle = 4;
    BuildCurrent();
    const int family = RowIndex("family");
    EXPECT_EQ(Body()[static_cast<size_t>(family)],
              (TCells{"family", ": Current account", "", "800"}));
    EXPECT_EQ(Body()[static_cast<size_t>(family + 1)], (TCells{"", "[1.250 $/\xA3]"}));

    // A filter, like an earlier date, leaves the bank files out.
    CurSumStyle = 1;
    CurSumGeoSector = 0;
    BuildCurrent();
    EXPECT_EQ(RowIndex("Bank Accounts:"), -1);
    EXPECT_EQ(report.HeadingLines().size(), 2u);
}

TEST_F(CurrentSummaryTest, ZeroHoldingsAreLeftOutNegativeOnesListedAndEmptyCostsGiveNoPercent) {
    const int gone = Security("Gone Ltd", 100);
    Add(gone, 'B', "01Jan12", 100, 100, 100);
    Add(gone, 'S', "01Jan13", -100, 100, -100);
    const int shortSold = Security("Short Position", 100);
    Add(shortSold, 'S', "01Jan20", -50, 100, -50);
    const int free = Security("Free Shares", 100);
    Add(free, 'B', "01Jan20", 10, 0, 0);
    BuildCurrent();
    EXPECT_EQ(RowIndex("Gone Ltd"), -1);
    ASSERT_GE(RowIndex("Short Position"), 0) << Dump();
    EXPECT_EQ(Row("Short Position")[1], "-50");
    EXPECT_EQ(Row("Free Shares").back(), "0.0");
}

TEST_F(CurrentSummaryTest, AnEmptyPortfolioGivesHeadingsAndATotalOfZeros) {
    CurrentPortfolio.InitEmpty();
    CurrentPortfolio.PriceDate = "01Jun21";
    BuildCurrent();
    EXPECT_EQ(report.Header2Lines().size(), 4u);
    EXPECT_EQ(report.HeadingLines().size(), 2u);
    ASSERT_EQ(Body().size(), 3u);
    EXPECT_EQ(Body()[1], (TCells{"", "", "", "", "0", "", "0", "0", "0.0"}));
}

} // namespace
