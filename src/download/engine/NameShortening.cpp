#include "NameShortening.h"

#include <cctype>
#include <string_view>

namespace {

constexpr size_t Limit = ShortNameLength;

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Where the text first occurs in the name, compared in capitals; npos when it does not.
size_t FindNoCase(const std::string& name, std::string_view text) {
    if (text.empty() || text.size() > name.size()) return std::string::npos;
    for (size_t at = 0; at + text.size() <= name.size(); ++at) {
        size_t i = 0;
        while (i < text.size() && Upper(name[at + i]) == Upper(text[i]))
            ++i;
        if (i == text.size()) return at;
    }
    return std::string::npos;
}

// How a step's replacement is made from the text found.
enum class TMade {
    Given,         // the replacement as written
    FirstThree,    // the text's first three letters, the first in capitals
    InvescoSelect, // "Invesco"'s first three letters as found, then " Per Sel Tst"
};

struct TStep {
    const char* Searched;
    const char* Replacement;
    TMade Made = TMade::Given;
};

// Replaces the first occurrence; false when there is none.
bool ReplaceFirst(std::string& name, const TStep& step) {
    const std::string_view searched = step.Searched;
    const size_t at = FindNoCase(name, searched);
    if (at == std::string::npos) return false;
    std::string replacement = step.Replacement;
    if (step.Made == TMade::FirstThree) {
        replacement = name.substr(at, 3);
        replacement[0] = Upper(replacement[0]);
    } else if (step.Made == TMade::InvescoSelect) {
        replacement = name.substr(at, 3) + " Per Sel Tst";
    }
    name.replace(at, searched.size(), replacement);
    return true;
}

const TStep Abbreviations[] = {
    {"Aberdeen", "Aber"},
    {"Alternatives", "Alt"},
    {"Alternative", "Alt"},
    {"American", "Amer"},
    {"absolute", "Abs"},
    {"advanced", "Adv"},
    {" and ", " & "},
    {"British", "Brit"},
    {"capital", "Cap"},
    {"commercial", "Comm"},
    {"companies", "Comp"},
    {"company", "Comp"},
    {"components", "Comp"},
    {"computer", "Comp"},
    {"consolidated", "Cons"},
    {"convertible", "Conv"},
    {"corporation", "Corp"},
    {"developing", "Dev"},
    {"development", "Dev"},
    {"diversified", "Div"},
    {"Downing", "Down"},
    {"ecclesiastical", "Ecc"},
    {"emerging", "Emer"},
    {"endowment", "End"},
    {"engineering", "Eng"},
    {"equity", "Eq"},
    {"estate", "Est"},
    {"european", "Eur"},
    {"foreign and colonial", "F&C"},
    {"general", "Gen"},
    {"global", "Glob"},
    {"group", "Grp"},
    {"growth", "Gth"},
    {"holdings", "Hdg"},
    {"holding", "Hdg"},
    {"income", "Inc"},
    {"international", "Intl"},
    {"Invesco Perpetual Select Trust", "", TMade::InvescoSelect},
    {"investments", "", TMade::FirstThree},
    {"investment", "", TMade::FirstThree},
    {"limited", "Ltd"},
    {"management", "Man"},
    {"markets", "Mark"},
    {"medical", "Med"},
    {"merchants", "", TMade::FirstThree},
    {"merchant", "", TMade::FirstThree},
    {"opportunities", "Opps"},
    {"opportunity", "Opp"},
    {"petroleum", "Pet"},
    {"planned", "Plan"},
    {"plantations", "Plant"},
    {"plantation", "Plant"},
    {"policy", "Pol"},
    {"portfolio", "Port"},
    {"private", "Priv"},
    {"progressive", "Prog"},
    {"property", "Prop"},
    {"resources", "Res"},
    {"return", "Ret"},
    {"shipping", "Ship"},
    {"service", "Serv"},
    {"services", "Serv"},
    {"software", "Soft"},
    {"solutions", "Sol"},
    {"southern", "S."},
    {"split", "sp"},
    {"strategies", "Str"},
    {"strategy", "Str"},
    {"subscription", "Sub"},
    {"technologies", "Tech"},
    {"technology", "Tech"},
    {"trust", "Tst"},
    {"warrants", "War"},
    {"warrant", "War"},
};

// After the vowels went: a null searched text removes every blank (first) or every point.
const TStep Removals[] = {
    {"Bscncs", "Bio"}, {"Bscnc", "Bio"}, {"hldng", "Hdg"}, {"grp", ""},    {"hdg", ""},
    {"hld", ""},       {nullptr, " "},   {"of", ""},       {nullptr, "."}, {"forgn", ""},
    {"fidlty", ""},    {"schwpps", ""},  {"grtmre", ""},
};

const char* const Initials[] = {"BP", "EBTM", "EG", "TV", "UK"};

const TStep Capitals[] = {
    {" ab", " AB"},   {"uk ", "UK "},   {"tv ", "TV "}, {"ftse", "FTSE"}, {"advfn", "ADVFN"},
    {"etfs", "ETFS"}, {"etfx", "ETFX"}, {"sss", "SSS"}, {"vct", "VCT"},
};

const TStep Expansions[] = {
    {"grp", "Group"},      {"bk", "Bank"},       {"hldgs", "Holdings"},
    {" hld", " Holdings"}, {" gwth", " Growth"}, {"abdn", "Aberdeen"},
};

void JoinDoubledQuotes(std::string& name) {
    for (size_t at = name.find("\"\""); at != std::string::npos; at = name.find("\"\""))
        name.erase(at, 1);
}

bool IsVowel(char c) {
    const char u = Upper(c);
    return u == 'A' || u == 'E' || u == 'I' || u == 'O' || u == 'U';
}

bool Separates(char c) {
    return c == ' ' || c == '"' || c == '\'';
}

// Vowels inside a word go; the neighbours are read from the name as it was before the step.
void RemoveInnerVowels(std::string& name) {
    const std::string before = name;
    std::string kept;
    for (size_t i = 0; i < before.size(); ++i) {
        const bool inner = i >= 1 && i + 1 < before.size();
        if (inner && IsVowel(before[i]) && !Separates(before[i - 1]) && !Separates(before[i + 1]))
            continue;
        kept += before[i];
    }
    name = kept;
}

void RemoveAll(std::string& name, char c) {
    std::string kept;
    for (char k : name)
        if (k != c) kept += k;
    name = kept;
}

// The word's first occurrence goes in capitals when it stands alone: the whole name, at the
// start before a blank, between blanks, or after a blank at the end.
void CapitaliseInitials(std::string& name, std::string_view word) {
    const size_t at = FindNoCase(name, word);
    if (at == std::string::npos) return;
    const size_t end = at + word.size();
    const bool before = at == 0 || name[at - 1] == ' ';
    const bool after = end == name.size() || name[end] == ' ';
    if (before && after) name.replace(at, word.size(), word);
}

// "Co." and the like: a point after two letters becomes a blank, and none is left at the end.
void PointsToBlanks(std::string& name) {
    for (size_t i = 2; i < name.size(); ++i)
        if (name[i] == '.' && IsLetter(name[i - 1]) && IsLetter(name[i - 2])) name[i] = ' ';
    if (!name.empty() && name.back() == ' ') name.pop_back();
}

// While the name has room, a blank between a letter and a bracket before it (opening) or
// after it (closing).
void SpaceBrackets(std::string& name, bool opening) {
    size_t room = name.size() < Limit ? Limit - name.size() : 0;
    for (size_t i = 1; i < name.size() && room > 0; ++i) {
        if (opening && name[i] == '(' && IsLetter(name[i - 1])) {
            name.insert(i, 1, ' ');
            ++i;
            --room;
        } else if (!opening && name[i - 1] == ')' && IsLetter(name[i])) {
            name.insert(i, 1, ' ');
            ++i;
            --room;
        }
    }
}

} // namespace

