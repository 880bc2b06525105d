#include "DealingCosts.h"

#include <gtest/gtest.h>

namespace {

// 1.5 per cent up to 7000, then 0.55 per cent; at least 10.
TBrokerRates Banded() {
    TBrokerRates b;
    b.Basis = 'P';
    b.Rates = {1.5, 0.55, 0, 0, 0};
    b.Changeovers = {7000, 0, 0, 0, 0};
    b.MinCommission = 10;
    return b;
}

const TDealTaxRates UkRates{17.5, 0.5, 0, 5};

} // namespace

TEST(DealingCostsTest, WorkedPurchasesItemByItem) {
    struct Case {
        double Net, Commission, Vat, Stamp, Total;
    };
    for (const Case& c :
         {Case{10000, 121.50, 21.26, 50.00, 192.76}, Case{500, 10.00, 1.75, 2.50, 14.25},
          Case{1001, 15.02, 2.63, 5.05, 22.70}, Case{1000, 15.00, 2.63, 5.00, 22.63}}) {
        SCOPED_TRACE(c.Net);
        const TDealCostItems items = CalculateDealCosts(Banded(), UkRates, 1, c.Net);
        EXPECT_DOUBLE_EQ(c.Net, items.NetValue);
        EXPECT_NEAR(c.Commission, items.Commission, 1e-9);
        EXPECT_NEAR(c.Vat, items.VAT, 1e-9);
        EXPECT_NEAR(c.Stamp, items.StampDuty, 1e-9);
        EXPECT_NEAR(c.Total, items.TotalCosts, 1e-9);
    }
}

TEST(DealingCostsTest, PercentageBands) {
    TBrokerRates b = Banded();
    b.MinCommission = 0;
    // Exactly at the changeover the whole value is charged in the lower band.
    EXPECT_DOUBLE_EQ(105.00, CalcCommission(b, 7000));
    EXPECT_DOUBLE_EQ(1.50, CalcCommission(b, 100));
    // A band without a rate ends the bands: the fourth and fifth are never looked at.
    b.Rates = {1, 0.5, 0, 0.25, 0.25};
    b.Changeovers = {1000, 2000, 3000, 4000, 0};
    EXPECT_DOUBLE_EQ(15.00, CalcCommission(b, 5000));
}

TEST(DealingCostsTest, FixedRatesTakeTheBandReached) {
    TBrokerRates b;
    b.Basis = 'F';
    b.Rates = {5, 10, 20, 0, 0};
    b.Changeovers = {1000, 5000, 0, 0, 0};
    b.MinCommission = 50; // no minimum under fixed rates
    EXPECT_DOUBLE_EQ(5, CalcCommission(b, 999.99));
    EXPECT_DOUBLE_EQ(10, CalcCommission(b, 1000));
    EXPECT_DOUBLE_EQ(20, CalcCommission(b, 1e9));
    // A net value of 0 still shows the first band's rate; only the total is 0.
    const TDealCostItems items = CalculateDealCosts(b, UkRates, 1, 0);
    EXPECT_DOUBLE_EQ(5, items.Commission);
    EXPECT_DOUBLE_EQ(0, items.TotalCosts);
}

TEST(DealingCostsTest, StampDutyFollowsTheSignAndStep) {
    TDealTaxRates tax{0, 0.5, 0.25, 0};
    EXPECT_DOUBLE_EQ(2.51, CalcStampDuty(tax, 1, 501)); // rounded to pennies without a step
    EXPECT_DOUBLE_EQ(1.25, CalcStampDuty(tax, -1, 500));
    // Before any transaction the sign is 0, which takes the sale rate.
    EXPECT_DOUBLE_EQ(1.25, CalcStampDuty(tax, 0, 500));
    tax.StampSell = 0;
    EXPECT_DOUBLE_EQ(0, CalcStampDuty(tax, -1, 500));
}

TEST(DealingCostsTest, TheBlankSetChargesOnlyStampDuty) {
    const TDealCostItems items = CalculateDealCosts(TBrokerRates{}, UkRates, 1, 1001);
    EXPECT_DOUBLE_EQ(0, items.Commission);
    EXPECT_DOUBLE_EQ(0, items.VAT);
    EXPECT_DOUBLE_EQ(0, items.FlatFee);
    EXPECT_NEAR(5.05, items.TotalCosts, 1e-9);
}

TEST(DealingCostsTest, APercentageBandFollowedByAnotherNeedsItsChangeover) {
    TBrokerRates b = Banded();
    EXPECT_EQ(0, MissingChangeover(b));
    b.Changeovers[0] = 0;
    EXPECT_EQ(1, MissingChangeover(b));
    b.Rates = {1, 0.5, 0.25, 0, 0};
    b.Changeovers = {1000, 0, 0, 0, 0};
    EXPECT_EQ(2, MissingChangeover(b));
    // No later band charged, or fixed rates: nothing is charged twice.
    b.Rates[2] = 0;
    EXPECT_EQ(0, MissingChangeover(b));
    b.Rates = {0, 1, 0, 0, 0};
    EXPECT_EQ(0, MissingChangeover(b));
    b.Rates = {1, 2, 0, 0, 0};
    b.Basis = 'F';
    EXPECT_EQ(0, MissingChangeover(b));
}
