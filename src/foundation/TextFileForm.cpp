/*
 * Turns the bytes of a text file into UTF-8 with LF line ends, and back into the form they came
 * in. DecodeTextFile picks the encoding from the marks and a scan of the bytes, converts the
 * content to UTF-8, and TakeLines then separates the line ends from the text. EncodeTextFile goes
 * the other way: it compares the edited text with the TTextFile decoded earlier to give the lines
 * their ends back, then converts. Both directions rest on one invariant: LineEnds holds exactly
 * one entry for each LF in Text.
 */
#include "TextFileForm.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "Win1252.h"

namespace {

const std::string Utf8Mark = "\xEF\xBB\xBF";
constexpr char32_t Replacement = 0xFFFD;

// Plain char may be signed, so without the cast a byte such as 0xE9 could be negative and fail the
// test.
bool IsHigh(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

// The line (from 1) the byte at `at` is on, counting line ends as the text does.
size_t LineOf(const std::string& bytes, size_t at) {
    size_t line = 1;
    // The CR of a CR LF is not counted, since its LF is. Reading i + 1 stays in bounds because i
    // is below at, a position within the text.
    for (size_t i = 0; i < at; ++i)
        if (bytes[i] == '\n' || (bytes[i] == '\r' && bytes[i + 1] != '\n')) ++line;
    return line;
}

struct TUtf8Scan {
    bool Characters = false; // a character beyond ASCII
    size_t Stray = 0;        // bytes that are not part of one
    size_t FirstStray = 0;
    bool Nul = false;
};

TUtf8Scan ScanUtf8(const std::string& bytes, size_t from) {
    TUtf8Scan scan;
    for (size_t i = from; i < bytes.size();) {
        char32_t cp = 0;
        const size_t length = IsHigh(bytes[i]) ? DecodeUtf8(bytes, i, cp) : 1;
        if (bytes[i] == '\0') scan.Nul = true;
        // A length of 0 marks a byte that starts no well-formed sequence; the scan steps over that
        // byte alone and tries again at the next. FirstStray means something only while Stray is
        // above 0.
        if (length == 0 && scan.Stray++ == 0) scan.FirstStray = i;
        if (length > 1) scan.Characters = true;
        i += std::max<size_t>(length, 1);
    }
    return scan;
}

// UTF-8 as it stands, every stray byte and NUL shown as U+FFFD.
std::string ShownUtf8(const std::string& bytes, size_t from) {
    std::string text;
    text.reserve(bytes.size() - from);
    for (size_t i = from; i < bytes.size();) {
        char32_t cp = static_cast<unsigned char>(bytes[i]);
        const size_t length = IsHigh(bytes[i]) ? DecodeUtf8(bytes, i, cp) : 1;
        AppendUtf8(text, length == 0 || cp == 0 ? Replacement : cp);
        i += std::max<size_t>(length, 1);
    }
    return text;
}

// UTF-16 after its mark as UTF-8; false where a unit pairs with nothing or a byte is left over
// (each shown as U+FFFD).
bool Utf16ToUtf8(const std::string& bytes, bool bigEndian, std::string& text) {
    auto unit = [&](size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    bool whole = bytes.size() % 2 == 0;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        char32_t cp = unit(i);
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) <= 0xDFFF) {
            // Each half of a surrogate pair carries ten bits: D83D DE00 gives 0x10000 + (0x3D <<
            // 10) + 0x200 = 0x1F600. The extra step of 2 takes the loop past the second half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = Replacement;
            whole = false;
        }
        AppendUtf8(text, cp);
    }
    // The loop takes whole units of two bytes, so an odd last byte is still pending here.
    if (bytes.size() % 2 != 0) AppendUtf8(text, Replacement);
    return whole;
}

