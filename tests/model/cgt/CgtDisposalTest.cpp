#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CapitalGains.h"
#include "CgtTestSupport.h"

namespace {

class CgtDisposal : public TCgtTest {
protected:
    // The position of the first body line of the latest report that equals the text; -1 when
    // there is none.
    int LineOf(const std::string& text) const {
        const std::vector<std::string> lines = report.BodyLines();
        const auto it = std::find(lines.begin(), lines.end(), text);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }
    // The lines appear in the latest report in this order.
    void ExpectInOrder(const std::vector<std::string>& texts) const {
        int previous = -1;
        for (const std::string& text : texts) {
            SCOPED_TRACE(text);
            const int at = LineOf(text);
            ASSERT_GE(at, 0);
            EXPECT_GT(at, previous);
            previous = at;
        }
    }
};

TEST_F(CgtDisposal, IndividualSaleFrom1998TakesTheLatestPurchasesFirstThenThePool) {
    // The pool of 1995 is indexed to April 1998: (162.6 - 146.0) / 146.0 = 0.114, so its 1000
    // shares cost 1114.00.
    Rpi(1995, 1, 146.0);
    Rpi(1998, 4, 162.6);
    const int s = Security("Lifo", 500);
    Add(s, 'B', "01Jan95", 1000, 100, 1000);
    Add(s, 'B', "01Jun99", 100, 300, 300);
    Add(s, 'B', "01Jun00", 200, 400, 800);
    Add(s, 'B', "01Jun01", 300, 500, 1500);
    const int first = Add(s, 'S', "01Jun02", -400, 1000, -4000);
    const int second = Add(s, 'S', "01Jun03", -600, 1000, -6000);
    CurrentPortfolio.PriceDate = "01Jan04";
    ReportOf(s);

    // First sale: all of 01Jun01 (1500.00), then 100 of the 200 of 01Jun00 (400.00).
    EXPECT_NEAR(Trans(first).UnindexedGain, 4000 - 1900, 1e-9);
    EXPECT_NEAR(Allowable(first), 4000 - 1900, 1e-9);
    // Second sale: the other 100 of 01Jun00 (400.00), all of 01Jun99 (300.00), then 400 of the
    // pool's 1000 shares: 1114.00 x 0.4 = 445.60 indexed, 400.00 unindexed.
    EXPECT_NEAR(Trans(second).UnindexedGain, 6000 - 1100, 1e-9);
    EXPECT_NEAR(Allowable(second), 6000 - 1145.60, 1e-9);
    // 600 pool shares at 500p against 668.40.
    EXPECT_NEAR(Sec(s).GainIfSold, 3000 - 668.40, 1e-9);

    ExpectInOrder({
        "|l |r 01Jun01: |n   300|l  shares|l |n    1500.00 |n    1500.00 ",
        "|l |l |l |l Sold for (4000 x 300 / 400)|l |n    3000.00 |n    3000.00 ",
        "|l |l |2 Chargeable gain|l |l |n    1500.00 ",
        "|l |r 01Jun00: |n   100|l  shares|l |n     400.00 |n     400.00 ",
        "|l |3 Chargeable gain|l |l |n    2100.00 ",
        "|l |r 01Jun99: |n   100|l  shares|l |n     300.00 |n     300.00 ",
        "|l |l |2 Chargeable gain|l |l |n     700.00 ",
        "|l |r Post 82: |n   400|l  shares|n     445.60 |l |n     445.60 ",
        "|l |l |l |l Sold for (6000 x 400 / 600)|n    4000.00 |l |n    4000.00 ",
        "|l |l |2 Chargeable gain|l |l |n    3554.40 ",
        "|l |3 Chargeable gain|l |l |n    4854.40 ",
    });
}

TEST_F(CgtDisposal, SaleOfMoreThanIsHeldTakesAPurchaseMoreThanThirtyDaysLaterLast) {
    // 150 sold for 300.00 with 100 held (100.00): the other 50 come from the purchase of
    // 01Sep99, half of its 150.00. Its other 50 shares (75.00) are what is left.
    const int s = Security("Short", 200);
    Add(s, 'B', "01Jan99", 100, 100, 100);
    const int sale = Add(s, 'S', "01Jun99", -150, 200, -300);
    Add(s, 'B', "01Sep99", 100, 150, 150);
    CurrentPortfolio.PriceDate = "01Jan00";
    ReportOf(s);
    EXPECT_NEAR(Trans(sale).UnindexedGain, 300 - 175, 1e-9);
    EXPECT_NEAR(Sec(s).GainIfSold, 100 - 75, 1e-9);
    ExpectInOrder({
        "|l |r 01Jan99: |n   100|l  shares|n     100.00 |n     100.00 ",
        "|l |l |l |l Sold for (300 x 100 / 150)|n     200.00 |n     200.00 ",
        "|l |r 01Sep99: |n    50|l  shares|n      75.00 |n      75.00 ",
        "|l |3 Chargeable gain|l |n     125.00 ",
    });
}

TEST_F(CgtDisposal, SaleMatchedInPartsShowsEachSourceWithItsOwnCost) {
    // 600 shares sold on 01Jun12 for 1800.00: 200 bought the same day (400.00), 100 bought 19
    // days later (250.00), and 300 of the 1000 pooled shares bought in 2010 (300.00).
    const int s = Security("Split", 300);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    Add(s, 'B', "01Jun12", 200, 200, 400);
    const int sale = Add(s, 'S', "01Jun12", -600, 300, -1800);
    Add(s, 'B', "20Jun12", 100, 250, 250);
    CurrentPortfolio.PriceDate = "01Jan13";
    RunTotalCost = 0;
    ReportOf(s);

    EXPECT_NEAR(Trans(sale).UnindexedGain, 1800 - 950, 1e-9);
    // 700 pooled shares left at 300p against 700.00.
    EXPECT_NEAR(Sec(s).GainIfSold, 2100 - 700, 1e-9);
    // The cost lines of the sale and of the valuation, each counted once.
    EXPECT_NEAR(RunTotalCost, 950 + 700, 1e-9);
    EXPECT_NEAR(CGT19Info.Cost, 950 + 700, 1e-9);

    ExpectInOrder({
        "|l |l Cost of shares:",
        "|l |r 01Jun12: |n   200|l  shares|n     400.00 |n     400.00 ",
        "|l |l |l |l Sold for (1800 x 200 / 600)|n     600.00 |n     600.00 ",
        "|l |l |2 Chargeable gain|l |n     200.00 ",
        "|l |r 20Jun12: |n   100|l  shares|n     250.00 |n     250.00 ",
        "|l |l |l |l Sold for (1800 x 100 / 600)|n     300.00 |n     300.00 ",
        "|l |l |2 Chargeable gain|l |n      50.00 ",
        "|l |r Post 08: |n   300|l  shares|n     300.00 |n     300.00 ",
        "|l |l |l |l Sold for (1800 x 300 / 600)|n     900.00 |n     900.00 ",
        "|l |l |2 Chargeable gain|l |n     600.00 ",
        "|l |3 Chargeable gain|l |n     850.00 ",
    });
}

TEST_F(CgtDisposal, IndexationCannotTurnAGainIntoALossAfter29Nov93) {
    // 1000 shares bought for 1000.00 in January 1990 and sold for 1100.00 in November 1993:
    // (141.6 - 119.5) / 119.5 = 0.185, an indexed cost of 1185.00.
    Rpi(1990, 1, 119.5);
    Rpi(1993, 11, 141.6);
    struct Case {
        const char* date;
        double allowable;
        double indexationLoss;
    };
    for (const Case c : {Case{"29Nov93", -85, 0}, Case{"30Nov93", 0, 85}}) {
        SCOPED_TRACE(c.date);
        CurrentPortfolio.InitEmpty();
        const int s = Security("Nil", 100);
        Add(s, 'B', "01Jan90", 1000, 100, 1000);
        const int sale = Add(s, 'S', c.date, -1000, 110, -1100);
        ReportOf(s);
        EXPECT_NEAR(Trans(sale).UnindexedGain, 100, 1e-9);
        EXPECT_NEAR(Allowable(sale), c.allowable, 1e-9);
        EXPECT_NEAR(Sec(s).IndexLossDisposals, c.indexationLoss, 1e-9);
        EXPECT_EQ(Shows("After 29Nov93 indexation cannot be used"), c.indexationLoss > 0);
    }
    // The late sale: the unindexed cost gives a gain, so the cost is cut to the proceeds.
    ExpectInOrder({
        "|l |r Indexation: |l After 29Nov93 indexation cannot be used",
        "|l |l |l to create or increase a loss.",
        "|l |l |l However, the first \xA3"
        "10,000 of losses",
        "|l |l |l attributable to indexation for sales",
        "|l |l |l up to 05Apr95 will be allowed. (See note below.)",
        "|l |r Post 82: |n  1000|l  shares sold",
        "|l |l |l |l Proceeds from sale|n    1100.00 ",
        "|l |l |l |l Indexed cost|n    1185.00 ",
        "|l |l |l |l Indexed loss|n     (85.00)",
        "|l |l |l The indexed cost produces a loss.",
        "|l |l |l Calculate the unindexed gain/loss.",
        "|l |l |l |l Unindexed cost|n    1000.00 ",
        "|l |l |l |l Unindexed gain|n     100.00 ",
        "|l |l |l If the cost is unindexed it is a gain. Use partly indexed",
        "|l |l |l cost of \xA3"
        "1100.00 to make gain equal zero.",
        "|l |l Deemed cost of shares:",
        "|l |r Post 82: |n  1000|l  shares|n    1100.00 |n    1100.00 ",
        "|l |3 Chargeable gain|l |n       0.00 ",
        "|l First \xA3"
        "10,000 of indexed losses:",
        "|l |l The first \xA3"
        "10,000 of losses attributable to indexation",
        "|l |l for sales after 29Nov93 and up to 05Apr95 are allowable.",
        "|l |3 Loss attributable solely to indexation|n     (85.00)|n     (85.00)",
        "|l |3 Chargeable loss (with full indexation)|n     (85.00)|n     (85.00)",
    });
}

TEST_F(CgtDisposal, IndexationLossesCountOnlyUpToTheEndOfTheRelief) {
    // 1000 shares bought for 1000.00 in 1990 and sold for 900.00: the unindexed loss of 100.00
    // stands, and the indexation allowance is the loss that indexation alone would add.
    // March 1995: (147.5 - 119.5) / 119.5 = 0.234; April 1995: (149.0 - 119.5) / 119.5 = 0.247.
    Rpi(1990, 1, 119.5);
    Rpi(1995, 3, 147.5);
    Rpi(1995, 4, 149.0);
    struct Case {
        bool company;
        const char* date;
        double indexationLoss;
    };
    for (const Case c : {Case{false, "05Apr95", 247}, Case{false, "06Apr95", 0},
                         Case{true, "31Mar95", 234}, Case{true, "01Apr95", 0}}) {
        SCOPED_TRACE(std::string(c.date) + (c.company ? " company" : " individual"));
        CurrentPortfolio.InitEmpty();
        CurrentPortfolio.CompanyPortfolio = c.company;
        const int s = Security("Relief", 90);
        Add(s, 'B', "01Jan90", 1000, 100, 1000);
        const int sale = Add(s, 'S', c.date, -1000, 90, -900);
        Calc(s);
        EXPECT_NEAR(Allowable(sale), -100, 1e-9);
        EXPECT_NEAR(Sec(s).IndexLossDisposals, c.indexationLoss, 1e-9);
    }
}

TEST_F(CgtDisposal, RebasedCostGivingALossAgainstAGainOnTheOriginalCostLeavesNoGain) {
    // 1000 shares bought in 1980 for 500.00, worth 80p on 31Mar82: rebased to 800.00 and
    // indexed to June 1995 by (149.8 - 79.44) / 79.44 = 0.886, so 1508.80.
    Rpi(1982, 3, 79.44);
    Rpi(1995, 6, 149.8);
    struct Case {
        double proceeds;
        double allowable;
        const char* note;
    };
    for (const Case c :
         {Case{700, 0,
               "|l |l |l cost of \xA3"
               "700.00 to make gain equal zero."},
          Case{400, -100, "|l |l |l This is still a loss so use the unindexed cost."},
          Case{2000, 491.20, "|l |l Cost of shares:"}}) {
        SCOPED_TRACE(c.proceeds);
        CurrentPortfolio.InitEmpty();
        const int s = Security("Rebased", 100, 80);
        Add(s, 'B', "01Jan80", 1000, 50, 500);
        const int sale = Add(s, 'S', "01Jun95", -1000, c.proceeds / 10, -c.proceeds);
        ReportOf(s);
        EXPECT_NEAR(Trans(sale).UnindexedGain, c.proceeds - 500, 1e-9);
        EXPECT_NEAR(Allowable(sale), c.allowable, 1e-9);
        EXPECT_TRUE(Shows(c.note));
    }
    EXPECT_FALSE(Shows("After 29Nov93"));
}

TEST_F(CgtDisposal, CompanySaleAfter2008IsIndexedAndTakesPool2ThenPool1) {
    // Pre 82: 500 shares for 250.00, worth 60p on 31Mar82 (300.00); indexed to January 1995 by
    // (146.0 - 79.44) / 79.44 = 0.838 (551.40), then to June 2010 by (224.1 - 146.0) / 146.0 =
    // 0.535 (846.40). Post 82: 1000 shares for 1000.00 in 1995, indexed to 1535.00.
    Rpi(1982, 3, 79.44);
    Rpi(1995, 1, 146.0);
    Rpi(2010, 6, 224.1);
    CurrentPortfolio.CompanyPortfolio = true;
    const int s = Security("Corporate", 500, 60);
    Add(s, 'B', "01Jan81", 500, 50, 250);
    Add(s, 'B', "01Jan95", 1000, 100, 1000);
    const int sale = Add(s, 'S', "01Jun10", -1200, 500, -6000);
    ReportOf(s);
    // All of pool 2 (1535.00), then 200 of pool 1's 500 (338.56).
    EXPECT_NEAR(Allowable(sale), 6000 - 1873.56, 1e-9);
    EXPECT_NEAR(Trans(sale).UnindexedGain, 6000 - 1100, 1e-9);
    ExpectInOrder({
        "|l |r Pre  82: |n   200|l  shares|n     338.56 |l |n     338.56 ",
        "|l |r Post 82: |n  1000|l  shares|l |n    1535.00 |n    1535.00 ",
        "|l |3 Chargeable gain|l |l |n    4126.44 ",
    });
    EXPECT_FALSE(Shows("Post 08"));
    EXPECT_FALSE(Shows("Cash gain"));
}

TEST_F(CgtDisposal, TenDayPurchaseGoesFirstUnindexedAndThePoolPartIsIndexedToTheSale) {
    // The pool of January 1988 is not indexed at the purchase of 10Jun90 nor at the sale four
    // days later; its part of the sale is indexed at the sale: (126.7 - 103.3) / 103.3 = 0.227.
    Rpi(1988, 1, 103.3);
    Rpi(1990, 6, 126.7);
    Rpi(1991, 1, 130.2);
    const int s = Security("Tenday", 200);
    Add(s, 'B', "01Jan88", 1000, 100, 1000);
    Add(s, 'B', "10Jun90", 200, 200, 400);
    const int sale = Add(s, 'S', "14Jun90", -500, 300, -1500);
    CurrentPortfolio.PriceDate = "01Jan91";
    ReportOf(s);
    // 200 matched at 400.00, 300 from the pool at 300.00 plus 0.227 x 300.00 = 68.10.
    EXPECT_NEAR(Trans(sale).UnindexedGain, 1500 - 700, 1e-9);
    EXPECT_NEAR(Allowable(sale), 1500 - 768.10, 1e-9);
    // The 700 shares left are still indexed from January 1988: (130.2 - 103.3) / 103.3 = 0.260,
    // so 700.00 + 182.00 against 1400.00.
    EXPECT_NEAR(Sec(s).GainIfSold, 1400 - 882, 1e-9);
    ExpectInOrder({
        "|l |r Indexation: |l Not applicable for sale within",
        "|l |l |l ten days of acquisition.",
        "|l |l Cost of shares:",
        "|l |r 10Jun90: |n   200|l  shares|n     400.00 |n     400.00 ",
        "|l |l |l (Matched sale: no indexation)",
        "|l |r Post 82: |n   300|l  shares|n     300.00 |n     300.00 ",
        "|l |r Indexation: |l Jan 88 to Jun 90",
        "|l |l |l (126.7 - 103.3) / 103.3 = 0.227",
        "|l |r    Add: |2 0.227 x \xA3"
        "300.00|n      68.10 ",
        "|l |3 Chargeable gain|l |n     731.90 ",
    });
}

TEST_F(CgtDisposal, TenDayPurchaseDoesNotLetThePoolPartsIndexationMakeALoss) {
    // 500 sold on 14Jun95 for 700.00: 200 bought four days before (400.00), and 300 of the
    // January 1990 pool (300.00) indexed to the sale by (150.0 - 100.0) / 100.0 = 0.500 to
    // 450.00, more than their 420.00 of the proceeds. After 29Nov93 indexation may not make that
    // loss: the pool part costs 420.00, and the sale loses 120.00 (not 150.00).
    Rpi(1990, 1, 100.0);
    Rpi(1995, 6, 150.0);
    const int s = Security("Tenday", 140);
    Add(s, 'B', "01Jan90", 1000, 100, 1000);
    Add(s, 'B', "10Jun95", 200, 200, 400);
    const int sale = Add(s, 'S', "14Jun95", -500, 140, -700);
    ReportOf(s);
    const TCgtDisposal& d = DisposalOf(sale);
    EXPECT_TRUE(d.Restricted);
    EXPECT_NEAR(d.AllowableGain, -120, 1e-9);
    EXPECT_NEAR(d.IndexationBeforeRestriction, 150, 1e-9);
    EXPECT_NEAR(d.IndexationAllowed, 120, 1e-9);
    ExpectInOrder({
        "|l |r 10Jun95: |n   200|l  shares|n     400.00 |n     400.00 ",
        "|l |l |l |l Indexed cost|n     450.00 ",
        "|l |r Post 82: |n   300|l  shares|n     420.00 |n     420.00 ",
        "|l |3 Allowable loss|l |n    (120.00)",
    });
}

TEST_F(CgtDisposal, SaleUnderThe1982RulesIndexesItsPre82PartToTheSale) {
    // 1000 shares of 1980 rebased to 600.00. The first sale is followed by another before
    // April 1985, so the pool waits; the 300 shares it takes (180.00) are indexed from
    // March 1982: (84.84 - 79.44) / 79.44 = 0.068, 12.24.
    Rpi(1982, 3, 79.44);
    Rpi(1983, 6, 84.84);
    Rpi(1984, 6, 89.20);
    const int s = Security("Early", 100, 60);
    Add(s, 'B', "01Jan80", 1000, 50, 500);
    const int first = Add(s, 'S', "01Jun83", -300, 300, -900);
    const int second = Add(s, 'S', "01Jun84", -300, 333, -1000);
    ReportOf(s);
    EXPECT_NEAR(Allowable(first), 900 - 192.24, 1e-9);
    EXPECT_NEAR(Trans(first).UnindexedGain, 900 - 150, 1e-9);
    // The rest of the pool (420.00) is indexed to June 1984 by 0.123: 471.66 for 700 shares.
    EXPECT_NEAR(Allowable(second), 1000 - 471.66 * 3 / 7, 1e-6);
    EXPECT_NEAR(Trans(second).UnindexedGain, 1000 - 150, 1e-9);
    ExpectInOrder({
        "|l |r Pre  82: |n   300|l  shares|n     180.00 |l |n     180.00 ",
        "|l |r Indexation: |l Mar 82 to Jun 83",
        "|l |l |l (84.84 - 79.44) / 79.44 = 0.068",
        "|l |3 Chargeable gain|l |l |n     707.76 ",
    });
}

TEST_F(CgtDisposal, SaleUnderThe1982RulesTakesThePoolIndexationOfItsSharesWithIt) {
    // 1000 shares bought for 1000.00 in June 1982, the pool indexed to June 1984 by
    // (109.8 - 100.0) / 100.0 = 0.098 (98.00), all sold then under the 1982 rules at their own
    // cost and indexation. The 500 shares bought for 500.00 in June 1986 cost 500.00, not 598.00.
    Rpi(1982, 6, 100.0);
    Rpi(1983, 6, 104.0);
    Rpi(1984, 6, 109.8);
    const int s = Security("Early", 200);
    Add(s, 'B', "01Jun82", 1000, 100, 1000);
    Add(s, 'S', "01Jun84", -1000, 150, -1500);
    const int bought = Add(s, 'B', "01Jun86", 500, 100, 500);
    Calc(s);
    const TCgtPoolsAt& after = engine_->PoolsAt().back();
    ASSERT_EQ(after.Transaction, bought);
    EXPECT_NEAR(after.Pools.Number[2], 500, 1e-9);
    EXPECT_NEAR(after.Pools.Cost[2], 500, 1e-9);
    EXPECT_NEAR(after.Pools.Uncost[2], 500, 1e-9);
}

TEST_F(CgtDisposal, HoldingLeftAfterA1982RulesSaleIsIndexedOnWhatThePoolsCarry) {
    // At the June 1984 sale the pools are indexed from their last date, and the sale takes its
    // shares at their own cost with their share of that indexation. When the 1982 rules end
    // the rest is pooled: it is indexed on from June 1984 to June 1990, by
    // (139.1 - 109.8) / 109.8 = 0.267, on what the pools carry.
    Rpi(1982, 3, 95.0);
    Rpi(1982, 6, 100.0);
    Rpi(1983, 6, 104.0);
    Rpi(1984, 6, 109.8);
    Rpi(1990, 6, 139.1);
    struct Case {
        const char* what;
        const char* bought;
        double price82;
        double gain;
    } cases[] = {
        // Bought in June 1982: the pool is indexed by (109.8 - 100.0) / 100.0 = 0.098 to
        // 1098.00; the sale takes 500 shares at 500.00 and the pool's 49.00 on them, leaving
        // 549.00. 549.00 x 0.267 = 146.58, so the second sale costs 695.58: 1000 - 695.58.
        // (Indexing the 500.00 unindexed cost instead gave 133.50 and a gain of 317.50.)
        {"post-1982", "01Jun82", 0, 304.42},
        // Bought in 1980, rebased to 600.00 at 60p and indexed from March 1982 by
        // (109.8 - 95.0) / 95.0 = 0.156 to 693.60; the sale takes half, 346.80. The other half
        // is indexed to June 1990 as well: 346.80 x 0.267 = 92.60, so it costs 439.40.
        // (The pre-1982 pool used to miss that step: a gain of 653.20.)
        {"pre-1982", "01Jan80", 60, 560.60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentPortfolio.InitEmpty();
        const int s = Security("Early", 200, c.price82);
        Add(s, 'B', c.bought, 1000, 100, 1000);
        Add(s, 'S', "01Jun84", -500, 150, -750);
        const int second = Add(s, 'S', "01Jun90", -500, 200, -1000);
        ReportOf(s);
        EXPECT_NEAR(Allowable(second), c.gain, 1e-6);
        EXPECT_TRUE(Shows("|l |r Indexation: |l Jun 84 to Jun 90"));
    }
}

TEST_F(CgtDisposal, CapitalRepaymentTakesItsShareOfEachSourcesCost) {
    // 1500 shares: 1000 of 1995 and 500 of 2000, each lot costing 1000.00. A repayment of
    // 150.00 when they are worth 1500.00 is 150 / 1650 = 9.1% of their value, so a disposal
    // costing 150 / 1650 of each lot's cost: 90.91 for the later lot and 90.91 for the pool.
    // Elected not to be a disposal, it costs its share of the proceeds by shares: 50.00 and
    // 100.00, no gain. Either way the later lot keeps only the rest of its cost for its own
    // sale in 2006.
    struct Case {
        int treatment;
        double later;
        double pool;
        const char* laterLine;
        const char* poolLine;
    };
    for (const Case c : {Case{0, 1000.0 / 11, 1000.0 / 11,
                              "|l |r 01Jan00: |l |l Deduct 33.3333% of cost|l |n      90.91 "
                              "|n      90.91 ",
                              "|l |r Post 82: |l |l Deduct 66.6667% of cost|n      90.91 |l "
                              "|n      90.91 "},
                         Case{2, 50, 100,
                              "|l |r 01Jan00: |l |l Deduct 33.3333% of cost|l |n      50.00 "
                              "|n      50.00 ",
                              "|l |r Post 82: |l |l Deduct 66.6667% of cost|n     100.00 |l "
                              "|n     100.00 "}}) {
        SCOPED_TRACE(c.treatment);
        CurrentPortfolio.InitEmpty();
        const int s = Security("Repaid", 100);
        Add(s, 'B', "01Jan95", 1000, 100, 1000);
        Add(s, 'B', "01Jan00", 500, 200, 1000);
        const int repayment = Add(s, 'A', "01Jan05", 0, 100, -150);
        Trans(repayment).CGTTreatment = c.treatment;
        const int sale = Add(s, 'S', "01Jan06", -500, 300, -1500);
        ReportOf(s);
        EXPECT_NEAR(Allowable(repayment), 150 - c.later - c.pool, 1e-9);
        EXPECT_NEAR(Trans(sale).UnindexedGain, 1500 - (1000 - c.later), 1e-6);
        ExpectInOrder({"|l |l Cost of capital:", c.laterLine, c.poolLine});
    }
}

TEST_F(CgtDisposal, PartDisposalTakesItsShareOfTheIndexedAndTheUnindexedPoolEach) {
    // 1000 shares bought for 1000.00 in January 1990, indexed to June 1995 by (150.0 - 100.0) /
    // 100.0 = 0.500: 1500.00. On 01Jun95 500.00 come back while the shares are worth 2000.00,
    // A / (A + B) = 500 / 2500 = 0.2 of the holding: a disposal costing 0.2 of the indexed pool
    // (300.00) whose unindexed cost is 0.2 of the unindexed pool (200.00), so 100.00 of
    // indexation. The pools keep 1200.00 indexed and 800.00 unindexed, which the sale of all the
    // shares for 3000.00 a month later shows: 1800.00 gained, 2200.00 before indexation. The
    // cash part of a takeover, half the value, is apportioned the same way.
    Rpi(1990, 1, 100.0);
    Rpi(1995, 6, 150.0);
    Rpi(1995, 7, 150.0);
    struct Case {
        char type;
        double cash;
        double received;
        double cost;
        double unindexed;
    };
    for (const Case c : {Case{'A', 0, 500, 300, 200}, Case{'K', 0.5, 1500, 750, 500}}) {
        SCOPED_TRACE(c.type);
        CurrentPortfolio.InitEmpty();
        const int s = Security("Apportioned", 300);
        Add(s, 'B', "01Jan90", 1000, 100, 1000);
        const int part = Add(s, c.type, "01Jun95", 0, 200, -c.received);
        Trans(part).Ratios[RatioCashProportion] = c.cash;
        const int sale = Add(s, 'S', "01Jul95", -1000, 300, -3000);
        Calc(s);
        const TCgtDisposal& d = DisposalOf(part);
        EXPECT_NEAR(d.AllowableCost, c.cost, 1e-9);
        EXPECT_NEAR(d.UnindexedCost, c.unindexed, 1e-9);
        EXPECT_NEAR(d.IndexationAllowed, c.cost - c.unindexed, 1e-9);
        EXPECT_NEAR(Trans(part).UnindexedGain, c.received - c.unindexed, 1e-9);
        if (c.type == 'A') {
            EXPECT_NEAR(Allowable(sale), 3000 - 1200, 1e-9);
            EXPECT_NEAR(Trans(sale).UnindexedGain, 3000 - 800, 1e-9);
        }
    }
}

TEST_F(CgtDisposal, PurchaseOf06Apr98IsMatchedOutOfThePoolThatHoldsIt) {
    // A purchase of 06Apr98 joins the 1995 pool but is matched as a later acquisition: its
    // cost leaves that pool, so the pool keeps its own 1000 shares at 1000.00.
    const int s = Security("Boundary", 100);
    Add(s, 'B', "01Jan95", 1000, 100, 1000);
    Add(s, 'B', "06Apr98", 100, 500, 500);
    const int first = Add(s, 'S', "01Jun99", -100, 600, -600);
    const int second = Add(s, 'S', "01Jun00", -1000, 200, -2000);
    Calc(s);
    EXPECT_NEAR(Trans(first).UnindexedGain, 100, 1e-9);
    EXPECT_NEAR(Trans(second).UnindexedGain, 1000, 1e-9);
    EXPECT_EQ(Sec(s).GainIfSold, 0); // nothing is left
}

TEST_F(CgtDisposal, PoolDisposalLeavesLaterAcquisitionsWhole) {
    // Half the 2010 pool goes to the second portfolio in 2011: it receives 500 shares of 2010
    // at 500.00 and nothing of the purchase of 2012, which keeps all its 100 shares.
    const int s = Security("Halved", 100);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    const int transfer = Add(s, 'T', "01Jan11", -500, 0, 0);
    Trans(transfer).BankFile = "mine";
    Add(s, 'B', "01Jan12", 100, 100, 100);
    Sort();
    TCapGainsTaxReport& engine = NewEngine(true);
    engine.OutputOn = true;
    engine.Mirror = TMirrorMode::Add;
    engine.MirrorDate = "01Jan11";
    engine.MirrorName = "mine";
    engine.MirrorSecurity = 1;
    engine.CalcSecurity(s, NoDateLimit, 0);

    const TTransactions& other = *SecondPortfolio.Transactions;
    ASSERT_EQ(other.Count, 1);
    EXPECT_EQ(other.At(1).DateText, "01Jan10");
    EXPECT_NEAR(other.At(1).Shares, 500, 1e-9);
    EXPECT_NEAR(other.At(1).Cost, 500, 1e-9);
    EXPECT_FALSE(Shows("shares have already been sold"));
}

} // namespace
