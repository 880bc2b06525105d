#pragma once

// Text tests shared by the companies modules: names, codes, tags and extensions compare
// without regard to case, as they did on Windows.

#include <string>
#include <string_view>

#include "Numbers.h"
#include "TextCompare.h"

inline bool SameTextNoCase(std::string_view a, std::string_view b) {
    return CompareTextNoCase(a, b) == 0;
}

// "A".."Z" lowered, other characters unchanged.
inline std::string LowerCaseText(std::string text) {
    for (auto& ch : text)
        ch = LowCaseChar(ch);
    return text;
}

// "a".."z" raised, other characters unchanged.
inline std::string UpperCaseText(std::string text) {
    for (auto& ch : text)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return text;
}