void AppendUtf16(std::string& out, char32_t cp, bool bigEndian) {
    auto unit = [&](char32_t u) {
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    if (cp < 0x10000) {
        unit(cp);
        return;
    }
    // Splits what lies above 0x10000 into two halves of ten bits: 0x1F600 leaves 0xF600, which
    // gives D83D and DE00.
    unit(0xD800 + ((cp - 0x10000) >> 10));
    unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
}

std::string Utf8ToUtf16(const std::string& text, bool bigEndian) {
    std::string bytes;
    bytes.reserve(text.size() * 2 + 2);
    // The mark is written through the same routine as the text, so it comes out as FF FE or FE FF
    // to suit the byte order, which is what DecodeTextFile looks for.
    AppendUtf16(bytes, 0xFEFF, bigEndian);
    for (size_t i = 0; i < text.size();) {
        char32_t cp = static_cast<unsigned char>(text[i]);
        const size_t length = IsHigh(text[i]) ? DecodeUtf8(text, i, cp) : 1;
        AppendUtf16(bytes, length == 0 ? Replacement : cp, bigEndian);
        i += std::max<size_t>(length, 1);
    }
    return bytes;
}

// The text of UTF-8 with its own line ends into the file's text, lines ended by LF, and the
// ends each line had.
void TakeLines(const std::string& raw, TTextFile& file) {
    file.Text.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\r' && raw[i] != '\n') {
            file.Text.push_back(raw[i]);
            continue;
        }
        const bool crLf = raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n';
        // The end and its LF are pushed together, which keeps LineEnds in step with Text: "a", CR
        // LF, "b", CR, "c" gives two ends, and "c" has none.
        file.LineEnds.push_back(crLf ? "\r\n" : std::string(1, raw[i]));
        file.Text.push_back('\n');
        if (crLf) ++i;
    }
    // Replaces the CR LF the callers preset, which therefore stays only for a text without any
    // line end.
    if (!file.LineEnds.empty()) file.Form.LineEnd = file.LineEnds.front();
}

std::string NotUtf8Reason(const std::string& bytes, const TUtf8Scan& scan, bool marked) {
    // Tested first because a file can hold NULs and no stray byte, and then FirstStray has no
    // position to report.
    if (scan.Nul)
        return "It holds NUL bytes, which a text in UTF-8 or Windows-1252 does not: it may be "
               "UTF-16 without the mark that names it.";
    const std::string line = std::to_string(LineOf(bytes, scan.FirstStray));
    const std::string bad =
        scan.Stray == 1
            ? "one byte (on line " + line + ") that is not"
            : std::to_string(scan.Stray) + " bytes (the first on line " + line + ") that are not";
    if (marked) return "It begins with the UTF-8 mark, but holds " + bad + " UTF-8.";
    return "It is UTF-8 but for " + bad + ".";
}

TTextFile DecodeUtf16(const std::string& bytes, bool bigEndian) {
    TTextFile file;
    file.Form = {bigEndian ? TTextEncoding::Utf16BE : TTextEncoding::Utf16LE, true, "\r\n"};
    std::string raw;
    if (!Utf16ToUtf8(bytes, bigEndian, raw))
        file.NotKept = "It begins with the UTF-16 mark, but is not UTF-16 throughout.";
    TakeLines(raw, file);
    return file;
}

using TLines = std::vector<std::string_view>;

// The lines of the text that end with LF, without it.
TLines EndedLines(const std::string& text) {
    TLines lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        // The views point into text and copy nothing, so the string must outlive the list and stay
        // unchanged.
        lines.emplace_back(text.data() + start, end - start);
        start = end + 1;
    }
    return lines;
}

