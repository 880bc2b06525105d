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
}

// The user is asked only when an answer can keep digits: a price too large for any finer range
// leaves nothing to widen, and the prices are stored as the range keeps them, unasked.
TEST(PriceDigits, OnlyAFinerRangeThatKeepsDigitsIsAskedAbout) {
    const struct {
        double largestHeld;
        bool asked;
        TDigitsChoice choice;
    } cases[] = {{0, true, TDigitsChoice::Stop}, {5000, false, TDigitsChoice::Keep}};
    for (const auto& c : cases) {
        TDigitsReport report;
        TNameDigits acme;
        acme.Name = "Acme";
        acme.Largest = c.largestHeld;
        acme.Prices = {60.95};
        report.Add(acme);
        bool asked = false;
        const TDigitsChoice choice = ChooseDigits(report, [&asked](const TDigitsReport&) {
            asked = true;
            return TDigitsChoice::Stop;
        });
        EXPECT_EQ(asked, c.asked) << c.largestHeld;
        EXPECT_EQ(choice, c.choice) << c.largestHeld;
    }
    EXPECT_EQ(ChooseDigits(TDigitsReport{}, {}), TDigitsChoice::Keep);
}

// A run's rounded prices are counted name by name in each file, over all its days, and told in
// one note; a message lists a few files and names of each.
TEST(PriceDigits, TheNoteOfARunNamesTheRoundedPricesOnce) {
    TRoundedPrices day1;
    day1.Count("cmp_a01", "Acme", 1, {245.35, 12.5});
    day1.Count("cmp_b01", "Bolt", 1, {30});
    TRoundedPrices run;
    run.Add(day1);
    TRoundedPrices day2;
    day2.Count("cmp_a01", "Acme", 1, {245.45});
    day2.Count("cmp_a01", "Abbey", 2, {0.125});
    run.Add(day2);
    EXPECT_EQ(run.Total(), 3);
    EXPECT_EQ(run.NoteLines(),
              (std::vector<std::string>{
                  "3 prices rounded to the price ranges of their names, in 2 names:",
                  "cmp_a01: Abbey (1), Acme (2)"}));
    for (int i = 0; i < 10; ++i)
        run.Count("f" + std::to_string(i), "Name", 0, {0.5});
    const std::string text = run.MessageText();
    EXPECT_EQ(text.rfind("13 prices rounded to the price ranges of their names, in 12 names:\r\r"
                         "cmp_a01: Abbey (1), Acme (2)\rf0: Name (1)\r",
                         0),
              0u)
        << text;
    EXPECT_TRUE(text.ends_with("\rf6: Name (1)\rand 3 more files")) << text;
}
