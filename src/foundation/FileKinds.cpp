/*
 * Holds the constant names of the file kinds and answers questions about file names from them. The
 * extension table drives both the recognition of a kind and its backup extension, and
 * SavesUnderOwnName adds the extensions of other formats that a kind can read.
 */
#include "FileKinds.h"

#include <set>

#include "FileUtil.h"
#include "Numbers.h"

// Positions are the kind numbers, with empty entries where 0 is unused. The first two letters of
// each extension must stay distinct, as KindOfFileName tells kinds apart by them alone.
const TKindsTable KindsTable = {
    {"", "ac7", "oc1", "ba3", "tp1", "cb1", "txt", "sc1", "wt1", "ix1", "wp1"},
    {"", "D", "B", "A", "A", "A", "A", "A", "A", "A", "A"},
    {"Program", "Portfolio", "Companies", "Bank", "Tips", "Club", "Notes", "Screen", "Watch",
     "Index", "Web", "Miscellaneous"},
    {"1 week  ", "1 month ", "3 months", "6 months", "1 year  ", "2 years ", "5 years ",
     "10 years"},
    {"", "1 day", "1 week", "2 weeks", "1 month", "2 month", "3 months", "6 months", "1 year"},
    {"None", "Fixed value", "% below max"},
};

int KindOfFileName(const std::string& fileName) {
    const std::string name = LowCaseText(fileName);
    for (int kind = 1; kind <= KindCount; ++kind) {
        // Two letters let "club.cb1" and its backup "club.cbx" both give kind 5; "prices.pr6"
        // matches no mark and gives 0.
        const std::string mark = std::string(".") + std::string(KindsTable.Extension[kind], 2);
        if (name.find(mark) != std::string::npos) return kind;
    }
    return 0;
}

std::string BackupExtension(int kind) {
    if (kind < 1 || kind > KindCount) return "";
    std::string ext = KindsTable.Extension[static_cast<size_t>(kind)];
    // Relies on the range check above, since entry 0 is empty and has no last character: "ac7"
    // becomes "acx".
    ext.back() = 'x';
    return ext;
}

namespace {

// A file of an older format, the backup copy, or another program's file read as the kind.
bool ReadInAnotherFormat(int kind, const std::string& extension) {
    static const std::set<std::string> portfolio{"ac6", "ac5", "ac4", "ac2", "acc", "qif"};
    static const std::set<std::string> companies{"pr7", "pr6", "pr5", "pr4", "pr3", "pr2", "pri"};
    static const std::set<std::string> bank{"ba2", "ba1"};
    return extension == BackupExtension(kind) ||
           (kind == KindPortfolio && portfolio.count(extension) > 0) ||
           (kind == KindCompanies && companies.count(extension) > 0) ||
           (kind == KindBank && bank.count(extension) > 0);
}

} // namespace

bool SavesUnderOwnName(int kind, const std::string& fileName) {
    if (kind < 1 || kind > KindCount) return false;
    // The sets hold lower-case extensions without the dot, so "Holdings.AC6" is compared as "ac6"
    // and gives false for kind 1. An extension not listed for the kind gives true.
    return !ReadInAnotherFormat(kind, LowCaseText(ExtNoDot(fileName)));
}
