/*
 * Checks the two-character price code, a number from 0 to 64008 written as two digits of base 253.
 * Digits map to bytes 1 to 255 without 13 and 26, so a code holds no zero, carriage return or
 * Ctrl-Z byte. The tests cover encoding, decoding and the round trip of the full range.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "PriceCodes.h"

namespace {

std::string Bytes(int high, int low) {
    return {static_cast<char>(high), static_cast<char>(low)};
}

} // namespace

// For 3060 the digits are 12 and 24, as 12 * 253 + 24 = 3060. Digit 12 skips byte 13 and becomes
// 14; digit 24 skips 26 as well and becomes 27.
TEST(PriceCodes, NumberToCodeMapsDigitsAroundTheSkippedBytes) {
    const struct {
        double number;
        std::string code;
    } cases[] = {
        {0, Bytes(1, 1)},         {11, Bytes(1, 12)},     {12, Bytes(1, 14)}, // 13 skipped
        {12.5, Bytes(1, 15)}, // rounded half up to 13
        {12.49, Bytes(1, 14)},    {23, Bytes(1, 25)},     {24, Bytes(1, 27)}, // 26 skipped
        {252, Bytes(1, 255)},     {253, Bytes(2, 1)},     {3060, Bytes(14, 27)},
        {64008, Bytes(255, 255)}, {64008.4, Bytes(1, 1)}, // above 64008 before rounding
        {64008.6, Bytes(1, 1)},                           // above the range: the code of 0
        {-1, Bytes(1, 1)},        {-0.2, Bytes(1, 1)},    {NAN, Bytes(1, 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberToCode(c.number), c.code) << c.number;
        char buffer[2];
        NumberToCode(c.number, buffer);
        EXPECT_EQ(std::string(buffer, 2), c.code) << c.number;
    }
}

TEST(PriceCodes, CodeToNumberReadsHighDigitFirst) {
    EXPECT_EQ(CodeToNumber(Bytes(14, 27)), 12 * 253 + 24);
    EXPECT_EQ(CodeToNumber(Bytes(255, 255)), 64008);
    EXPECT_EQ(CodeToNumber(Bytes(1, 1)), 0);
    EXPECT_EQ(CodeToNumber(Bytes(2, 1)), 253);
    // Only the first two characters count; a shorter text reads as 0.
    EXPECT_EQ(CodeToNumber(Bytes(2, 1) + "x"), 253);
    EXPECT_EQ(CodeToNumber("\x02"), 0);
    EXPECT_EQ(CodeToNumber(""), 0);
}

TEST(PriceCodes, EveryNumberRoundTripsWithoutForbiddenBytes) {
    for (int n = 0; n <= MaxCodeNumber; ++n) {
        const std::string code = NumberToCode(n);
        ASSERT_EQ(code.size(), 2u);
        for (const char c : code) {
            // Without the cast, bytes above 127 could turn negative where char is signed.
            const int b = static_cast<unsigned char>(c);
            ASSERT_TRUE(b != 0 && b != 13 && b != 26) << n;
        }
        ASSERT_EQ(CodeToNumber(code), n);
    }
}
