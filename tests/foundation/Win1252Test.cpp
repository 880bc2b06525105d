#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Fixtures.h"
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

// Files from other programs come as UTF-8, with or without a byte-order mark, or in the 8-bit
// code page: each reads as the same text, and a character the documents cannot hold is listed
// by its line, never stored as something else.
TEST(Win1252, OutsideTextReadsAsItWasWritten) {
    struct Case {
        const char* What;
        std::string Bytes;
        std::string Text;
        bool Utf8;
        std::vector<std::pair<char32_t, int>> Unheld;
        std::vector<int> LinesNotUtf8 = {};
    };
    const std::string win = "Caf\xE9 & Co,\xA3" "12.34,\x80" "5\r\n";
    const std::string utf8 = "Caf\xC3\xA9 & Co,\xC2\xA3" "12.34,\xE2\x82\xAC" "5\r\n";
    const Case cases[] = {
        {"UTF-8", utf8, win, true, {}},
        {"UTF-8 with a BOM", "\xEF\xBB\xBF" + utf8, win, true, {}},
        {"Windows-1252", win, win, false, {}},
        {"a BOM before plain text", "\xEF\xBB\xBF!Type:Invst\n", "!Type:Invst\n", true, {}},
        {"characters outside the code page",
         "a\n\xC5\x81"
         "od\xC5\xBA\n\xE2\x98\x83 \xF0\x9F\x98\x80",
         "a\n\x81od\x81\n\x81 \x81",
         true,
         {{0x141, 2}, {0x17A, 2}, {0x2603, 3}, {0x1F600, 3}}},
        {"a control character of the high block", "x\xC2\x81y", "x\x81y", true, {{0x81, 1}}},
        {"an unassigned byte of the code page", "\xE9\x8D", "\xE9\x81", false, {{0x8D, 1}}},
        {"a surrogate is no UTF-8", "\xED\xA0\x80", "\xED\xA0\x80", false, {}},
        {"UTF-16 with its mark",
         Utf16Fixture("Caf\xC3\xA9,\xC2\xA3"
                      "1\r\n\xE2\x82\xAC\r2\n") +
             std::string("\x3D\xD8\x00\xDE", 4),
         "Caf\xE9,\xA3"
         "1\r\n\x80\n2\n\x81",
         false,
         {{0x1F600, 4}}},
        {"UTF-16 big-endian with its mark",
         Utf16Fixture("\xC5\x81\xC3\xBC", true),
         "\x81\xFC",
         false,
         {{0x141, 1}}},
        {"UTF-16 cut within a character",
         std::string("\xFF\xFE"
                     "A\0\x3D\xD8"
                     "B",
                     7),
         "A\x81\x81",
         false,
         {{0xFFFD, 1}, {0xFFFD, 1}}},
        // One stray byte of an older program in a UTF-8 file: its line is Windows-1252 and
        // named; the others stay UTF-8. A Windows-1252 file stays one whole.
        {"a line of Windows-1252 in UTF-8",
         "M\xC3\xBCller AG,\xC2\xA3"
         "1\nM\xFCller AG,\xA3"
         "2\r\n\xE2\x82\xAC"
         "3\n",
         "M\xFCller AG,\xA3"
         "1\nM\xFCller AG,\xA3"
         "2\r\n\x80"
         "3\n",
         true,
         {},
         {2}},
        {"Windows-1252 with one pair that looks like UTF-8",
         "\xA3"
         "1\n\xA3"
         "2\n\xC3\xA9\n",
         "\xA3"
         "1\n\xA3"
         "2\n\xC3\xA9\n",
         false,
         {}},
    };
    for (const Case& c : cases) {
        const TOutsideText read = OutsideTextToWin1252(c.Bytes);
        EXPECT_EQ(read.Text, c.Text) << c.What;
        EXPECT_EQ(read.Utf8, c.Utf8) << c.What;
        EXPECT_EQ(read.LinesNotUtf8, c.LinesNotUtf8) << c.What;
        std::vector<std::pair<char32_t, int>> unheld;
        for (const TUnheldCharacter& u : read.Unheld) unheld.emplace_back(u.CodePoint, u.Line);
        EXPECT_EQ(unheld, c.Unheld) << c.What;
    }
    EXPECT_EQ(OutsideTextToWin1252("\xC5\x81\n\xE2\x98\x83").UnheldOn(2),
              std::vector<char32_t>{0x2603});
    EXPECT_EQ(UnicodeName(0x141), "U+0141");
    EXPECT_EQ(UnicodeName(0x1F600), "U+1F600");
}

