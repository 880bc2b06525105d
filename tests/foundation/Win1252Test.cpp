#include <gtest/gtest.h>

#include "Win1252.h"

TEST(Win1252, ConvertsBothWaysIncludingTheHighBlock) {
    const std::string win = "Caf\xE9 \x80" "5 \x93q\x94 \xA3" "1";
    const std::string utf8 = "Caf\xC3\xA9 \xE2\x82\xAC" "5 \xE2\x80\x9Cq\xE2\x80\x9D \xC2\xA3" "1";
    EXPECT_EQ(Win1252ToUtf8(win), utf8);
    EXPECT_EQ(Utf8ToWin1252(utf8), win);
}

TEST(Win1252, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToWin1252(Win1252ToUtf8(all)), all);
}

TEST(Win1252, UnmappableAndMalformedInput) {
    EXPECT_EQ(Utf8ToWin1252("\xE4\xB8\xAD"), "?");    // a CJK character
    EXPECT_EQ(Utf8ToWin1252("a\xE9z"), "a\xE9z");      // a stray Windows-1252 byte
    EXPECT_EQ(Utf8ToWin1252("\xE2\x82"), "\xE2\x82"); // a cut sequence
}

TEST(Win1252, TellsWellFormedUtf8) {
    struct Case {
        std::string text;
        bool utf8;
    };
    const Case cases[] = {
        {"", true},
        {"plain ASCII", true},
        {"Caf\xC3\xA9 \xC2\xA3" "12.34 \xE2\x82\xAC", true},
        {"\xEF\xBB\xBFwith a BOM", true},
        {"Caf\xE9 \xA3" "12.34", false},     // Windows-1252
        {"cut \xE2\x82", false},              // a sequence cut at the end
        {"overlong \xC0\xAF", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.utf8) << c.text;
}
