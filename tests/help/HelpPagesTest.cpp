// The help pages against the program: every help context number in the sources has a page, and
// the pages hold together (no empty page, no broken link, every page in the contents).

#include "HelpContexts.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const fs::path Pages = Q4_HELP_PAGES;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Numbers of four or five digits that sit in the sources of help-aware files but name no help
// topic: chart codes (the AutoPlot screen, the welcome wizard's chart buttons), base years of
// two-digit dates, a screen width, a delay, capacities, an opening balance and sentinels.
bool NeverAContext(int n) {
    static const std::set<int> others{1001, 1024, 1920, 1950, 2000, 6000, 9999, 20000, 99999};
    return others.count(n) > 0 || (n >= 1201 && n <= 1402);
}

// Where the quoted text that starts at i (a string or a character) ends, past its last quote.
size_t EndOfQuoted(const std::string& s, size_t i) {
    const char quote = s[i];
    for (++i; i < s.size() && s[i] != quote && s[i] != '\n'; ++i)
        if (s[i] == '\\') ++i;
    return i + 1;
}

// Where the raw string R"delim( ... )delim" that starts at i ends.
size_t EndOfRaw(const std::string& s, size_t i) {
    const size_t open = s.find('(', i);
    if (open == std::string::npos) return s.size();
    const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
    const size_t end = s.find(close, open);
    return end == std::string::npos ? s.size() : end + close.size();
}

// The whole-number literals of a C++ source outside its comments, strings and characters.
std::vector<int> NumbersOf(const std::string& s) {
    std::vector<int> numbers;
    auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    size_t i = 0;
    while (i < s.size()) {
        if (s.compare(i, 2, "//") == 0) {
            i = s.find('\n', i);
            if (i == std::string::npos) break;
        } else if (s.compare(i, 2, "/*") == 0) {
            const size_t end = s.find("*/", i + 2);
            i = end == std::string::npos ? s.size() : end + 2;
        } else if (s.compare(i, 2, "R\"") == 0) {
            i = EndOfRaw(s, i);
        } else if (s[i] == '"' || s[i] == '\'') {
            i = EndOfQuoted(s, i);
        } else if (wordChar(s[i]) || s[i] == '.') {
            // A whole word: a name, or a number with whatever follows its digits.
            size_t end = i;
            while (end < s.size() && (wordChar(s[end]) || s[end] == '.' || s[end] == '\''))
                ++end;
            const std::string word = s.substr(i, end - i);
            if (word.size() >= 4 && word.size() <= 5 && word[0] != '0' &&
                word.find_first_not_of("0123456789") == std::string::npos)
                numbers.push_back(std::stoi(word));
            i = end;
        } else {
            ++i;
        }
    }
    return numbers;
}

bool MentionsHelp(const std::string& source) {
    static const std::regex help("help", std::regex::icase);
    return std::regex_search(source, help);
}

// Every help context number the program's sources use, with a file that uses it. Windows, menu
// items and tool bar buttons give theirs as literals in the files that deal with help.
std::map<int, std::string> ContextsInSources() {
    std::map<int, std::string> contexts;
    for (const auto& entry : fs::recursive_directory_iterator(Q4_SOURCE_DIR)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string source = ReadFile(entry.path());
        if (!MentionsHelp(source)) continue;
        for (int n : NumbersOf(source))
            if (n >= 1000 && !NeverAContext(n))
                contexts.emplace(n, entry.path().lexically_relative(Q4_SOURCE_DIR).string());
    }
    return contexts;
}

THelpContextMap ReadMap() {
    return ParseHelpContexts(ReadFile(Pages / "contexts.txt"));
}

std::vector<fs::path> HtmlPages() {
    std::vector<fs::path> pages;
    for (const auto& entry : fs::directory_iterator(Pages))
        if (entry.path().extension() == ".htm") pages.push_back(entry.path());
    return pages;
}

bool HasAnchor(const std::string& html, const std::string& id) {
    return html.find("id=\"" + id + "\"") != std::string::npos;
}

// Whether a link of a page ("page.htm#part", "#part", "style.css") leads somewhere that exists;
// outside addresses are the browser's business.
bool Resolves(const fs::path& from, const std::string& link) {
    if (link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0 ||
        link.rfind("mailto:", 0) == 0)
        return true;
    const std::string file = PageFileOf(link);
    const fs::path target = file.empty() ? from : Pages / file;
    if (file.find('/') != std::string::npos || !fs::is_regular_file(target)) return false;
    const size_t hash = link.find('#');
    return hash == std::string::npos || HasAnchor(ReadFile(target), link.substr(hash + 1));
}

