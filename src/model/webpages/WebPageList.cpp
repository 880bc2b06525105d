/*
 * Keeps the user's links in memory and moves them to and from a small text file. LoadWebPages
 * tries the main file and then the backup through ReadFromFile, which splits each kept line with
 * EntryOfLine and holds the rest of the file as raw bytes; FileBytes puts flags, entries and those
 * bytes together again for saving. Entries put in by the windows go through Packed, so that a
 * saved line splits into the same two fields. The two sort flags are stored in the file and SortBy
 * relies on them, so whatever may disturb the order has to clear them.
 */
#include "WebPageList.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "InputFile.h"
#include "MessageBox.h"
#include "QuickSort.h"
#include "SafeFile.h"
#include "TextCompare.h"
#include "Win1252.h"

TWebPageList WebPageList;

namespace {

// An entry as the list keeps it: cut to its lengths, with no character that would split its
// line or its fields when the file is read back.
TWebPageRec Packed(const TWebPageRec& entry) {
    TWebPageRec e{entry.Name.substr(0, WebPageNameLength), entry.URL.substr(0, WebPageURLLength)};
    for (std::string* field : {&e.Name, &e.URL})
        for (char& c : *field)
            if (c == '\t' || c == '\r' || c == '\n' || c == '\b') c = ' ';
    return e;
}

// A line of the file: the name up to the first TAB (a backspace counts as one), the address up
// to the next; anything after a second TAB is dropped.
TWebPageRec EntryOfLine(std::string line) {
    for (char& c : line)
        if (c == '\b') c = '\t';
    const size_t tab = line.find('\t');
    TWebPageRec e;
    // Without a TAB, tab is npos, the largest size_t, so the minimum is the name length and the
    // line serves as a name with no address.
    e.Name = line.substr(0, std::min(tab, WebPageNameLength));
    if (tab != std::string::npos) {
        const size_t end = line.find('\t', tab + 1);
        // For "ab", TAB, "cd", TAB, "ef" the TABs stand at 2 and 5, so 5 - 2 - 1 = 2 characters
        // are taken: "cd".
        e.URL = line.substr(tab + 1, end == std::string::npos ? std::string::npos : end - tab - 1)
                    .substr(0, WebPageURLLength);
    }
    return e;
}

const char* FlagText(bool flag) {
    return flag ? "TRUE" : "FALSE";
}

// Files copied from Windows may carry their names in other capitals.
std::string Found(const std::string& path) {
    const std::string found = FindFileNoCase(path);
    return found.empty() ? path : found;
}

std::string InWebFolder(const char* name) {
    return AddBackslash(DataPaths[KindWeb]) + name;
}

} // namespace

std::string WebPagesFilePath() {
    return InWebFolder("WebPages.wp1");
}
std::string WebPagesBackupPath() {
    return InWebFolder("WebPages.wpx");
}
std::string WebPagesOlderPath() {
    return InWebFolder("data.tmp");
}

// ---- Entries ----

std::string TWebPageList::GetName(int index) const {
    TWebPageRec e;
    GetEntry(index, e);
    return e.Name;
}

std::string TWebPageList::GetURL(int index) const {
    TWebPageRec e;
    GetEntry(index, e);
    return e.URL;
}

void TWebPageList::GetEntry(int index, TWebPageRec& entry) const {
    if (index < 0 || index >= Count()) {
        EmptyEntry(entry);
        return;
    }
    entry = entries_[static_cast<size_t>(index)];
}

void TWebPageList::EmptyEntry(TWebPageRec& entry) {
    entry = TWebPageRec();
}

void TWebPageList::ClearSorted() {
    sortedByName_ = false;
    sortedByURL_ = false;
}

void TWebPageList::InsertEntry(int index, const TWebPageRec& entry) {
    // A full list returns before the flags are cleared, since its order has not changed.
    if (Count() >= MaxWebPages) return;
    ClearSorted();
    // An index below 0 inserts at the front and one past the count at the end, which keeps the
    // iterator below within the vector.
    const int at = std::clamp(index, 0, Count());
    entries_.insert(entries_.begin() + at, Packed(entry));
}

void TWebPageList::PutEntry(int index, const TWebPageRec& entry) {
    ClearSorted();
    if (index < 0 || index >= Count()) return;
    entries_[static_cast<size_t>(index)] = Packed(entry);
}

void TWebPageList::ExchangeEntries(int a, int b) {
    ClearSorted();
    if (a < 0 || b < 0 || a >= Count() || b >= Count()) return;
    std::swap(entries_[static_cast<size_t>(a)], entries_[static_cast<size_t>(b)]);
}

void TWebPageList::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    // Taking an entry out leaves the others in their order, so the sort flags stay valid.
    entries_.erase(entries_.begin() + index);
}

