// A disposal's figures as values: every run leaves each disposal with its matches, costs,
// indexation, gains and small-disposal decision, and the pools after every record.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CgtTestSupport.h"
#include "Dates.h"

namespace {

using CgtResults = TCgtTest;

TEST_F(CgtResults, SaleAfter2008MatchedTheSameDayWithinThirtyDaysAndFromThePool) {
    // 600 sold at 310p for 1800.00 (60.00 of dealing costs): 200 bought the same day
    // (400.00), 100 bought 19 days later (250.00), 300 of the 2010 pool (300.00).
    const int s = Security("Parts", 300);
    const int pooled = Add(s, 'B', "01Jan10", 1000, 100, 1000);
    const int sameDay = Add(s, 'B', "01Jun12", 200, 200, 400);
    const int sale = Add(s, 'S', "01Jun12", -600, 310, -1800);
    const int later = Add(s, 'B', "20Jun12", 100, 250, 250);
    CurrentPortfolio.PriceDate = "01Jan13";
    Calc(s);

    const TCgtDisposal& d = DisposalOf(sale);
    EXPECT_EQ(d.Type, 'S');
    EXPECT_EQ(d.Date, TextToDay("01Jun12"));
    EXPECT_EQ(d.Quantity, 600);
    EXPECT_EQ(d.Proceeds, 1800);
    EXPECT_NEAR(d.DisposalCosts, 60, 1e-9);
    EXPECT_NEAR(d.AllowableCost, 950, 1e-9);
    EXPECT_NEAR(d.UnindexedCost, 950, 1e-9);
    EXPECT_NEAR(d.IndexationAllowed, 0, 1e-9);
    EXPECT_NEAR(d.AllowableGain, 850, 1e-9);
    EXPECT_NEAR(d.GainAfterTaper, 850, 1e-9);
    EXPECT_FALSE(d.Small.Tested);
    struct Expected {
        TCgtRule rule;
        int transaction;
        const char* date;
        double quantity;
        double cost;
    };
    const std::vector<Expected> expected = {{TCgtRule::SameDay, sameDay, "01Jun12", 200, 400},
                                            {TCgtRule::ThirtyDays, later, "20Jun12", 100, 250},
                                            {TCgtRule::Pool, 0, "", 300, 300}};
    ASSERT_EQ(d.Matches.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        const TCgtMatch& m = d.Matches[k];
        EXPECT_EQ(m.Rule, expected[k].rule);
        EXPECT_EQ(m.Pool, 4);
        EXPECT_EQ(m.Transaction, expected[k].transaction);
        EXPECT_EQ(m.AcquisitionDate, TextToDay(expected[k].date));
        EXPECT_NEAR(m.Quantity, expected[k].quantity, 1e-9);
        EXPECT_NEAR(m.Cost, expected[k].cost, 1e-9);
    }

    // What is left is valued as if sold: 700 pooled shares at 300p against 700.00.
    const TCgtDisposal& held = DisposalOf(0);
    EXPECT_EQ(held.Date, TextToDay("01Jan13"));
    EXPECT_NEAR(held.Quantity, 700, 1e-9);
    EXPECT_NEAR(held.AllowableGain, 2100 - 700, 1e-9);
    ASSERT_EQ(held.Matches.size(), 1u);
    EXPECT_EQ(held.Matches[0].Rule, TCgtRule::Pool);

    // The pools after every record: the sale waits for its repurchase and is settled there.
    const std::vector<TCgtPoolsAt>& pools = engine_->PoolsAt();
    ASSERT_EQ(pools.size(), 4u);
    const std::vector<std::pair<int, double>> held4 = {
        {pooled, 1000}, {sameDay, 1200}, {sale, 1200}, {later, 700}};
    for (size_t k = 0; k < held4.size(); ++k) {
        EXPECT_EQ(pools[k].Transaction, held4[k].first) << k;
        EXPECT_NEAR(pools[k].Pools.Number[4], held4[k].second, 1e-9) << k;
    }
    EXPECT_NEAR(pools.back().Pools.Cost[4], 700, 1e-9);
}

TEST_F(CgtResults, RestrictedIndexationIsShownBeforeAndAfterTheRestriction) {
    // 1000 shares bought for 1000.00 in January 1990 and sold for 1100.00 on 30Nov93:
    // (141.6 - 119.5) / 119.5 = 0.185, an indexed cost of 1185.00 that would make a loss. The
    // cost is cut to the proceeds: 100.00 of the 185.00 of indexation is allowed, and the other
    // 85.00 is a loss due to indexation alone, counted for the relief up to 05Apr95.
    Rpi(1990, 1, 119.5);
    Rpi(1993, 11, 141.6);
    const int s = Security("Restricted", 100);
    Add(s, 'B', "01Jan90", 1000, 100, 1000);
    const int sale = Add(s, 'S', "30Nov93", -1000, 110, -1100);
    Calc(s);
    const TCgtDisposal& d = DisposalOf(sale);
    EXPECT_TRUE(d.Restricted);
    EXPECT_TRUE(d.Transitional);
    EXPECT_NEAR(d.IndexationBeforeRestriction, 185, 1e-9);
    EXPECT_NEAR(d.IndexationAllowed, 100, 1e-9);
    EXPECT_NEAR(d.AllowableCost, 1100, 1e-9);
    EXPECT_NEAR(d.UnindexedGain, 100, 1e-9);
    EXPECT_NEAR(d.AllowableGain, 0, 1e-9);
    EXPECT_NEAR(d.IndexationLoss, 85, 1e-9);
    ASSERT_EQ(d.Restrictions.size(), 1u);
    const TCgtRestriction& c = d.Restrictions[0];
    EXPECT_EQ(c.Pool, 2);
    EXPECT_EQ(c.Choice, TCgtCostChoice::PartlyIndexed);
    EXPECT_NEAR(c.IndexedCost, 1185, 1e-9);
    EXPECT_NEAR(c.UnindexedCost, 1000, 1e-9);
    EXPECT_NEAR(c.AllowableCost, 1100, 1e-9);
    ASSERT_EQ(d.Matches.size(), 1u);
    EXPECT_EQ(d.Matches[0].Rule, TCgtRule::Pool);
    EXPECT_NEAR(d.Matches[0].Cost, 1100, 1e-9);
    EXPECT_NEAR(d.Matches[0].UnindexedCost, 1000, 1e-9);
}

TEST_F(CgtResults, RebasingTo31Mar82IsNoPartOfTheIndexation) {
    // 1000 shares bought in 1979 for 1000.00 and worth 2000.00 (200p) on 31Mar82. Sold in
    // June 1990 for 5000.00: indexed from March 1982 by (126.7 - 79.44) / 79.44 = 0.595, an
    // allowance of 1190.00 on the rebased cost of 2000.00. Sold in June 2010 instead, nothing
    // is indexed and the rebased cost stands alone. (The 1000.00 that rebasing added used to
    // count as indexation: 2190.00 and 1000.00.)
    Rpi(1982, 3, 79.44);
    Rpi(1990, 6, 126.7);
    struct Case {
        const char* sold;
        double indexation;
        double gain;
    };
    for (const Case c : {Case{"01Jun90", 1190, 5000 - 3190}, Case{"01Jun10", 0, 5000 - 2000}}) {
        SCOPED_TRACE(c.sold);
        CurrentPortfolio.InitEmpty();
        const int s = Security("Rebased", 500, 200);
        Add(s, 'B', "01Jan79", 1000, 100, 1000);
        const int sale = Add(s, 'S', c.sold, -1000, 500, -5000);
        Calc(s);
        const TCgtDisposal& d = DisposalOf(sale);
        EXPECT_NEAR(d.UnindexedCost, 1000, 1e-9);
        EXPECT_NEAR(d.RebasedCost, 2000, 1e-9);
        EXPECT_NEAR(d.IndexationAllowed, c.indexation, 1e-9);
        EXPECT_NEAR(d.IndexationBeforeRestriction, c.indexation, 1e-9);
        EXPECT_NEAR(d.AllowableCost, 2000 + c.indexation, 1e-9);
        EXPECT_NEAR(d.AllowableGain, c.gain, 1e-9);
    }
}

TEST_F(CgtResults, EveryDisposalFrom1998To2008HasItsGainAfterTaper) {
    // Non-business shares of January 1990, indexed to April 1998 by (162.6 - 119.5) / 119.5 =
    // 0.361 (1361.00), all sold on 01Jun01 for 3000.00: a gain of 1639.00 held 3 whole years
    // from 06Apr98 plus the bonus year keeps 90% chargeable, a relief of 163.90. A silent run
    // works it out as a report about the sale would.
    Rpi(1990, 1, 119.5);
    Rpi(1998, 4, 162.6);
    const int s = Security("Tapered", 300);
    Add(s, 'B', "01Jan90", 1000, 100, 1000);
    const int sale = Add(s, 'S', "01Jun01", -1000, 300, -3000);
    Calc(s);
    const TCgtDisposal& d = DisposalOf(sale);
    EXPECT_NEAR(d.AllowableGain, 1639, 1e-9);
    EXPECT_NEAR(d.GainAfterTaper, 1639 - 163.90, 1e-9);
    EXPECT_TRUE(d.Taper.Applies);
    EXPECT_NEAR(d.Taper.Relief, 163.90, 1e-9);
    ASSERT_FALSE(d.Taper.Rows.empty());
    const TCgtTaperRow& relief = d.Taper.Rows.back();
    EXPECT_EQ(relief.Pass, 3);
    EXPECT_EQ(relief.Years, 3);
    EXPECT_EQ(relief.Bonus, 1);
    EXPECT_NEAR(relief.ReliefPercent, 10, 1e-9);
}

TEST_F(CgtResults, EarlierDisposalsKeepTheFiguresOfTheirOwnDateWhenViewedAfter2008) {
    // A 1994 sale of half a January 1990 pool indexed by (141.3 - 119.5) / 119.5 = 0.182, and a
    // 2001 sale with taper relief, viewed from 2012: each keeps its indexation and taper, while
    // the report still shows their cash gains as the calculation of 2012 does.
    Rpi(1990, 1, 119.5);
    Rpi(1994, 1, 141.3);
    Rpi(1998, 4, 162.6);
    const int s = Security("Held", 400);
    Add(s, 'B', "01Jan90", 1000, 100, 1000);
    const int early = Add(s, 'S', "01Jan94", -500, 200, -1000);
    const int taper = Add(s, 'S', "01Jun01", -250, 300, -750);
    Add(s, 'B', "01Jan10", 100, 300, 300);
    CurrentPortfolio.PriceDate = "01Jan12";
    const std::vector<std::string> lines = ReportOf(s);
    // Half the pool: 500.00 indexed by 91.00.
    EXPECT_NEAR(DisposalOf(early).IndexationAllowed, 91, 1e-9);
    EXPECT_NEAR(Allowable(early), 1000 - 591, 1e-9);
    EXPECT_NEAR(engine_->Record(early).AllowableGain, 1000 - 591, 1e-9);
    EXPECT_NEAR(Trans(early).UnindexedGain, 500, 1e-9);
    // The rest indexed again to April 1998 by (162.6 - 141.3) / 141.3 = 0.151: 591.00 x 1.151
    // = 680.24 for 500 shares, 340.12 for 250; the gain of 409.88 held 3 years plus the bonus
    // year keeps 90% chargeable.
    EXPECT_NEAR(Allowable(taper), 750 - 340.12, 1e-6);
    EXPECT_TRUE(DisposalOf(taper).Taper.Applies);
    EXPECT_NEAR(DisposalOf(taper).GainAfterTaper, (750 - 340.12) * 0.9, 1e-6);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "|l |3 Cash gain|l |l |l |n     500.00 "), 2);
    EXPECT_FALSE(Shows("Indexation: "));
}

