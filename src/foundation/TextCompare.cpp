/*
 * Orders and matches Windows-1252 text without regard to case. Ordering works in levels: base
 * characters decide first, accents only when all bases tie, and the lower-case bytes last. A table
 * built once from the character rules gives each byte its weights; the comparison walks two texts
 * through it, while the sort keys pack the same levels into bytes, so that comparing two keys as
 * unsigned bytes gives the same order. The equality tests skip the weights and compare case-folded
 * bytes.
 */
#include "TextCompare.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "Numbers.h"
#include "Win1252.h"

namespace {

// Accent weights, in their order of sorting.
enum : std::uint8_t {
    // Has to stay zero: digits are given a literal 0 as their accent, and a plain letter must sort
    // before its accented forms.
    NoAccent,
    Acute,
    Grave,
    Circumflex,
    Caron,
    Ring,
    Diaeresis,
    Tilde,
    Cedilla,
    Stroke,
    Hook,
    Joined,
    Ordinal,
    NoBreak,
};

// Base weights: symbols by code point (all below 0x3000), then digits, then letters.
constexpr std::uint16_t DigitBase = 0x3000;
constexpr std::uint16_t LetterBase = 0x3100;

struct TElement {
    std::uint16_t Base;
    std::uint8_t Accent;
};

// What one character weighs: no element (passed over), one, or two for the joined letters.
struct TWeights {
    std::uint8_t Count = 0;
    std::array<TElement, 2> Element{};
};

// Adding 0x20 turns 0xC0 into 0xE0; 0xD7 lies inside that range but is a symbol without a case, so
// it is left out. The accent table and the weight rules list lower-case bytes only and rely on
// this folding having been done first.
unsigned char Lower(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    switch (c) {
    case 0x8A: // Š
    case 0x8C: // Œ
    case 0x8E: // Ž
        return c + 0x10;
    case 0x9F: // Ÿ
        return 0xFF;
    default:
        return c;
    }
}

// Letters weigh by their place in the alphabet, so 'c' gets base 0x3102, above every digit and
// symbol.
TWeights Letter(char letter, std::uint8_t accent) {
    return {1, {{{static_cast<std::uint16_t>(LetterBase + (letter - 'a')), accent}}}};
}

// The two bases equal those of the letters written apart, so "æ" ties with "ae" on the first
// level. The Joined accent on the first element then puts it after "ae".
TWeights Joined2(char first, char second) {
    TWeights w = Letter(first, Joined);
    w.Count = 2;
    w.Element[1] = Letter(second, NoAccent).Element[0];
    return w;
}

struct TAccented {
    unsigned char Byte;
    char Base;
    std::uint8_t Accent;
};

// The lower-case accented letters of Windows-1252.
constexpr std::array<TAccented, 34> Accented = {{
    {0x83, 'f', Hook},       {0x9A, 's', Caron},      {0x9E, 'z', Caron},
    {0xAA, 'a', Ordinal},    {0xBA, 'o', Ordinal},    {0xE0, 'a', Grave},
    {0xE1, 'a', Acute},      {0xE2, 'a', Circumflex}, {0xE3, 'a', Tilde},
    {0xE4, 'a', Diaeresis},  {0xE5, 'a', Ring},       {0xE7, 'c', Cedilla},
    {0xE8, 'e', Grave},      {0xE9, 'e', Acute},      {0xEA, 'e', Circumflex},
    {0xEB, 'e', Diaeresis},  {0xEC, 'i', Grave},      {0xED, 'i', Acute},
    {0xEE, 'i', Circumflex}, {0xEF, 'i', Diaeresis},  {0xF0, 'd', Stroke},
    {0xF1, 'n', Tilde},      {0xF2, 'o', Grave},      {0xF3, 'o', Acute},
    {0xF4, 'o', Circumflex}, {0xF5, 'o', Tilde},      {0xF6, 'o', Diaeresis},
    {0xF8, 'o', Stroke},     {0xF9, 'u', Grave},      {0xFA, 'u', Acute},
    {0xFB, 'u', Circumflex}, {0xFC, 'u', Diaeresis},  {0xFD, 'y', Acute},
    {0xFF, 'y', Diaeresis},
}};

TWeights WeightsOfLower(unsigned char c) {
    if (c >= 'a' && c <= 'z') return Letter(static_cast<char>(c), NoAccent);
    if (c >= '0' && c <= '9') return {1, {{{static_cast<std::uint16_t>(DigitBase + c - '0'), 0}}}};
    // These characters have no element, so "co-op" and "coop" tie on bases and accents. The byte
    // level still separates them: '-' is below 'o', which puts "co-op" first.
    switch (c) {
    case '-':
    case '\'':
    case 0xAD: // soft hyphen
    case 0x92: // ’, the typographic apostrophe
        return {};
    // Shares the base of the ordinary space, which the last line of this function also weighs as
    // its code plus one, and differs from it by accent only.
    case 0xA0:
        return {1, {{{' ' + 1, NoBreak}}}};
    // Raised digits take the base of the plain digit, so "m²" comes directly after "m2" on the
    // accent level instead of among the symbols.
    case 0xB9:
        return {1, {{{DigitBase + 1, Ordinal}}}};
    case 0xB2:
        return {1, {{{DigitBase + 2, Ordinal}}}};
    case 0xB3:
        return {1, {{{DigitBase + 3, Ordinal}}}};
    case 0xE6:
        return Joined2('a', 'e');
    case 0x9C:
        return Joined2('o', 'e');
    case 0xDF:
        return Joined2('s', 's');
    case 0xFE:
        return Joined2('t', 'h');
    default:
        break;
    }
    for (const TAccented& a : Accented)
        if (a.Byte == c) return Letter(a.Base, a.Accent);
    return {1, {{{static_cast<std::uint16_t>(Win1252ToUnicode(c) + 1), NoAccent}}}};
}

const std::array<TWeights, 256>& WeightTable() {
    // Built on the first call and shared from then on. Each byte is folded before it is weighed,
    // so 'A' and 'a' have identical entries and case cannot decide any level.
    static const std::array<TWeights, 256> table = [] {
        std::array<TWeights, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[static_cast<size_t>(c)] = WeightsOfLower(Lower(static_cast<unsigned char>(c)));
        return t;
    }();
    return table;
}

// Walks the elements of a text, one character's weights after another.
class TElements {
public:
    explicit TElements(std::string_view text) : text_(text) { Load(); }
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Valid only while AtEnd is false; for a text without any element weights_ is still null.
    const TElement& Current() const { return weights_->Element[element_]; }
    void Next() {
        // A joined letter yields its second element before the position moves on to the next
        // character.
        if (++element_ < weights_->Count) return;
        ++pos_;
        Load();
    }

private:
    void Load() {
        element_ = 0;
        // Passes over characters without elements, so a text ending in hyphens reaches its end as
        // if they were not there.
        for (; pos_ < text_.size(); ++pos_) {
            weights_ = &WeightTable()[static_cast<unsigned char>(text_[pos_])];
            if (weights_->Count > 0) return;
        }
    }

