#include "MergeJournal.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sstream>

#include "CompaniesFile.h"
#include "CompaniesSeries.h"
#include "FileKinds.h"
#include "Globals.h"

namespace {

constexpr const char* TempMark = ".merging";
constexpr const char* JournalEnding = ".merge";
constexpr const char* PlacedLine = "placed";
constexpr size_t DigestLength = 64;
// As much of a refused line as a message shows.
constexpr size_t ShownLineLength = 80;

bool EndsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

// A size and a digest as the merge writes them: decimal digits of a size a Companies file can
// have, 64 lower-case hex digits.
bool ReadSeal(const std::string& size, const std::string& digest, TFileSeal& seal) {
    if (size.empty() || size.size() > 20 || (size.size() > 1 && size[0] == '0')) return false;
    const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), seal.Size);
    if (error != std::errc() || end != size.data() + size.size()) return false;
    if (seal.Size > LargestCompaniesFileBytes) return false;
    if (digest.size() != DigestLength) return false;
    for (const char c : digest)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    seal.Digest = digest;
    return true;
}

// The names a companies file of that size can hold at most.
std::uint64_t NamesRoom(std::uint64_t size) {
    const std::uint64_t empty = CompaniesFileBytes(0, 0, false);
    return size < empty ? 0
                        : std::min<std::uint64_t>(MaxCompanies, (size - empty) / CompanyRecordSize);
}

// The names of a merged file as the merge writes it (no results, with its order arrays); false
// for a size no such file has.
bool MergedFileNames(std::uint64_t size, std::uint64_t& names) {
    const std::uint64_t empty = CompaniesFileBytes(0, 0, true);
    const std::uint64_t record = CompaniesFileBytes(1, 0, true) - empty;
    if (size <= empty || (size - empty) % record != 0) return false;
    names = (size - empty) / record;
    return names <= MaxCompanies;
}

// The merged files hold the old files' names and no others: they cannot hold more names than
// the old files have room for. So what a journal names, and what checking it hashes, is bounded
// by what its letter's files can hold.
bool MergedFilesFitOld(const TMergeJournal& journal) {
    std::uint64_t room = 0;
    for (const TMergeOld& old : journal.Old)
        room += NamesRoom(old.Seal.Size);
    std::uint64_t merged = 0;
    for (const TMergeTarget& target : journal.New) {
        std::uint64_t names = 0;
        MergedFileNames(target.Seal.Size, names);
        merged += names;
    }
    return merged <= room;
}

std::string SealText(const TFileSeal& seal) {
    return std::to_string(seal.Size) + "\t" + seal.Digest;
}

// The line as a message may show it: cut short, with no character that would garble it.
std::string Shown(std::string line) {
    if (line.size() > ShownLineLength) line = line.substr(0, ShownLineLength) + "...";
    for (char& c : line)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') c = ' ';
    return line;
}

// The reading of a journal line by line, in the order the merge writes it.
class TJournalReader {
public:
    TJournalReader(const std::string& prefix, int letter, TMergeJournal& journal)
        : prefix_(prefix), letter_(letter), journal_(journal) {}

    // False, with why, for a line the merge does not write there.
    bool Line(const std::string& line, std::string& why);
    bool Earlier() const { return earlier_; }

private:
    bool Old(const std::vector<std::string>& f, std::string& why);
    bool New(const std::vector<std::string>& f, std::string& why);

    const std::string& prefix_;
    const int letter_;
    TMergeJournal& journal_;
    bool earlier_ = false;
    // The letter of the merged files so far ('#' after the letter's own when 'a' is split) and
    // the number of the last.
    int group_ = -1;
    int number_ = 0;
};

bool TJournalReader::Line(const std::string& line, std::string& why) {
    const std::vector<std::string> f = Fields(line);
    const std::string kind = f.empty() ? "" : f[0];
    // Journals of earlier versions named the files without their sizes and digests.
    if ((kind == "old" && f.size() == 2) || (kind == "new" && f.size() == 3)) {
        earlier_ = true;
        return true;
    }
    if (kind == "old" && f.size() == 4) return Old(f, why);
    if (kind == "new" && f.size() == 5) return New(f, why);
    if (kind == PlacedLine && f.size() == 1 && !journal_.Placed && !journal_.New.empty()) {
        journal_.Placed = true;
        return true;
    }
    why = "holds a line that a merge does not write there:\r" + Shown(line);
    return false;
}

