#include "PriceDigits.h"

#include <gtest/gtest.h>

// A price loses digits when the name's range rounds it, and cannot be stored at all above the
// largest price the range holds; the range offered must hold the largest price the name holds or
// is given, and keep as many digits as that allows.
TEST(PriceDigits, TheRangeOfferedKeepsTheDigitsThatTheLargestPriceAllows) {
    const struct {
        double price;
        int decimals;
        double largestHeld;
        int lost;
        int wider;
        int tooLarge = 0;
    } cases[] = {
        {60.95, 1, 0, 1, 2},    // stored as 61.0
        {0.01, 1, 0, 1, 2},     // no price at all
        {245.35, 1, 0, 1, 2},   // 245.4
        {60.9, 1, 0, 0, 1},     // kept
        {1205, -1, 0, 1, 0},    // 1,210 under tens
        {0.0001, 1, 0, 1, 3},   // no range keeps it whole: the finest one there is
        {0.55, 1, 900, 1, 1},   // 900 held: 640 under two decimals is too small
        {700.55, 1, 0, 1, 1},   // the price itself does not fit under two decimals
        {5.125, 2, 50, 1, 3},   // 50 held fits under three decimals (64)
        {150, 3, 0, 0, 2, 1},   // above 64: the range up to 640 holds it
        {150.5, 3, 0, 0, 2, 1}, // and keeps its digits
        {7000, 1, 0, 0, 0, 1},  // above 6,400: whole numbers up to 64,000
        {1e9, 1, 0, 0, 1, 1},   // above 640,000,000 no range holds it: nothing to offer
        {1e9, -4, 0, 0, -4, 1},
    };
    for (const auto& c : cases) {
        TNameDigits name;
        name.Decimals = c.decimals;
        name.Largest = c.largestHeld;
        name.Prices = {c.price};
        EXPECT_EQ(name.Lost(c.decimals), c.lost) << c.price;
        EXPECT_EQ(name.TooLarge(c.decimals), c.tooLarge) << c.price;
        EXPECT_EQ(name.WiderDecimals(), c.wider) << c.price;
    }
}

// Prices the range cannot hold are always told, as they would not be stored: with the wider range
// that holds them and what it would round of the prices held (Yes, No, Cancel), or, where no
// range holds them, with what is stored without them (OK, Cancel). A run nobody answers widens
// only when that rounds nothing held, else stores the days that fit.
TEST(PriceDigits, PricesTheRangeCannotHoldAreToldWithTheRangeThatHoldsThem) {
    TDigitsReport report;
    TNameDigits acme;
    acme.Name = "Acme";
    acme.Record = 1;
    acme.Decimals = 3;
    acme.Prices = {150, 60.5, 70};
    acme.HeldRounded = 4;
    report.Add(acme);
    TNameDigits volumes;
    volumes.Name = "Acme";
    volumes.Record = 1;
    volumes.Volumes = true;
    volumes.Decimals = -2;
    volumes.Prices = {5000, 90000};
    report.Add(volumes); // every volume fits: not told
    ASSERT_EQ(report.Names.size(), 1u);
    EXPECT_EQ(report.TooLarge(), 2);
    EXPECT_TRUE(report.CanWiden());
    EXPECT_EQ(DigitsQuestionHeading(report), "Prices Too Large");
    EXPECT_EQ(DigitsQuestionText(report),
              "2 prices for Acme are too large for its price range, which holds prices up to "
              "64.\r\rWiden the range first, to keep prices to the nearest 0.01, up to 640?\r\r4 "
              "prices that Acme holds would then be rounded to the nearest 0.01.\r\rYes widens "
              "the range first, No stores only the days the range holds, Cancel stores nothing.");
    EXPECT_EQ(ChooseDigits(report, {}), TDigitsChoice::Keep);
    report.Names.front().HeldRounded = 0;
    EXPECT_EQ(ChooseDigits(report, {}), TDigitsChoice::Widen);

    TDigitsReport beyond;
    TNameDigits bolt;
    bolt.Name = "Bolt";
    bolt.Record = 2;
    bolt.Volumes = true;
    bolt.Decimals = -4;
    bolt.Prices = {7e8, 12000};
    beyond.Add(bolt);
    EXPECT_FALSE(beyond.CanWiden());
    EXPECT_EQ(DigitsQuestionHeading(beyond), "Volumes Too Large");
    EXPECT_EQ(DigitsQuestionText(beyond),
              "1 volume for Bolt is too large for its volume range, which holds volumes up to "
              "640,000,000.\r\r1 volume is too large for any volume range: none holds volumes "
              "above 640,000,000.\r\rOK stores the days that fit, Cancel stores nothing.");
    bool asked = false;
    EXPECT_EQ(ChooseDigits(beyond,
                           [&asked](const TDigitsReport&) {
                               asked = true;
                               return TDigitsChoice::Stop;
                           }),
              TDigitsChoice::Stop);
    EXPECT_TRUE(asked);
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
