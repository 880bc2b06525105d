#include "PriceAdjustment.h"

#include <array>

#include <gtest/gtest.h>

#include "DatePrices.h"

namespace {

// One name over three dates with open, close, high, low and volume on each.
class PriceAdjustmentTest : public ::testing::Test {
protected:
    PriceAdjustmentTest() {
        for (const char* date : {"02Jan24", "03Jan24", "04Jan24"})
            prices.AddDate(date);
        prices.InsertCompany(1);
        prices.Company[1].PriceDecimals = 3;
        prices.Company[1].PriceScale = 1000;
        prices.Company[1].VolumeDecimals = 0;
        prices.Company[1].VolumeScale = 1;
    }
    void Set(int date, std::array<double, 5> ochlv) {
        const int series[] = {SeriesOpen, SeriesClose, SeriesHigh, SeriesLow, SeriesVolume};
        for (int i = 0; i < 5; ++i)
            prices.SetPrice(series[i], 1, ochlv[static_cast<size_t>(i)], date);
    }
    std::array<double, 5> Get(int date) const {
        return {prices.GetPrice(SeriesOpen, 1, date), prices.GetPrice(SeriesClose, 1, date),
                prices.GetPrice(SeriesHigh, 1, date), prices.GetPrice(SeriesLow, 1, date),
                prices.GetPrice(SeriesVolume, 1, date)};
    }
    TDatePrices prices;
};

} // namespace

TEST_F(PriceAdjustmentTest, AConsolidationOfOneForTenWidensTheRangeAndMovesEveryPriceBeforeIt) {
    Set(1, {12.5, 12.0, 13.0, 11.5, 5000});
    Set(2, {12.0, 0, 12.5, 11.0, 4000}); // no close that day
    Set(3, {1.25, 1.3, 1.35, 1.2, 700});
    TPriceAdjustment a;
    a.Kind = TAdjustKind::Consolidation;
    a.NewShares = 1;
    a.OldShares = 10;
    a.DateText = "04Jan24";
    std::vector<std::string> shown;
    EXPECT_EQ(AdjustCompanyPrices(prices, 1, a, [&](const std::string& d) { shown.push_back(d); }),
              2);
    EXPECT_EQ(shown, (std::vector<std::string>{"02Jan24", "03Jan24"}));
    // 130 does not fit three decimals (at most 64): the name now has two.
    EXPECT_EQ(prices.Company[1].PriceDecimals, 2);
    EXPECT_EQ(Get(1), (std::array<double, 5>{125, 120, 130, 115, 5000}));
    EXPECT_EQ(Get(2), (std::array<double, 5>{120, 0, 125, 110, 4000}));
    EXPECT_EQ(Get(3), (std::array<double, 5>{1.25, 1.3, 1.35, 1.2, 700}));
}

TEST_F(PriceAdjustmentTest, EachKindGivesTheHandWorkedPrice) {
    struct TCase {
        TAdjustKind Kind;
        double New, Old, Issue, Payment, Multiplier, Expected;
    };
    // A price of 100 before the change.
    for (const TCase& c : std::vector<TCase>{{TAdjustKind::Scrip, 1, 1, 0, 0, 0, 50},
                                             {TAdjustKind::Scrip, 2, 5, 0, 0, 0, 100.0 * 5 / 7},
                                             {TAdjustKind::Rights, 1, 4, 80, 0, 0, 96},
                                             {TAdjustKind::PartPayment, 0, 0, 0, 25, 0, 125},
                                             {TAdjustKind::Consolidation, 1, 10, 0, 0, 0, 1000},
                                             {TAdjustKind::Multiplier, 0, 0, 0, 0, 0.5, 50}}) {
        TPriceAdjustment a{c.Kind, c.New, c.Old, c.Issue, c.Payment, c.Multiplier, "01Jan30"};
        EXPECT_DOUBLE_EQ(AdjustedPrice(a, 100), c.Expected) << static_cast<int>(c.Kind);
    }
}

TEST_F(PriceAdjustmentTest, ARightsIssueOfOneForFourKeepsHighsAboveCloses) {
    prices.Company[1].PriceDecimals = 2;
    prices.Company[1].PriceScale = 100;
    Set(1, {100, 100, 110, 90, 1000});
    TPriceAdjustment a{TAdjustKind::Rights, 1, 4, 80, 0, 0, "03Jan24"};
    EXPECT_EQ(AdjustCompanyPrices(prices, 1, a), 1);
    EXPECT_EQ(Get(1), (std::array<double, 5>{96, 96, 104, 88, 1000}));
    // A date before the first date adjusts nothing.
    a.DateText = "01Jan24";
    EXPECT_EQ(AdjustCompanyPrices(prices, 1, a), 0);
    EXPECT_EQ(Get(1)[1], 96);
}
