/*
 * Parses INI text into an ordered list of sections, each with an ordered list of entries, and
 * turns that list back into text. Reads go through findEntry, and the typed readers convert the
 * stored text or fall back to the caller's default. Writes end in WriteString; the typed writers
 * only make the text for it. Changes stay in memory until SaveToFile. Comment lines and blank
 * lines are not stored, so a file loaded and saved again loses them.
 */
#include "IniFile.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "InputFile.h"
#include "Numbers.h"
#include "SafeFile.h"
#include "TextCompare.h"

namespace {

constexpr const char* Blanks = " \t";

// Section and key names match without regard to case, as the Windows profile files do.
std::string trimmed(const std::string& s) {
    // For two blanks, "a b" and one more blank, first is 2 and last is 4, so 4 - 2 + 1 = 3
    // characters remain. A text of blanks alone gives an empty one.
    const size_t first = s.find_first_not_of(Blanks);
    if (first == std::string::npos) return {};
    const size_t last = s.find_last_not_of(Blanks);
    return s.substr(first, last - first + 1);
}

} // namespace

bool TIniFile::LoadFromFile(const std::string& path) {
    // Cleared here too, because a failed read returns before LoadFromText does its own clearing.
    sections_.clear();
    std::string bytes;
    if (!ReadWholeFile(path, bytes, MaxSettingsFileBytes)) return false;
    LoadFromText(bytes);
    return true;
}

// Lines end with CR LF or LF. Lines that are neither a section heading nor "key=value" under a
// section are skipped, and a NUL byte ends the text, so a damaged file gives what it holds up to
// the damage. A repeated section or key is kept, but look-ups find the first, as on Windows.
void TIniFile::LoadFromText(const std::string& text) {
    sections_.clear();
    // Without a NUL, find gives npos and substr takes the whole text.
    const std::string body = text.substr(0, text.find('\0'));
    // Points into sections_, whose elements may move when one is added, so it is taken afresh
    // after each push_back.
    Section* current = nullptr;
    size_t pos = 0;
    while (pos < body.size()) {
        size_t eol = body.find('\n', pos);
        // A last line without a line end still counts; pos then passes the size and ends the loop.
        if (eol == std::string::npos) eol = body.size();
        std::string line = body.substr(pos, eol - pos);
        pos = eol + 1;
        // The CR has to go before trimming: it is not in Blanks and would shield the blanks in
        // front of it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = trimmed(line);
        if (!line.empty() && line.front() == '[') {
            // The name runs to the "]" (or the line's end); text after it is ignored.
            const std::string name = line.substr(1, line.find(']', 1) - 1);
            // For "[Main] x" the "]" is at 5, so 4 characters are taken. Without a "]" the count
            // is so large that substr stops at the line's end.
            sections_.push_back({trimmed(name), {}});
            current = &sections_.back();
            continue;
        }
        const size_t eq = line.find('=');
        // A line starting with ";" is skipped even when it holds "=". Entries before the first
        // heading have no section to go to and are dropped.
        if (!current || eq == std::string::npos || line.front() == ';') continue;
        // Only the first "=" splits the line: "a=b=c" gives key "a" and value "b=c". A line with
        // nothing before the "=" is dropped.
        std::string key = trimmed(line.substr(0, eq));
        if (!key.empty())
            current->entries.push_back({std::move(key), trimmed(line.substr(eq + 1))});
    }
}

bool TIniFile::SaveToFile(const std::string& path) const {
    return WriteFileSafely(path, Text());
}

std::string TIniFile::Text() const {
    std::string out;
    // A section without entries still writes its heading, so it survives a save and a load.
    for (const Section& s : sections_) {
        out += "[" + s.name + "]\r\n";
        for (const Entry& e : s.entries)
            out += e.key + "=" + e.value + "\r\n";
    }
    return out;
}

// The pointer holds only until a section is added or erased.
const TIniFile::Section* TIniFile::find(const std::string& section) const {
    for (const Section& s : sections_)
        if (SameTextNoCase(s.name, section)) return &s;
    return nullptr;
}

TIniFile::Section& TIniFile::findOrAdd(const std::string& section) {
    for (Section& s : sections_)
        if (SameTextNoCase(s.name, section)) return s;
    // A new section goes to the end, spelled as the caller gave it.
    sections_.push_back({section, {}});
    return sections_.back();
}

const TIniFile::Entry* TIniFile::findEntry(const std::string& section,
                                           const std::string& key) const {
    const Section* s = find(section);
    if (!s) return nullptr;
    for (const Entry& e : s->entries)
        if (SameTextNoCase(e.key, key)) return &e;
    return nullptr;
}

bool TIniFile::SectionExists(const std::string& section) const {
    return find(section) != nullptr;
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
    return findEntry(section, key) != nullptr;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    const Entry* e = findEntry(section, key);
    // A key that is present with an empty value gives the empty text, not def.
    return e ? e->value : def;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    const Entry* e = findEntry(section, key);
    int value = 0;
    // The parsed value counts only when ParseNumber succeeds; a missing key or a refused text
    // gives def.
    return e && ParseNumber(e->value, value) ? value : def;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    // Any number other than 0 is true, so "2" reads as true. The default travels through
    // ReadInteger as 1 or 0.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::ReadReal(const std::string& section, const std::string& key, double def) const {
    const Entry* e = findEntry(section, key);
    double value = 0;
    return e && ParseNumber(e->value, value) ? value : def;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    Section& s = findOrAdd(section);
    for (Entry& e : s.entries)
        if (SameTextNoCase(e.key, key)) {
            // Only the value changes, so the key keeps its spelling and place. Of repeated keys
            // the first is changed, the one the look-ups find.
            e.value = value;
            return;
        }
    s.entries.push_back({key, value});
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    // The longest int, -2147483648, takes 11 characters. to_chars writes no ending NUL, so the
    // length comes from ptr.
    char buf[16];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    WriteString(section, key, std::string(buf, ptr));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteReal(const std::string& section, const std::string& key, int decimals,
                         double value) {
    WriteString(section, key, IniRealText(decimals, value));
}

void TIniFile::EraseSection(const std::string& section) {
    // Removes each section of that name; if only the first went, a repeated one behind it would
    // come into view.
    std::erase_if(sections_, [&](const Section& s) { return SameTextNoCase(s.name, section); });
}

void TIniFile::DeleteKey(const std::string& section, const std::string& key) {
    // Goes on through repeated sections and repeated keys for the same reason as EraseSection.
    for (Section& s : sections_)
        if (SameTextNoCase(s.name, section))
            std::erase_if(s.entries, [&](const Entry& e) { return SameTextNoCase(e.key, key); });
}

std::vector<std::string> TIniFile::SectionNames() const {
    std::vector<std::string> names;
    for (const Section& s : sections_)
        names.push_back(s.name);
    return names;
}

std::vector<std::string> TIniFile::KeyNames(const std::string& section) const {
    std::vector<std::string> names;
    // Lists the first section of the name only; an unknown section gives an empty list.
    if (const Section* s = find(section))
        for (const Entry& e : s->entries)
            names.push_back(e.key);
    return names;
}

std::string IniRealText(int decimals, double value) {
    std::string text = FloatToFixed(value, 0, decimals < 0 ? 0 : decimals);
    const size_t point = text.find('.');
    // With 3 decimals 0.5 starts as "0.500" and loses zeros until the point and one digit remain,
    // "0.5"; "20.000" ends as "20.0". A text without a point is left alone, so the zero of "20"
    // stays.
    if (point != std::string::npos)
        while (text.size() - point > 2 && text.back() == '0')
            text.pop_back();
    return text;
}