TEST_F(CgtResults, SmallDisposalDecisionIsKeptWithTheDisposal) {
    // A return of 20.00 on 1000 shares worth 1000.00 is 20 / 1020 of the total value: small,
    // so no disposal unless the owner elects otherwise.
    struct Case {
        int treatment;
        bool disposal;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.treatment);
        CurrentPortfolio.InitEmpty();
        const int s = Security("Repaid", 100);
        Add(s, 'B', "01Jan10", 1000, 100, 1000);
        const int repayment = Add(s, 'A', "01Jun10", 0, 100, -20);
        Trans(repayment).CGTTreatment = c.treatment;
        Calc(s);
        const TCgtSmallDisposal& small = DisposalOf(repayment).Small;
        EXPECT_TRUE(small.Tested);
        EXPECT_NEAR(small.Percent, 20.0 / 1020 * 100, 1e-9);
        EXPECT_TRUE(small.Small);
        EXPECT_EQ(small.Elected, c.treatment != 0);
        EXPECT_EQ(small.Disposal, c.disposal);
    }
}

TEST_F(CgtResults, RightsSoldNilPaidAreMeasuredWithTheRightsTakenUpThatDay) {
    // 1000 shares; of 500 rights at 100p, 250 taken up (250.00) and 250 sold nil paid at 40p
    // (100.00) on one day with the shares at 180p. Against the 1250 shares then held,
    // 100 / (2250 + 100) = 4.3% of the value and below 3000: no disposal, whichever was entered
    // first. (The sale entered first was measured against 1000 shares: 100 / 1900 = 5.3%, a
    // disposal.) Its dealing costs are none: 250 x 40p is the 100.00.
    for (bool rightsFirst : {true, false}) {
        SCOPED_TRACE(rightsFirst);
        CurrentPortfolio.InitEmpty();
        const int s = Security("Rights", 180);
        Add(s, 'B', "01Jan10", 1000, 100, 1000);
        if (rightsFirst) Add(s, 'R', "01Jun10", 250, 100, 250);
        const int sold = Add(s, 'L', "01Jun10", -250, 180, -100);
        Trans(sold).Ratios[RatioCashPerShare] = 40;
        if (!rightsFirst) Add(s, 'R', "01Jun10", 250, 100, 250);
        Calc(s);
        const TCgtDisposal& d = DisposalOf(sold);
        EXPECT_NEAR(d.Small.Percent, 100.0 / 2350 * 100, 1e-9);
        EXPECT_TRUE(d.Small.Small);
        EXPECT_FALSE(d.Small.Disposal);
        EXPECT_NEAR(d.AllowableCost, 100, 1e-9);
        EXPECT_NEAR(d.DisposalCosts, 0, 1e-9);
        EXPECT_NEAR(engine_->PoolsAt().back().Pools.Cost[4], 1000 + 250 - 100, 1e-9);
    }
}

} // namespace
