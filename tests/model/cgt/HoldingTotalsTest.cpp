#include <cmath>

#include <gtest/gtest.h>

#include "CapitalGains.h"
#include "CgtTestSupport.h"
#include "Dates.h"
#include "HoldingTotals.h"
#include "ModelStart.h"

namespace {

class HoldingTotalsTest : public TCgtTest {
protected:
    // The whole holding of the security passes to the successor on 01Jan12.
    void TakenOver(int security, int successor) {
        const int k = Add(security, 'K', "01Jan12", 0, 0, 0);
        Trans(k).Successors[1] = successor;
        Trans(k).Ratios[RatioProportion(1)] = 1;
    }

    THoldingTotals totals{CurrentPortfolio};
};

TEST_F(HoldingTotalsTest, DisposalsAndWhatIsStillHeld) {
    const int s = Security("Held", 200);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    Add(s, 'S', "01Jan11", -500, 160, -800);
    CurrentPortfolio.PriceDate = "01Jan12";
    totals.RecalcAll(NoDateLimit, 0);
    const TSecurityRec& r = Sec(s);
    EXPECT_EQ(r.NumberHeld, 500);
    EXPECT_NEAR(r.BookCost, 500, 1e-9);
    EXPECT_NEAR(r.AverageCost, 100, 1e-9);
    EXPECT_EQ(r.NumberDisposed, 500);
    EXPECT_NEAR(r.Proceeds, 800, 1e-9);
    EXPECT_NEAR(r.CostOfDisposals, 500, 1e-9);
    EXPECT_NEAR(r.GainOnDisposals, 300, 1e-9);
    EXPECT_NEAR(r.AvgSellPrice, 160, 1e-9);
    EXPECT_NEAR(r.AvgBuyPriceDisposed, 100, 1e-9);
    EXPECT_EQ(r.HoldStartDate, "01Jan10");
    EXPECT_EQ(r.LastDispDate, "01Jan11");
    EXPECT_EQ(r.TransCounted, 2);
    // The capital return values 500 shares at 200p against the 500 still invested.
    EXPECT_GT(r.CapReturnSimple, 0);
    EXPECT_EQ(CurrentPortfolio.Securities->Returns.CapReturnSimple, r.CapReturnSimple);
}

TEST_F(HoldingTotalsTest, HoldingSoldToNilAndBoughtAgainStartsAgain) {
    const int s = Security("Again", 100);
    Add(s, 'B', "01Jan10", 100, 100, 100);
    Add(s, 'S', "01Jan11", -100, 150, -150);
    Add(s, 'B', "01Jun11", 50, 100, 50);
    totals.RecalcSecurity(s);
    EXPECT_EQ(Sec(s).HoldStartDate, "01Jun11");
    EXPECT_EQ(Sec(s).FirstAcqDate, "01Jan10");
    EXPECT_EQ(Sec(s).NumberHeld, 50);
}

TEST_F(HoldingTotalsTest, TakeoverLeavesNothingHeld) {
    const int a = Security("Gone", 100);
    const int b = Security("Successor", 100);
    Add(a, 'B', "01Jan10", 1000, 100, 1000);
    TakenOver(a, b);
    totals.RecalcSecurity(a);
    EXPECT_EQ(Sec(a).NumberHeld, 0);
    EXPECT_EQ(Sec(a).NumberAtTakeover, 1000);
    EXPECT_NEAR(Sec(a).CostAtTakeover, 1000, 1e-9);
    EXPECT_NEAR(Sec(a).ValuePerShareTakeover, 100, 1e-9);
}

TEST_F(HoldingTotalsTest, TakeoverTakesTheCostAwayWithTheShares) {
    // 1000 shares bought for 1000.00 all pass to the successor in a takeover of 01Jan12; 100
    // are bought again for 500.00 on 01Jun12. The cost held is what the shares held cost:
    // nothing between the two (not 1000.00), then 500.00 (not 1500.00).
    const int a = Security("Gone", 100);
    const int b = Security("Successor", 100);
    Add(a, 'B', "01Jan10", 1000, 100, 1000);
    TakenOver(a, b);
    Add(a, 'B', "01Jun12", 100, 500, 500);
    struct Case {
        const char* upTo;
        double held, bookCost, averageCost;
    };
    for (const Case c : {Case{"01Mar12", 0, 0, 0}, Case{nullptr, 100, 500, 500}}) {
        SCOPED_TRACE(c.upTo != nullptr ? c.upTo : "whole history");
        if (c.upTo != nullptr)
            totals.RecalcSecurityToDate(a, 0, TextToDay(c.upTo));
        else
            totals.RecalcSecurity(a);
        EXPECT_EQ(Sec(a).NumberHeld, c.held);
        EXPECT_NEAR(Sec(a).BookCost, c.bookCost, 1e-9);
        EXPECT_NEAR(Sec(a).AverageCost, c.averageCost, 1e-9);
        EXPECT_NEAR(Sec(a).CostAtTakeover, 1000, 1e-9);
    }
}

TEST_F(HoldingTotalsTest, SecurityFormedByATakeoverCountsTheSharesItTookOver) {
    // 1000 shares of the old security bought for 1000.00 in 2010 became 1000 new shares in
    // 2012, whose history the file keeps; half were sold in 2013. The 500 left cost 100p a
    // share (500.00) and are worth 150p two years (731 days) on: a simple return of 250.00 on
    // 500.00 a year. Held at the dividend of 2013 with the 500 sold later, they earned half.
    const int a = Security("Old", 100);
    const int b = Security("New", 150);
    Add(a, 'B', "01Jan10", 1000, 100, 1000);
    TakenOver(a, b);
    const int in = Add(b, 'k', "01Jan12", 1000, 0, 1000);
    Trans(in).Successors[1] = a;
    Trans(in).Ratios[RatioQuantity(0)] = 1;
    Trans(in).Ratios[RatioQuantity(1)] = 1;
    Trans(in).Ratios[RatioProportion(1)] = 1;
    Sort();
    Add(b, 'S', "01Jun13", -500, 180, -900);
    TDividends& d = *CurrentPortfolio.Dividends;
    d.InsertEntry(1);
    d.At(1).SecurityNo = b;
    d.At(1).DateText = "01Jan13";
    d.At(1).DateValue = TextToDay("01Jan13");
    d.At(1).Net = 50;
    CurrentPortfolio.PriceDate = "01Jan14";
    totals.RecalcAll(NoDateLimit, 0);
    const TSecurityRec& r = Sec(b);
    EXPECT_EQ(r.NumberHeld, 500);
    EXPECT_NEAR(r.BookCost, 500, 1e-9);
    EXPECT_NEAR(r.AverageCost, 100, 1e-9);
    EXPECT_NEAR(r.CapReturnSimple, 250 / (500 * 731 / 365.25) * 100, 1e-9);
    EXPECT_NEAR(r.DivsOnHoldings, 25, 1e-9);
}

TEST_F(HoldingTotalsTest, NothingBoughtButValueHeldGivesTheTopRate) {
    const int s = Security("Gift", 100);
    Add(s, 'B', "01Jan10", 100, 0, 0);
    CurrentPortfolio.PriceDate = "01Jan12";
    totals.RecalcAll(NoDateLimit, 0);
    EXPECT_EQ(Sec(s).CapReturnSimple, 9999.9);
    EXPECT_EQ(Sec(s).CapReturnCompound, 9999.9);
}

TEST_F(HoldingTotalsTest, DividendsAfterTheLastTransactionCountOnlyForTheHolding) {
    const int s = Security("Income", 100);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    TDividends& d = *CurrentPortfolio.Dividends;
    d.InsertEntry(1);
    d.At(1).SecurityNo = s;
    d.At(1).DateText = "01Jan11";
    d.At(1).DateValue = TextToDay("01Jan11");
    d.At(1).Net = 100;
    CurrentPortfolio.PriceDate = "01Jan12";
    totals.RecalcAll(NoDateLimit, 0);
    EXPECT_NEAR(Sec(s).DivsOnHoldings, 100, 1e-9);
    EXPECT_NEAR(Sec(s).IncomeReturnHeld, 100.0 * 0.1 / (730 / 365.25), 1e-9);
    EXPECT_EQ(Sec(s).DivsOnDisposals, 0);
    EXPECT_EQ(Sec(s).IncomeReturnSold, 0);
}

TEST_F(HoldingTotalsTest, AnnualReturnOfASale) {
    const int s = Security("Returned", 100);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    Add(s, 'S', "01Jan12", -1000, 121, -1210);
    totals.RecalcAll(NoDateLimit, 0);
    const double years = 730 / 365.25;
    EXPECT_NEAR(Sec(s).SimpleRate, 210 / years / 10, 1e-9);
    EXPECT_NEAR(Sec(s).CompoundRate, 100 * (std::pow(1.21, 1 / years) - 1), 1e-3);
    EXPECT_NEAR(CurrentPortfolio.Securities->Returns.SimpleRate, Sec(s).SimpleRate, 1e-9);
}

TEST_F(HoldingTotalsTest, PortfolioReturnsGatherEverySecurity) {
    const int a = Security("First", 100);
    const int b = Security("Second", 100);
    Add(a, 'B', "01Jan10", 1000, 100, 1000);
    Add(b, 'B', "01Jan10", 1000, 100, 1000);
    Add(a, 'S', "01Jan12", -1000, 121, -1210);
    Add(b, 'S', "01Jan12", -1000, 121, -1210);
    totals.RecalcAll(NoDateLimit, 0);
    // Two equal holdings give the same rate as each.
    EXPECT_NEAR(CurrentPortfolio.Securities->Returns.SimpleRate, Sec(a).SimpleRate, 1e-9);
    EXPECT_NEAR(CurrentPortfolio.Securities->Returns.CompoundRate, Sec(b).CompoundRate, 1e-6);
}

TEST_F(HoldingTotalsTest, TransferToSpouseCopiesTheAcquisitionsUsed) {
    const int s = Security("Shared", 100);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    const int t = Add(s, 'T', "01Jan12", -400, 0, 0);
    Trans(t).BankFile = "spouse";
    EXPECT_TRUE(totals.RecalcSecurityToEvent(s, 7, "01Jan12", "mine", 0));
    const TTransactions& other = *SecondPortfolio.Transactions;
    ASSERT_EQ(other.Count, 1);
    EXPECT_EQ(other.At(1).SecurityNo, 7);
    EXPECT_EQ(other.At(1).TransferMark, "01Jan12");
    EXPECT_EQ(other.At(1).BankFile, "mine");
    EXPECT_EQ(other.At(1).Shares, 400);
    EXPECT_NEAR(other.At(1).Cost, 400, 1e-9);
    EXPECT_TRUE(totals.RecalcSecurityToEvent(s, 7, "01Jan12", "mine", 2));
    EXPECT_EQ(other.Count, 0);
}

TEST_F(HoldingTotalsTest, TransferIntoAFullPortfolioCopiesNothing) {
    const int s = Security("Shared", 100);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    Add(s, 'T', "01Jan12", -400, 0, 0);
    TTransactions& other = *SecondPortfolio.Transactions;
    while (other.Count < MaxTransactions)
        other.InsertEntry(other.Count + 1);
    EXPECT_FALSE(totals.RecalcSecurityToEvent(s, 1, "01Jan12", "mine", 0));
    EXPECT_EQ(other.Count, MaxTransactions);
}

TEST_F(HoldingTotalsTest, ProgramStartInstallsTheTotals) {
    ModelStartUp();
    const int s = Security("Loaded", 100);
    Add(s, 'B', "01Jan10", 10, 100, 10);
    ShareTotals().RecalcAll(NoDateLimit, 0);
    EXPECT_EQ(Sec(s).NumberHeld, 10);
    const int later = Add(s, 'B', "01Jan11", 5, 100, 5);
    ShareTotals().RecalcSecurity(s);
    EXPECT_EQ(Sec(s).NumberHeld, 15);
    ShareTotals().RecalcSecurityToDate(s, later, NoDateLimit);
    EXPECT_EQ(Sec(s).NumberHeld, 10);
    SetShareTotals(nullptr);
    // The default does nothing.
    ShareTotals().RecalcSecurity(s);
    EXPECT_EQ(Sec(s).NumberHeld, 10);
}

TEST_F(HoldingTotalsTest, CapitalReturnOfWhatIsHeld) {
    // 1000 shares bought for 1000 and worth 121p each 730 days later: 210 / (1000 x 1.99863)
    // = 10.5072% simple, 1.21 ^ (1 / 1.99863) - 1 = 10.0072% compound.
    const int s = Security("Grown", 121);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    // Bought 20 days before the price date, within the 30 minimum days: no time invested,
    // so all of this one's acquisitions are recent.
    const int fresh = Security("Fresh", 110);
    Add(fresh, 'B', "12Dec11", 1000, 100, 1000);
    CurrentPortfolio.PriceDate = "01Jan12";
    totals.RecalcAll(NoDateLimit, 0);
    EXPECT_NEAR(Sec(s).CapReturnSimple, 10.5072, 1e-3);
    EXPECT_NEAR(Sec(s).CapReturnCompound, 10.0072, 1e-3);
    EXPECT_FALSE(Sec(s).AllAcqRecent);
    EXPECT_TRUE(Sec(fresh).AllAcqRecent);
    EXPECT_EQ(Sec(fresh).CapReturnSimple, 0);
    // Whole portfolio: 2310 against 2000, with only the first 1000 invested for any time:
    // 310 / 1998.63 = 15.5106% simple; 1000 (1 + r) ^ 1.99863 + 1000 = 2310 gives 14.4658%.
    EXPECT_NEAR(CurrentPortfolio.Securities->Returns.CapReturnSimple, 15.5106, 1e-3);
    EXPECT_NEAR(CurrentPortfolio.Securities->Returns.CapReturnCompound, 14.4658, 1e-3);
}

TEST_F(HoldingTotalsTest, TransfersOutAndTheFromDate) {
    const int s = Security("Given", 100);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    Add(s, 'S', "01Jan11", -200, 150, -300);
    Add(s, 'T', "01Jan12", -400, 0, 0);
    totals.RecalcAll(NoDateLimit, 0);
    const TSecurityRec& r = Sec(s);
    // 400 shares at 100p of cost leave for the spouse; 400 stay.
    EXPECT_EQ(r.NumberHeld, 400);
    EXPECT_EQ(r.NumberTransferred, 400);
    EXPECT_NEAR(r.CostTransferred, 400, 1e-9);
    EXPECT_NEAR(r.AvgTransferPrice, 100, 1e-9);
    EXPECT_NEAR(r.BookCost, 400, 1e-9);
    EXPECT_NEAR(r.GainOnDisposals, 100, 1e-9);
    // From 01Jun11 the sale no longer counts as a disposal, but its shares are still gone.
    totals.RecalcAll(NoDateLimit, TextToDay("01Jun11"));
    EXPECT_EQ(r.NumberHeld, 400);
    EXPECT_EQ(r.NumberDisposed, 0);
    EXPECT_EQ(r.Proceeds, 0);
    EXPECT_EQ(r.LastDispDay, 0);
}

TEST_F(HoldingTotalsTest, PortfolioWithoutSecuritiesHasNoReturns) {
    const int s = Security("Only", 100);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    Add(s, 'S', "01Jan12", -1000, 121, -1210);
    totals.RecalcAll(NoDateLimit, 0);
    EXPECT_GT(CurrentPortfolio.Securities->Returns.SimpleRate, 0);
    // Deleting the last security leaves nothing to return.
    CurrentPortfolio.DeleteSecurityWithEntries(s);
    totals.RecalcAll(NoDateLimit, 0);
    EXPECT_EQ(CurrentPortfolio.Securities->Returns.SimpleRate, 0);
    EXPECT_EQ(CurrentPortfolio.Securities->Returns.CompoundRate, 0);
}

} // namespace
