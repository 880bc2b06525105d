#include "TextFileForm.h"

#include <algorithm>

#include "Win1252.h"

namespace {

const std::string Utf8Mark = "\xEF\xBB\xBF";

bool HasHighByte(const std::string& bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string FirstLineEnd(const std::string& bytes) {
    const size_t at = bytes.find_first_of("\r\n");
    if (at == std::string::npos) return "\r\n";
    if (bytes[at] == '\n') return "\n";
    return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? "\r\n" : "\r";
}

std::string WithLfEnds(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            text.push_back(bytes[i]);
            continue;
        }
        text.push_back('\n');
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
    return text;
}

} // namespace

std::string DecodeTextFile(const std::string& bytes, TTextFileForm& form) {
    form = TTextFileForm();
    form.ByteOrderMark = bytes.compare(0, Utf8Mark.size(), Utf8Mark) == 0;
    const std::string body = form.ByteOrderMark ? bytes.substr(Utf8Mark.size()) : bytes;
    form.Utf8 = IsValidUtf8(body) && (form.ByteOrderMark || HasHighByte(body));
    // A mark before bytes that are not UTF-8 is three Windows-1252 characters like any others.
    if (form.ByteOrderMark && !form.Utf8) form.ByteOrderMark = false;
    form.LineEnd = FirstLineEnd(form.Utf8 ? body : bytes);
    const std::string text = WithLfEnds(form.Utf8 ? body : bytes);
    return form.Utf8 ? text : Win1252ToUtf8(text);
}

std::string EncodeTextFile(const std::string& text, TTextFileForm& form) {
    std::string bytes;
    if (!form.Utf8) {
        bytes = Utf8ToWin1252(text);
        if (Win1252ToUtf8(bytes) != text) form.Utf8 = true;
    }
    if (form.Utf8) bytes = form.ByteOrderMark ? Utf8Mark + text : text;
    if (form.LineEnd == "\n") return bytes;
    std::string ended;
    ended.reserve(bytes.size() + bytes.size() / 16);
    for (char c : bytes) {
        if (c == '\n')
            ended += form.LineEnd;
        else
            ended.push_back(c);
    }
    return ended;
}