std::string VisibleText(const std::string& html) {
    static const std::regex head("<head>[\\s\\S]*?</head>"), tag("<[^>]*>"), space("\\s+");
    std::string text = std::regex_replace(html, head, " ");
    text = std::regex_replace(text, tag, " ");
    return std::regex_replace(text, space, " ");
}

} // namespace

TEST(HelpContexts, TheMapReadsNumbersRangesAndSectionsAndNamesItsFaults) {
    const THelpContextMap map =
        ParseHelpContexts("# comment\r\n3120 transactions.htm\n\n3121-3124 dialog.htm#add\n"
                          "12x page.htm\n3130\n3140-3139 back.htm\n3150 a.htm b.htm\n");
    ASSERT_EQ(map.Entries.size(), 2u);
    EXPECT_EQ(map.PageOf(3120), "transactions.htm");
    EXPECT_EQ(map.PageOf(3122), "dialog.htm#add");
    EXPECT_EQ(map.PageOf(3124), "dialog.htm#add");
    EXPECT_FALSE(map.PageOf(3125).has_value());
    EXPECT_EQ(map.Errors.size(), 4u);
    EXPECT_EQ(map.Errors.front(), "line 5: 12x page.htm");
    const std::string redirect = HelpRedirectPage("dialog.htm#add");
    EXPECT_NE(redirect.find("url=dialog.htm#add\""), std::string::npos);
    EXPECT_NE(redirect.find("href=\"dialog.htm#add\""), std::string::npos);
}

TEST(HelpContexts, TheSourceScanSkipsCommentsStringsAndOtherWords) {
    EXPECT_EQ(NumbersOf("f(3120); // 4101\n/* 4102 */ g(\"5100\", '1', R\"x(7000)x\", 0x1234,"
                        " 1.5000, v2000, 3121 + mode, 123, 123456);"),
              (std::vector<int>{3120, 3121}));
}

TEST(HelpPages, EveryContextNumberTheProgramUsesLeadsToItsPage) {
    const THelpContextMap map = ReadMap();
    EXPECT_EQ(map.Errors, std::vector<std::string>{});
    // A number has one page: no two lines of the map share one.
    for (size_t i = 0; i < map.Entries.size(); ++i)
        for (size_t j = i + 1; j < map.Entries.size(); ++j) {
            const THelpContext& a = map.Entries[i];
            const THelpContext& b = map.Entries[j];
            EXPECT_TRUE(a.Last < b.First || b.Last < a.First)
                << a.First << "-" << a.Last << " and " << b.First << "-" << b.Last << " overlap";
        }
    const std::map<int, std::string> contexts = ContextsInSources();
    // The scan sees the menus, the tool bars and the dialogs: a few hundred numbers.
    ASSERT_GT(contexts.size(), 100u);
    for (const auto& [context, file] : contexts) {
        const auto page = map.PageOf(context);
        if (!page) {
            ADD_FAILURE() << "help context " << context << " (" << file
                          << ") has no page in help/contexts.txt";
            continue;
        }
        EXPECT_TRUE(Resolves(Pages / "index.htm", *page))
            << "help context " << context << " leads to the missing " << *page;
    }
}

TEST(HelpPages, EveryPageHasItsTextAndEveryLinkAndPictureResolves) {
    static const std::regex link("(?:href|src)=\"([^\"]*)\"");
    static const std::regex title("<title>[^<]*\\S[^<]*</title>"), heading("<h1[^>]*>");
    const std::vector<fs::path> pages = HtmlPages();
    ASSERT_GT(pages.size(), 10u);
    const std::string contents = ReadFile(Pages / "index.htm");
    for (const fs::path& page : pages) {
        const std::string html = ReadFile(page);
        const std::string name = page.filename().string();
        EXPECT_TRUE(std::regex_search(html, title)) << name << " has no title";
        EXPECT_TRUE(std::regex_search(html, heading)) << name << " has no heading";
        EXPECT_GT(VisibleText(html).size(), 400u) << name << " says next to nothing";
        for (auto it = std::sregex_iterator(html.begin(), html.end(), link);
             it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(Resolves(page, (*it)[1].str()))
                << name << " links to the missing " << (*it)[1].str();
        // The contents lead to every page, and the printed manual follows the contents. F1
        // opens a window's page alone, so every page leads back to the contents and the index.
        if (name != "index.htm") {
            EXPECT_NE(contents.find("href=\"" + name + "\""), std::string::npos)
                << name << " is not in the contents";
            for (const char* back : {"href=\"index.htm\"", "href=\"index.htm#a-z\""})
                EXPECT_NE(html.find(back), std::string::npos) << name << " has no " << back;
        }
    }
}
