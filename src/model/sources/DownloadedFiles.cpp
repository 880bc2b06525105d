#include "DownloadedFiles.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "DataSources.h"
#include "Dates.h"
#include "FileUtil.h"
#include "InputFile.h"
#include "Numbers.h"
#include "SafeFile.h"

namespace {

constexpr size_t MaxDateName = 24;
// The length of a file name that holds a whole date, by date style 1..6.
constexpr std::array<size_t, 7> StyleLength = {0, 6, 7, 8, 6, 7, 8};

bool IsLowerLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// The shortest text that reads back as the same number.
std::string NumberText(double value) {
    if (value == 0) value = 0; // no "-0"
    std::array<char, 400> buf;
    const auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
    if (res.ec != std::errc()) return "0";
    return std::string(buf.data(), res.ptr);
}

// The characters from the first to the last position (1-based), as far as the line goes.
std::string FixedField(std::string_view line, int from, int to) {
    if (from < 1 || to < from || static_cast<size_t>(from) > line.size()) return "";
    const size_t start = static_cast<size_t>(from) - 1;
    return std::string(line.substr(start, static_cast<size_t>(to) - start));
}

// ---- Name fixes ----

enum class TFixRule { Ordinal, Word, Possessive };

struct TNameFix {
    const char* Text;
    const char* Replacement;
    TFixRule Rule;
};

constexpr TNameFix NameFixes[] = {
    {"1st", "1st", TFixRule::Ordinal}, {"2nd", "2nd", TFixRule::Ordinal},
    {"3rd", "3rd", TFixRule::Ordinal}, {"uk", "UK", TFixRule::Word},
    {"tv", "TV", TFixRule::Word},      {"'s", "'s", TFixRule::Possessive},
    {"plc", "plc", TFixRule::Word},    {"rbs", "RBS", TFixRule::Word},
    {" it.", " IT.", TFixRule::Word},
};

bool FixApplies(const std::string& name, size_t at, const std::string& text, TFixRule rule) {
    const size_t after = at + text.size();
    const bool endsWord = after >= name.size() || !IsLowerLetter(name[after]);
    // A text that begins with a blank brings its own word break.
    const bool startsWord = text.front() == ' ' || (at > 0 && !IsLowerLetter(name[at - 1]));
    switch (rule) {
    case TFixRule::Ordinal:
        return at > 0 && endsWord;
    case TFixRule::Word:
        return at > 0 && startsWord && endsWord;
    case TFixRule::Possessive:
        return at > 0 && IsLowerLetter(name[at - 1]) && endsWord;
    }
    return false;
}

// Each fix looks only at the first place its text occurs, in any case.
void ApplyNameFixes(std::string& name) {
    for (const TNameFix& fix : NameFixes) {
        const std::string text = fix.Text;
        const size_t at = LowCaseText(name).find(text);
        if (at != std::string::npos && FixApplies(name, at, text, fix.Rule))
            name.replace(at, text.size(), fix.Replacement);
    }
}

// ---- Lines ----

struct TLineParser {
    const TMasterDetails& Layout;
    int Kind;

    bool Delimited() const { return Layout.Layout == LayoutComma || Layout.Layout == LayoutTab; }

    std::string Field(std::string_view line, int from, int to) const {
        if (Delimited()) return DelimitedField(line, from, Layout.Layout == LayoutTab ? '\t' : ',');
        return FixedField(line, from, to);
    }

    // A price field as written, its first colon a point in delimited layouts.
    std::string PriceField(std::string_view line, int from, int to) const {
        std::string text = Field(line, from, to);
        if (Delimited()) {
            const size_t colon = text.find(':');
            if (colon != std::string::npos) text[colon] = '.';
        }
        return text;
    }

