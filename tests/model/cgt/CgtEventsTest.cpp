#include <gtest/gtest.h>

#include "CapitalGains.h"
#include "CgtTestSupport.h"
#include "Dates.h"

namespace {

class CgtEvents : public TCgtTest {
protected:
    // The old security's event record and the new security's counterpart.
    void Takeover(int from, int to, const char* date, char kind, double proportion, double oldPer,
                  double newPer, double shares, double cost) {
        const int out = Add(from, kind == 'k' ? 'K' : 'E', date, 0, 0, 0);
        Trans(out).Successors[1] = to;
        Trans(out).Ratios[RatioProportion(1)] = proportion;
        Trans(out).Ratios[RatioProportion(0)] = 1 - proportion;
        const int in = Add(to, kind, date, shares, 0, cost);
        Trans(in).Successors[1] = from;
        Trans(in).Ratios[RatioQuantity(0)] = oldPer;
        Trans(in).Ratios[RatioQuantity(1)] = newPer;
        Trans(in).Ratios[RatioProportion(1)] = proportion;
        Sort();
    }
};

TEST_F(CgtEvents, TakeoverCarriesTheOldCostIntoTheNewShares) {
    const int a = Security("Old", 100);
    const int b = Security("New", 100);
    Add(a, 'B', "01Jan10", 1000, 100, 1000);
    Takeover(a, b, "01Jan12", 'k', 1, 1, 2, 2000, 1000);
    const int sale = Add(b, 'S', "01Jan13", -1000, 150, -1500);
    Calc(b);
    EXPECT_NEAR(Trans(sale).UnindexedGain, 1000, 1e-9);
    Calc(a);
    EXPECT_EQ(Sec(a).GainIfSold, 0); // the holding went at the takeover
}

TEST_F(CgtEvents, SharesAlreadyHeldJoinTheConvertedPools) {
    // After a takeover and after a demerger alike the new security keeps its own earlier
    // holding: 500 shares costing 2000 beside the 1000 carried in.
    struct Case {
        char kind;
        double proportion;
        double carried;
        double gain;
    };
    for (const Case c : {Case{'k', 1, 1000, 1500 - 2000}, Case{'e', 0.25, 250, 1500 - 1500}}) {
        SCOPED_TRACE(c.kind);
        CurrentPortfolio.InitEmpty();
        const int a = Security("Old", 100);
        const int b = Security("New", 100);
        Add(a, 'B', "01Jan10", 1000, 100, 1000);
        Add(b, 'B', "01Jan11", 500, 400, 2000);
        Takeover(a, b, "01Jan12", c.kind, c.proportion, 1, 1, 1000, c.carried);
        const int sale = Add(b, 'S', "01Jan13", -1000, 150, -1500);
        ReportOf(b);
        EXPECT_NEAR(Trans(sale).UnindexedGain, c.gain, 1e-6);
        EXPECT_EQ(Shows("Add shares already held in New"), true);
    }
}

TEST_F(CgtEvents, DemergerKeepsTheRetainedCost) {
    const int a = Security("Old", 100);
    const int b = Security("New", 100);
    Add(a, 'B', "01Jan10", 1000, 100, 1000);
    Takeover(a, b, "01Jan12", 'e', 0.25, 1, 1, 1000, 250);
    const int sale = Add(a, 'S', "01Jan13", -1000, 100, -1000);
    Calc(a);
    EXPECT_NEAR(Trans(sale).UnindexedGain, 250, 1e-9);
}

TEST_F(CgtEvents, StoredGainsDoNotDependOnWhichSecurityRanLast) {
    const int a = Security("Old", 100);
    const int b = Security("New", 100);
    Add(a, 'B', "01Jan10", 1000, 100, 1000);
    const int early = Add(a, 'S', "01Jan11", -200, 200, -400);
    Takeover(a, b, "01Jan12", 'k', 0.5, 1, 1, 800, 400);
    Add(b, 'S', "01Jan13", -400, 150, -600);
    TCapGainsTaxReport& engine = NewEngine();
    engine.CalcSecurity(a, NoDateLimit, 0);
    const double alone = Trans(early).UnindexedGain;
    engine.CalcSecurity(b, NoDateLimit, 0);
    EXPECT_EQ(Trans(early).UnindexedGain, alone);
    EXPECT_NEAR(alone, 200, 1e-9);
    const double gainB = Sec(b).GainIfSold;
    TCapGainsTaxReport fresh(CurrentPortfolio);
    fresh.CalcSecurity(b, NoDateLimit, 0);
    EXPECT_EQ(Sec(b).GainIfSold, gainB);
}

TEST_F(CgtEvents, ScripIssueScalesThePool) {
    const int s = Security("Scrip", 100);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    Add(s, 'C', "01Jan11", 100, 0, 0);
    const int sale = Add(s, 'S', "01Jan12", -1100, 200, -2200);
    Calc(s);
    EXPECT_NEAR(Trans(sale).UnindexedGain, 1200, 1e-9);
    EXPECT_EQ(Sec(s).GainIfSold, 0);
}

TEST_F(CgtEvents, SmallDisposalTests) {
    struct Case {
        char type;
        const char* date;
        double price;
        double received;
        const char* amountLine;
        const char* decision;
        double costOfReceipt; // unindexed cost charged against the receipt
    };
    const Case cases[] = {
        {'A', "01Jan10", 6000, 2500,
         "Amount is under both \xA3"
         "3000 and 5% of the total value.",
         "Do not treat as a disposal for CGT purposes.", 2500},
        {'A', "01Jan96", 6000, 2500, "Amount is under 5% of the total value.",
         "Do not treat as a disposal for CGT purposes.", 2500},
        {'L', "01Jan10", 8400, 3500,
         "Amount is not under both \xA3"
         "3000 and 5% of the total value.",
         "Treat as a disposal for CGT purposes.", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decision);
        CurrentPortfolio.InitEmpty();
        const int s = Security("Small", 100);
        Add(s, 'B', "01Jan95", 1000, 1000, 10000);
        const int receipt = Add(s, c.type, c.date, 0, c.price, -c.received);
        ReportOf(s);
        EXPECT_TRUE(Shows(c.amountLine));
        EXPECT_TRUE(Shows(c.decision));
        EXPECT_NEAR(Trans(receipt).UnindexedGain, c.received - c.costOfReceipt, 1e-9);
    }
}

TEST_F(CgtEvents, ElectionForcesADisposal) {
    const int s = Security("Elect", 100);
    Add(s, 'B', "01Jan09", 1000, 1000, 10000);
    const int receipt = Add(s, 'A', "01Jan10", 0, 6000, -2500);
    Trans(receipt).CGTTreatment = 1;
    ReportOf(s);
    EXPECT_TRUE(Shows("Elect to treat as a disposal for CGT purposes."));
    EXPECT_TRUE(Shows("Deemed cost of capital is ( 2500.00 / 62500.00 x \xA3"
                      "10000.00 ) = \xA3"
                      "400.00"));
}

TEST_F(CgtEvents, CashPartOfATakeoverIsTestedByItsProportion) {
    // 1000 shares costing 1000 are taken over for new shares and cash: 3% cash is small and
    // only reduces the cost (no gain); 6% is a disposal charged with 6% of the cost (60).
    struct Case {
        double cash;
        double received;
        const char* share;
        const char* decision;
        double gain;
    };
    const Case cases[] = {
        {0.03, 45,
         "This cash payment of \xA3"
         "45.00 is 3% of the total value.",
         "Do not treat as a disposal for CGT purposes.", 0},
        {0.06, 90,
         "This cash payment of \xA3"
         "90.00 is 6% of the total value.",
         "Treat as a disposal for CGT purposes.", 90 - 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        CurrentPortfolio.InitEmpty();
        const int a = Security("Old", 100);
        const int b = Security("New", 100);
        Add(a, 'B', "01Jan10", 1000, 100, 1000);
        Takeover(a, b, "01Jan12", 'k', 1 - c.cash, 1, 1, 1000, 1000 * (1 - c.cash));
        const int out = CurrentPortfolio.Transactions->Count - 1;
        Trans(out).Ratios[RatioCashProportion] = c.cash;
        Trans(out).Cost = -c.received;
        ReportOf(a);
        EXPECT_TRUE(Shows(c.share));
        EXPECT_TRUE(Shows(c.decision));
        EXPECT_FALSE(Shows("Current price is"));
        EXPECT_FALSE(Shows("Deemed cost of"));
        EXPECT_NEAR(Trans(out).UnindexedGain, c.gain, 1e-9);
    }
}

TEST_F(CgtEvents, TenDayPurchaseIsTakenFirstWithoutIndexation) {
    const int s = Security("Ten", 100);
    Add(s, 'B', "01Jan88", 1000, 100, 1000);
    Add(s, 'B', "01Jun90", 500, 200, 1000);
    const int sale = Add(s, 'S', "05Jun90", -500, 300, -1500);
    ReportOf(s);
    EXPECT_NEAR(Trans(sale).UnindexedGain, 500, 1e-9);
    EXPECT_TRUE(Shows("(Matched sale: no indexation)"));
}

TEST_F(CgtEvents, SaleIn1983TakesPurchasesOfThePreviousYearFirst) {
    const int s = Security("Early", 100);
    Add(s, 'B', "01Jan80", 100, 50, 50);
    Add(s, 'B', "01Jun82", 100, 100, 100);
    const int sale = Add(s, 'S', "01May83", -150, 300, -450);
    ReportOf(s);
    // All of the 1982 purchase (100.00), then half of the pre-1982 pool (25.00).
    EXPECT_NEAR(Trans(sale).UnindexedGain, 325, 1e-9);
    EXPECT_TRUE(Shows("Starts 12 months after acquisition."));
}

TEST_F(CgtEvents, ScripIssueBeforeASaleUnderThe1982RulesScalesTheEarlierPurchase) {
    // 1000 shares bought for 1000.00 in June 1982, doubled by a scrip issue, all 2000 sold in
    // June 1984 for 3000.00: the purchase's 1000.00 is indexed from June 1983 by
    // (105.0 - 100.0) / 100.0 = 0.050, 50.00 (not 100.00), by an individual and a company, and
    // nothing is left.
    Rpi(1983, 6, 100.0);
    Rpi(1984, 6, 105.0);
    for (const bool company : {false, true}) {
        SCOPED_TRACE(company);
        CurrentPortfolio.InitEmpty();
        CurrentPortfolio.CompanyPortfolio = company;
        const int s = Security("Scrip", 150);
        Add(s, 'B', "01Jun82", 1000, 100, 1000);
        Add(s, 'C', "01Jan83", 1000, 0, 0);
        const int sale = Add(s, 'S', "01Jun84", -2000, 150, -3000);
        Calc(s);
        EXPECT_NEAR(Allowable(sale), 3000 - 1050, 1e-9);
        EXPECT_NEAR(engine_->Pools().Shares(), 0, 1e-9);
    }
}

TEST_F(CgtEvents, ThirtyOneSalesWaitingForOnePurchaseAreAllMatched) {
    // Two sales a day for 16 days: each day's sales are one disposal, so no more disposals wait
    // than the thirty-day lists hold, and every sale (10 at 200p) takes 10 of the purchase
    // (150p): a gain of 5.00 each.
    const int s = Security("Busy", 100);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    std::vector<int> sales;
    for (int k = 0; k < 31; ++k)
        sales.push_back(Add(s, 'S', AddDaysToText("01Jun12", k / 2), -10, 200, -20));
    Add(s, 'B', "20Jun12", 310, 150, 465);
    report.ClearReport();
    TCapGainsTaxReport& engine = NewEngine(true);
    engine.OutputOn = true;
    engine.CalculateSecurity(s, 0, 0, false, false, NoDateLimit, 0);
    EXPECT_FALSE(engine.MatchListOverflow());
    EXPECT_FALSE(Shows("NB: Too many sales are waiting for later purchases."));
    for (int sale : sales)
        EXPECT_NEAR(Trans(sale).UnindexedGain, 5, 1e-9) << sale;
}

TEST_F(CgtEvents, PredecessorChainStopsAtTenLevels) {
    std::vector<int> chain;
    for (int k = 0; k < 12; ++k)
        chain.push_back(Security("S" + std::to_string(k), 100));
    Add(chain[0], 'B', "01Jan10", 100, 100, 100);
    for (int k = 1; k < 12; ++k)
        Takeover(chain[k - 1], chain[k], AddDaysToText("01Jan11", k).c_str(), 'k', 1, 1, 1, 100,
                 100);
    TCapGainsTaxReport& engine = NewEngine();
    engine.CalcSecurity(chain[10], NoDateLimit, 0);
    EXPECT_FALSE(engine.PredecessorOverflow());
    engine.CalcSecurity(chain[11], NoDateLimit, 0);
    EXPECT_TRUE(engine.PredecessorOverflow());
}

TEST_F(CgtEvents, TwoRunsOnOneEngineEqualTwoFreshRuns) {
    Rpi(1990, 1, 119.5);
    Rpi(1995, 6, 149.8);
    const int s = Security("Twice", 250);
    const int t = Security("Other", 80);
    Add(s, 'B', "01Jan90", 1000, 100, 1000);
    Add(t, 'B', "01Jan99", 400, 100, 400);
    Add(s, 'S', "01Jun95", -400, 300, -1200);
    Add(t, 'S', "01Jun02", -100, 300, -300);
    Add(s, 'B', "01Jun09", 100, 300, 300);
    CurrentPortfolio.PriceDate = "01Jan13";
    ReportOf(s);
    const std::vector<std::string> first = report.BodyLines();
    report.ClearReport();
    TCapGainsTaxReport& engine = NewEngine(true);
    engine.OutputOn = true;
    engine.CalculateSecurity(t, 0, 0, false, false, NoDateLimit, 0);
    report.ClearReport();
    engine.CalculateSecurity(s, 0, 0, false, false, NoDateLimit, 0);
    EXPECT_EQ(report.BodyLines(), first);
}

TEST_F(CgtEvents, ConsolidationWhileASaleWaitsRestatesTheRepurchase) {
    // Half the holding is sold, then a one-for-ten consolidation and a repurchase within thirty
    // days: the repurchase of 30 new shares stands for 300 old ones.
    const int s = Security("Cons", 100);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    const int sale = Add(s, 'S', "01Jun12", -500, 200, -1000);
    Add(s, 'N', "10Jun12", 50, 0, 0);
    Add(s, 'B', "20Jun12", 30, 1500, 450);
    ReportOf(s);
    EXPECT_TRUE(Shows("(Consolidation issue of 50 shares)"));
    EXPECT_TRUE(Shows("(These replace existing 500 shares)"));
    EXPECT_TRUE(Shows("(Equivalent to 300 shares at 150p each before consolidation)"));
    // 300 shares matched with the repurchase (450), 200 from the pool (200).
    EXPECT_NEAR(Trans(sale).UnindexedGain, 1000 - 650, 1e-9);
}

TEST_F(CgtEvents, RightsIssueAfter1998SplitsBetweenOldAndNewShares) {
    // One-for-two rights on 1000 pre-1998 and 1000 later shares: only the 500 rights shares of
    // the later holding stay an acquisition of their own, at 250; the other 250 of the cost
    // goes to the 1995 purchase.
    const int s = Security("Rights", 100);
    Add(s, 'B', "01Jan95", 1000, 100, 1000);
    Add(s, 'B', "01Jan01", 1000, 200, 2000);
    Add(s, 'R', "01Jan03", 1000, 50, 500);
    const int first = Add(s, 'S', "01Jan06", -500, 100, -500);
    const int second = Add(s, 'S', "01Jan07", -1000, 100, -1000);
    const int last = Add(s, 'S', "01Jan08", -1500, 100, -1500);
    ReportOf(s);
    // Latest first: the 500 rights shares (250), the 2001 purchase, then the pool.
    EXPECT_NEAR(Trans(first).UnindexedGain, 500 - 250, 1e-9);
    EXPECT_NEAR(Trans(second).UnindexedGain, 1000 - 2000, 1e-9);
    EXPECT_NEAR(Trans(last).UnindexedGain, 1500 - 1250, 1e-9);
}

TEST_F(CgtEvents, EqualisationReducesTheCostOfItsPurchase) {
    // A refund of 50 on the 2004 purchase, which the 2006 sale takes first. When no purchase
    // matches, only the pool's cost changes: both sales take purchases at their full cost.
    struct Case {
        const char* purchase;
        double gain;
        double total;
    };
    for (const Case c : {Case{"01Jan04", 1000 - 450, 1050}, Case{"02Jan04", 1000 - 500, 1000}}) {
        SCOPED_TRACE(c.purchase);
        CurrentPortfolio.InitEmpty();
        const int s = Security("Fund", 100);
        Add(s, 'B', "01Jan03", 500, 100, 500);
        Add(s, 'B', "01Jan04", 500, 100, 500);
        const int q = Add(s, 'Q', "01Jun04", 0, 0, -50);
        Trans(q).PurchaseDateText = c.purchase;
        Trans(q).PurchaseDateValue = TextToDay(c.purchase);
        const int sale = Add(s, 'S', "01Jan06", -500, 200, -1000);
        const int rest = Add(s, 'S', "01Jan07", -500, 200, -1000);
        ReportOf(s);
        EXPECT_TRUE(Shows(std::string("(") + c.purchase + " purchase)"));
        EXPECT_NEAR(Trans(sale).UnindexedGain, c.gain, 1e-9);
        EXPECT_NEAR(Trans(sale).UnindexedGain + Trans(rest).UnindexedGain, c.total, 1e-9);
    }
}

TEST_F(CgtEvents, AccumulationDividendAddsToCostOnly) {
    // 100 reinvested in 1000 units: no new units, and the sale of half takes half the extra cost.
    const int s = Security("Accum", 100);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    Add(s, 'M', "01Jan11", 0, 0, 100);
    const int sale = Add(s, 'S', "01Jan12", -500, 200, -1000);
    ReportOf(s);
    EXPECT_TRUE(Shows("Accum divd"));
    EXPECT_NEAR(Trans(sale).UnindexedGain, 1000 - 550, 1e-9);
    EXPECT_NEAR(Sec(s).GainIfSold, 500 - 550, 1e-9);
}

} // namespace
