/*
 * Checks TLineReader, which hands out a text line by line and offers typed reads of numbers,
 * counts and flags on top of that. A test feeds it bytes or a file, takes the values in file order
 * and then asks Ok(), which turns false once a read meets damage or finds no line left. The failed
 * reads shown give 0, false or an empty string, so Ok() is what tells damage from a real zero.
 */
#include "LineFile.h"

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "Numbers.h"
#include "TempHome.h"

TEST(LineFile, LinesEndWithCrLfOrLfAndTheEndIsNoDamageUntilALineIsWanted) {
    TLineReader in("one\r\ntwo\n\r\n\nlast");
    // The fourth value is the blank line between "two" and "last"; CR LF and LF may be mixed in
    // one text.
    for (const char* expected : {"one", "two", "", ""})
        EXPECT_EQ(in.Line(), expected);
    std::string_view line;
    ASSERT_TRUE(in.NextLine(line));
    EXPECT_EQ(line, "last");
    // NextLine reports the end through its result and leaves Ok() true, while Line() past the end
    // gives "" and clears it.
    EXPECT_FALSE(in.NextLine(line));
    EXPECT_TRUE(in.Ok());
    EXPECT_EQ(in.Line(), "");
    EXPECT_FALSE(in.Ok());
}

// The count rule clamps; only a count of records that follow must lie within its limit, since
// records beyond it would leave the rest of the file out of step.
TEST(LineFile, CountsAreClampedAndOnlyTableCountsOutOfRangeAreDamage) {
    // With a limit of 500, Count turns 2500 into 500 but 2501 into 0, both without damage.
    // TableCount refuses the same lines with 0 and a false Ok(), as it does 700.
    const struct {
        const char* line;
        int count;
        bool countSound;
        bool tableSound;
    } cases[] = {
        {"500", 500, true, true},
        {"0", 0, true, true},
        {" 42 ", 42, true, true},
        {"+7", 7, true, true},
        {"700", 500, true, false},
        {"2500", 500, true, false},
        {"2501", 0, true, false},
        {"-3", 0, true, false},
        {"12x", 0, false, false},
        {"", 0, false, false},
        {"1.5", 0, false, false},
        {"- 3", 0, false, false},
        {"99999999999999999999", 0, false, false},
    };
    for (const auto& c : cases) {
        const std::string bytes = std::string(c.line) + "\r\nnext\r\n";
        TLineReader count(bytes);
        EXPECT_EQ(count.Count(500), c.count) << c.line;
        EXPECT_EQ(count.Ok(), c.countSound) << c.line;
        TLineReader table(bytes);
        EXPECT_EQ(table.TableCount(500), c.tableSound ? c.count : 0) << c.line;
        EXPECT_EQ(table.Ok(), c.tableSound) << c.line;
        std::string_view rest;
        ASSERT_TRUE(table.NextLine(rest));
        EXPECT_EQ(rest, "next") << c.line; // the reader moved to the next line
    }
    TLineReader empty("");
    EXPECT_EQ(empty.Count(500), 0);
    EXPECT_FALSE(empty.Ok());
}

TEST(LineFile, NumbersFlagsAndSkippedLines) {
    // Thousands commas are dropped, a trailing minus negates and an exponent is accepted. Just the
    // upper-case TRUE reads as true; "True" is a sound false.
    TLineReader in("12.500\n-1,234.5\n5-\n 7 \n1e3\nTRUE\nTrue\nskip1\nskip2\nTRUE\n");
    EXPECT_EQ(in.Real(), 12.5);
    EXPECT_EQ(in.Real(), -1234.5);
    EXPECT_EQ(in.Real(), -5);
    EXPECT_EQ(in.Real(), 7);
    EXPECT_EQ(in.Real(), 1000);
    EXPECT_TRUE(in.Bool());
    EXPECT_FALSE(in.Bool());
    in.Skip(2);
    EXPECT_TRUE(in.Bool());
    in.Skip(3); // past the end: harmless
    EXPECT_TRUE(in.Ok());
    EXPECT_FALSE(in.Bool());
    EXPECT_FALSE(in.Ok());

    for (const char* damaged : {"", "+-5", "inf", "1.2.3", "x"}) {
        TLineReader bad(std::string(damaged) + "\n");
        EXPECT_EQ(bad.Real(), 0) << damaged;
        EXPECT_FALSE(bad.Ok()) << damaged;
    }
}

// The quick reading of the numbers the writers put down gives exactly what the general
// parser gives, up to the last bit.
TEST(LineFile, PlainDecimalsReadAsTheGeneralParserReadsThem) {
    // The fixed seed makes a failing number come back on the next run.
    std::mt19937_64 random(5);
    std::string bytes;
    std::vector<double> expected;
    for (int i = 0; i < 3000; ++i) {
        const int decimals = static_cast<int>(random() % 9);
        const double magnitude = std::pow(10.0, static_cast<double>(random() % 12));
        // The first factor lies between -1000 and 1000 in steps of 0.001; times at most 10 to the
        // 11th this reaches 1e14.
        const double x = (static_cast<double>(random() % 2000001) - 1000000.0) / 1000.0 * magnitude;
        const std::string text = FloatToFixed(x, 0, decimals);
        double parsed = 0;
        ASSERT_TRUE(ParseNumber(text, parsed)) << text;
        bytes += text + "\r\n";
        expected.push_back(parsed);
    }
    // Negative zero, a missing digit on either side of the point, leading zeros and 15 against 16
    // digits are edges the random numbers may not hit.
    for (const char* text : {"0", "-0.000", "5.", ".5", "-.25", "123456789012345",
                             "1234567890123456", "0.1000000000000001", "00012.50"}) {
        double parsed = 0;
        ASSERT_TRUE(ParseNumber(text, parsed)) << text;
        bytes += std::string(text) + "\n";
        expected.push_back(parsed);
    }
    TLineReader in(bytes);
    for (const double value : expected) {
        const double read = in.Real();
        // Comparing the bytes tells -0.0 from 0.0, which == would call equal.
        EXPECT_EQ(std::memcmp(&read, &value, sizeof value), 0) << value;
    }
    EXPECT_TRUE(in.Ok());
}

TEST(LineFile, AFileIsReadWholeOrNotAtAll) {
    TTempHome home;
    WriteFixture(home.Sub("f.txt"), "a\r\nb\r\n");
    TLineReader in;
    // The file is exactly six bytes long, so the bound is inclusive; 5 is already too small.
    ASSERT_TRUE(in.Open(home.Sub("f.txt"), 6));
    EXPECT_EQ(in.Line(), "a");
    EXPECT_EQ(in.Line(), "b");
    TLineReader missing;
    EXPECT_FALSE(missing.Open(home.Sub("none.txt"), 6));
    EXPECT_FALSE(missing.Ok());
    // Beyond its bound a file is not read at all, but its head still is.
    TLineReader large;
    EXPECT_FALSE(large.Open(home.Sub("f.txt"), 5));
    EXPECT_FALSE(large.Ok());
    ASSERT_TRUE(large.OpenHead(home.Sub("f.txt"), 1));
    EXPECT_EQ(large.Line(), "a");
    EXPECT_TRUE(large.Ok());
    // The file has a second line, but a head of 1 does not reach it, so this read counts as
    // damage.
    large.Line();
    EXPECT_FALSE(large.Ok());
}