    // The last column a line of the kind is read from (fields and columns lie in order, so a
    // line that reaches it reaches the others).
    int LastColumn() const {
        const TMasterDetails& l = Layout;
        int last = std::max(l.NameFrom, l.PriceFrom);
        if (Kind == FileOfCloseVolume) last = std::max(last, l.VolumeFrom);
        if (Kind == FileOfOCHLV)
            last = std::max({last, l.OpenFrom, l.HighFrom, l.LowFrom, l.VolumeFrom});
        return last;
    }

    // A price line that ends before a column of the layout gives no price: it was cut (the
    // file fetched while the service still wrote it), and with the fields that came read as 0 a
    // close cut to its first digits would be stored as the day's price.
    bool IsCutLine(std::string_view line) const {
        const int last = LastColumn();
        if (Kind == FileOfNames || last < 1) return false;
        if (Delimited())
            return !HasDelimitedField(line, last, Layout.Layout == LayoutTab ? '\t' : ',');
        return static_cast<size_t>(last) > line.size();
    }

    std::string Price(std::string_view line, int from, int to) const {
        return NumberText(DownloadedPrice(PriceField(line, from, to)));
    }

    // The values after the key; the caller has checked the kind.
    std::string Values(std::string_view line) const {
        const TMasterDetails& l = Layout;
        if (Kind == FileOfNames) {
            std::string name = Field(line, l.PriceFrom, l.PriceTo);
            return Delimited() ? CapitaliseName(name) : name;
        }
        std::string values = Price(line, l.PriceFrom, l.PriceTo);
        if (Kind == FileOfCloseVolume) values += "\t" + Price(line, l.VolumeFrom, l.VolumeTo);
        if (Kind == FileOfOCHLV)
            values = Price(line, l.OpenFrom, l.OpenTo) + "\t" + values + "\t" +
                     Price(line, l.HighFrom, l.HighTo) + "\t" + Price(line, l.LowFrom, l.LowTo) +
                     "\t" + Price(line, l.VolumeFrom, l.VolumeTo);
        return values;
    }
};

} // namespace

namespace {

// Where field 1, 2, ... of a delimited line begins and ends; false for a number beyond the
// line's fields.
bool FindDelimitedField(std::string_view line, int number, char separator, size_t& start,
                        size_t& end) {
    start = 0;
    for (int n = 1;; ++n) {
        // Blanks before an opening quote do not stop it from quoting.
        const size_t first = line.find_first_not_of(' ', start);
        size_t searchFrom = start;
        bool open = false;
        if (first != std::string_view::npos && line[first] == '"') {
            const size_t closing = line.find('"', first + 1);
            open = closing == std::string_view::npos;
            searchFrom = open ? line.size() : closing + 1;
        }
        end = open ? line.size() : line.find(separator, searchFrom);
        if (n == number) return true;
        if (end == std::string_view::npos || end >= line.size()) return false;
        start = end + 1;
    }
}

} // namespace

bool HasDelimitedField(std::string_view line, int number, char separator) {
    size_t start = 0, end = 0;
    return number >= 1 && FindDelimitedField(line, number, separator, start, end);
}

std::string DelimitedField(std::string_view line, int number, char separator) {
    size_t start = 0, end = 0;
    if (number < 1 || !FindDelimitedField(line, number, separator, start, end)) return "";
    std::string field = TrimBlanks(std::string(line.substr(start, end - start)));
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        field = TrimBlanks(field.substr(1, field.size() - 2));
    return field;
}

