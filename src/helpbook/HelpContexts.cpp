/*
 * Turns the text of the context map into number ranges with their pages, finds the page of a
 * number in them, and builds the HTML that redirects to a page. Parsing does not stop at a bad
 * line: the line goes to Errors and the rest is still read, so Entries may be incomplete unless
 * Errors is empty.
 */
#include "HelpContexts.h"

#include <charconv>
#include <sstream>

namespace {

bool ReadNumber(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The conversion stops at the first character it cannot use, so "31x" fails on ptr == end;
    // zero and negative numbers fail too.
    return ec == std::errc() && ptr == end && value > 0;
}

// "3121" or "3121-3124".
bool ReadRange(const std::string& text, THelpContext& entry) {
    const size_t dash = text.find('-');
    if (dash == std::string::npos) {
        if (!ReadNumber(text, entry.First)) return false;
        entry.Last = entry.First;
        return true;
    }
    // "3121-3124" splits into 3121 and 3124; "-5" fails because its first part is empty.
    return ReadNumber(text.substr(0, dash), entry.First) &&
           ReadNumber(text.substr(dash + 1), entry.Last) && entry.First <= entry.Last;
}

std::string EscapeAttribute(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else if (c == '<')
            out += "&lt;";
        else
            out += c;
    }
    return out;
}

} // namespace

std::optional<std::string> THelpContextMap::PageOf(int context) const {
    // Where ranges overlap, the earliest entry wins.
    for (const THelpContext& entry : Entries)
        if (context >= entry.First && context <= entry.Last) return entry.Page;
    return std::nullopt;
}

THelpContextMap ParseHelpContexts(const std::string& text) {
    THelpContextMap map;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string range, page, extra;
        // A blank line yields no word and is skipped before range[0] is looked at.
        if (!(words >> range) || range[0] == '#') continue;
        THelpContext entry;
        if (!ReadRange(range, entry) || !(words >> page) || (words >> extra)) {
            map.Errors.push_back("line " + std::to_string(number) + ": " + line);
            continue;
        }
        entry.Page = page;
        map.Entries.push_back(entry);
    }
    return map;
}

std::string HelpRedirectPage(const std::string& page) {
    const std::string target = EscapeAttribute(page);
    return "<!DOCTYPE html>\n<html lang=\"en-GB\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta http-equiv=\"refresh\" content=\"0; url=" +
           target +
           "\">\n"
           "<title>Quintrel 4 help</title>\n</head>\n<body>\n<p><a href=\"" +
           target + "\">Go to the help page</a></p>\n</body>\n</html>\n";
}

std::string PageFileOf(const std::string& link) {
    // Without a "#", find gives npos and substr returns the whole link.
    return link.substr(0, link.find('#'));
}
