/*
 * Checks the taper relief rules first as plain functions of kind, dates and years, then through
 * the calculation of a whole security. The CgtTaper tests add purchases and sales to the current
 * portfolio, run a TCapGainsTaxReport over them and look at the stored records, the statistics or
 * the report text. Prices are in pence and amounts in pounds; a sale has negative shares and a
 * negative amount.
 */
#include <vector>

#include <gtest/gtest.h>

#include "CgtReturns.h"
#include "CgtTaper.h"
#include "CgtTestSupport.h"
#include "CgtText.h"
#include "R_CGT.h"

namespace {

TEST(CgtTaperTables, PercentagesByKindDateAndYears) {
    // Kind 1 is a non-business asset and kind 2 a business one; kind 0 and negative years stay
    // fully chargeable. The percentage is the part of the gain still chargeable, so 90 means a
    // relief of 10%.
    struct Case {
        int kind;
        const char* date;
        int years;
        double percent;
    };
    const Case cases[] = {
        {1, "05Apr98", 10, 100}, {1, "01Jun01", 4, 90},  {1, "01Jun05", 12, 60},
        {2, "01Jun99", 3, 77.5}, {2, "01Jun01", 3, 50},  {2, "01May02", 2, 25},
        {2, "01May02", 1, 50},   {0, "01Jun01", 5, 100}, {1, "01Jun01", -1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(TaperPercent(c.kind, c.date, c.years), c.percent);
    }
    // For kind 2 the sale date picks the scale: 05Apr00 is still in period 1, 06Apr02 already in
    // period 3. Period 0 lies before any taper.
    EXPECT_EQ(TaperPeriod(2, "05Apr00"), 1);
    EXPECT_EQ(TaperPeriod(2, "06Apr02"), 3);
    EXPECT_EQ(TaperPeriod(1, "01Jan97"), 0);
    EXPECT_EQ(TaperLatestPeriod(1), 1);
    EXPECT_EQ(TaperLatestPeriod(2), 3);
    EXPECT_EQ(TaperLatestPeriod(0), 0);
    EXPECT_EQ(TaperYearsLimit(2, 3), 2);
    EXPECT_EQ(TaperPercentForPeriod(2, 2, 3), 50);
}

TEST(CgtTaperTables, WholeYearsAndBonusYear) {
    // The later date comes first. The anniversary itself completes a year: from 06Apr98 to 05Apr01
    // is 2 years, one day more makes 3.
    EXPECT_EQ(WholeYearsHeld("01Jun01", "06Apr98"), 3);
    EXPECT_EQ(WholeYearsHeld("05Apr01", "06Apr98"), 2);
    EXPECT_EQ(WholeYearsHeld("06Apr01", "06Apr98"), 3);
    EXPECT_EQ(TaperBonusYear("01Jan90", 1, "01Jun01"), 1);
    EXPECT_EQ(TaperBonusYear("17Mar98", 1, "01Jun01"), 0);
    // A business asset sold from 06Apr00 gets no bonus year.
    EXPECT_EQ(TaperBonusYear("01Jan97", 2, "01Jun01"), 0);
    EXPECT_EQ(TaperBonusYear("01Jan97", 2, "01Jun99"), 1);
}

TEST(CgtTexts, SmallHelpers) {
    EXPECT_EQ(MonthYearText("06Apr98"), "Apr 98");
    EXPECT_EQ(TrimNumberText("12.500  "), "12.5");
    EXPECT_EQ(TrimNumberText("3.000"), "3");
    // The anniversary's month still counts as within twelve months.
    EXPECT_TRUE(WithinTwelveMonths("15Jun82", "30Jun83"));
    EXPECT_TRUE(WithinTwelveMonths("15Jun82", "14Jun83"));
    EXPECT_FALSE(WithinTwelveMonths("15Jun82", "01Jul83"));
    EXPECT_FALSE(WithinTwelveMonths("01Jan80", "01May83"));
}

TEST(CgtReturns, SimpleAndCompoundRates) {
    double simple = 0;
    double compound = 0;
    // 1000 laid out for 2 years brings back 1210: simple is 210 / 1000 / 2, or 10.5% a year, and
    // compound is 10% because 1.1 squared is 1.21.
    AnnualRatesOf({1000}, {2}, 1, 1210, simple, compound, false);
    EXPECT_NEAR(simple, 10.5, 1e-9);
    EXPECT_NEAR(compound, 10, 1e-3);
    // Money back without any outlay.
    AnnualRatesOf({}, {}, 0, 500, simple, compound, false);
    EXPECT_EQ(simple, 9999.9);
    EXPECT_EQ(compound, 9999.9);
    AnnualRatesOf({}, {}, 0, 0, simple, compound, false);
    EXPECT_EQ(simple, 0);
    EXPECT_EQ(compound, 0);
    // A sale within the minimum days: years 0, so W is 0.
    AnnualRatesOf({1000}, {0}, 1, 1100, simple, compound, false);
    EXPECT_EQ(simple, 0);
}

class CgtTaper : public TCgtTest {};

TEST_F(CgtTaper, GainIsStoredBeforeTaperAndCountedInTheStatistics) {
    const int s = Security("Tapered", 100);
    Add(s, 'B', "01Jan99", 1000, 100, 1000);
    const int sale = Add(s, 'S', "01Jun02", -1000, 300, -3000);
    TCapGainsTaxReport engine(CurrentPortfolio);
    engine.CalcSecurity(s, NoDateLimit, 0);
    // The stored gain is the full 3000 - 1000, with no taper taken off.
    EXPECT_NEAR(CurrentPortfolio.Transactions->WorkRecords[sale].AllowableGain, 2000, 1e-9);
    // Real disposals, non-business, 3 whole years after 06Apr98.
    EXPECT_TRUE(Sec(s).TaperUsed[4]);
    EXPECT_EQ(Sec(s).TaperMostYears[4], 3);
    EXPECT_NEAR(Sec(s).TaperGains[1][0][3], 2000, 1e-9);
}

TEST_F(CgtTaper, ReportedSaleShowsTheRelief) {
    const int s = Security("Tapered", 100);
    Add(s, 'B', "01Jan90", 1000, 100, 1000);
    const int sale = Add(s, 'S', "01Jun01", -1000, 300, -3000);
    report.ClearReport();
    TCapGainsTaxReport engine(CurrentPortfolio, &report);
    engine.OutputOn = true;
    engine.CalculateSecurity(s, sale, 0, true, false, NoDateLimit, 0);
    // 3 whole years after 06Apr98 and the bonus year: 90% chargeable.
    EXPECT_TRUE(Shows("|r [1+] 3|l  years: [Taper at 10.0%]   Gain|n    2000.00 "));
    // The literal is split after the pound sign because a hex escape takes in every hex digit that
    // follows it, here the 2 of the amount.
    EXPECT_TRUE(Shows("Relief [10.0% of \xA3"
                      "2,000.00]|n     200.00 "));
    EXPECT_TRUE(Shows("|3 Chargeable gain|l |l |n    1800.00 "));
}

// The order shows in the result: 500 of the loss cancels the 2-year gain and 500 comes off the
// 800, leaving 300 with 5 years' taper, 300 - 45 = 255. Set against the 5-year gain first, it
// would leave 300 of the 2-year gain, which has no taper, and all 300 would be chargeable.
TEST_F(CgtTaper, LossesAreSetAgainstTheShortestHeldGainsFirst) {
    const int s = Security("Mixed", 100);
    Add(s, 'B', "01Jun99", 100, 100, 100);   // 5 years at the sale: gain 800
    Add(s, 'B', "01Jun02", 100, 1900, 1900); // 2 years: loss 1000
    Add(s, 'B', "01Jun02", 100, 400, 400);   // 2 years: gain 500
    const int sale = Add(s, 'S', "01Jul04", -300, 900, -2700);
    report.ClearReport();
    TCapGainsTaxReport engine(CurrentPortfolio, &report);
    engine.OutputOn = true;
    engine.CalculateSecurity(s, sale, 0, true, true, NoDateLimit, 0);
    // The loss wipes out the 2-year gain and 500 of the 5-year gain; 300 is tapered at 15%.
    EXPECT_TRUE(Shows("|r 01Jun99: |r  5|l  years: Relief [15.0% of \xA3"
                      "300.00]"));
    EXPECT_TRUE(Shows("|r 01Jun02: |r  2|l  years: [Taper at   0.0%]   Gain|n       0.00 "));
    EXPECT_TRUE(Shows("|3 Chargeable gain|l |n     255.00 "));
}

} // namespace
