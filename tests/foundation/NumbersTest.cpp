/*
 * Checks the conversions between text and numbers, along with rounding, padding, key filters and
 * colour tints. Most tests walk a table in which a row holds the arguments and the exact result,
 * and print the input when a row fails. Two families of readers differ in strictness: those for
 * typed text forgive blanks, while ParseNumber wants the whole text to be the number. Expected
 * values are compared exactly, except where a computed power or rounding gets the tolerance of
 * EXPECT_DOUBLE_EQ.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "Numbers.h"

namespace {

// One row for the two readers of typed numbers. Where ok is false the value is 0, since a failed
// read must return 0 as well as clear the flag.
struct NumberCase {
    const char* text;
    double value;
    bool ok;
};

} // namespace

TEST(Numbers, TextToNumberReadsTypedAndImportedNumbers) {
    // A minus may stand behind the number, but not at both ends. Blank text is a valid 0.
    // Infinity, nan and hexadecimal are refused although the C library's strtod reads them, and so
    // is 1e999, which is too large for a double.
    const NumberCase cases[] = {
        {"1,234.5-", -1234.5, true},
        {"   ", 0, true},
        {"", 0, true},
        {" 3.25 ", 3.25, true},
        {"-7", -7, true},
        {"+7", 7, true},
        {"5.", 5, true},
        {".5", 0.5, true},
        {"1e3", 1000, true},
        {"abc", 0, false},
        {"12abc", 0, false},
        {"1.2.3", 0, false},
        {"--5", 0, false},
        {"-5-", 0, false},
        {"inf", 0, false},
        {"nan", 0, false},
        {"0x10", 0, false},
        {"1 2", 0, false},
        {"1e999", 0, false},
        {"+-5", 0, false},
        {"-", 0, false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of what is expected, so a reader that never sets the flag fails
        // the row.
        bool ok = !c.ok;
        EXPECT_EQ(TextToNumber(c.text, ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(Numbers, FractionTextToNumberReadsFractionsAndPlainNumbers) {
    // A point joins the whole part to the fraction: 3.1/8 is 3 + 1/8 = 3.125. With 9 over 8 or a
    // divisor of 0 the fraction is dropped and 3 remains. Blank text fails here, unlike in
    // TextToNumber.
    const NumberCase cases[] = {
        {"3/8", 0.375, true}, {" 3.1/8 ", 3.125, true}, {"3.9/8", 3, true}, {"3.1/0", 3, true},
        {"2.5", 2.5, true},   {"   ", 0, false},        {"", 0, false},     {"a/8", 0, false},
        {"3.1/", 0, false},   {"3.x/8", 0, false},      {"x", 0, false},
    };
    for (const auto& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(FractionTextToNumber(c.text, ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(Numbers, TextToWholeRoundsAndLimitsTheMaximumTo32000) {
    // The limit is the smaller of the maximum and 32000, so 32001 fails even under 50000. It works
    // upwards only: -40000 passes. Halves go away from zero, and -1e20 fails because no int can
    // hold it.
    const struct {
        const char* text;
        int maximum;
        int value;
        bool ok;
    } cases[] = {
        {"32001", 50000, 0, false},    {"32000", 50000, 32000, true}, {"100", 100, 100, true},
        {"101", 100, 0, false},        {"2.5", 100, 3, true},         {"-2.5", 100, -3, true},
        {"-40000", 100, -40000, true}, {"x", 100, 0, false},          {"", 100, 0, true},
        {"-1e20", 100, 0, false},
    };
    for (const auto& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(TextToWhole(c.text, c.maximum, ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(Numbers, RoundTwoPlacesRoundsMoneyWithItsBias) {
    EXPECT_EQ(RoundTwoPlaces(2.494), 2.49);
    EXPECT_EQ(RoundTwoPlaces(2.495), 2.5);
    EXPECT_EQ(RoundTwoPlaces(2.4951), 2.5);
    EXPECT_EQ(RoundTwoPlaces(-2.495), -2.5);
    EXPECT_EQ(RoundTwoPlaces(-2.494), -2.49);
    // The bias takes everything from .xx495 upwards.
    EXPECT_EQ(RoundTwoPlaces(1.00496), 1.01);
    EXPECT_EQ(RoundTwoPlaces(1.0049), 1.0);
    // A small negative amount must become plain zero; a negative zero could be printed with a
    // minus sign.
    EXPECT_FALSE(std::signbit(RoundTwoPlaces(-0.001)));
    // The number of places comes first. A negative count rounds left of the point: -1 takes 1234
    // to the nearest ten, 1230.
    EXPECT_EQ(RoundDecimals(0, 2.5), 3.0);
    EXPECT_EQ(RoundDecimals(0, -2.5), -3.0);
    EXPECT_DOUBLE_EQ(RoundDecimals(-1, 1234.0), 1230.0);
    EXPECT_EQ(RoundDecimals(-400, 5.0), 1.0); // 10^-400 is 0
}

TEST(Numbers, PowerOfCapsLargeResultsAndGivesZeroForBadBases) {
    // The exponent comes first and the base second: PowerOf(2, 3) is 3 squared, 9, and
    // PowerOf(0.5, 16) is the root of 16.
    EXPECT_DOUBLE_EQ(PowerOf(2, 3), 9.0);
    EXPECT_DOUBLE_EQ(PowerOf(0.5, 16), 4.0);
    // A base of zero or below gives 0, whatever its true power: -4 squared would be 16.
    EXPECT_EQ(PowerOf(2, 0), 0.0);
    EXPECT_EQ(PowerOf(2, -4), 0.0);
    // 10 to the power of 100 comes back as the cap. At the other end 10 to the power of -1000 is
    // too small for a double and gives 0, as does an exponent that is not a number.
    EXPECT_EQ(PowerOf(100, 10), 6.398434935300549e17);
    EXPECT_EQ(PowerOf(-1000, 10), 0.0);
    EXPECT_EQ(PowerOf(NAN, 2), 0.0);
}

TEST(Numbers, IsMultipleOfAndIsBetween) {
    EXPECT_TRUE(IsMultipleOf(12, 4));
    EXPECT_FALSE(IsMultipleOf(13, 4));
    // A divisor of zero or below counts as no restriction, so every such check here is true and no
    // division by zero takes place.
    EXPECT_TRUE(IsMultipleOf(13, 0));
    EXPECT_TRUE(IsMultipleOf(13, -2));
    // Both ends belong to the range.
    EXPECT_TRUE(IsBetween(5, 5, 7));
    EXPECT_TRUE(IsBetween(7.0, 5.0, 7.0));
    EXPECT_FALSE(IsBetween(8, 5, 7));
}

TEST(Numbers, FloatToFixedRoundsExactHalvesAwayFromZero) {
    // 0.125 and 2.5 are stored exactly, so these are true halves and go away from zero, where
    // printf commonly rounds them to even. The width is a minimum: 12345 in a width of 3 keeps its
    // digits. Negative decimals count as 0, and a result of zero loses its minus sign.
    const struct {
        double x;
        int width;
        int decimals;
        const char* text;
    } cases[] = {
        {0.125, 1, 2, "0.13"},    {-0.125, 1, 2, "-0.13"},
        {2.5, 1, 0, "3"},         {-2.5, 1, 0, "-3"},
        {0.5, 0, 0, "1"},         {3.5, 1, 0, "4"},
        {2.675, 1, 2, "2.67"}, // stored just below the half
        {1.005, 1, 2, "1.00"},    {1234.5678, 10, 2, "   1234.57"},
        {-0.001, 1, 2, "0.00"},   {-0.0, 1, 1, "0.0"},
        {12345.0, 3, 0, "12345"}, {7.0, 5, -1, "    7"},
        {0.0625, 1, 3, "0.063"},  {1e15 + 0.5, 1, 0, "1000000000000001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToFixed(c.x, c.width, c.decimals), c.text) << c.x << " " << c.decimals;
}

TEST(Numbers, FormatAmountPadsAndBlanksTrailingZeros) {
    // With keepZeros off, trailing zeros become blanks, so the digits stay in their columns: 12.50
    // turns into 12.5 and a blank. With showZero off, a zero gives empty text without padding. The
    // two mode 2 rows with blanked zeros come out four wider than asked, 12 for 8 and 10 for 6.
    const struct {
        double x;
        int width, decimals;
        bool showZero;
        int mode;
        bool keepZeros;
        const char* text;
    } cases[] = {
        {12.5, 8, 2, true, 0, true, "   12.50"},
        {12.5, 8, 2, true, 0, false, "   12.5 "},
        {12.0, 8, 2, true, 0, false, "   12   "},
        {100.0, 6, 0, true, 0, false, "   100"},
        {0.0, 8, 2, false, 0, false, ""},
        {0.0, 6, 2, true, 0, true, "  0.00"},
        {12.5, 8, 2, true, 2, false, "      12.5  "},
        {-3.0, 6, 1, true, 2, false, "     -3   "},
        {123456.0, 3, 0, true, 2, true, "123456"},
        {12.5, 8, 2, true, 1, false, "   12.5 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatAmount(c.x, c.width, c.decimals, c.showZero, c.mode, c.keepZeros), c.text)
            << c.x << " mode " << c.mode;
}

TEST(Numbers, TrailingZerosAndDigitTexts) {
    EXPECT_EQ(StripTrailingZeros("12.50"), "12.5");
    EXPECT_EQ(StripTrailingZeros("12.00"), "12");
    // Without a decimal point the zeros are part of the value and stay.
    EXPECT_EQ(StripTrailingZeros("1200"), "1200");
    // Blanking keeps the length: the point and two zeros become three blanks. Blanks already at
    // the end do not hide the zero before them.
    EXPECT_EQ(BlankTrailingZeros(" 100.00"), " 100   ");
    EXPECT_EQ(BlankTrailingZeros("12.50  "), "12.5   ");
    EXPECT_EQ(BlankTrailingZeros("1200"), "1200");
    EXPECT_EQ(TwoDigits(7), "07");
    EXPECT_EQ(TwoDigits(0), "00");
    EXPECT_EQ(TwoDigits(42), "42");
    EXPECT_EQ(TwoDigits(255), "255");
    EXPECT_EQ(ZeroPad(5, 42), "00042");
    // Only numbers without a minus are filled with zeros; a negative one is padded with blanks. A
    // number too long for its width is not cut.
    EXPECT_EQ(ZeroPad(5, -42), "  -42");
    EXPECT_EQ(ZeroPad(2, 12345), "12345");
}

TEST(Numbers, ScaleSampleTextKeepsTheTargetForUnknownCodes) {
    // Codes -4 to 3 have a sample. The codes just outside, 4 and -5, must leave the caller's text
    // as it was.
    std::string text = "kept";
    ScaleSampleText(4, text);
    EXPECT_EQ(text, "kept");
    ScaleSampleText(-5, text);
    EXPECT_EQ(text, "kept");
    ScaleSampleText(-4, text);
    EXPECT_EQ(text, "640,000,000   10,000    ");
    ScaleSampleText(3, text);
    EXPECT_EQ(text, "___,___,_64   __,__0.001");
    // The samples share one length of 24 characters.
    for (int code = -4; code <= 3; ++code) {
        ScaleSampleText(code, text);
        EXPECT_EQ(text.size(), 24u) << code;
    }
}

TEST(Numbers, TextRoutines) {
    EXPECT_EQ(Blanks(3), "   ");
    // A negative count gives empty text, so a caller may pass a computed width that has gone below
    // zero.
    EXPECT_EQ(Blanks(-1), "");
    EXPECT_EQ(RepeatChar('-', 4), "----");
    EXPECT_EQ(CountLeadingBlanks("  a "), 2);
    EXPECT_EQ(CountLeadingBlanks("   "), 3);
    EXPECT_EQ(TrimLeadingBlanks("  a b "), "a b ");
    EXPECT_EQ(TrimTrailingBlanks("  a b "), "  a b");
    EXPECT_EQ(TrimBlanks("\t a \t"), "\t a \t"); // blanks only
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(RemoveCommas("1,234,5"), "12345");
    // Both kinds of quote are removed, inside the text as well as at its ends.
    EXPECT_EQ(StripQuotes("\"Tom's\""), "Toms");
    EXPECT_EQ(PadToWidth("abc", 5), "abc  ");
    // Padding also cuts: the result has exactly the width asked for.
    EXPECT_EQ(PadToWidth("abcdef", 4), "abcd");
    EXPECT_EQ(DropLastChar("abc"), "ab");
    EXPECT_EQ(DropLastChar(""), "");
    // Each ampersand is doubled on its own, so a pair becomes four.
    EXPECT_EQ(DoubleAmpersands("R&D && co"), "R&&D &&&& co");
    EXPECT_EQ(LowCaseChar('Q'), 'q');
    EXPECT_EQ(LowCaseLetter('\xC9'), '\xC9'); // letters beyond A..Z are unchanged
    EXPECT_EQ(LowCaseChar('1'), '1');
}

TEST(Numbers, KeyFiltersAcceptOnlyWhatTheFieldCanHold) {
    // A filter is given the text so far and the key typed. Backspace, Tab and Enter pass, since
    // they edit or leave the field. A slash needs a digit behind the point, as in 3.1, and may
    // come once; a second decimal point is refused.
    const struct {
        bool (*filter)(const std::string&, char);
        const char* text;
        char key;
        bool accepted;
    } cases[] = {
        {AcceptDigitKey, "12", '5', true},        {AcceptDigitKey, "12", '.', false},
        {AcceptDigitKey, "12", '\b', true},       {AcceptDigitKey, "12", '\t', true},
        {AcceptDigitKey, "12", '\r', true},       {AcceptDigitKey, "12", 'a', false},
        {AcceptDigitKey, "12", '\xB2', false}, // superscript two, not a digit
        {AcceptDecimalKey, "12", '.', true},      {AcceptDecimalKey, "1.2", '.', false},
        {AcceptDecimalKey, "12", '-', false},     {AcceptSignedKey, "-12", '-', true},
        {AcceptSignedKey, "1.2", '.', false},     {AcceptFractionKey, "3.", '/', false},
        {AcceptFractionKey, "3.1", '/', true},    {AcceptFractionKey, "3", '/', false},
        {AcceptFractionKey, "3.1/", '/', false},  {AcceptFractionKey, "", '/', false},
        {AcceptFractionKey, "3.1/8", '.', false}, {AcceptFractionKey, "3.1/", '8', true},
    };
    // The key is printed as its number, because control keys would not be readable in a failure
    // message.
    for (const auto& c : cases)
        EXPECT_EQ(c.filter(c.text, c.key), c.accepted) << c.text << " + " << int(c.key);
}

TEST(Numbers, TintColorFadesEachChannelTowardsWhite) {
    EXPECT_EQ(TintColor(0x000000, 100), 0x000000);
    EXPECT_EQ(TintColor(0x000000, 0), 0xFFFFFF);
    // 0x80 is 127 short of white; 20 percent of that is 25.4, and 255 - 25.4 = 229.6 becomes 230,
    // or 0xE6. At 50 percent, 127.5 becomes 127, or 0x7F.
    EXPECT_EQ(TintColor(0x808080, 20), 0xE6E6E6);
    EXPECT_EQ(TintColor(0x808080, 8), 0xF5F5F5);
    EXPECT_EQ(TintColor(0x0080FF, 50), 0x7FBFFF);
    // Percentages are held to 0 to 100, and the sign of a colour is dropped. A value wider than 24
    // bits loses its lowest byte.
    EXPECT_EQ(TintColor(0x0000FF, 150), 0x0000FF);
    EXPECT_EQ(TintColor(0x0000FF, -5), 0xFFFFFF);
    EXPECT_EQ(TintColor(-0x0000FF, 100), 0x0000FF);
    EXPECT_EQ(TintColor(0x12345678, 100), 0x123456);
}

// The readers of numbers in data and settings files: the whole text is the number.
TEST(Numbers, ParseNumberTakesOnlyAWholeNumberText) {
    // A row is read twice, as a whole number and as a real one. Twenty nines are beyond a long
    // long, so the whole read fails while the real read gives 1e20.
    struct {
        const char* text;
        bool wholeOk;
        long long whole;
        bool realOk;
        double real;
    } const cases[] = {
        {"42", true, 42, true, 42},    {"+42", true, 42, true, 42},
        {"-7", true, -7, true, -7},    {"2.5", false, 0, true, 2.5},
        {"1e3", false, 0, true, 1000}, {"99999999999999999999", false, 0, true, 1e20},
        {"", false, 0, false, 0},      {"+", false, 0, false, 0},
        {"+-5", false, 0, false, 0},   {" 4", false, 0, false, 0},
        {"4 ", false, 0, false, 0},    {"nan", false, 0, false, 0},
        {"inf", false, 0, false, 0},
    };
    for (const auto& c : cases) {
        // -1 is a marker: a failed read must leave the caller's variable untouched, where
        // TextToNumber returns 0.
        long long whole = -1;
        EXPECT_EQ(ParseNumber(c.text, whole), c.wholeOk) << c.text;
        EXPECT_EQ(whole, c.wholeOk ? c.whole : -1) << c.text;
        double real = -1;
        EXPECT_EQ(ParseNumber(c.text, real), c.realOk) << c.text;
        EXPECT_EQ(real, c.realOk ? c.real : -1) << c.text;
    }
    int small = 0;
    // The range is that of the target variable: 3000000000 fits a long long but not a 32-bit int.
    EXPECT_FALSE(ParseNumber("3000000000", small));
}

TEST(Numbers, ReadWholeTakesDigitsAfterBlanksAndASignWhenAllowed) {
    // Blanks are allowed in front only. A sign needs the second argument and a digit after it, and
    // a number too large gives nullopt, not a cut value.
    EXPECT_EQ(ReadWhole(" 12"), 12);
    EXPECT_EQ(ReadWhole("12 "), std::nullopt);
    EXPECT_EQ(ReadWhole("-3"), std::nullopt);
    EXPECT_EQ(ReadWhole("-3", true), -3);
    EXPECT_EQ(ReadWhole("+3", true), 3);
    EXPECT_EQ(ReadWhole("+", true), std::nullopt);
    EXPECT_EQ(ReadWhole(""), std::nullopt);
    EXPECT_EQ(ReadWhole("1x"), std::nullopt);
    EXPECT_EQ(ReadWhole("99999999999"), std::nullopt);
}
