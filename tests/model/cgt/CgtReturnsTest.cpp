#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CapitalGains.h"
#include "CgtReturns.h"
#include "CgtTestSupport.h"
#include "HoldingTotals.h"
#include "PresentationSettings.h"

namespace {

class CgtReturnsTest : public TCgtTest {
protected:
    const TPortfolioReturns& Portfolio() const { return CurrentPortfolio.Securities->Returns; }
};

TEST_F(CgtReturnsTest, SaleReturnsOfOneSecurity) {
    struct Case {
        const char* name;
        const char* secondBuy; // empty: a single purchase
        const char* sale;
        double shares, proceeds;
        double simple, compound;
    };
    // Bought 1000 for 1000 on 01Jan10 (and 1000 more for 1000 on 01Jan11).
    // One purchase sold for 1210 after 730 days: 210 / (1000 x 1.99863) = 10.5072% simple,
    // 1.21 ^ (1 / 1.99863) - 1 = 10.0072% compound.
    // Half of two purchases sold for 1100 after 730 and 365 days: the pool gives each 500
    // of cost, so 100 / (500 x 1.99863 + 500 x 0.99932) = 6.6712% simple; compound solves
    // 500 (1 + r) ^ 1.99863 + 500 (1 + r) ^ 0.99932 = 1100: 6.5294%.
    // Sold 20 days after buying, within the 30 minimum days: no time invested, no rate.
    const Case cases[] = {
        {"two years", "", "01Jan12", -1000, 1210, 10.5072, 10.0072},
        {"half of two", "01Jan11", "01Jan12", -1000, 1100, 6.6712, 6.5294},
        {"too soon", "", "21Jan10", -1000, 1210, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentPortfolio.InitEmpty();
        const int s = Security("Returned", 100);
        Add(s, 'B', "01Jan10", 1000, 100, 1000);
        if (*c.secondBuy != 0) Add(s, 'B', c.secondBuy, 1000, 100, 1000);
        Add(s, 'S', c.sale, c.shares, c.proceeds / 10, -c.proceeds);
        Calc(s);
        EXPECT_NEAR(Sec(s).SimpleRate, c.simple, 1e-3);
        EXPECT_NEAR(Sec(s).CompoundRate, c.compound, 1e-3);
    }
}

TEST_F(CgtReturnsTest, PortfolioReturnsGatherEachSecurityInAnyOrder) {
    // One security bought for 1000 on 01Jan10 and sold for 1210 after 730 days, the other
    // bought for 2000 on 01Jan11 and sold for 2100 after 365 days: 310 over
    // 1000 x 1.99863 + 2000 x 0.99932 = 3997.26 gives 7.7553% simple; the compound rate
    // solves 1000 (1 + r) ^ 1.99863 + 2000 (1 + r) ^ 0.99932 = 3310: 7.6108%.
    for (const bool longFirst : {true, false}) {
        SCOPED_TRACE(longFirst);
        CurrentPortfolio.InitEmpty();
        const auto longHeld = [&] {
            const int s = Security("Long", 100);
            Add(s, 'B', "01Jan10", 1000, 100, 1000);
            Add(s, 'S', "01Jan12", -1000, 121, -1210);
        };
        const auto shortHeld = [&] {
            const int s = Security("Short", 100);
            Add(s, 'B', "01Jan11", 1000, 200, 2000);
            Add(s, 'S', "01Jan12", -1000, 210, -2100);
        };
        if (longFirst) {
            longHeld();
            shortHeld();
        } else {
            shortHeld();
            longHeld();
        }
        TCapGainsTaxReport& engine = NewEngine();
        engine.CalcAllSecurities(NoDateLimit, 0);
        EXPECT_NEAR(Portfolio().SimpleRate, 7.7553, 1e-3);
        EXPECT_NEAR(Portfolio().CompoundRate, 7.6108, 1e-3);
        EXPECT_NEAR(CurrentPortfolio.Securities->CashFlows.Value, 3310, 1e-9);
    }
}

TEST_F(CgtReturnsTest, FullCashFlowTableRefusesFurtherFlowsAndSaysSo) {
    const int s = Security("Crowded", 100);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    Add(s, 'B', "01Jan11", 1000, 100, 1000);
    Add(s, 'S', "01Jan12", -2000, 110, -2200);
    TCashFlows& flows = CurrentPortfolio.Securities->CashFlows;
    flows.Count = MaxCashFlows - 1;
    // A report run adds to the flows gathered so far: the sale brings two, one fits.
    TCapGainsTaxReport& engine = NewEngine(true);
    engine.OutputOn = true;
    engine.CalculateSecurity(s, 0, 0, false, false, NoDateLimit, 0);
    EXPECT_EQ(flows.Count, MaxCashFlows);
    EXPECT_NEAR(flows.Amount[MaxCashFlows - 1], 1000, 1e-9);
    EXPECT_TRUE(engine.CashFlowOverflow());
    EXPECT_TRUE(Shows("NB: Too many cash flows: the annual returns leave out the rest."));
    engine.CalcSecurity(s, NoDateLimit, 0);
    EXPECT_EQ(flows.Count, 2);
    EXPECT_FALSE(engine.CashFlowOverflow());
}

TEST_F(CgtReturnsTest, CapitalFlowsOfAHoldingLeaveRoomForTheNextSecuritysSales) {
    // The holding's capital return fills the shared flows first; the next security's sale
    // must still find room for its own flows.
    const int held = Security("Held", 100);
    const int sold = Security("Sold", 100);
    for (int k = 0; k < 3; ++k)
        Add(held, 'B', "0" + std::to_string(k + 1) + "Jan10", 100, 100, 100);
    Add(sold, 'B', "01Jan10", 1000, 100, 1000);
    Add(sold, 'S', "01Jan12", -1000, 121, -1210);
    CurrentPortfolio.PriceDate = "01Jan12";
    THoldingTotals totals(CurrentPortfolio);
    totals.RecalcAll(NoDateLimit, 0);
    EXPECT_NEAR(Sec(sold).SimpleRate, 10.5072, 1e-3);
    EXPECT_NEAR(Sec(sold).CompoundRate, 10.0072, 1e-3);
}

TEST(CgtRates, ResultIsTheLastRateEvaluated) {
    // 1000 for 0.01 years grown to 5000: the search runs away and stops after 51 rounds on
    // the rate it last evaluated.
    const double rate = CompoundRateOf({1000}, {0.01}, 1, 5000, 40000, false);
    EXPECT_NEAR(rate / 1.1471898341082272e71, 1, 1e-6);
    double simple = 0;
    double compound = 0;
    AnnualRatesOf({1000}, {0.01}, 1, 5000, simple, compound, false);
    EXPECT_EQ(simple, 9999.9);
    EXPECT_EQ(compound, 9999.9);
}

} // namespace
