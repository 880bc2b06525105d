/*
 * Runs complete capital gains calculations on small invented holdings and compares the results
 * with figures worked out by hand. A test first sets index figures where indexation matters, then
 * creates a security and adds its dated purchases and sales. Calc or ReportOf must run next,
 * because the gains and the report lines are read only afterwards. Add returns the number by which
 * a sale's result is looked up. Shares are followed by a price in pence and an amount in pounds,
 * and a sale carries negative shares and a negative amount.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "CapitalGains.h"
#include "CgtTestSupport.h"
#include "Dates.h"

namespace {

// Adds nothing to the base fixture but a suite name of its own, under which these tests are listed
// and filtered.
class CapitalGainsTest : public TCgtTest {};

TEST_F(CapitalGainsTest, PoolAfter2008GivesAverageCost) {
    const int s = Security("Alpha", 300);
    Add(s, 'B', "01Jan10", 1000, 200, 2000);
    Add(s, 'B', "01Jan11", 1000, 300, 3000);
    const int sale = Add(s, 'S', "01Jan12", -500, 400, -2000);
    Calc(s);
    // The pool holds 2000 shares costing 5000, so 500 of them cost 1250 and the gain is 2000 -
    // 1250.
    EXPECT_NEAR(Trans(sale).UnindexedGain, 750, 1e-9);
    // What is left is valued as if sold: 1500 shares at 300p against 3750.
    EXPECT_NEAR(Sec(s).GainIfSold, 4500 - 3750, 1e-9);
}

TEST_F(CapitalGainsTest, ThirtyDayRuleMatchesLaterPurchaseOnlyWithinThirtyDays) {
    struct Case {
        const char* rebuy;
        double gain;
    };
    // 01Jul12 is exactly 30 days after the sale, so the repurchase at 1800 is the cost and the
    // gain is 200. One day later the sale falls back on the 2010 shares at 1000, a gain of 1000.
    for (const Case c : {Case{"01Jul12", 200}, Case{"02Jul12", 1000}}) {
        SCOPED_TRACE(c.rebuy);
        // Clears the records of the previous case, which would otherwise join this one. The
        // security has to be created again afterwards.
        CurrentPortfolio.InitEmpty();
        const int s = Security("Beta", 180);
        Add(s, 'B', "01Jan10", 1000, 100, 1000);
        const int sale = Add(s, 'S', "01Jun12", -1000, 200, -2000);
        Add(s, 'B', c.rebuy, 1000, 180, 1800);
        Calc(s);
        EXPECT_NEAR(Trans(sale).UnindexedGain, c.gain, 1e-9);
    }
}

TEST_F(CapitalGainsTest, SameDayPurchaseIsSoldFirst) {
    const int s = Security("Gamma", 100);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    Add(s, 'B', "01Jun12", 500, 300, 1500);
    const int sale = Add(s, 'S', "01Jun12", -500, 400, -2000);
    Calc(s);
    // The 500 shares bought that day cost 1500, leaving 500. Average cost would give 2500 x 500 /
    // 1500 = 833.33 and a gain of 1166.67, so the two rules cannot be confused.
    EXPECT_NEAR(Trans(sale).UnindexedGain, 500, 1e-9);
}

TEST_F(CapitalGainsTest, IndexationAllowanceBefore1998) {
    Rpi(1990, 1, 119.5);
    Rpi(1995, 6, 149.8);
    const int s = Security("Delta", 100);
    Add(s, 'B', "01Jan90", 1000, 100, 1000);
    const int sale = Add(s, 'S', "01Jun95", -1000, 300, -3000);
    Calc(s);
    // (149.8 - 119.5) / 119.5 = 0.254 after rounding: 254.00 allowance.
    EXPECT_NEAR(Trans(sale).UnindexedGain, 2000, 1e-9);
    // The allowance reduces only the allowable figure: 3000 - 1000 - 254 = 1746, while the
    // unindexed gain stays at 2000.
    EXPECT_NEAR(Allowable(sale), 1746, 1e-9);
}

TEST_F(CapitalGainsTest, IndexationMayNotCreateOrIncreaseALossAfterNov93) {
    // Set once outside the loop, so the index figures have to survive InitEmpty.
    Rpi(1990, 1, 119.5);
    Rpi(1995, 6, 149.8);
    struct Case {
        double proceeds;
        double allowable;
    };
    // Unindexed gain: the gain becomes 0. Unindexed loss: the unindexed loss stays.
    for (const Case c : {Case{1100, 0}, Case{900, -100}, Case{1500, 246}}) {
        SCOPED_TRACE(c.proceeds);
        CurrentPortfolio.InitEmpty();
        const int s = Security("Epsilon", 100);
        Add(s, 'B', "01Jan90", 1000, 100, 1000);
        // The indexed cost is 1254 in all three cases. Proceeds of 1500 leave 246, but 1100 would
        // give a loss of 154 against an unindexed gain of 100, hence 0. The price stays at 100p
        // throughout, so the result must follow the amount and not shares times price.
        const int sale = Add(s, 'S', "01Jun95", -1000, 100, -c.proceeds);
        Calc(s);
        EXPECT_NEAR(Allowable(sale), c.allowable, 1e-9);
    }
}

TEST_F(CapitalGainsTest, TransitionalReliefRecordsIndexationLossesUpTo05Apr95) {
    Rpi(1990, 1, 119.5);
    Rpi(1995, 3, 147.5);
    // This figure would give a factor of 0.247, so the zero expected for May comes from the date
    // limit and not from a lack of inflation.
    Rpi(1995, 5, 149.0);
    for (const char* date : {"01Mar95", "01May95"}) {
        SCOPED_TRACE(date);
        CurrentPortfolio.InitEmpty();
        const int s = Security("Zeta", 100);
        Add(s, 'B', "01Jan90", 1000, 100, 1000);
        Add(s, 'S', date, -1000, 90, -900);
        Calc(s);
        // March: factor 0.234, so 234.00 of the loss comes from indexation alone.
        EXPECT_NEAR(Sec(s).IndexLossDisposals, std::string(date) == "01Mar95" ? 234 : 0, 1e-9);
    }
}

TEST_F(CapitalGainsTest, HoldingFrom1980IsRebasedAt31Mar82) {
    Rpi(1982, 3, 79.44);
    Rpi(1990, 6, 126.7);
    // The third argument is the price in pence at 31Mar82, giving 1000 x 80p = 800 as the rebased
    // cost.
    const int s = Security("Eta", 100, 80);
    Add(s, 'B', "01Jan80", 1000, 50, 500);
    const int sale = Add(s, 'S', "01Jun90", -1000, 200, -2000);
    Calc(s);
    // Rebased to 800.00, indexed by 0.595: 476.00.
    EXPECT_NEAR(Trans(sale).UnindexedGain, 1500, 1e-9);
    // Rebasing and indexation both count here: 2000 - 800 - 476 = 724. The unindexed gain above
    // keeps the original cost of 500.
    EXPECT_NEAR(Allowable(sale), 724, 1e-9);
}

TEST_F(CapitalGainsTest, ReportLinesFollowTheColumns) {
    const int s = Security("Alpha", 300);
    Add(s, 'B', "01Jan10", 1000, 200, 2000);
    Add(s, 'S', "01Jan12", -500, 400, -2000);
    // Dates the closing valuation, which uses the 300p given to Security: 500 shares are worth
    // 1500 against a cost of 1000, so 500 would be gained.
    CurrentPortfolio.PriceDate = "01Jan13";
    const std::vector<std::string> expected = {
        "|d 01Jan10|l Purchase of |n  1000|l  shares at 200p each|n    2000.00 ",
        "",
        "|d 01Jan12|l Sale of     |n   500|l  shares at 400p each|l |n    2000.00 ",
        "",
        "|l |l Cost of shares:",
        "|l |r Post 08: |n   500|l  shares|n    1000.00 |n    1000.00 ",
        "|l |l |l |l |l |+ ",
        "|l |3 Chargeable gain|l |n    1000.00 ",
        "|l |l |l |l |l |# ",
        "|l |l |l |l |+ ",
        "|l |r Total held: |n   500|l  shares|n    1000.00 ",
        "",
        "|d 01Jan13|l Holding of|n   500|l  shares at 300p each|l |n    1500.00 ",
        "",
        "|l |l Cost of shares:",
        "|l |r Post 08: |n   500|l  shares|n    1000.00 |n    1000.00 ",
        "|l |l |l |l |l |+ ",
        "|l |3 Chargeable gain (if sold)|l |n     500.00 ",
        "|l |l |l |l |l |# ",
        "|l |l |l |l |# ",
    };
    // Compares the whole body, so blank lines, padding and order all matter.
    EXPECT_EQ(ReportOf(s), expected);
    // Date, event, shares (5), description (33), one pool column and the total (6 + 4 + 1).
    const TColumnWidths& widths = report.Widths(TReportSection::Body);
    // Stops the test here if the count differs, before columns are read by number. Columns count
    // from 1.
    ASSERT_EQ(widths.Count(), 6);
    EXPECT_EQ(widths.Width(3), 5);
    EXPECT_EQ(widths.Width(4), 33);
    EXPECT_EQ(widths.Width(5), 11);
    // The four columns that come before the first pool column.
    EXPECT_EQ(report.FrozenColumns, 4);
    ASSERT_EQ(report.Header2Lines().size(), 4u);
    EXPECT_EQ(report.Header2Lines()[0], "|L Security|L :|l Alpha");
    EXPECT_EQ(report.Header2Lines()[2], "|L CGT rate|L :|l Non-business");
}

TEST_F(CapitalGainsTest, ReportHeadingsNamePoolsOnlyWhenThereAreSeveral) {
    const int s = Security("Theta", 100);
    Add(s, 'B', "01Jan90", 100, 100, 100);
    Add(s, 'B', "01Jan00", 100, 100, 100);
    // Lies before the pools merge in April 2008, so the 1990 and 2000 purchases still have a
    // column each.
    CurrentPortfolio.PriceDate = "01Jan01";
    ReportOf(s);
    ASSERT_EQ(report.HeadingLines().size(), 2u);
    EXPECT_EQ(report.HeadingLines()[0], "|L |L |L |L |R Post 82 |R Post 98 ");
    // Two pool columns and the total make three pound signs, but the line above names only the
    // pools.
    EXPECT_EQ(report.HeadingLines()[1],
              "|L Date|L Event|L |L |M \xA3     |M \xA3     |M \xA3     ");

    // With a single purchase in 2010 there is one pool, and the line of pool names disappears.
    CurrentPortfolio.InitEmpty();
    const int t = Security("Iota", 100);
    Add(t, 'B', "01Jan10", 100, 100, 100);
    CurrentPortfolio.PriceDate = "01Jan11";
    ReportOf(t);
    EXPECT_EQ(report.HeadingLines().size(), 1u);
}

TEST_F(CapitalGainsTest, PurchaseOn06Apr98StaysInPost82Pool) {
    const int s = Security("Kappa", 100);
    Add(s, 'B', "06Apr98", 100, 100, 100);
    Add(s, 'B', "07Apr98", 50, 100, 50);
    // Values the holding after both purchases, so the report shows which pool received each one.
    // The boundary day itself still belongs to the older pool.
    CurrentPortfolio.PriceDate = "01May98";
    ReportOf(s);
    EXPECT_TRUE(Shows("|r Post 82: |n   100|l  shares|n     100.00 "));
    EXPECT_TRUE(Shows("|r Post 98: |n    50|l  shares|l |n      50.00 "));
}

TEST_F(CapitalGainsTest, PoolsMergeOnceBeforeTheFirstRecordAfter06Apr08) {
    // Counts the lines containing the text, not its occurrences. It reads the report afresh on
    // each call, so it also serves the second report below.
    const auto count = [&](const std::string& text) {
        int n = 0;
        for (const std::string& line : report.BodyLines())
            n += line.find(text) != std::string::npos;
        return n;
    };
    const int s = Security("Merged", 300);
    Add(s, 'B', "01Jan95", 100, 100, 100);
    Add(s, 'B', "01Jan05", 100, 200, 200);
    const int sale = Add(s, 'S', "01Jan10", -100, 300, -300);
    // A second sale after the merge shows that the notes are not repeated for later records.
    Add(s, 'S', "01Jan11", -50, 300, -150);
    CurrentPortfolio.PriceDate = "01Jan12";
    ReportOf(s);
    EXPECT_EQ(count("All shares now in one Post 08 pool."), 1);
    EXPECT_EQ(count("No indexation allowed for post Apr08 sale."), 1);
    // One pool at average cost: 100 of 200 shares costing 300.
    EXPECT_NEAR(Trans(sale).UnindexedGain, 150, 1e-9);
    // Earlier disposals of a calculation that ends after 06Apr08 are cash gains.
    EXPECT_EQ(count("Chargeable gain (if sold)"), 1);

    CurrentPortfolio.InitEmpty();
    // The only purchase is later than 06Apr08, so there are no older pools to merge and no note is
    // expected.
    const int t = Security("Late", 300);
    Add(t, 'B', "01Jan10", 100, 100, 100);
    CurrentPortfolio.PriceDate = "01Jan12";
    ReportOf(t);
    EXPECT_EQ(count("Note: "), 0);
}

} // namespace
