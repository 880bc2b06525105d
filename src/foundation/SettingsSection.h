#pragma once

// One list of (key, field) pairs serves both reading and writing a settings section: the
// list is a function template that calls f(key, field) for each key in file order, and is
// handed a TSectionReader or a TSectionWriter. Reading keeps a field's value as the preset of
// its key.

#include <string>
#include <utility>

#include "IniFile.h"

class TSectionReader {
public:
    TSectionReader(const TIniFile& ini, std::string section)
        : ini_(ini), section_(std::move(section)) {}
    void operator()(const std::string& key, int& v) const {
        v = ini_.ReadInteger(section_, key, v);
    }
    void operator()(const std::string& key, bool& v) const { v = ini_.ReadBool(section_, key, v); }
    void operator()(const std::string& key, double& v) const {
        v = ini_.ReadReal(section_, key, v);
    }
    void operator()(const std::string& key, std::string& v) const {
        v = ini_.ReadString(section_, key, v);
    }

private:
    const TIniFile& ini_;
    std::string section_;
};

class TSectionWriter {
public:
    // Reals are written with `decimals` decimals.
    TSectionWriter(TIniFile& ini, std::string section, int decimals = 3)
        : ini_(ini), section_(std::move(section)), decimals_(decimals) {}
    void operator()(const std::string& key, int v) const { ini_.WriteInteger(section_, key, v); }
    void operator()(const std::string& key, bool v) const { ini_.WriteBool(section_, key, v); }
    void operator()(const std::string& key, double v) const {
        ini_.WriteReal(section_, key, decimals_, v);
    }
    void operator()(const std::string& key, const std::string& v) const {
        ini_.WriteString(section_, key, v);
    }

private:
    TIniFile& ini_;
    std::string section_;
    int decimals_;
};

// "key" followed by the number n, as in "Ave of 1".
inline std::string NumberedKey(const char* key, int n) {
    return key + std::to_string(n);
}