// Both fields must match exactly, capitals included, unlike the comparison used for sorting.
int TWebPageList::IndexOfEntry(const TWebPageRec& entry) const {
    for (int i = 0; i < Count(); ++i)
        if (entries_[static_cast<size_t>(i)] == entry) return i;
    return -1;
}

bool TWebPageList::RoomForEntry() const {
    if (Count() < MaxWebPages) return true;
    ShowTaskMessage("Web Pages File Full",
                    "There is no room to enter more web pages in this file.\r\rThe maximum "
                    "number is " +
                        std::to_string(MaxWebPages) + ".",
                    true, mbOK, mtWarning);
    return false;
}

// ---- Sorting ----

template <typename Key> void TWebPageList::SortBy(bool& flag, Key key) {
    if (flag || Count() < 2) return;
    ClearSorted();
    QuickSortItems(entries_, 0, Count() - 1, [key](const TWebPageRec& a, const TWebPageRec& b) {
        return CompareTextNoCase(a.*key, b.*key);
    });
    flag = true;
}

void TWebPageList::SortByName() {
    SortBy(sortedByName_, &TWebPageRec::Name);
}

void TWebPageList::SortByURL() {
    SortBy(sortedByURL_, &TWebPageRec::URL);
}

// ---- The file ----

bool TWebPageList::ReadFromFile(const std::string& path) {
    // The list is emptied before the file is opened, so a failed read leaves no entries, flags or
    // bytes of an earlier file behind.
    entries_.clear();
    beyond_.clear();
    linksBeyond_ = 0;
    ClearSorted();
    TInputFile file(path, MaxWebPagesFileBytes);
    if (!file) return false;
    std::istream& in = file.Stream();
    std::string line;
    // The flag is taken from the file without checking the entries' order; any other text than
    // "TRUE" means not sorted.
    if (ReadTextLine(in, line)) sortedByName_ = line == "TRUE";
    if (ReadTextLine(in, line)) sortedByURL_ = line == "TRUE";
    // The count is tested before a line is read: the other way round, the first line past the most
    // would be taken from the stream and lost to both the list and beyond_.
    while (Count() < MaxWebPages && ReadTextLine(in, line))
        entries_.push_back(EntryOfLine(line));
    beyond_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Counts line ends, and one more for a last line without one: three lines of which the last is
    // unended hold 2 line feeds and count as 3.
    linksBeyond_ = static_cast<int>(std::count(beyond_.begin(), beyond_.end(), '\n'));
    if (!beyond_.empty() && beyond_.back() != '\n') ++linksBeyond_;
    return true;
}

std::string TWebPageList::FileBytes() const {
    std::string bytes =
        std::string(FlagText(sortedByName_)) + "\r\n" + FlagText(sortedByURL_) + "\r\n";
    for (const TWebPageRec& e : entries_)
        bytes += e.Name + "\t" + e.URL + "\r\n";
    // Each entry ends with CR LF, so the kept bytes start on a line of their own and need no
    // change.
    return bytes + beyond_;
}

bool TWebPageList::WriteToFile(const std::string& path) const {
    return !path.empty() && SaveFileBytes(path, FileBytes()) == SaveWritten;
}

void TWebPageList::LoadWebPages() {
    // With neither file there, saving first gives the loop below something to read; otherwise a
    // first start would end in the warning.
    if (FindFileNoCase(WebPagesFilePath()).empty() && FindFileNoCase(WebPagesBackupPath()).empty())
        SaveWebPages();
    for (const std::string& path : {Found(WebPagesFilePath()), Found(WebPagesBackupPath())}) {
        if (!ReadFromFile(path)) continue;
        // Said once for a file, not again each time a window reads it.
        const std::string told = path + "\t" + std::to_string(Count() + linksBeyond_);
        if (linksBeyond_ > 0 && told != toldOfFile_) {
            toldOfFile_ = told;
            ShowTaskMessage("Too Many Web Pages",
                            "The web pages file " + FileNameText(path) + " holds " +
                                std::to_string(Count() + linksBeyond_) +
                                " links, more than a list keeps.\r\rThe first " +
                                std::to_string(MaxWebPages) +
                                " are shown; the others stay in the file as they stand.",
                            true, mbOK, mtWarning);
        }
        return;
    }
    ShowTaskMessage("Cannot Open File", "Cannot open web pages file", true, mbOK, mtWarning);
}

// The list on disc before this one becomes "WebPages.wpx", and the one before that "data.tmp".
void TWebPageList::SaveWebPages() {
    const std::string path = WebPagesFilePath();
    if (SaveFileBytes(path, FileBytes(), {WebPagesBackupPath(), WebPagesOlderPath()}) !=
        SaveWritten)
        ShowTaskMessage("Cannot Save File", "Cannot save web pages file\r\r" + FileNameText(path),
                        true, mbOK, mtWarning);
}
