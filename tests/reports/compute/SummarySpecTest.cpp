/*
 * Checks the rules that turn a date, a tax band and the stored report choices into the terms of a
 * summary. The first two tests call the date functions with tables of boundary days. The others
 * set the global choices by hand, then reset them or take a TSummarySpec from them, and look at
 * both the result and the globals, since taking a specification can write choices back. The
 * fixture's clock stands at 15 June 2021, which is what "today" means here.
 */
#include <gtest/gtest.h>

#include "CostSettings.h"
#include "Dates.h"
#include "Portfolio.h"
#include "ReportChoices.h"
#include "SummarySpec.h"
#include "SummaryTestSupport.h"

namespace {

class SummarySpecTest : public TSummaryTest {
protected:
    // Copied after the base fixture is set up and put back before it is taken down, so the
    // marginal rates one test writes into the global TaxRates do not reach the next.
    TOptTaxRates savedRates = TaxRates;
    ~SummarySpecTest() override { TaxRates = savedRates; }
};

TEST_F(SummarySpecTest, PeriodFollowsTheTaxYearInWhichTheDateFalls) {
    struct TCase {
        const char* Date;
        int Period;
    };
    // The dates come mostly in pairs around 5 and 6 April, where the tax year turns: 05Apr08 still
    // gives 3 and 06Apr08 gives 2. Later years have lower numbers, down to 0 from 06Apr11.
    for (const TCase& c :
         {TCase{"15May09", 2}, TCase{"05Apr99", 3}, TCase{"06Apr98", 3}, TCase{"05Apr98", 4},
          TCase{"05Apr08", 3}, TCase{"06Apr08", 2}, TCase{"05Apr10", 2}, TCase{"06Apr10", 1},
          TCase{"05Apr11", 1}, TCase{"06Apr11", 0}, TCase{"15Jun21", 0}}) {
        SCOPED_TRACE(c.Date);
        EXPECT_EQ(CGTPeriodForDate(TextToDay(c.Date), false), c.Period);
    }
    // A company always reports under its first period once a date is given.
    EXPECT_EQ(CGTPeriodForDate(TextToDay("05Apr98"), true), 0);
    EXPECT_EQ(CGTPeriodForDate(0, true), 1);
}

TEST_F(SummarySpecTest, TaxRateFollowsTheDateAndTheBand) {
    struct TCase {
        const char* Date;
        int Band;
        double Marginal;
        int Rate;
        int BandAfter;
    };
    for (const TCase& c : {TCase{"22Jun10", 2, 40, 18, 2}, TCase{"22Jun10", 0, 40, 18, 0},
                           TCase{"23Jun10", 1, 40, 18, 1}, TCase{"23Jun10", 2, 0, 28, 2},
                           TCase{"05Apr16", 2, 0, 28, 2}, TCase{"06Apr16", 1, 0, 10, 1},
                           TCase{"06Apr16", 2, 0, 20, 2}, TCase{"01Jan20", 0, 25, 20, 2},
                           TCase{"01Jan20", 0, 24.9, 10, 1}, TCase{"01Jan12", 0, 25, 28, 2},
                           // 18% and 24% from 30Oct24.
                           TCase{"29Oct24", 1, 0, 10, 1}, TCase{"29Oct24", 2, 0, 20, 2},
                           TCase{"30Oct24", 1, 0, 18, 1}, TCase{"30Oct24", 2, 0, 24, 2},
                           TCase{"06Apr25", 0, 40, 24, 2}}) {
        SCOPED_TRACE(std::string(c.Date) + " band " + std::to_string(c.Band));
        TaxRates.MarginalTax = c.Marginal;
        // The function may change the band it is given, so it gets a copy. Band 0 leaves the
        // choice to the marginal rate: on 01Jan20 a rate of 25 gives 20% and band 2, while 24.9
        // gives 10% and band 1. On 22Jun10 band 0 stays 0.
        int band = c.Band;
        EXPECT_EQ(CgtTaxRateForDate(TextToDay(c.Date), band), c.Rate);
        EXPECT_EQ(band, c.BandAfter);
    }
}

TEST_F(SummarySpecTest, CreatingASummaryResetsTheFiltersOfBothVariants) {
    // Each choice checked for a reset first gets a value other than its reset one; otherwise the
    // check would pass even if the reset left it alone.
    CurSumStyle = 3;
    CurSumType = 2;
    CurSumBusSector = CGTCurGeoSector = 4;
    CurSumCaptions[1] = "Share";
    CurSumSubdivide1 = 2;
    CGTCurToday = false;
    CGTCurDateText = "01Jan05";
    CGTCurLoss = 500;
    ResetCurrentSummaries();
    EXPECT_EQ(CurSumStyle, 1);
    EXPECT_EQ(CurSumType, 0);
    EXPECT_EQ(CurSumBusSector, -1);
    EXPECT_EQ(CGTCurGeoSector, -1);
    EXPECT_EQ(CurSumCaptions[1], "All Entries");
    EXPECT_TRUE(CGTCurToday);
    EXPECT_EQ(CGTCurDateText, "");
    // Groupings and the loss carried forward are kept.
    EXPECT_EQ(CurSumSubdivide1, 2);
    EXPECT_EQ(CGTCurLoss, 500);

    HstSumStyle = 4;
    HstSumGeoSector = 3;
    CGTHstType = 2;
    HstSumCaptions[2] = "Mining";
    HstSumDateChoice = DateChoiceRange;
    ResetHistoricSummaries();
    EXPECT_EQ(HstSumStyle, 1);
    EXPECT_EQ(HstSumGeoSector, -1);
    EXPECT_EQ(CGTHstType, 0);
    EXPECT_EQ(HstSumCaptions[2], "All Entries");
    EXPECT_EQ(HstSumDateChoice, DateChoiceRange);
}

TEST_F(SummarySpecTest, CapitalGainsChoicesTakeTheirStyleFromThePeriod) {
    CGTCurPeriod = 4;
    CGTCurToday = false;
    CGTCurDateText = "01Jun03";
    CGTCurDate = TextToDay("01Jun03");
    CGTCurLoss = 250;
    TSummarySpec s = TakeCurrentSpecification(TagCGTCurrentSummary, CurrentPortfolio);
    EXPECT_EQ(s.Style, StyleCgtTaper);
    EXPECT_EQ(s.DateText, "01Jun03");
    EXPECT_FALSE(s.AllEntries);
    EXPECT_EQ(s.Loss, 250);
    EXPECT_EQ(s.Subdivide1, 0);

    // A sale "today" moves the date to today and the period with it.
    CGTCurToday = true;
    // The stored period counts one higher than CGTPeriodForDate: that gives 0 for 15Jun21, and the
    // choice becomes 1.
    s = TakeCurrentSpecification(TagCGTCurrentSummary, CurrentPortfolio);
    EXPECT_EQ(s.Style, StyleCgtNow);
    EXPECT_EQ(CGTCurDateText, "15Jun21");
    EXPECT_EQ(CGTCurPeriod, 1);

    // A company's portfolio always reports a sale today under its first company period.
    CurrentPortfolio.CompanyPortfolio = true;
    // CGTCurToday still holds from the step above, so this 2 must be overruled; the historic
    // choice of 2 below is used as it stands.
    CGTCurCompanyPeriod = 2;
    s = TakeCurrentSpecification(TagCGTCurrentSummary, CurrentPortfolio);
    EXPECT_EQ(s.Style, StyleCgtPre98);

    CGTHstCompanyPeriod = 2;
    CGTHstFromText = "01Apr10";
    CGTHstToText = "31Mar11";
    s = TakeHistoricSpecification(TagCGTHistoricSummary, CurrentPortfolio);
    EXPECT_EQ(s.Style, StyleCgtIndexLoss);
    EXPECT_EQ(s.FromText, "01Apr10");
    EXPECT_TRUE(s.Historic());
}

} // namespace
