/*
 * Checks the rules behind the summary dialog: the dates and gains tax period of a chosen year, the
 * texts of the tax buttons, the preset tax band and the tidying of two groupings. The functions
 * are called directly, mostly over tables of cases, and no report is built. Some of their input
 * comes from shared state, namely FirstTaxYear, TaxRates and CurrentPortfolio, which the fixture
 * sets up before each test and puts back or empties after it.
 */
#include <gtest/gtest.h>

#include "CostSettings.h"
#include "Globals.h"
#include "Portfolio.h"
#include "SummaryDialogRules.h"

namespace {

class SummaryDialogRulesTest : public ::testing::Test {
protected:
    // Both copies are taken before the constructor's body runs, so they hold the values from
    // before the fixture changes them.
    int savedFirst = FirstTaxYear;
    TOptTaxRates savedRates = TaxRates;
    SummaryDialogRulesTest() {
        CurrentPortfolio.InitEmpty();
        FirstTaxYear = 108; // the list starts with 2008/09
    }
    ~SummaryDialogRulesTest() override {
        FirstTaxYear = savedFirst;
        TaxRates = savedRates;
        CurrentPortfolio.InitEmpty();
    }
};

TEST_F(SummaryDialogRulesTest, TaxAndCompanyYearsRunFromTheirFirstDayToTheirLast) {
    struct TCase {
        bool Company;
        int YearEnd;
        int Position;
        const char* From;
        const char* To;
        int Period;
    };
    // Position counts from 0 at FirstTaxYear, so position 1 is 108 + 1 = 109 and starts on
    // 06Apr09. A company year starts on the first of the month after its year end, in that same
    // calendar year, except that a December year end gives January to December of one year:
    // position 2 is all of 2010. Company years expect period 0 throughout.
    for (const TCase& c :
         {TCase{false, 3, 1, "06Apr09", "05Apr10", 2}, TCase{false, 3, 2, "06Apr10", "05Apr11", 1},
          TCase{false, 3, 3, "06Apr11", "05Apr12", 0}, TCase{true, 3, 2, "01Apr10", "31Mar11", 0},
          TCase{true, 12, 2, "01Jan10", "31Dec10", 0},
          // February ends on the 29th in a year that divides by 4.
          TCase{true, 2, 3, "01Mar11", "29Feb12", 0}}) {
        SCOPED_TRACE(std::to_string(c.YearEnd) + " / " + std::to_string(c.Position));
        // Each case sets both fields, as the portfolio keeps what the case before left in it.
        CurrentPortfolio.CompanyPortfolio = c.Company;
        CurrentPortfolio.YearEndMonth = c.YearEnd;
        const TDateRangeText range = TaxYearRange(c.Position, CurrentPortfolio);
        EXPECT_EQ(range.From, c.From);
        EXPECT_EQ(range.To, c.To);
        EXPECT_EQ(CgtPeriodOfTaxYear(c.Position, CurrentPortfolio), c.Period);
    }
}

TEST_F(SummaryDialogRulesTest, TaxButtonsNameTheRatesOfTheLastDateOfSale) {
    struct TCase {
        const char* Date;
        const char* Lower;
        const char* Higher;
        const char* LowerHint;
    };
    // Most dates come in pairs on either side of a limit: 05Apr16 and 06Apr16, or 29Oct24 and
    // 30Oct24, where the rates change, and 05Apr25 and 06Apr25, where only the hint loses its
    // date.
    for (const TCase& c : {TCase{"24Jun10", "Show tax at 18%", "Show tax at 28%",
                                 "Apply tax at the standard 18% rate [after 22Jun10]"},
                           TCase{"06Apr11", "Show tax at 18%", "Show tax at 28%",
                                 "Apply tax at the standard 18% rate"},
                           TCase{"05Apr16", "Show tax at 18%", "Show tax at 28%",
                                 "Apply tax at the standard 18% rate"},
                           TCase{"06Apr16", "Show tax at 10%", "Show tax at 20%",
                                 "Apply tax at the standard 10% rate"},
                           TCase{"29Oct24", "Show tax at 10%", "Show tax at 20%",
                                 "Apply tax at the standard 10% rate"},
                           // The year of the change names the day the rates apply from.
                           TCase{"30Oct24", "Show tax at 18%", "Show tax at 24%",
                                 "Apply tax at the standard 18% rate [after 29Oct24]"},
                           TCase{"05Apr25", "Show tax at 18%", "Show tax at 24%",
                                 "Apply tax at the standard 18% rate [after 29Oct24]"},
                           TCase{"06Apr25", "Show tax at 18%", "Show tax at 24%",
                                 "Apply tax at the standard 18% rate"}}) {
        SCOPED_TRACE(c.Date);
        const TTaxButtonTexts texts = TaxButtonTexts(c.Date);
        EXPECT_EQ(texts.Lower, c.Lower);
        EXPECT_EQ(texts.Higher, c.Higher);
        EXPECT_EQ(texts.LowerHint, c.LowerHint);
    }
    // A marginal rate of 25 gives band 2 for argument 0, but band 1 for argument 1; at 20 argument
    // 0 gives band 1 as well.
    TaxRates.MarginalTax = 25;
    EXPECT_EQ(PresetTaxBand(0), 2);
    EXPECT_EQ(PresetTaxBand(1), 1);
    TaxRates.MarginalTax = 20;
    EXPECT_EQ(PresetTaxBand(0), 1);
}

TEST_F(SummaryDialogRulesTest, AGroupingIsKeptOnceAndInTheFirstPlace) {
    struct TCase {
        int First, Second, TidyFirst, TidySecond;
    };
    // Zero means no grouping. A repeated choice loses its second place (2, 2 becomes 2, 0), a lone
    // second choice moves up (0, 3 becomes 3, 0), and two different ones keep their order.
    for (const TCase& c :
         {TCase{2, 2, 2, 0}, TCase{0, 3, 3, 0}, TCase{1, 3, 1, 3}, TCase{0, 0, 0, 0}}) {
        // TidyGroupings changes its arguments in place, so it is given copies and not the fields
        // of the constant case.
        int first = c.First;
        int second = c.Second;
        TidyGroupings(first, second);
        EXPECT_EQ(first, c.TidyFirst);
        EXPECT_EQ(second, c.TidySecond);
    }
}

} // namespace
