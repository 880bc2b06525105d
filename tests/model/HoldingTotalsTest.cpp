/*
 * Checks the totals that THoldingTotals works out for each security and for the portfolio from the
 * transactions, dividends and prices. A test adds its entries to the current portfolio, calls a
 * recalculation and reads the results back from the security's record, which stays out of date
 * until that call. The transfer tests also look at the second portfolio, which receives copies of
 * the acquisitions a transfer uses up.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "CgtTestSupport.h"
#include "Dates.h"
#include "HoldingTotals.h"
#include "ModelStart.h"
#include "R_CGT.h"

namespace {

class HoldingTotalsTest : public TCgtTest {
protected:
    // Built before a test adds anything, yet each recalculation must take in the entries added
    // since.
    THoldingTotals totals{CurrentPortfolio};
};

TEST_F(HoldingTotalsTest, DisposalsAndWhatIsStillHeld) {
    const int s = Security("Held", 200);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    Add(s, 'S', "01Jan11", -500, 160, -800);
    // The day at which the shares still held are valued for the capital return.
    CurrentPortfolio.PriceDate = "01Jan12";
    totals.RecalcAll(NoDateLimit, 0);
    const TSecurityRec& r = Sec(s);
    EXPECT_EQ(r.NumberHeld, 500);
    EXPECT_NEAR(r.BookCost, 500, 1e-9);
    // In pence per share: 500 pounds of cost left on 500 shares is 100.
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
    // With one security the portfolio's return is that security's own, so the two are compared
    // exactly.
    EXPECT_EQ(CurrentPortfolio.Securities->Returns.CapReturnSimple, r.CapReturnSimple);
}

TEST_F(HoldingTotalsTest, HoldingSoldToNilAndBoughtAgainStartsAgain) {
    const int s = Security("Again", 100);
    Add(s, 'B', "01Jan10", 100, 100, 100);
    Add(s, 'S', "01Jan11", -100, 150, -150);
    Add(s, 'B', "01Jun11", 50, 100, 50);
    totals.RecalcSecurity(s);
    // The sale on 01Jan11 brought the holding to nil, so the present holding starts with the next
    // purchase. The first acquisition date is not reset.
    EXPECT_EQ(Sec(s).HoldStartDate, "01Jun11");
    EXPECT_EQ(Sec(s).FirstAcqDate, "01Jan10");
    EXPECT_EQ(Sec(s).NumberHeld, 50);
}

TEST_F(HoldingTotalsTest, TakeoverLeavesNothingHeld) {
    const int a = Security("Gone", 100);
    const int b = Security("Successor", 100);
    Add(a, 'B', "01Jan10", 1000, 100, 1000);
    // The takeover entry has no shares or money of its own: the 1000 shares and their cost come
    // from the holding built up before it.
    const int k = Add(a, 'K', "01Jan12", 0, 0, 0);
    Trans(k).Successors[1] = b;
    // Successor 1 takes the whole holding. The proportion has to be stored in the slot that
    // RatioProportion gives for that same successor number.
    Trans(k).Ratios[RatioProportion(1)] = 1;
    totals.RecalcSecurity(a);
    EXPECT_EQ(Sec(a).NumberHeld, 0);
    EXPECT_EQ(Sec(a).NumberAtTakeover, 1000);
    EXPECT_NEAR(Sec(a).CostAtTakeover, 1000, 1e-9);
    EXPECT_NEAR(Sec(a).ValuePerShareTakeover, 100, 1e-9);
}

TEST_F(HoldingTotalsTest, NothingBoughtButValueHeldGivesTheTopRate) {
    const int s = Security("Gift", 100);
    // Shares at no cost: any value is a return on nothing, which gives the ceiling of 9999.9 in
    // place of a division by zero.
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
    // The date is kept both as text and as a day number; an entry made by hand must set the two
    // alike.
    d.At(1).DateText = "01Jan11";
    d.At(1).DateValue = TextToDay("01Jan11");
    d.At(1).Net = 100;
    CurrentPortfolio.PriceDate = "01Jan12";
    totals.RecalcAll(NoDateLimit, 0);
    EXPECT_NEAR(Sec(s).DivsOnHoldings, 100, 1e-9);
    // 100 received on a cost of 1000 is 10%, spread over the 730 days from purchase to price date:
    // about 5.0% a year.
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
    // 210 gained on 1000 is 21%, and dividing 210 by 10 gives that percentage directly. Over 730 /
    // 365.25 years, a little under 2, the simple rate is about 10.51%.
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
    // The rates are worked out from the joined cash flows, not added up: a sum would come out
    // twice as high.
    EXPECT_NEAR(CurrentPortfolio.Securities->Returns.CompoundRate, Sec(b).CompoundRate, 1e-6);
}

TEST_F(HoldingTotalsTest, TransferToSpouseCopiesTheAcquisitionsUsed) {
    const int s = Security("Shared", 100);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    const int t = Add(s, 'T', "01Jan12", -400, 0, 0);
    Trans(t).BankFile = "spouse";
    // The copies go in under security number 7, marked with the transfer date and with "mine" as
    // the file they came from. The last argument 0 makes the copies; 2, further down, takes them
    // out again.
    EXPECT_TRUE(totals.RecalcSecurityToEvent(s, 7, "01Jan12", "mine", 0));
    const TTransactions& other = *SecondPortfolio.Transactions;
    ASSERT_EQ(other.Count, 1);
    EXPECT_EQ(other.At(1).SecurityNo, 7);
    EXPECT_EQ(other.At(1).TransferMark, "01Jan12");
    EXPECT_EQ(other.At(1).BankFile, "mine");
    EXPECT_EQ(other.At(1).Shares, 400);
    // The 400 shares carry their part of the purchase: 400 / 1000 of 1000.
    EXPECT_NEAR(other.At(1).Cost, 400, 1e-9);
    EXPECT_TRUE(totals.RecalcSecurityToEvent(s, 7, "01Jan12", "mine", 2));
    EXPECT_EQ(other.Count, 0);
}

TEST_F(HoldingTotalsTest, TransferIntoAFullPortfolioCopiesNothing) {
    const int s = Security("Shared", 100);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    Add(s, 'T', "01Jan12", -400, 0, 0);
    TTransactions& other = *SecondPortfolio.Transactions;
    // Each entry goes in after the last one, until the table has no room for even a single copy.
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
    // Takes the installed totals out again for the tests that follow. The checks above do not end
    // the test when they fail, so this line is still reached.
    SetShareTotals(nullptr);
}

} // namespace
