#include "TextCompare.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

int Sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(TextCompare, OrderOfPairs) {
    const struct {
        const char* A;
        const char* B;
        int Expected;
    } cases[] = {
        // case alone makes no difference, for accented letters too
        {"marks & spencer", "MARKS & SPENCER", 0},
        {"\x8A\x8C\x8E\x9F\xC9", "\x9A\x9C\x9E\xFF\xE9", 0}, // ŠŒŽŸÉ, šœžÿé
        {"Abc", "abcd", -1},
        // an accented letter sorts with its base letter, then by accent
        {"Ema", "\xC9mile", -1}, // Émile
        {"\xC9mile", "Emz", -1},
        {"resume", "r\xE9sum\xE9", -1},       // résumé
        {"r\xE9sum\xE9", "r\xE8sum\xE9", -1}, // acute before grave
        {"Zurich", "Z\xFCrich", -1},          // Zürich
        {"\xD8sterberg", "Ot", -1},           // Østerberg
        {"\xFFork", "Zed", -1},               // ÿork
        // joined letters count as two
        {"Aegis", "\xC6gis", -1}, // Ægis
        {"\xC6gis", "Af", -1},
        {"Strasse",
         "Stra\xDF"
         "e",
         -1}, // Straße
        {"Stra\xDF"
         "e",
         "Strasz", -1},
        // hyphens and apostrophes are passed over, then still tell texts apart
        {"Oak", "O'Brien", -1},
        {"O'Brien", "Obz", -1},
        {"O\x92"
         "Brien",
         "Obz", -1},
        {"Rolls-Royce", "Rollsroyce", -1},
        // blanks and punctuation, then digits, then letters
        {"a b",
         "a\xA0"
         "b",
         -1}, // the no-break space after the blank
        {"a\xA0"
         "b",
         "a!b", -1},
        {"!", "&", -1},
        {"@", "\xA3", -1}, // £
        {"\x80", "0", -1}, // €
        {"9", "A", -1},
        {"Fund 10", "Fund 2", -1},
        {"x\xB2", "x2", 1}, // x²
        {"x\xB2", "x3", -1},
        {"", "", 0},
        {"", "-", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(CompareTextNoCase(c.A, c.B)), c.Expected) << c.A << " | " << c.B;
        EXPECT_EQ(Sign(CompareTextNoCase(c.B, c.A)), -c.Expected) << c.B << " | " << c.A;
    }
}

std::string Lower(std::string s) {
    for (char& ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            ch = static_cast<char>(c + 0x20);
        else if (c == 0x8A || c == 0x8C || c == 0x8E)
            ch = static_cast<char>(c + 0x10);
        else if (c == 0x9F)
            ch = static_cast<char>(0xFF);
    }
    return s;
}

// Every single character and a mix of tricky texts.
std::vector<std::string> TrickyTexts() {
    std::vector<std::string> texts = {"ae",
                                      "\xC6",
                                      "\xE6",
                                      "AE",
                                      "a-e",
                                      "a'e",
                                      "\xE1"
                                      "e",
                                      "ss",
                                      "\xDF",
                                      "s-s",
                                      "th",
                                      "\xDE",
                                      "\xFE",
                                      "co-op",
                                      "coop",
                                      "Co-op",
                                      "o'neill",
                                      "oneill",
                                      "1\xBD",
                                      "12",
                                      "\xB9",
                                      "a\xA0",
                                      "a ",
                                      "a",
                                      ""};
    for (int c = 0; c < 256; ++c)
        texts.emplace_back(1, static_cast<char>(c));
    return texts;
}

// They must fall into one consistent order, or a quicksort over them could run past its range.
TEST(TextCompare, IsAConsistentOrder) {
    std::vector<std::string> texts = TrickyTexts();
    std::stable_sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
        return CompareTextNoCase(a, b) < 0;
    });
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const int r = CompareTextNoCase(texts[i], texts[j]);
            ASSERT_LE(r, 0) << i << " " << j;
            ASSERT_EQ(r == 0, Lower(texts[i]) == Lower(texts[j])) << i << " " << j;
            ASSERT_EQ(SameTextNoCase(texts[i], texts[j]), r == 0) << i << " " << j;
        }
}

// The sort keys order texts exactly as the comparison does: every pair of the tricky texts and
// of texts made of them and of random bytes.
TEST(TextCompare, SortKeysOrderAsTheComparison) {
    std::vector<std::string> texts = TrickyTexts();
    const size_t tricky = texts.size();
    for (size_t i = 0; i < tricky; i += 17)
        for (size_t j = 0; j < tricky; j += 23)
            texts.push_back(texts[i] + texts[j]);
    std::mt19937 random(14);
    for (int n = 0; n < 150; ++n) {
        std::string text(random() % 7, ' ');
        for (char& c : text)
            c = static_cast<char>(random() % 256);
        texts.push_back(text);
    }
    std::vector<std::string> keys;
    for (const std::string& text : texts)
        AppendTextSortKey(text, keys.emplace_back());
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = 0; j < texts.size(); ++j)
            ASSERT_EQ(Sign(keys[i].compare(keys[j])), Sign(CompareTextNoCase(texts[i], texts[j])))
                << i << " " << j;
    std::string alone, joined = "x";
    AppendTextSortKey("b", alone);
    AppendTextSortKey("b", joined);
    EXPECT_EQ(joined, "x" + alone); // appended after what was there
}

} // namespace

// File names and keys match byte for byte but for the case of A to Z.
TEST(TextCompare, SameNameNoCaseIgnoresOnlyTheCaseOfAToZ) {
    EXPECT_TRUE(SameNameNoCase("Data.OC1", "data.oc1"));
    EXPECT_FALSE(SameNameNoCase("data", "data "));
    EXPECT_FALSE(SameNameNoCase("Rolls-Royce", "RollsRoyce"));
    EXPECT_FALSE(SameNameNoCase("\xc9t\xe9", "\xe9t\xe9"));
    EXPECT_TRUE(SameTextNoCase("\xc9t\xe9", "\xe9T\xc9"));
}
