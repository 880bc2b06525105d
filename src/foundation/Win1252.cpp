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

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp >= 0x10000) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char UnicodeToWin1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (size_t i = 0; i < High.size(); ++i)
        if (High[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

// Decodes one UTF-8 sequence at text[i]; returns its length, 0 when malformed.
size_t DecodeUtf8(const std::string& text, size_t i, char32_t& cp) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t len = 0;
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
    if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    return len;
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view bytes) {
    if (bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        bytes.remove_prefix(ByteOrderMark.size());
    return bytes;
}

// The byte of a character in the documents' text; 0 for none. The control characters 0x80 to
// 0x9F have no place in a document's text, and the code page leaves five of those bytes
// unassigned.
unsigned char HeldByte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    if (cp <= 0x9F) return 0;
    for (size_t i = 0; i < High.size(); ++i)
        if (High[i] == cp) return static_cast<unsigned char>(0x80 + i);
    return 0;
}

// A carriage return not followed by a line feed.
bool EndsLineAlone(const std::string& text, size_t i) {
    return text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
}

void AddCharacter(TOutsideText& out, char32_t cp, int line) {
    const unsigned char byte = HeldByte(cp);
    if (byte != 0 || cp == 0) {
        out.Text += static_cast<char>(byte);
        return;
    }
    out.Text += UnheldMark;
    out.Unheld.push_back({cp, line});
}

} // namespace

char32_t Win1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return High[byte - 0x80];
    return byte;
}

std::string Win1252ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text)
        AppendUtf8(out, Win1252ToUnicode(c));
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

TOutsideText OutsideTextToWin1252(std::string_view bytes) {
    const std::string text(WithoutByteOrderMark(bytes));
    TOutsideText out;
    out.Utf8 = IsValidUtf8(text);
    out.Text.reserve(text.size());
    int line = 1;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        char32_t cp = out.Utf8 ? b : Win1252ToUnicode(b);
        size_t length = 1;
        if (out.Utf8 && b >= 0x80) length = DecodeUtf8(text, i, cp);
        // A carriage return alone ends a line, as old spreadsheets on the Mac write them.
        if (EndsLineAlone(text, i)) cp = '\n';
        AddCharacter(out, cp, line);
        if (cp == '\n') ++line;
        i += length;
    }
    return out;
}

std::string OutsideTextToUtf8(std::string_view bytes) {
    bytes = WithoutByteOrderMark(bytes);
    std::string text(bytes);
    for (size_t i = 0; i < text.size(); ++i)
        if (EndsLineAlone(text, i)) text[i] = '\n';
    return IsValidUtf8(text) ? text : Win1252ToUtf8(text);
}

std::string UnicodeName(char32_t codePoint) {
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
    size_t end = bytes;
    // Continuation bytes (10xxxxxx) belong to the character that starts before them.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}
