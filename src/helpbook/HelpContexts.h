#pragma once

// The map from the program's help context numbers to the pages of its manual. The map is a text
// file of one entry a line: a number or a range "first-last", then the page ("transactions.htm",
// or with a section: "transactions.htm#sorting"); "#" starts a comment line.

#include <optional>
#include <string>
#include <vector>

struct THelpContext {
    int First = 0;
    int Last = 0;
    std::string Page;
};

struct THelpContextMap {
    std::vector<THelpContext> Entries;
    // Lines that could not be read, each with its line number.
    std::vector<std::string> Errors;

    // The page of a context number, when the map has one.
    std::optional<std::string> PageOf(int context) const;
};

THelpContextMap ParseHelpContexts(const std::string& text);

// The small page named "<context>.htm" that sends the browser on to the context's page.
std::string HelpRedirectPage(const std::string& page);

// The file part of a link ("getting-started.htm#sale" -> "getting-started.htm").
std::string PageFileOf(const std::string& link);
