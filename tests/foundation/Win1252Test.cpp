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

// File names are the file system's bytes: they become program text only where a message or a
// report shows them, and names made from program text take their UTF-8 form.
TEST(Win1252, FileNamesMeetProgramTextAtTheirEdges) {
    EXPECT_EQ(FileNameText("my port \xC3\xA9.ac7"), "my port \xE9.ac7");
    EXPECT_EQ(FileNameText("\xD0\x9F\xD0\xBE.ac7"), "??.ac7"); // Cyrillic has no such bytes
    EXPECT_EQ(FileNameText("old \xE9.ac7"), "old \xE9.ac7");   // named so by an older version
    EXPECT_EQ(TextFileName("Soci\xE9t\xE9"), "Soci\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(FileNameUtf8("old \xE9.ac7"), "old \xC3\xA9.ac7");
    EXPECT_EQ(FileNameUtf8("\xD0\x9F.ac7"), "\xD0\x9F.ac7");
    // A name cut to its room keeps whole characters.
    EXPECT_EQ(CutUtf8("\xD0\x9F\xD0\xBE\xD1\x80", 3), "\xD0\x9F");
    EXPECT_EQ(CutUtf8("\xD0\x9F\xD0\xBE\xD1\x80", 4), "\xD0\x9F\xD0\xBE");
    EXPECT_EQ(CutUtf8("plain", 16), "plain");
}