    std::string_view text_;
    size_t pos_ = 0;
    const TWeights* weights_ = nullptr;
    std::uint8_t element_ = 0;
};

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// The weight function chooses the level to compare. Both walks advance by element, not by byte,
// which keeps "æ" in step with "ae".
template <typename Weight> int CompareLevel(std::string_view a, std::string_view b, Weight weight) {
    TElements x(a);
    TElements y(b);
    for (; !x.AtEnd() && !y.AtEnd(); x.Next(), y.Next())
        if (weight(x.Current()) != weight(y.Current()))
            return Sign(weight(x.Current()) - weight(y.Current()));
    // When only the first text has run out the result is -1, so a text sorts before any longer one
    // that begins with it; when both have, the level is a tie.
    return Sign(int(y.AtEnd()) - int(x.AtEnd()));
}

int CompareLowerBytes(std::string_view a, std::string_view b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int d =
            Lower(static_cast<unsigned char>(a[i])) - Lower(static_cast<unsigned char>(b[i]));
        if (d != 0) return Sign(d);
    }
    return Sign(int(a.size() > b.size()) - int(a.size() < b.size()));
}

} // namespace

// An accent counts only when every base agrees: "côte" comes before "coti" because e is below i,
// but after "cote". The result is 0 only when the lower-case bytes are identical, so texts that
// differ by a hyphen never compare equal.
int CompareTextNoCase(std::string_view a, std::string_view b) {
    if (int r = CompareLevel(a, b, [](const TElement& e) { return int(e.Base); })) return r;
    if (int r = CompareLevel(a, b, [](const TElement& e) { return int(e.Accent); })) return r;
    return CompareLowerBytes(a, b);
}