TEST(Win1252, OutsideTextIsShownAsItWasWritten) {
    EXPECT_EQ(OutsideTextToUtf8("\xEF\xBB\xBF" "Caf\xC3\xA9 \xE2\x98\x83"),
              "Caf\xC3\xA9 \xE2\x98\x83");
    EXPECT_EQ(OutsideTextToUtf8("Caf\xE9 \xA3" "1"), "Caf\xC3\xA9 \xC2\xA3" "1");
    EXPECT_EQ(OutsideTextToUtf8(Utf16Fixture("Caf\xC3\xA9\r") + std::string("\x3D\xD8\x00\xDE", 4)),
              "Caf\xC3\xA9\n\xF0\x9F\x98\x80");
    EXPECT_EQ(OutsideTextToUtf8("\xC2\xA3"
                                "1\n\xA3"
                                "2"),
              "\xC2\xA3"
              "1\n\xC2\xA3"
              "2");
}

// File names are the file system's bytes: they become program text only where a message or a
// report shows them, and names made from program text take their UTF-8 form.
TEST(Win1252, FileNamesMeetProgramTextAtTheirEdges) {
    // A name in a message or a report keeps every character, shown as the file system names it;
    // as a document's text it holds the nearest Windows-1252 has.
    const struct {
        std::string name;
        std::string text;
        std::string shown;
        std::string document;
    } names[] = {
        {"my port \xC3\xA9.ac7", "my port \xE9.ac7", "my port \xC3\xA9.ac7", "my port \xE9.ac7"},
        {"\xD0\x9F\xD0\xBE \xE2\x82\xAC.ac7", "\x8F\xD0\x9F\x8F\xD0\xBE \x80.ac7",
         "\xD0\x9F\xD0\xBE \xE2\x82\xAC.ac7", "?? \x80.ac7"},
        {"\xE5\x90\x8D \xF0\x9F\x98\x80", "\x8F\xE5\x90\x8D \x8F\xF0\x9F\x98\x80",
         "\xE5\x90\x8D \xF0\x9F\x98\x80", "? ?"},
        // Named so by an older version: its bytes are Windows-1252.
        {"old \xE9.ac7", "old \xE9.ac7", "old \xC3\xA9.ac7", "old \xE9.ac7"},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(FileNameText(n.name), n.text);
        EXPECT_EQ(Win1252ToUtf8(FileNameText(n.name)), n.shown);
        EXPECT_EQ(FileNameDocumentText(n.name), n.document);
    }
    // Text that only looks like a carried character is Windows-1252 as it stands.
    EXPECT_EQ(Win1252ToUtf8("\x8F"
                            "A \x8F"),
              "\xC2\x8F"
              "A \xC2\x8F");
    EXPECT_EQ(TextFileName("Soci\xE9t\xE9"), "Soci\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(FileNameUtf8("old \xE9.ac7"), "old \xC3\xA9.ac7");
    EXPECT_EQ(FileNameUtf8("\xD0\x9F.ac7"), "\xD0\x9F.ac7");
    // A name cut to its room keeps whole characters.
    EXPECT_EQ(CutUtf8("\xD0\x9F\xD0\xBE\xD1\x80", 3), "\xD0\x9F");
    EXPECT_EQ(CutUtf8("\xD0\x9F\xD0\xBE\xD1\x80", 4), "\xD0\x9F\xD0\xBE");
    EXPECT_EQ(CutUtf8("plain", 16), "plain");
}

// Text typed on the screen: the characters no document holds are found, each once in the order
// typed, and named in the message as they are with their codes. What the code page holds,
// including its own block 0x80 to 0x9F ("€", "Š", "™"), is no such character.
TEST(Win1252, TypedTextNamesTheCharactersNoDocumentHolds) {
    struct Case {
        const char* Typed;
        std::vector<char32_t> Unheld;
    };
    const Case cases[] = {
        {"Café € £ ß Müller Š™", {}},
        {"", {}},
        {"Газпром", {0x413, 0x430, 0x437, 0x43F, 0x440, 0x43E, 0x43C}},
        {"Газ газ", {0x413, 0x430, 0x437, 0x433}},
        {"Łódź", {0x141, 0x17A}},
        {"中国", {0x4E2D, 0x56FD}},
        {"smile 😀", {0x1F600}},
        {"control \xC2\x81", {0x81}}, // a C1 control: its byte is no character of the code page
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnheldCharacters(c.Typed), c.Unheld) << c.Typed;

    EXPECT_EQ(UnheldCharactersFault({0x413}),
              "The character \"Г\" (U+0413) cannot be stored: the program's files hold the "
              "letters and signs of Western European languages only. Type the text without it.");
    EXPECT_EQ(UnheldCharactersFault({0x436, 0x1F600, 0x81}),
              "The characters \"ж\" (U+0436), \"😀\" (U+1F600), \"\" (U+0081) cannot be stored: "
              "the program's files hold the letters and signs of Western European languages "
              "only. Type the text without them.");
}
