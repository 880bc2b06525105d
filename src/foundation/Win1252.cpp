/*
 * Converts text between Windows-1252, UTF-8 and UTF-16, one character at a time by way of its code
 * point. DecodeUtf8 and the High table are the base of nearly all of it. Text from outside goes
 * through two passes: FormOf judges the encoding from the whole input, then
 * ForEachOutsideCharacter hands each character and its line to a callback that builds the result.
 * Characters without a Windows-1252 byte are treated in three ways, depending on the function:
 * replaced by "?", carried behind a mark, or marked and listed. Both passes must count lines
 * alike, as the list of lines that are not UTF-8 links them.
 */
#include "Win1252.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Code points of the bytes 0x80..0x9F; the rest of the table is Latin-1.
constexpr std::array<char32_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// A result of "?" can mean a real question mark or a character without a byte; a caller that must
// tell them apart needs the length of the source character, as Utf8ToShownText does.
char UnicodeToWin1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (size_t i = 0; i < High.size(); ++i)
        if (High[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The byte of a character in the documents' text; 0 for none. The control characters 0x80 to
// 0x9F have no place in a document's text, and the code page leaves five of those bytes
// unassigned.
unsigned char HeldByte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    // This must come before the search: High holds 0x81, 0x8D, 0x8F, 0x90 and 0x9D as themselves,
    // and the loop would otherwise accept them as characters a document can hold.
    if (cp <= 0x9F) return 0;
    for (size_t i = 0; i < High.size(); ++i)
        if (High[i] == cp) return static_cast<unsigned char>(0x80 + i);
    return 0;
}

void AddCharacter(TOutsideText& out, char32_t cp, int line) {
    const unsigned char byte = HeldByte(cp);
    // HeldByte gives 0 both for "no byte" and for the character NUL, so NUL is let through by its
    // code point.
    if (byte != 0 || cp == 0) {
        out.Text += static_cast<char>(byte);
        return;
    }
    out.Text += UnheldMark;
    out.Unheld.push_back({cp, line});
}

constexpr std::string_view Utf16LittleMark = "\xFF\xFE";
constexpr std::string_view Utf16BigMark = "\xFE\xFF";

enum class TOutsideEncoding { Win1252, Utf8, Utf16Little, Utf16Big };

// How a file from outside is written, told from its mark or its lines.
struct TOutsideForm {
    TOutsideEncoding Encoding = TOutsideEncoding::Win1252;
    size_t MarkBytes = 0;
    std::vector<int> LinesNotUtf8; // of a UTF-8 text
};

// Lines are ended by a line feed, or by a carriage return alone.
bool EndsLine(std::string_view text, size_t i) {
    return text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
}

// Finds the encoding in one pass over all the bytes. A UTF-16 mark settles it at once. Otherwise
// each line is sorted as plain ASCII, UTF-8 or not UTF-8, and the counts decide; a line with both
// good and bad sequences counts as not UTF-8.
TOutsideForm FormOf(std::string_view bytes) {
    TOutsideForm form;
    if (bytes.substr(0, 2) == Utf16LittleMark || bytes.substr(0, 2) == Utf16BigMark) {
        form.Encoding =
            bytes[0] == '\xFF' ? TOutsideEncoding::Utf16Little : TOutsideEncoding::Utf16Big;
        form.MarkBytes = 2;
        return form;
    }
    const bool marked = bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark;
    form.MarkBytes = marked ? ByteOrderMark.size() : 0;
    const std::string_view text = bytes.substr(form.MarkBytes);
    int line = 1, linesUtf8 = 0;
    bool lineUtf8 = false, lineNot = false;
    // Closes the current line: files it under its kind, clears the flags and moves the number on.
    // It also has to run once after the loop, for a last line without a line end.
    const auto endLine = [&] {
        if (lineNot) form.LinesNotUtf8.push_back(line);
        linesUtf8 += lineUtf8 && !lineNot ? 1 : 0;
        lineUtf8 = lineNot = false;
        ++line;
    };
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        if (b >= 0x80) {
            char32_t cp = 0;
            length = DecodeUtf8(text, i, cp);
            lineUtf8 = lineUtf8 || length > 0;
            lineNot = lineNot || length == 0;
            // A malformed byte is stepped over singly, so the scan moves on and can pick up a good
            // character right after it.
            length = std::max<size_t>(length, 1);
        } else if (EndsLine(text, i)) {
            endLine();
        }
        i += length;
    }
    endLine();
    const auto linesNot = static_cast<int>(form.LinesNotUtf8.size());
    // A tie goes to UTF-8, and so does pure ASCII, where both counts are 0. With two UTF-8 lines
    // and one other the text is UTF-8 and the odd line stays listed; with none and one it is
    // Windows-1252, and the list is emptied because it has a meaning for UTF-8 only.
    if (marked || (linesUtf8 > 0 && linesUtf8 >= linesNot) || linesNot == 0)
        form.Encoding = TOutsideEncoding::Utf8;
    else
        form.LinesNotUtf8.clear();
    return form;
}