namespace {

// What one byte adds to each level of a sort key: its elements' base weights ranked 1, 2, 3 ...
// in their order (fewer than 256 base weights occur, as every letter weighs as its base letter,
// so a rank fits one byte), their accents one higher, and the byte in lower case.
struct TKeyBytes {
    std::uint8_t Count = 0;
    std::array<std::uint8_t, 2> Base{};
    std::array<std::uint8_t, 2> Accent{};
    std::uint8_t Lower = 0;
};

const std::array<TKeyBytes, 256>& KeyTable() {
    static const std::array<TKeyBytes, 256> table = [] {
        const std::array<TWeights, 256>& weights = WeightTable();
        std::vector<std::uint16_t> bases;
        for (const TWeights& w : weights)
            for (size_t k = 0; k < w.Count; ++k)
                bases.push_back(w.Element[k].Base);
        // Sorting must come before unique, which removes only neighbouring duplicates, and the
        // binary search below needs the sorted order too.
        std::sort(bases.begin(), bases.end());
        bases.erase(std::unique(bases.begin(), bases.end()), bases.end());
        std::array<TKeyBytes, 256> t{};
        for (size_t c = 0; c < 256; ++c) {
            const TWeights& w = weights[c];
            t[c].Count = w.Count;
            for (size_t k = 0; k < w.Count; ++k) {
                const auto at = std::lower_bound(bases.begin(), bases.end(), w.Element[k].Base);
                // Ranks and accents are raised by one so that no element produces a zero byte,
                // which is kept for the mark ending a level.
                t[c].Base[k] = static_cast<std::uint8_t>(at - bases.begin() + 1);
                t[c].Accent[k] = static_cast<std::uint8_t>(w.Element[k].Accent + 1);
            }
            t[c].Lower = Lower(static_cast<unsigned char>(c));
        }
        return t;
    }();
    return table;
}

} // namespace

// Each level ends in a mark below every byte of it, so that a text ending sooner sorts first,
// as the comparison has it.
void AppendTextSortKey(std::string_view text, std::string& keys) {
    // The key is added after whatever keys already holds. The text must not be a view into keys,
    // since the resize may move its storage.
    const std::array<TKeyBytes, 256>& table = KeyTable();
    const size_t start = keys.size();
    // A lone "æ" fills this exactly: two bases, a mark, two accents, a mark and one lower-case
    // byte make 7. The write pointers are taken after this resize because they would not survive a
    // reallocation.
    keys.resize(start + 5 * text.size() + 2); // a character weighs two elements at most
    char* base = keys.data() + start;
    for (const char c : text) {
        const TKeyBytes& k = table[static_cast<unsigned char>(c)];
        for (size_t e = 0; e < k.Count; ++e)
            *base++ = static_cast<char>(k.Base[e]);
    }
    *base = '\0';
    char* accent = base + 1;
    for (const char c : text) {
        const TKeyBytes& k = table[static_cast<unsigned char>(c)];
        for (size_t e = 0; e < k.Count; ++e)
            *accent++ = static_cast<char>(k.Accent[e]);
    }
    *accent = '\0';
    char* lower = accent + 1;
    for (const char c : text)
        *lower++ = static_cast<char>(table[static_cast<unsigned char>(c)].Lower);
    // Cuts off the room that was reserved for second elements and not used; "ab" needs 8 of its 12
    // bytes.
    keys.resize(static_cast<size_t>(lower - keys.data()));
}

// Agrees with CompareTextNoCase returning 0, but needs no weights and rejects unequal lengths at
// once.
bool SameTextNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareLowerBytes(a, b) == 0;
}

bool SameNameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Case is folded by LowCaseChar here, not by the Lower function of the other comparisons, so
    // do not assume the two equality tests are interchangeable.
    for (size_t i = 0; i < a.size(); ++i)
        if (LowCaseChar(a[i]) != LowCaseChar(b[i])) return false;
    return true;
}
