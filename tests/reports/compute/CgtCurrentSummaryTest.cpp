/*
 * Builds the capital gains summary of present holdings as if they were sold on a chosen date, and
 * compares the report's cells with sums worked out by hand. The flow is the same throughout: add
 * securities and transactions, set the sale date and other choices in the globals, call Build,
 * then read the headings, rows and notes. The sale date and the owner decide the layout: a flat
 * rate, indexation with or without indexed losses, or taper relief with its table of reallocated
 * losses. A minus sign stands after a negative number, and "-" marks a column that does not apply.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CostSettings.h"
#include "Dates.h"
#include "Portfolio.h"
#include "ReportChoices.h"
#include "SummaryTestSupport.h"

namespace {

using TCells = std::vector<std::string>;

class CgtCurrentSummaryTest : public TSummaryTest {
protected:
    // The marginal rate is changed by a test below, so the rates are copied here and restored by
    // the destructor.
    TOptTaxRates savedRates = TaxRates;
    ~CgtCurrentSummaryTest() override { TaxRates = savedRates; }

    // Replaces "sold today" by a fixed date. The period is not worked out from the date: the
    // caller must pass the one that belongs to it, such as 4 for 01Jun03. Call it before Build,
    // which reads these globals.
    void SaleDate(const std::string& date, int period) {
        CGTCurToday = false;
        CGTCurDateText = date;
        CGTCurDate = TextToDay(date);
        CGTCurPeriod = period;
    }
    // RPI 100 in January of the base year, rising one a month.
    static void RisingRpi(int baseYear) {
        // With base year 1990, January 1994 is 100 + 4 * 12 = 148 and December 2017 is 100 + 27 *
        // 12 + 11 = 435. Years before the base fall below 100 but stay positive even in 1982.
        for (int y = 1982; y <= 2021; ++y)
            for (int m = 1; m <= 12; ++m)
                Rpi(y, m, 100 + (y - baseYear) * 12 + (m - 1));
    }
    void Build() { BuildCurrent(TagCGTCurrentSummary); }
};

TEST_F(CgtCurrentSummaryTest, TaxAndNetGainAtTheRateOfTheSaleDateAndBand) {
    const int acme = Security("Acme Holdings", 250);
    // Cost is 1000 shares at 200 pence, or 2000 pounds; at the present price of 250 they are worth
    // 2500.
    Add(acme, 'B', "01Jan10", 1000, 200, 2000);
    struct TCase {
        const char* Date;
        int Period;
        int Band;
        const char* Rate;
        TCells Acme;
    };
    // No indexation after 2008: the chargeable gain is the cash gain of 500.
    for (const TCase& c :
         {TCase{"01Jun10", 2, 2, "@18%", {"Acme Holdings", "2000", "2500", "500", "90", "410"}},
          TCase{"01Jan12", 1, 1, "@18%", {"Acme Holdings", "2000", "2500", "500", "90", "410"}},
          TCase{"01Jan12", 1, 2, "@28%", {"Acme Holdings", "2000", "2500", "500", "140", "360"}},
          TCase{"06Apr16", 1, 1, "@10%", {"Acme Holdings", "2000", "2500", "500", "50", "450"}},
          TCase{"06Apr16", 1, 2, "@20%", {"Acme Holdings", "2000", "2500", "500", "100", "400"}}}) {
        SCOPED_TRACE(std::string(c.Date) + " band " + std::to_string(c.Band));
        // The same gain of 500 is taxed by date and band: band 2 pays 18% on 01Jun10 (90), 28% on
        // 01Jan12 (140) and 20% on 06Apr16 (100). Net gain is 500 less the tax.
        SaleDate(c.Date, c.Period);
        CGTCurTaxBand = c.Band;
        Build();
        EXPECT_EQ(Headings(0), (TCells{"Security", "Total", "Value", "Cash", "Tax", "Net"}));
        EXPECT_EQ(Headings(1), (TCells{"", "Cost", "Now", "Gain", c.Rate, "Gain"}));
        EXPECT_EQ(Row("Acme Holdings"), c.Acme) << Dump();
        EXPECT_EQ(Header(3), (TCells{"Entries to", ":", c.Date}));
        // Before the notes come the one security, a rule, the total and a double rule, in rows 0
        // to 3.
        EXPECT_EQ(RowIndex("NOTES:"), 4);
        EXPECT_EQ(
            Row(std::string("Tax @ ") + (c.Rate + 1) + " : Tax payable on chargeable gain").size(),
            1u);
    }
}

TEST_F(CgtCurrentSummaryTest, ASaleTodayTakesTheBandFromTheMarginalRateOnce) {
    const int acme = Security("Acme Holdings", 250);
    Add(acme, 'B', "01Jan10", 1000, 200, 2000);
    // A marginal rate of 25 puts the seller in band 2, which pays 20% on the fixed date in 2021.
    TaxRates.MarginalTax = 25;
    Build();
    EXPECT_EQ(CGTCurTaxBand, 2);
    EXPECT_EQ(Headings(1)[4], "@20%");
    // No "Entries to" line for a sale today.
    EXPECT_EQ(report.Header2Lines().size(), 4u);
    // The band was settled by the first build, so a lower marginal rate no longer changes it.
    TaxRates.MarginalTax = 10;
    Build();
    EXPECT_EQ(Headings(1)[4], "@20%");
}

TEST_F(CgtCurrentSummaryTest, ATypeNotLiableToTheTaxShowsADashAndAddsNoTax) {
    const int acme = Security("Acme Holdings", 250);
    Add(acme, 'B', "01Jan10", 1000, 200, 2000);
    const int gilt = Security("Treasury 4%", 110);
    Sec(gilt).SecurityType = 4; // "Gilt": no capital gains tax
    Add(gilt, 'B', "01Jan15", 1000, 100, 1000);
    SaleDate("01Jan12", 1);
    CGTCurTaxBand = 2;
    Build();
    // Bought after the sale date: not held then.
    EXPECT_EQ(RowIndex("Treasury 4%"), -1);
    // By 2020 the gilt is held, and Acme's tax is 20% of 500 = 100.
    SaleDate("01Jan20", 1);
    Build();
    EXPECT_EQ(Row("Treasury 4%"), (TCells{"Treasury 4%", "1000", "1100", "100", "-", "100"}));
    EXPECT_EQ(Row("Acme Holdings"), (TCells{"Acme Holdings", "2000", "2500", "500", "100", "400"}));
    // The tax total is Acme's 100 alone, while the gilt's untaxed gain of 100 still counts in the
    // net total: 400 + 100 = 500.
    EXPECT_EQ(Body()[3], (TCells{"", "3000", "3600", "600", "100", "500"}));
}

TEST_F(CgtCurrentSummaryTest, ACompanyPaysItsOwnRateOnTheGainLeftAfterIndexation) {
    RisingRpi(1990);
    const int loser = Security("Indexed Loser", 110);
    Add(loser, 'B', "01Jan90", 1000, 100, 1000);
    const int plain = Security("Plain", 300);
    Add(plain, 'B', "01Jan94", 1000, 100, 1000);
    CurrentPortfolio.CompanyPortfolio = true;
    // The company rate comes from the portfolio's first currency record, not from the personal
    // bands.
    CurrentPortfolio.Currencies->Records[0].TaxRates[0] = 19;
    Build();
    // A company keeps the layout with indexation columns even for a sale in 2021.
    EXPECT_EQ(spec.Style, StyleCgtPre98);
    EXPECT_EQ(Header(3), (TCells{"Portfolio owner", ":", "Company"}));
    EXPECT_EQ(Headings(0),
              (TCells{"Security", "Total", "Value", "Cash", "Allow", "Charg", "Tax", "Net"}));
    EXPECT_EQ(Headings(1), (TCells{"", "Cost", "Now", "Gain", "Indxn", "Gain", "@19%", "Gain"}));
    // Indexed to Dec17 (RPI 435) from Jan94 (148): 1.939; indexation never makes a loss.
    EXPECT_EQ(Row("Plain"), (TCells{"Plain", "1000", "3000", "2000", "1939", "61", "12", "49"}));
    // From 100 to 435 the full allowance would be 3350, but it is cut to the cash gain of 100,
    // leaving nothing to tax.
    EXPECT_EQ(Row("Indexed Loser"),
              (TCells{"Indexed Loser", "1000", "1100", "100", "100", "0", "0", "0"}));
    EXPECT_EQ(Body()[3], (TCells{"", "2000", "4100", "2100", "2039", "61", "12", "49"}));
    const int notes = RowIndex("NOTES:");
    EXPECT_EQ(Body().size(), static_cast<size_t>(notes) + 10);
    EXPECT_EQ(Body()[static_cast<size_t>(notes) + 6],
              TCells{"Tax @ 19% : Tax payable on chargeable gain"});
    EXPECT_EQ(Body().back(), TCells{"of losses for sales after 29Nov93."});
}

TEST_F(CgtCurrentSummaryTest, IndexedLossesShowTheLossThatIndexationAloneMakes) {
    RisingRpi(1990);
    const int loser = Security("Indexed Loser", 110);
    Add(loser, 'B', "01Jan90", 1000, 100, 1000);
    const int plain = Security("Plain", 300);
    Add(plain, 'B', "01Jan94", 1000, 100, 1000);
    // A sale in January 1995 with period 6 chooses the layout that also shows full indexation and
    // the loss it makes.
    SaleDate("01Jan95", 6);
    Build();
    EXPECT_EQ(Headings(0), (TCells{"Security", "Total", "Value", "Cash", "Allow", "Charg", "Full",
                                   "Full", "Indxn"}));
    EXPECT_EQ(Headings(1),
              (TCells{"", "Cost", "Now", "Gain", "Indxn", "Gain", "Indxn", "Gain", "Loss"}));
    // Jan90 to Jan95 indexes by 0.6: 600 of indexation turns a gain of 100 into a loss of 500,
    // of which the allowable part stops at nil.
    EXPECT_EQ(Row("Indexed Loser"),
              (TCells{"Indexed Loser", "1000", "1100", "100", "100", "0", "600-", "500-", "500"}));
    // RPI goes from 148 to 160, a rise of 0.081, so 81 is allowed in full. Both gains are 1919,
    // and the loss column shows a dash.
    EXPECT_EQ(Row("Plain"),
              (TCells{"Plain", "1000", "3000", "2000", "81", "1919", "81-", "1919", "-"}));
    // Allowed indexation adds up to 100 + 81, full indexation to 600 + 81. The full gain is 1919 -
    // 500 = 1419, while the chargeable gain stays 1919 because the indexed loss is kept out of it.
    EXPECT_EQ(Body()[3],
              (TCells{"", "2000", "4100", "2100", "181", "1919", "681-", "1419", "500"}));
    EXPECT_EQ(Body().back(), TCells{"Indxd Loss : Any loss attributable solely to indexation"});
}

// Sold on 01Jun03: Old Shares (bought Jan95, indexed by 0.25 to Apr98) held five years since
// 06Apr98 and a bonus year, so 80% of its gain of 1750 stays chargeable; Young Shares (Jan01)
// held two years keep 100% of 300; Loser (Jan99) makes a loss of 500.
class TaperSummaryTest : public CgtCurrentSummaryTest {
protected:
    TaperSummaryTest() {
        // From January 1995 to April 1998 is 39 months, so the index climbs from 100 to exactly
        // 125, which gives the 0.25 of indexation.
        for (int y = 1994; y <= 2004; ++y)
            for (int m = 1; m <= 12; ++m)
                Rpi(y, m, 100 + ((y - 1995) * 12 + (m - 1)) * 25.0 / 39);
        // Worth 3000 against a cost of 1000, less 250 of indexation, this leaves the gain of 1750.
        Add(Security("Old Shares", 300), 'B', "01Jan95", 1000, 100, 1000);
        Add(Security("Loser", 150), 'B', "01Jan99", 1000, 200, 2000);
        Add(Security("Young Shares", 130), 'B', "01Jan01", 1000, 100, 1000);
        SaleDate("01Jun03", 4);
    }
};

TEST_F(TaperSummaryTest, GainsStandInTheColumnsOfTheirYearsWithTheTaperPercentages) {
    Build();
    // With a single taper group its percentages fit into the headings as a fourth line.
    ASSERT_EQ(report.HeadingLines().size(), 4u) << Dump();
    EXPECT_EQ(Headings(0), (TCells{"", "", "", "", "Allow", "Loss", "Year 0", "Year 1", "Year 2",
                                   "Year 3", "Year 4", "Year 5", "Year 6"}));
    EXPECT_EQ(Headings(1), (TCells{"Security", "Total", "Value", "Cash", "Indxn", "Before", "Taper",
                                   "Taper", "Taper", "Taper", "Taper", "Taper", "Taper"}));
    EXPECT_EQ(Headings(2), (TCells{"", "Cost", "Now", "Gain", "[to 98]", "Taper", "Gain", "Gain",
                                   "Gain", "Gain", "Gain", "Gain", "Gain"}));
    EXPECT_EQ(Headings(3),
              (TCells{"", "", "", "", "", "", "100%", "100%", "100%", "95%", "90%", "85%", "80%"}));
    // Five years held and the bonus year place the gain under Year 6, at 80%.
    EXPECT_EQ(Row("Old Shares"), (TCells{"Old Shares", "1000", "3000", "2000", "250", "0", "0", "0",
                                         "0", "0", "0", "0", "1750"}))
        << Dump();
    // A loss is not tapered: it stands in the "Loss Before Taper" column and every year column
    // shows 0.
    EXPECT_EQ(Row("Loser"), (TCells{"Loser", "2000", "1500", "500-", "0", "500-", "0", "0", "0",
                                    "0", "0", "0", "0"}));
    EXPECT_EQ(Row("Young Shares"), (TCells{"Young Shares", "1000", "1300", "300", "0", "0", "0",
                                           "0", "300", "0", "0", "0", "0"}));
    // The loss of 500 is only shown here, not yet taken from the gains of 300 and 1750; that
    // happens in the relief table.
    EXPECT_EQ(Body()[4], (TCells{"", "4000", "5800", "1800", "250", "500-", "0", "0", "300", "0",
                                 "0", "0", "1750"}));
}

TEST_F(TaperSummaryTest, LossesAreReallocatedFromTheHighestTaperPercentageDown) {
    struct TCase {
        // Tells whether the report's own loss of 500 joins the pool that is set against the gains.
        bool Reallocate;
        // A loss carried forward from outside the portfolio. It is set against the gains with or
        // without reallocation.
        double Loss;
        TCells Rate100, Rate80, Total;
        const char* Chargeable;
        const char* Unallocated;
    };
    // Losses go first to the gains with the least relief. In the second case 500 + 1000 takes 300
    // at 100% and 1200 at 80%; the 550 left gets 20% relief, 110, and 440 is chargeable. In the
    // last case only the 1000 carried forward is used, as 300 and 700, and the report's own 500
    // stays unallocated.
    const std::vector<TCase> cases = {
        // The report's own loss of 500 first takes all 300 at 100%, then 200 at 80%.
        {true,
         0,
         {"", "100.0", "300", "300", "0", "0", "0"},
         {"", "80.0", "1750", "200", "1550", "310", "1240"},
         {"", "", "2050", "500", "1550", "310", "1240"},
         "1240",
         "0"},
        {true,
         1000,
         {"", "100.0", "300", "300", "0", "0", "0"},
         {"", "80.0", "1750", "1200", "550", "110", "440"},
         {"", "", "2050", "1500", "550", "110", "440"},
         "440",
         "0"},
        // A pool larger than every gain leaves the rest unallocated.
        {true,
         3000,
         {"", "100.0", "300", "300", "0", "0", "0"},
         {"", "80.0", "1750", "1750", "0", "0", "0"},
         {"", "", "2050", "2050", "0", "0", "0"},
         "0",
         "1450"},
        // Without reallocation the report's loss stays unallocated and nothing is taken.
        {false,
         0,
         {"", "100.0", "300", "-", "300", "0", "300"},
         {"", "80.0", "1750", "-", "1750", "350", "1400"},
         {"", "", "2050", "0", "2050", "350", "1700"},
         "1700",
         "500"},
        {false,
         1000,
         {"", "100.0", "300", "300", "0", "0", "0"},
         {"", "80.0", "1750", "700", "1050", "210", "840"},
         {"", "", "2050", "1000", "1050", "210", "840"},
         "840",
         "500"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Reallocate ? "reallocate" : "keep") + " loss " +
                     std::to_string(c.Loss));
        CGTCurReallocate = c.Reallocate;
        CGTCurLoss = c.Loss;
        // The choices are set anew for each case, because Build takes them from the globals.
        Build();
        const auto body = Body();
        const size_t relief = static_cast<size_t>(RowIndex("Taper relief:"));
        ASSERT_GT(relief, 0u) << Dump();
        EXPECT_EQ(body[relief], (TCells{"Taper relief:", "Taper", "Total", "Realloc", "Revis'd",
                                        "Taper", "Charge"}));
        EXPECT_EQ(body[relief + 1], (TCells{"", "Rate", "Gain", "Loss", "Gain", "Relief", "Gain"}));
        // One row per distinct percentage, highest first.
        EXPECT_EQ(body[relief + 2], c.Rate100);
        EXPECT_EQ(body[relief + 3][1], "95.0");
        // Rates without a gain, 95%, 90% and 85%, still have their rows, so 80% comes fifth; a
        // rule then separates it from the total.
        EXPECT_EQ(body[relief + 6], c.Rate80);
        EXPECT_EQ(body[relief + 8], c.Total);
        EXPECT_EQ(Row("Total chargeable gain:"),
                  (TCells{"Total chargeable gain:", "", c.Chargeable}));
        EXPECT_EQ(Row("Unallocated loss:"), (TCells{"Unallocated loss:", "", c.Unallocated}));
        // The loss lines between the grand total and the relief summary.
        EXPECT_EQ(RowIndex("Loss carried forward") >= 0, c.Loss > 0);
        if (c.Loss > 0) {
            EXPECT_EQ(Row("Loss carried forward"),
                      (TCells{"Loss carried forward", "", "", "",
                              std::to_string(static_cast<int>(c.Loss)) + "-"}));
        }
        EXPECT_EQ(RowIndex("Loss to reallocate") >= 0, c.Reallocate);
        EXPECT_EQ(RowIndex("Loss carried forward : Loss from outside this portfolio") >= 0,
                  c.Loss > 0);
        // This note explains the pool, so it appears as soon as either source of losses is in use.
        EXPECT_EQ(RowIndex("Reallocate losses: Losses are subtracted from gains before tapering") >=
                      0,
                  c.Reallocate || c.Loss > 0);
    }
    // The pool of 500 plus 1000 carried forward.
    CGTCurReallocate = true;
    CGTCurLoss = 1000;
    Build();
    EXPECT_EQ(Row("Loss to reallocate"), (TCells{"Loss to reallocate", "", "", "", "1500-"}));
    // The grand total's double rule leaves the loss column to the loss lines.
    const std::vector<TReportCell> rules = ReadReportLine(report.BodyLines()[5]);
    ASSERT_EQ(rules.size(), 13u) << Dump();
    EXPECT_EQ(rules[4].Kind, '#');
    EXPECT_EQ(rules[5].Kind, 'l');
    EXPECT_EQ(rules[6].Kind, '#');
}

TEST_F(TaperSummaryTest, BusinessAssetsFormAGroupOfTheirOwn) {
    const int aim = Security("Aim Co", 200);
    Sec(aim).SecurityType = 2; // "AIM Share": a business asset
    // Bought in January 2001 and sold in June 2003, so two whole years are held; the gain is 2000
    // - 1000 = 1000.
    Add(aim, 'B', "01Jan01", 1000, 100, 1000);
    Build();
    // Groups take their own labels; the headings keep only the fixed columns' labels.
    ASSERT_EQ(report.HeadingLines().size(), 3u);
    EXPECT_EQ(Headings(0), (TCells{"", "", "", "", "Allow", "Loss"}));
    // The business group has a different set of years, so its own label rows stand in the body,
    // and the following rows are found from this one.
    const int period = RowIndex("[Post 06Apr02]");
    ASSERT_GE(period, 0) << Dump();
    const auto body = Body();
    // Two years held since 06Apr02 reach the business limit: "over one year" at 25%.
    EXPECT_EQ(body[static_cast<size_t>(period)],
              (TCells{"[Post 06Apr02]", "", "", "", "", "Year 0", "Year 1", "Year>1"}));
    EXPECT_EQ(body[static_cast<size_t>(period + 1)],
              (TCells{"Business asset:", "", "", "", "", "100%", "50%", "25%"}));
    EXPECT_EQ(body[static_cast<size_t>(period + 2)],
              (TCells{"Aim Co", "1000", "2000", "1000", "0", "0", "0", "0", "1000"}));
    EXPECT_EQ(body[static_cast<size_t>(period + 4)],
              (TCells{"", "", "", "", "", "", "0", "0", "1000"}));
    // The non-business group comes first and takes the same two label rows that otherwise stand in
    // the headings.
    EXPECT_EQ(body[0], (TCells{"", "", "", "", "", "Year 0", "Year 1", "Year 2", "Year 3", "Year 4",
                               "Year 5", "Year 6"}));
    EXPECT_EQ(body[1], (TCells{"Non-business asset:", "", "", "", "", "100%", "100%", "100%", "95%",
                               "90%", "85%", "80%"}));
    // The grand total has no taper columns; the relief summary lists every group's rates once.
    const size_t total = static_cast<size_t>(period + 7);
    // The business share adds 1000 of cost and 2000 of value to the 4000 and 5800 of the other
    // three.
    EXPECT_EQ(body[total], (TCells{"", "5000", "7800", "2800", "250", "500-"}));
    const size_t relief = static_cast<size_t>(RowIndex("Taper relief:"));
    // The 100% rate occurs in both groups but has one row, so 50% and 25% follow directly after
    // 80%.
    EXPECT_EQ(body[relief + 7], (TCells{"", "50.0", "0", "0", "0", "0", "0"}));
    // At 25% chargeable, relief takes 750 of the 1000.
    EXPECT_EQ(body[relief + 8], (TCells{"", "25.0", "1000", "0", "1000", "750", "250"}));
}

TEST_F(TaperSummaryTest, ATypeNotLiableToTheTaxShowsDashesInTheTaperColumns) {
    const int gilt = Security("Treasury 4%", 110);
    Sec(gilt).SecurityType = 4;
    Add(gilt, 'B', "01Jan01", 1000, 100, 1000);
    Build();
    // The dashes begin at the indexation column; cost, value and cash gain are still shown.
    EXPECT_EQ(Row("Treasury 4%"), (TCells{"Treasury 4%", "1000", "1100", "100", "-", "-", "-", "-",
                                          "-", "-", "-", "-", "-"}));
    // It forms no taper group and adds nothing to the indexation total.
    EXPECT_EQ(report.HeadingLines().size(), 4u);
    // With four securities and a rule above it, the total is row 5, and the 250 is Old Shares'
    // indexation alone.
    EXPECT_EQ(Body()[5][4], "250") << Dump();
}

} // namespace