// The code points of UTF-16 text; a surrogate without its pair, or a last odd byte, is U+FFFD.
template <class TOnCharacter>
void ForEachUtf16(std::string_view bytes, bool little, TOnCharacter onCharacter) {
    const auto unit = [&](size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(little ? first | second << 8 : first << 8 | second);
    };
    for (size_t i = 0; i < bytes.size(); i += 2) {
        // Tested before unit(i), which reads two bytes and would run past the end on the last odd
        // one.
        if (i + 1 == bytes.size()) {
            onCharacter(0xFFFD);
            break;
        }
        char32_t cp = unit(i);
        // A high surrogate counts only with a whole low one behind it. D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600, and the extra step of 2 skips the second half.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        onCharacter(cp);
    }
}

// Each character of the text after its mark with the line it stands on (from 1); a carriage
// return alone, as old spreadsheets on the Mac end lines, comes as a line feed. A line of a
// UTF-8 text that is not UTF-8 is read as Windows-1252. Only the first mostLines lines when
// that is above 0.
template <class TOnCharacter>
void ForEachOutsideCharacter(std::string_view bytes, const TOutsideForm& form,
                             TOnCharacter onCharacter, int mostLines = 0) {
    const auto done = [&](int line) { return mostLines > 0 && line > mostLines; };
    bytes.remove_prefix(form.MarkBytes);
    int line = 1;
    // The line number goes up after the callback, so a line feed still belongs to the line it
    // ends.
    const auto emit = [&](char32_t cp, bool crAlone) {
        if (crAlone) cp = '\n';
        onCharacter(cp, line);
        if (cp == '\n') ++line;
    };
    if (form.Encoding == TOutsideEncoding::Utf16Little ||
        form.Encoding == TOutsideEncoding::Utf16Big) {
        // The text is decoded in full first, so that the look ahead from a carriage return to a
        // line feed works on characters and not on bytes.
        std::u32string text;
        ForEachUtf16(bytes, form.Encoding == TOutsideEncoding::Utf16Little,
                     [&text](char32_t cp) { text += cp; });
        for (size_t i = 0; i < text.size() && !done(line); ++i)
            emit(text[i], text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
        return;
    }
    const std::string_view text = bytes;
    size_t notUtf8 = 0;
    for (size_t i = 0; i < text.size() && !done(line);) {
        // The listed lines are in rising order, so one index that moves only forward is enough for
        // the whole text.
        while (notUtf8 < form.LinesNotUtf8.size() && form.LinesNotUtf8[notUtf8] < line)
            ++notUtf8;
        const bool utf8 =
            form.Encoding == TOutsideEncoding::Utf8 &&
            !(notUtf8 < form.LinesNotUtf8.size() && form.LinesNotUtf8[notUtf8] == line);
        const auto b = static_cast<unsigned char>(text[i]);
        char32_t cp = utf8 ? b : Win1252ToUnicode(b);
        size_t length = 1;
        // The length cannot be 0 here as long as the form came from FormOf for the same bytes: a
        // line with a malformed sequence is listed there and read as Windows-1252. With a form
        // from elsewhere, a length of 0 would keep the loop in place for ever.
        if (utf8 && b >= 0x80) length = DecodeUtf8(text, i, cp);
        emit(cp, EndsLine(text, i) && b == '\r');
        i += length;
    }
}

} // namespace

// Needs i inside the text. ASCII bytes give 0 as well, so callers deal with bytes below 0x80
// before they come here. On a result of 0, cp may already hold a half-built value and must not be
// used.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& cp) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t len = 0;
    // C0 and C1 are left out because they could only begin an overlong form of an ASCII character.
    // For C5 81 the lead byte gives 5, and the loop below makes (5 << 6) | 1 = 0x141.
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        cp = b & 0x07;
    } else {
        return 0;
    }
    if (i + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Refuses what has the right bit pattern but is not well formed: a character written longer
    // than needed (E0 80 80 gives 0), a surrogate, or a value above 0x10FFFF.
    if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    return len;
}

// Does not check the code point: surrogates and values above 0x10FFFF must be kept out by the
// caller.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t Win1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return High[byte - 0x80];
    return byte;
}

size_t CarriedCharacterAt(const std::string& text, size_t i) {
    char32_t cp = 0;
    // The mark alone is not enough: unless a well-formed character of two or more bytes follows,
    // the byte is taken as an ordinary one.
    if (text[i] != CarriedMark || i + 1 >= text.size()) return 0;
    const size_t length = DecodeUtf8(text, i + 1, cp);
    return length == 0 ? 0 : length + 1;
}

std::string Win1252ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (const size_t carried = CarriedCharacterAt(text, i)) {
            // Copies the character without its mark. For the mark and C5 81, carried is 3: two
            // bytes are copied, i moves by 2, and the loop's own step passes the last byte.
            out.append(text, i + 1, carried - 1);
            i += carried - 1;
            continue;
        }
        AppendUtf8(out, Win1252ToUnicode(static_cast<unsigned char>(text[i])));
    }
    return out;
}

