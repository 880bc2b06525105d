#include "PriceAdjustment.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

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

namespace {

// Zulu keeps closes to the nearest 0.01, up to 640: five closes before 01Jan12 and three after
// it, one of them the smallest the range holds.
class ZuluAdjustmentTest : public ::testing::Test {
protected:
    ZuluAdjustmentTest() {
        const std::vector<std::pair<const char*, double>> closes = {
            {"02Dec11", 30.47}, {"05Dec11", 27.95}, {"12Dec11", 58.43}, {"19Dec11", 60.95},
            {"28Dec11", 70},    {"03Jan12", 62.17}, {"04Jan12", 0.01},  {"05Jan12", 61}};
        prices.InsertCompany(1);
        prices.Company[1].Name = "Zulu";
        prices.Company[1].PriceDecimals = 2;
        prices.Company[1].PriceScale = 100;
        for (const auto& [date, close] : closes)
            SetClose(prices.AddDate(date), close);
    }
    void SetClose(int date, double close) { prices.SetPrice(SeriesClose, 1, close, date); }
    std::vector<double> Closes() const {
        std::vector<double> closes;
        for (int d = 1; d <= prices.DateCount; ++d)
            closes.push_back(prices.GetPrice(SeriesClose, 1, d));
        return closes;
    }
    int Adjust(TAdjustKind kind, double factor, TDigitsChoice answer) {
        TPriceAdjustment a;
        a.Kind = kind;
        a.NewShares = 1;
        a.OldShares = factor;
        a.Multiplier = factor;
        a.DateText = "01Jan12";
        return AdjustCompanyPrices(prices, 1, a, {}, [this, answer](const TDigitsReport& r) {
            asked.push_back(DigitsQuestionText(r));
            return answer;
        });
    }
    TDatePrices prices;
    std::vector<std::string> asked;
};

} // namespace

// Each new price is worked out from the price as stored, then the range widened as far as the
// new prices need; that would round the later 62.17 and drop 0.01, so the user is asked first,
// told which day would have no price.
TEST_F(ZuluAdjustmentTest, AConsolidationWorksFromTheStoredPricesAndAsksBeforeRoundingOthers) {
    EXPECT_EQ(Adjust(TAdjustKind::Consolidation, 10, TDigitsChoice::Widen), 5);
    ASSERT_EQ(asked.size(), 1u);
    for (const char* said :
         {"2 prices that Zulu holds would then be rounded to the nearest 0.1.",
          "1 price would become no price, rounded to nothing to the nearest 0.1, on 04Jan12.",
          "Yes widens the range first and adjusts every day, Cancel changes nothing."})
        EXPECT_NE(asked[0].find(said), std::string::npos) << asked[0];
    EXPECT_EQ(prices.Company[1].PriceDecimals, 1);
    const std::vector<double> widened = {304.7, 279.5, 584.3, 609.5, 700, 62.2, 0, 61};
    const std::vector<double> closes = Closes();
    ASSERT_EQ(closes.size(), widened.size());
    for (size_t d = 0; d < closes.size(); ++d)
        EXPECT_NEAR(closes[d], widened[d], 1e-9) << d;
}

// Every day is adjusted or none: without the wider range 700 cannot be stored, so any answer but
// going on leaves every price and the range as they were, and a second run asks again.
TEST_F(ZuluAdjustmentTest, AnyAnswerButGoingOnChangesNothing) {
    const std::vector<double> before = Closes();
    for (const TDigitsChoice answer : {TDigitsChoice::Stop, TDigitsChoice::Keep}) {
        EXPECT_EQ(Adjust(TAdjustKind::Consolidation, 10, answer), AdjustmentStopped);
        EXPECT_EQ(Closes(), before);
        EXPECT_EQ(prices.Company[1].PriceDecimals, 2);
    }
    EXPECT_EQ(asked.size(), 2u);
}

// A new price that the range rounds to nothing is named with its day before it is stored: a
// scrip issue of 3 for 1 makes 0.01 into 0.0025, no price under two decimals.
TEST_F(ZuluAdjustmentTest, ANewPriceRoundedToNothingIsNamedFirst) {
    SetClose(2, 0.01);
    const std::vector<double> before = Closes();
    TPriceAdjustment a;
    a.Kind = TAdjustKind::Scrip;
    a.NewShares = 3;
    a.OldShares = 1;
    a.DateText = "01Jan12";
    std::vector<std::string> said;
    const auto answer = [&said](TDigitsChoice choice) {
        return [&said, choice](const TDigitsReport& r) {
            said.push_back(DigitsQuestionHeading(r) + "|" + DigitsQuestionText(r));
            return choice;
        };
    };
    EXPECT_EQ(AdjustCompanyPrices(prices, 1, a, {}, answer(TDigitsChoice::Stop)),
              AdjustmentStopped);
    EXPECT_EQ(Closes(), before);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "Prices Would Lose Digits|1 price would become no price, rounded to nothing "
                       "to the nearest 0.01, on 05Dec11.\r\rYes adjusts every day, Cancel "
                       "changes nothing.");

    EXPECT_EQ(AdjustCompanyPrices(prices, 1, a, {}, answer(TDigitsChoice::Widen)), 5);
    const std::vector<double> closes = Closes();
    const std::vector<double> adjusted = {7.62, 0, 14.61, 15.24, 17.5, 62.17, 0.01, 61};
    for (size_t d = 0; d < closes.size(); ++d)
        EXPECT_NEAR(closes[d], adjusted[d], 1e-9) << d;
}

TEST_F(ZuluAdjustmentTest, AMultiplierTakesTheStoredDigitsAndOneBeyondEveryRangeChangesNothing) {
    const std::vector<double> before = Closes();
    // No range holds 30.47 x 10^12: told so, nothing is offered and no price changes.
    EXPECT_EQ(Adjust(TAdjustKind::Multiplier, 1e12, TDigitsChoice::Widen), AdjustmentStopped);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("5 prices are too large for any price range"), std::string::npos)
        << asked[0];
    EXPECT_EQ(asked[0].find("Widen"), std::string::npos) << asked[0];
    EXPECT_TRUE(asked[0].ends_with("Nothing has been changed.")) << asked[0];
    EXPECT_EQ(Closes(), before);
    EXPECT_EQ(prices.Company[1].PriceDecimals, 2);

    // x100 needs whole numbers: 30.47 becomes 3047, not 3050.
    EXPECT_EQ(Adjust(TAdjustKind::Multiplier, 100, TDigitsChoice::Widen), 5);
    EXPECT_EQ(prices.Company[1].PriceDecimals, 0);
    EXPECT_NEAR(Closes()[0], 3047, 1e-9);
    EXPECT_NEAR(Closes()[4], 7000, 1e-9);
}

// Widening that rounds none of the later prices asks nothing.
TEST_F(ZuluAdjustmentTest, WideningThatRoundsNothingElseAsksNothing) {
    SetClose(6, 62.1);
    SetClose(7, 0.5);
    EXPECT_EQ(Adjust(TAdjustKind::Consolidation, 10, TDigitsChoice::Stop), 5);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(prices.Company[1].PriceDecimals, 1);
    EXPECT_NEAR(Closes()[0], 304.7, 1e-9);
    EXPECT_NEAR(Closes()[5], 62.1, 1e-9);
}