bool TJournalReader::Old(const std::vector<std::string>& f, std::string& why) {
    int letter = -1;
    int number = 0;
    TMergeOld old{f[1], {}};
    if (!ParseSeriesFileName(prefix_, old.Name, letter, number) || letter != letter_) {
        why = "names something other than the Companies files of the series " + prefix_ + ":\r" +
              Shown(f[0] + " " + f[1]);
        return false;
    }
    int last = 0;
    int lastLetter = -1;
    if (!journal_.Old.empty())
        ParseSeriesFileName(prefix_, journal_.Old.back().Name, lastLetter, last);
    // Old files are found from number 01 on, before any merged file is named.
    if (!journal_.New.empty() || journal_.Placed || number <= last ||
        !ReadSeal(f[2], f[3], old.Seal)) {
        why = "holds a line that a merge does not write there:\r" + Shown(f[0] + " " + f[1]);
        return false;
    }
    journal_.Old.push_back(old);
    return true;
}

bool TJournalReader::New(const std::vector<std::string>& f, std::string& why) {
    TMergeTarget target{f[1], f[2], {}};
    int letter = -1;
    int number = 0;
    // Merging 'a' moves the names that do not begin with a letter into '#' files.
    const bool ownLetter = ParseSeriesFileName(prefix_, target.Name, letter, number) &&
                           (letter == letter_ || (letter_ == 1 && letter == 0));
    if (!ownLetter || target.Temp != MergingName(target.Name)) {
        why = "names something other than the Companies files of the series " + prefix_ + ":\r" +
              Shown(f[0] + " " + f[1] + " " + f[2]);
        return false;
    }
    // The letter's own files from 01 on, then (splitting 'a') the '#' files from 01 on.
    const bool next =
        letter == group_ ? number == number_ + 1 : number == 1 && (group_ < 0 || letter == 0);
    std::uint64_t names = 0;
    if (journal_.Placed || !next || !ReadSeal(f[3], f[4], target.Seal) ||
        !MergedFileNames(target.Seal.Size, names)) {
        why = "holds a line that a merge does not write there:\r" +
              Shown(f[0] + " " + f[1] + " " + f[2]);
        return false;
    }
    group_ = letter;
    number_ = number;
    journal_.New.push_back(target);
    return true;
}

} // namespace

std::string MergingName(const std::string& seriesName) {
    const size_t dot = seriesName.rfind('.');
    return seriesName.substr(0, dot) + TempMark + seriesName.substr(dot);
}

int MergingNameLetter(const std::string& prefix, const std::string& name) {
    const std::string ending = std::string(TempMark) + "." + KindsTable.Extension[KindCompanies];
    if (!EndsWith(name, ending)) return -1;
    const std::string seriesName =
        name.substr(0, name.size() - ending.size()) + "." + KindsTable.Extension[KindCompanies];
    int letter = -1;
    int number = 0;
    return ParseSeriesFileName(prefix, seriesName, letter, number) ? letter : -1;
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
    for (const TMergeOld& old : journal.Old)
        text += "old\t" + old.Name + "\t" + SealText(old.Seal) + "\n";
    for (const TMergeTarget& target : journal.New)
        text += "new\t" + target.Temp + "\t" + target.Name + "\t" + SealText(target.Seal) + "\n";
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
    TJournalReader reader(prefix, letterIndex, journal);
    std::istringstream lines(text);
    std::string what;
    for (std::string line; what.empty() && std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) reader.Line(line, what);
    }
    if (what.empty() && reader.Earlier())
        what = journal.Old.empty() && journal.New.empty()
                   ? "was written by an earlier version of the program, which did not record "
                     "the files it wrote: whether they are still those cannot be told.\rFiles "
                     "ending \".premerge\" are the old files kept aside; files ending "
                     "\".merging.oc1\" are merged files that have not taken their names."
                   : "holds lines of an earlier version of the program among its own.";
    // The old files may go only for the merged files that replace them.
    if (what.empty() && journal.Old.empty())
        what = "names no old file for the merged files to replace.";
    if (what.empty() && journal.New.empty())
        what = "names no merged file to take the place of the old files.";
    if (what.empty() && !MergedFilesFitOld(journal))
        what = "names merged files of more names than its old files have room for.";
    if (what.empty()) return true;
    journal = {};
    problem = MergeJournalRefusal(prefix, letterIndex, folder, what);
    return false;
}
