#include "PriceDigits.h"

#include <gtest/gtest.h>

// A price loses digits when the name's range rounds it; the finer range offered must still hold
// the largest price the name holds or is given.
TEST(PriceDigits, TheRangeOfferedKeepsTheDigitsThatTheLargestPriceAllows) {
    const struct {
        double price;
        int decimals;
        double largestHeld;
        int lost;
        int wider;
    } cases[] = {
        {60.95, 1, 0, 1, 2},  // stored as 61.0
        {0.01, 1, 0, 1, 2},   // no price at all
        {245.35, 1, 0, 1, 2}, // 245.4
        {60.9, 1, 0, 0, 1},   // kept
        {1205, -1, 0, 1, 0},  // 1,210 under tens
        {0.0001, 1, 0, 1, 3}, // no range keeps it whole: the finest one there is
        {0.55, 1, 900, 1, 1}, // 900 held: 640 under two decimals is too small
        {700.55, 1, 0, 1, 1}, // the price itself does not fit under two decimals
        {5.125, 2, 50, 1, 3}, // 50 held fits under three decimals (64)
    };
    for (const auto& c : cases) {
        TNameDigits name;
        name.Decimals = c.decimals;
        name.Largest = c.largestHeld;
        name.Prices = {c.price};
        EXPECT_EQ(name.Lost(c.decimals), c.lost) << c.price;
        EXPECT_EQ(name.WiderDecimals(), c.wider) << c.price;
    }
}

TEST(PriceDigits, TheQuestionSaysHowManyPricesWouldChangeAndWhatTheWiderRangeKeeps) {
    TDigitsReport report;
    TNameDigits acme;
    acme.Name = "Acme";
    acme.Prices = {60.95, 61.5, 0.01};
    report.Add(acme);
    TNameDigits bolt;
    bolt.Name = "Bolt";
    bolt.Prices = {12.5};
    report.Add(bolt); // keeps every digit: not asked about
    ASSERT_EQ(report.Names.size(), 1u);
    EXPECT_EQ(report.Lost(), 2);
    EXPECT_TRUE(report.CanWiden());
    EXPECT_EQ(DigitsQuestionText(report),
              "2 prices for Acme would lose digits: its price range keeps prices to the nearest "
              "0.1, up to 6,400.\r\rWiden the range first, to keep prices to the nearest 0.01, "
              "up to 640?\r\rYes widens the range first, No stores the prices as the range "
              "keeps them, Cancel stores nothing.");
    EXPECT_EQ(WidenedLogLines(report),
              std::vector<std::string>{"Acme: price range widened to keep prices to the nearest "
                                       "0.01, up to 640, rather than round 2 prices"});

    // A price too large for any finer range: nothing to widen, only to store or not.
    report.Names.front().Largest = 5000;
    EXPECT_FALSE(report.CanWiden());
    EXPECT_EQ(DigitsQuestionText(report),
              "2 prices for Acme would lose digits: its price range keeps prices to the nearest "
              "0.1, up to 6,400.\r\rNo finer range holds its largest price.\r\rOK stores the "
              "prices as the range keeps them, Cancel stores nothing.");
}