void ShortenName(std::string& name, size_t maxLength) {
    const auto bound = [&] {
        if (name.size() > maxLength) name.resize(maxLength);
    };
    JoinDoubledQuotes(name);
    bound();
    for (const TStep& step : Abbreviations) {
        if (name.size() > Limit) ReplaceFirst(name, step);
        bound();
    }
    if (name.size() > Limit) RemoveInnerVowels(name);
    for (const TStep& step : Removals) {
        if (name.size() <= Limit) continue;
        if (step.Searched == nullptr)
            RemoveAll(name, step.Replacement[0]);
        else
            ReplaceFirst(name, step);
        bound();
    }
    for (const char* word : Initials)
        CapitaliseInitials(name, word);
    PointsToBlanks(name);
    SpaceBrackets(name, true);
    SpaceBrackets(name, false);
    bound();
    for (const TStep& step : Capitals) {
        const size_t searched = std::string_view(step.Searched).size();
        if (name.size() + std::string_view(step.Replacement).size() - searched <= Limit)
            ReplaceFirst(name, step);
    }
    for (const TStep& step : Expansions) {
        // The test counts the searched text, not the replacement, so a name may end a
        // character over the limit; the caller cuts it.
        if (name.size() + std::string_view(step.Searched).size() <= Limit) ReplaceFirst(name, step);
        bound();
    }
}
