#pragma once

// Our own INI file: sections and keys keep their spelling and order exactly as read or
// written, values are stored as INI text ("1"/"0" flags, decimal integers, reals with a
// point), lines end with CR LF on writing and CR LF or LF on reading. Look-ups of sections
// and keys ignore case, as on Windows.

#include <cstdint>
#include <string>
#include <vector>

// The settings files hold some hundreds of keys: a file larger than this is no settings file.
constexpr std::uint64_t MaxSettingsFileBytes = std::uint64_t{16} << 20;

class TIniFile {
public:
    TIniFile() = default;

    // Reads a file; false when it cannot be opened, is not a regular file or is larger than
    // MaxSettingsFileBytes (the object is then empty). A damaged file
    // is read as far as it goes.
    bool LoadFromFile(const std::string& path);
    void LoadFromText(const std::string& text);

    // Writes the file safely: a temporary file beside it, then a rename over it. False when
    // anything fails; the previous file is then untouched.
    bool SaveToFile(const std::string& path) const;
    std::string Text() const; // CR LF line ends

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    // The key's text read as a decimal number with a point; empty or unreadable gives def.
    double ReadReal(const std::string& section, const std::string& key, double def) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value);
    // The value with the given decimals and a point, then trailing zeros removed while more
    // than one character follows the point (0.5, 20.0, 0.0 with 3 decimals).
    void WriteReal(const std::string& section, const std::string& key, int decimals, double value);

    void EraseSection(const std::string& section);
    void DeleteKey(const std::string& section, const std::string& key);
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(const std::string& section) const;

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    const Section* find(const std::string& section) const;
    Section& findOrAdd(const std::string& section);
    const Entry* findEntry(const std::string& section, const std::string& key) const;

    std::vector<Section> sections_;
};

// The real-number text of WriteReal, usable on its own.
std::string IniRealText(int decimals, double value);
