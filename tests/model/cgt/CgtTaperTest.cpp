#include <vector>

#include <gtest/gtest.h>

#include "CapitalGains.h"
#include "CgtReturns.h"
#include "CgtTaper.h"
#include "CgtTestSupport.h"
#include "CgtText.h"

namespace {

TEST(CgtTaperTables, PercentagesByKindDateAndYears) {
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
    TCapGainsTaxReport& engine = NewEngine();
    engine.CalcSecurity(s, NoDateLimit, 0);
    EXPECT_NEAR(Allowable(sale), 2000, 1e-9);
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
    TCapGainsTaxReport& engine = NewEngine(true);
    engine.OutputOn = true;
    engine.CalculateSecurity(s, sale, 0, true, false, NoDateLimit, 0);
    // 3 whole years after 06Apr98 and the bonus year: 90% chargeable.
    EXPECT_TRUE(Shows("|r [1+] 3|l  years: [Taper at 10.0%]   Gain|n    2000.00 "));
    EXPECT_TRUE(Shows("Relief [10.0% of \xA3"
                      "2,000.00]|n     200.00 "));
    EXPECT_TRUE(Shows("|3 Chargeable gain|l |l |n    1800.00 "));
}

TEST_F(CgtTaper, LossesAreSetAgainstTheShortestHeldGainsFirst) {
    const int s = Security("Mixed", 100);
    Add(s, 'B', "01Jun99", 100, 100, 100);   // 5 years at the sale: gain 800
    Add(s, 'B', "01Jun02", 100, 1900, 1900); // 2 years: loss 1000
    Add(s, 'B', "01Jun02", 100, 400, 400);   // 2 years: gain 500
    const int sale = Add(s, 'S', "01Jul04", -300, 900, -2700);
    report.ClearReport();
    TCapGainsTaxReport& engine = NewEngine(true);
    engine.OutputOn = true;
    engine.CalculateSecurity(s, sale, 0, true, true, NoDateLimit, 0);
    // The loss wipes out the 2-year gain and 500 of the 5-year gain; 300 is tapered at 15%.
    EXPECT_TRUE(Shows("|r 01Jun99: |r  5|l  years: Relief [15.0% of \xA3"
                      "300.00]"));
    EXPECT_TRUE(Shows("|r 01Jun02: |r  2|l  years: [Taper at   0.0%]   Gain|n       0.00 "));
    EXPECT_TRUE(Shows("|3 Chargeable gain|l |n     255.00 "));
}

// Runs the report for one disposal with the taper calculation shown.
class CgtTaperReport : public TCgtTest {
protected:
    void Report(int security, int sale, double lossForward, bool lossOption) {
        report.ClearReport();
        TCapGainsTaxReport& engine = NewEngine(true);
        engine.OutputOn = true;
        engine.CalculateSecurity(security, sale, lossForward, true, lossOption, NoDateLimit, 0);
    }
};

TEST_F(CgtTaperReport, UnallocatedLossIsAddedBackAndCarriedForward) {
    const int s = Security("Mixed", 100);
    Add(s, 'B', "01Jun99", 100, 100, 100);   // 5 years at the sale: gain 800
    Add(s, 'B', "01Jun02", 100, 1900, 1900); // 2 years: loss 1000
    Add(s, 'B', "01Jun02", 100, 400, 400);   // 2 years: gain 500
    const int sale = Add(s, 'S', "01Jul04", -300, 900, -2700);
    Report(s, sale, 0, false);
    // Without reallocation the loss of 1000 is added back: 300 - (-1000) gives 1300 before
    // taper. The shortest-held gains still absorb the loss for the relief: 15% of 300 = 45.
    EXPECT_TRUE(Shows("|3 Add unallocated loss from this sale|l |n    1000.00 "));
    EXPECT_TRUE(Shows("|3 Revised gain before taper relief|l |n    1300.00 "));
    EXPECT_TRUE(Shows("Relief [15.0% of \xA3"
                      "300.00]|n      45.00 "));
    EXPECT_TRUE(Shows("|3 Chargeable gain|l |n    1255.00 "));
    EXPECT_TRUE(Shows("|3     This sale:|l |n   (1000.00)"));
    EXPECT_TRUE(Shows("|3 Total unallocated loss to carry forward|l |n   (1000.00)"));
}

TEST_F(CgtTaperReport, LossBroughtForwardReducesTheLongestHeldGainLeft) {
    const int s = Security("Forward", 100);
    Add(s, 'B', "01Jun99", 1000, 100, 1000);
    const int sale = Add(s, 'S', "01Jun03", -1000, 300, -3000);
    Report(s, sale, 500, true);
    // Gain 2000 held 4 whole years (90% chargeable); the 500 brought forward leaves 1500,
    // relieved by 150.
    EXPECT_TRUE(Shows("|3 Deduct loss carried forward|l |n    (500.00)"));
    EXPECT_TRUE(Shows("|3 Revised gain before taper relief|l |n    1500.00 "));
    EXPECT_TRUE(Shows("|r  4|l  years: [Taper at 10.0%]   Gain|n    1500.00 "));
    EXPECT_TRUE(Shows("Relief [10.0% of \xA3"
                      "1,500.00]|n     150.00 "));
    EXPECT_TRUE(Shows("|3 Chargeable gain|l |n    1350.00 "));
    EXPECT_FALSE(Shows("Unallocated losses"));
}

TEST_F(CgtTaperReport, StatusChangeSplitsTheGainBetweenTheScales) {
    const int s = Security("Switch", 100);
    Add(s, 'B', "01Jun99", 1000, 100, 1000);
    Add(s, 'Z', "01Jun01", 0, 0, 0);
    const int sale = Add(s, 'S', "01Jun03", -1000, 300, -3000);
    Report(s, sale, 0, false);
    // 731 days non-business, then 730 days business. The gain of 2000 splits 1000.68 and
    // 999.32: 4 years non-business relieve 10%, business after 06Apr02 is limited to 2 years
    // and relieves 75%. 2000 - 100.07 - 749.49 = 1150.44.
    EXPECT_TRUE(Shows("            731 days a non-Business asset"));
    EXPECT_TRUE(Shows("            730 days a Business asset"));
    EXPECT_TRUE(Shows("            0.5003 of gain at non-Business rate"));
    EXPECT_TRUE(Shows("Taper relief [Business assets (0.4997 of gain)]:"));
    EXPECT_TRUE(Shows("Relief [10.0% of \xA3"
                      "1,000.68]|n     100.07 "));
    EXPECT_TRUE(Shows("Relief [75.0% of \xA3"
                      "999.32]|n     749.49 "));
    EXPECT_TRUE(Shows("|3 Chargeable gain|l |n    1150.44 "));
}

TEST_F(CgtTaperReport, RightsSoldCarryOnlyTheirOwnSharesProceeds) {
    const int s = Security("Rights", 100);
    Add(s, 'B', "01Jun98", 500, 100, 500);
    Add(s, 'B', "01Jun99", 500, 100, 500);
    const int sale = Add(s, 'L', "01Jun02", 0, 0, -200);
    Trans(sale).CGTTreatment = 2;
    Report(s, sale, 0, false);
    // Not a disposal: each purchase's half of the 200 received is its cost, so there is no
    // gain to relieve on either.
    EXPECT_TRUE(Shows("|r 01Jun98: |r  4|l  years: Relief [10.0% of \xA3"
                      "0.00]"));
    EXPECT_TRUE(Shows("|r 01Jun99: |r  3|l  years: Relief [  5.0% of \xA3"
                      "0.00]"));
    EXPECT_FALSE(Shows("Allowable loss"));
}

TEST_F(CgtTaperReport, NoReliefBeforeThreeYearsForNonBusinessShares) {
    const int s = Security("Short", 100);
    Add(s, 'B', "01Jun00", 1000, 100, 1000);
    const int sale = Add(s, 'S', "01Jun02", -1000, 300, -3000);
    Report(s, sale, 0, false);
    EXPECT_TRUE(Shows("No taper relief: Non-business assets held for less than three years."));
    EXPECT_TRUE(Shows("|3 Chargeable gain|l |n    2000.00 "));
}

} // namespace