namespace {

struct TPriceRead {
    double Value = 0;
    // Every part of the text was a number: it is a price, not a text taken as 0.
    bool Read = false;
};

// A number that reads; an empty text reads as 0 but is no number.
double NumberPart(const std::string& text, bool& read) {
    bool ok = false;
    const double value = TextToNumber(text, ok);
    read = ok && !TrimBlanks(text).empty();
    return ok ? value : 0;
}

TPriceRead ReadPrice(const std::string& text) {
    bool read = false;
    const double value = NumberPart(text, read);
    if (read) return {value, true};
    size_t split = text.find('/');
    if (split == std::string::npos) split = text.find('-');
    if (split == std::string::npos) return {};
    bool wholeRead = false, numeratorRead = false;
    const double whole = NumberPart(text.substr(0, split), wholeRead);
    const double numerator = NumberPart(text.substr(split + 1), numeratorRead);
    return {whole + numerator / 32, wholeRead && numeratorRead};
}

// A code as a service writes one: not empty, and no control character in it.
bool IsCode(const std::string& key) {
    return !key.empty() && std::none_of(key.begin(), key.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

} // namespace

double DownloadedPrice(const std::string& text) {
    return ReadPrice(text).Value;
}

bool IsPriceLine(const TMasterDetails& layout, int kind, std::string_view line) {
    if (kind < FileOfClose || kind > FileOfOCHLV) return false;
    if (layout.Layout < LayoutComma || layout.Layout > LayoutFixed) return false;
    const TLineParser parser{layout, kind};
    std::string text(line);
    std::erase(text, '\r');
    if (parser.Delimited()) text = TrimLeadingBlanks(text);
    return IsCode(parser.Field(text, layout.NameFrom, layout.NameTo)) &&
           ReadPrice(parser.PriceField(text, layout.PriceFrom, layout.PriceTo)).Read;
}

std::string CapitaliseName(const std::string& name) {
    const std::string lower = LowCaseText(name);
    std::string result = lower;
    for (size_t i = 0; i < lower.size(); ++i)
        if (i == 0 || !IsLowerLetter(lower[i - 1])) result[i] = UpCaseChar(lower[i]);
    ApplyNameFixes(result);
    return result;
}

std::string DateOfFileName(const std::string& fileName, int dateStyle) {
    if (dateStyle < 1 || dateStyle > 6) return "";
    const std::string name = FileNameNoExt(fileName).substr(0, MaxDateName);
    if (name.size() < StyleLength[static_cast<size_t>(dateStyle)]) return "";
    const double day = DateFromStyledText(dateStyle, name);
    if (day <= 0) return "";
    std::string text = DayToText(day);
    ParseDateText(text);
    return text;
}

bool ParseDownloadedFile(TMasterFiles& sources, const std::string& fileName, int kind, int sourceNo,
                         std::string& dateText) {
    sources.ParsedLines.clear();
    dateText.clear();
    TOutsideText text;
    if (fileName.empty() || !ReadOutsideText(fileName, text)) return true;
    const std::string& bytes = text.Text;
    if (sourceNo < 0 || sourceNo > TMasterFiles::MaxSources) return true;
    if (kind < FileOfNames || kind > FileOfOCHLV) return true;

    TMasterFile& source = sources.Source(sourceNo);
    if (kind == FileOfClose) source.Updated = FileDateText(fileName);
    dateText = DateOfFileName(fileName, source.DateStyle);

    const TLineParser parser{kind == FileOfNames ? source.NameFile : source.PriceFile, kind};
    if (parser.Layout.Layout < LayoutComma || parser.Layout.Layout > LayoutFixed) return true;

    bool headerSeen = false;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        std::erase(line, '\r');
        start = end + 1;

        if (parser.Delimited()) line = TrimLeadingBlanks(line);
        if (kind != FileOfNames && !headerSeen && sources.ParsedLines.empty()) {
            std::string date = line;
            ParseDateText(date);
            if (!date.empty()) {
                headerSeen = true;
                if (kind == FileOfClose) dateText = date;
                continue;
            }
        }
        const std::string key = parser.Field(line, parser.Layout.NameFrom, parser.Layout.NameTo);
        if (key.empty() || parser.IsCutLine(line)) continue;
        const std::string parsed = key + "\t" + parser.Values(line);
        // A code or name with a character the download list cannot hold is not stored as
        // another: its line is left out.
        if (parsed.find(UnheldMark) == std::string::npos) sources.ParsedLines.push_back(parsed);
    }
    return true;
}
