#include "MergeJournal.h"

#include <filesystem>
#include <sstream>

#include "CompaniesSeries.h"
#include "FileKinds.h"
#include "Globals.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* TempMark = ".merging";
constexpr const char* JournalEnding = ".merge";
constexpr const char* PlacedLine = "placed";
// As much of a refused line as a message shows.
constexpr size_t ShownLineLength = 80;

bool EndsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// A folder's path as one text, without a final separator.
std::string FolderText(const fs::path& folder) {
    std::string text = folder.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// The name in the folder an entry gives: the entry itself when it is a bare name, the file
// name of a path that lies directly in the folder; empty for anything else.
std::string NameInFolder(const std::string& entry, const std::string& folder) {
    if (entry.find('/') == std::string::npos) return entry;
    const fs::path path(entry);
    const fs::path parent = path.parent_path();
    std::error_code ec;
    if (FolderText(parent) != FolderText(folder) && !fs::equivalent(parent, folder, ec)) return "";
    return path.filename().string();
}

// The letter index of a file of the series; -1 for any other name.
int LetterOfSeriesFile(const std::string& prefix, const std::string& name) {
    int letter = -1;
    int number = 0;
    return ParseSeriesFileName(prefix, name, letter, number) ? letter : -1;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

// Adds the entry of one line; false for a line the merge does not write.
bool ReadJournalLine(const std::string& line, const std::string& prefix, int letterIndex,
                     const std::string& folder, TMergeJournal& journal) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() == 2 && f[0] == "old") {
        const std::string old = NameInFolder(f[1], folder);
        if (LetterOfSeriesFile(prefix, old) != letterIndex) return false;
        journal.Old.push_back(old);
        return true;
    }
    if (f.size() == 3 && f[0] == "new") {
        const std::string temp = NameInFolder(f[1], folder);
        const std::string name = NameInFolder(f[2], folder);
        const int letter = LetterOfSeriesFile(prefix, name);
        // Merging 'a' moves the names that do not begin with a letter into '#' files.
        const bool own = letter == letterIndex || (letterIndex == 1 && letter == 0);
        if (!own || temp != MergingName(name)) return false;
        journal.New.push_back({temp, name});
        return true;
    }
    if (f.size() == 1 && f[0] == PlacedLine) {
        journal.Placed = true;
        return true;
    }
    return false;
}

// The line as a message may show it: cut short, with no character that would garble it.
std::string Shown(std::string line) {
    if (line.size() > ShownLineLength) line = line.substr(0, ShownLineLength) + "...";
    for (char& c : line)
        if (static_cast<unsigned char>(c) < ' ') c = ' ';
    return line;
}

} // namespace

std::string MergingName(const std::string& seriesName) {
    const size_t dot = seriesName.rfind('.');
    return seriesName.substr(0, dot) + TempMark + seriesName.substr(dot);
}

bool IsMergingName(const std::string& prefix, const std::string& name) {
    const std::string ending = std::string(TempMark) + "." + KindsTable.Extension[KindCompanies];
    if (!EndsWith(name, ending)) return false;
    const std::string seriesName =
        name.substr(0, name.size() - ending.size()) + "." + KindsTable.Extension[KindCompanies];
    return LetterOfSeriesFile(prefix, seriesName) >= 0;
}

std::string MergeJournalName(const std::string& prefix, int letterIndex) {
    return prefix + SeriesLetter(letterIndex) + JournalEnding;
}

int MergeJournalLetter(const std::string& prefix, const std::string& name) {
    if (name.size() != prefix.size() + 1 + std::string(JournalEnding).size() ||
        name.compare(0, prefix.size(), prefix) != 0 || !EndsWith(name, JournalEnding))
        return -1;
    return SeriesLetterIndex(name[prefix.size()]);
}

std::string MergeJournalText(const TMergeJournal& journal) {
    std::string text;
    for (const std::string& old : journal.Old)
        text += "old\t" + old + "\n";
    for (const TMergeTarget& target : journal.New)
        text += "new\t" + target.Temp + "\t" + target.Name + "\n";
    if (journal.Placed) text += std::string(PlacedLine) + "\n";
    return text;
}

std::string MergeJournalRefusal(const std::string& prefix, int letterIndex,
                                const std::string& folder, const std::string& what) {
    return "The record of a merge cut short, " + MergeJournalName(prefix, letterIndex) + ", " +
           what +
           "\r\rNothing was renamed or deleted on its word. Check the files of the series in " +
           folder + ", then delete that record.";
}

bool ReadMergeJournal(const std::string& text, const std::string& prefix, int letterIndex,
                      const std::string& folder, TMergeJournal& journal, std::string& problem) {
    journal = {};
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (ReadJournalLine(line, prefix, letterIndex, folder, journal)) continue;
        journal = {};
        problem = MergeJournalRefusal(prefix, letterIndex, folder,
                                      "names something other than the Companies files of the "
                                      "series " +
                                          prefix + ":\r" + Shown(line));
        return false;
    }
    // The old files may go only for the merged files that replace them.
    if (journal.New.empty()) {
        journal = {};
        problem = MergeJournalRefusal(prefix, letterIndex, folder,
                                      "names no merged file to take the place of the old files.");
        return false;
    }
    return true;
}