std::string Utf8ToShownText(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = static_cast<unsigned char>(utf8[i]);
        const size_t length = cp < 0x80 ? 1 : DecodeUtf8(utf8, i, cp);
        const char byte = length == 0 ? '?' : UnicodeToWin1252(cp);
        // The length separates a "?" that stands for a missing character from a typed one, which
        // is a single byte. U+0141 comes out as the mark, C5 and 81; a malformed byte has length 0
        // and stays a plain "?".
        if (byte == '?' && length > 1)
            out.append(1, CarriedMark).append(utf8, i, length);
        else
            out += byte;
        i += std::max<size_t>(length, 1);
    }
    return out;
}

std::string Utf8ToWin1252(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        char32_t cp = 0;
        const size_t len = DecodeUtf8(text, i, cp);
        // The byte is kept as it is, which reads it as Windows-1252; no "?" is put in its place.
        if (len == 0) {
            out += static_cast<char>(b);
            ++i;
        } else {
            out += UnicodeToWin1252(cp);
            i += len;
        }
    }
    return out;
}

bool IsValidUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp = 0;
        const size_t len = DecodeUtf8(text, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::vector<char32_t> TOutsideText::UnheldOn(int line) const {
    std::vector<char32_t> characters;
    for (const TUnheldCharacter& c : Unheld)
        if (c.Line == line) characters.push_back(c.CodePoint);
    return characters;
}

// Each character becomes exactly one byte of Text, held or not. The two lists use the same line
// numbers, counted from 1 by the line feeds in Text, since carriage returns standing alone have
// become line feeds.
TOutsideText OutsideTextToWin1252(std::string_view bytes) {
    TOutsideText out;
    const TOutsideForm form = FormOf(bytes);
    out.Utf8 = form.Encoding == TOutsideEncoding::Utf8;
    out.LinesNotUtf8 = form.LinesNotUtf8;
    out.Text.reserve(bytes.size());
    ForEachOutsideCharacter(bytes, form,
                            [&out](char32_t cp, int line) { AddCharacter(out, cp, line); });
    return out;
}

std::string OutsideTextToUtf8(std::string_view bytes, int mostLines) {
    std::string text;
    // The limit cuts the output only: FormOf still reads all the bytes, so a shortened view has
    // the same encoding as the full one.
    ForEachOutsideCharacter(
        bytes, FormOf(bytes), [&text](char32_t cp, int) { AppendUtf8(text, cp); }, mostLines);
    return text;
}

std::string UnicodeName(char32_t codePoint) {
    // Room for "U+", up to eight hex digits and the closing zero. Four digits are the least: 0x41
    // gives "U+0041".
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

std::vector<char32_t> UnheldCharacters(const std::string& utf8) {
    std::vector<char32_t> unheld;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = static_cast<unsigned char>(utf8[i]);
        size_t length = cp < 0x80 ? 1 : DecodeUtf8(utf8, i, cp);
        // A byte that is not UTF-8 is no character at all, and no document byte either.
        if (length == 0) {
            cp = 0xFFFD;
            length = 1;
        }
        // NUL is excepted because its own byte is 0, the same value that HeldByte gives for
        // "none".
        if (HeldByte(cp) == 0 && cp != 0 &&
            std::find(unheld.begin(), unheld.end(), cp) == unheld.end())
            unheld.push_back(cp);
        i += length;
    }
    return unheld;
}

std::string UnheldCharactersFault(const std::vector<char32_t>& characters) {
    std::string named;
    for (char32_t cp : characters) {
        if (!named.empty()) named += ", ";
        named += '"';
        // A control character shows as nothing: its code alone names it.
        if (cp >= 0xA0) AppendUtf8(named, cp);
        named += "\" (" + UnicodeName(cp) + ")";
    }
    return (characters.size() == 1 ? "The character " : "The characters ") + named +
           " cannot be stored: the program's files hold the letters and signs of Western "
           "European languages only. Type the text without " +
           (characters.size() == 1 ? "it." : "them.");
}

std::string FileNameText(const std::string& name) {
    // A name that is not UTF-8 does not come back through TextFileName as the same bytes: a lone
    // 0xE9 would turn into C3 A9. Keep the original name for opening the file.
    return IsValidUtf8(name) ? Utf8ToShownText(name) : name;
}

std::string FileNameDocumentText(const std::string& name) {
    return IsValidUtf8(name) ? Utf8ToWin1252(name) : name;
}

std::string FileNameUtf8(const std::string& name) {
    return IsValidUtf8(name) ? name : Win1252ToUtf8(name);
}

std::string TextFileName(const std::string& text) {
    return Win1252ToUtf8(text);
}

std::string CutUtf8(const std::string& text, size_t bytes) {
    if (text.size() <= bytes) return text;
    // The text is longer than the limit, so text[end] exists: it is the first byte cut off. With
    // "aé" (61 C3 A9) and a limit of 2 that is A9, a continuation byte, so end goes back to 1 and
    // "a" is left.
    size_t end = bytes;
    // Continuation bytes (10xxxxxx) belong to the character that starts before them.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}