// The end of each new line: that of the line it was (the same lines kept at the start and at
// the end, then the same text found in order between them), else the form's.
std::vector<std::string> LineEndsFor(const TLines& now, const TTextFile& file) {
    const TLines was = EndedLines(file.Text);
    std::vector<std::string> ends(now.size(), file.Form.LineEnd);
    size_t head = 0;
    while (head < was.size() && head < now.size() && was[head] == now[head]) {
        ends[head] = file.LineEnds[head];
        ++head;
    }
    size_t tail = 0;
    // Taking head off both bounds keeps a line from being matched from both sides. With a, a
    // before and a, a, a now, head takes two, tail has none left to match, and the third line gets
    // the form's end.
    while (tail < was.size() - head && tail < now.size() - head &&
           was[was.size() - 1 - tail] == now[now.size() - 1 - tail]) {
        ends[now.size() - 1 - tail] = file.LineEnds[was.size() - 1 - tail];
        ++tail;
    }
    std::unordered_map<std::string_view, std::vector<size_t>> at;
    for (size_t j = head; j < was.size() - tail; ++j)
        at[was[j]].push_back(j);
    size_t next = head;
    for (size_t i = head; i < now.size() - tail; ++i) {
        const auto found = at.find(now[i]);
        if (found == at.end()) continue;
        // The positions were pushed in rising order, which this search relies on. Starting at next
        // keeps matches in order: when p, q became q, p, q takes position 1 and next becomes 2, so
        // p at position 0 is passed over and gets the form's end.
        const auto j = std::lower_bound(found->second.begin(), found->second.end(), next);
        if (j == found->second.end()) continue;
        ends[i] = file.LineEnds[*j];
        next = *j + 1;
    }
    return ends;
}

} // namespace

TTextFile DecodeTextFile(const std::string& bytes) {
    // The UTF-16 marks come before the scan, since FF and FE never occur in UTF-8 and would be
    // counted as stray bytes.
    if (bytes.starts_with("\xFF\xFE")) return DecodeUtf16(bytes, false);
    if (bytes.starts_with("\xFE\xFF")) return DecodeUtf16(bytes, true);
    TTextFile file;
    const bool marked = bytes.starts_with(Utf8Mark);
    const size_t from = marked ? Utf8Mark.size() : 0;
    const TUtf8Scan scan = ScanUtf8(bytes, from);
    // Stray bytes alone do not make a file unreadable: "caf" and E9 has one stray byte and no
    // UTF-8 character, so it goes on as Windows-1252. With a well-formed C3 A9 elsewhere in it,
    // both readings are in doubt and the file is only shown.
    if (scan.Nul || (scan.Stray > 0 && (marked || scan.Characters))) {
        file.NotKept = NotUtf8Reason(bytes, scan, marked);
        file.Form = {TTextEncoding::Utf8, marked, "\r\n"};
        TakeLines(ShownUtf8(bytes, from), file);
        return file;
    }
    const bool utf8 = marked || scan.Characters;
    file.Form = {utf8 ? TTextEncoding::Utf8 : TTextEncoding::Windows1252, marked, "\r\n"};
    TakeLines(utf8 ? bytes.substr(from) : Win1252ToUtf8(bytes), file);
    return file;
}

std::string CharactersNotHeld(const std::string& text, TTextEncoding encoding) {
    std::string notHeld;
    if (encoding != TTextEncoding::Windows1252) return notHeld;
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const size_t length = IsHigh(text[i]) ? std::max<size_t>(DecodeUtf8(text, i, cp), 1) : 1;
        const std::string character = text.substr(i, length);
        // A character is held if it survives the trip to Windows-1252 and back; one that was
        // replaced on the way returns different.
        if (length > 1 && Win1252ToUtf8(Utf8ToWin1252(character)) != character &&
            notHeld.find(character) == std::string::npos)
            notHeld += character;
        i += length;
    }
    return notHeld;
}

std::string EncodeTextFile(const std::string& text, const TTextFile& file) {
    const TLines now = EndedLines(text);
    const std::vector<std::string> ends = LineEndsFor(now, file);
    std::string ended;
    ended.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < now.size(); ++i)
        ended.append(now[i]).append(ends[i]);
    const size_t last = text.rfind('\n');
    // What follows the last LF is a line without an end and is added as it stands; with no LF at
    // all that is the whole text.
    ended.append(text, last == std::string::npos ? 0 : last + 1);
    switch (file.Form.Encoding) {
    case TTextEncoding::Windows1252:
        return Utf8ToWin1252(ended);
    case TTextEncoding::Utf8:
        return file.Form.ByteOrderMark ? Utf8Mark + ended : ended;
    case TTextEncoding::Utf16LE:
        // Utf8ToUtf16 writes the mark itself, so ByteOrderMark is consulted for UTF-8 alone.
        return Utf8ToUtf16(ended, false);
    case TTextEncoding::Utf16BE:
        return Utf8ToUtf16(ended, true);
    }
    return ended;
}
