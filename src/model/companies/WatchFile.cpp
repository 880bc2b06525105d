/*
 * Keeps the watch list as a vector in memory and as lines of tab-separated fields on disc. Loading
 * reads the file or its backup and sorts by name, so an index taken before a load may belong to
 * another entry after it. EntryCount and AddEntry load first, which replaces changes held only in
 * memory. SetEntry and DeleteEntry change just the memory, and the caller has to call Save after
 * them.
 */
#include "WatchFile.h"

#include <utility>

#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "InputFile.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "QuickSort.h"
#include "SafeFile.h"
#include "TextCompare.h"
#include "Win1252.h"

TWatchFile WatchList;

namespace {

// Cuts the texts to the lengths the list holds. Entries read, set and added all pass through here,
// and IndexOfName cuts its search names to the same 24 characters, so the two lengths must agree.
TWatchEntry Packed(const TWatchEntry& entry) {
    TWatchEntry e = entry;
    e.Name = e.Name.substr(0, 24);
    e.Code = e.Code.substr(0, 4);
    e.Date = e.Date.substr(0, 7);
    return e;
}

// The next tab-separated field of a line; the whole rest when no tab remains.
std::string NextField(const std::string& line, size_t& at) {
    // A position one past the line's size marks the line as used up, so further calls give empty
    // fields. A position equal to the size still counts: "A" and a tab give "A", then one empty
    // field.
    if (at > line.size()) return "";
    const size_t tab = line.find('\t', at);
    std::string field = line.substr(at, tab == std::string::npos ? std::string::npos : tab - at);
    at = tab == std::string::npos ? line.size() + 1 : tab + 1;
    return field;
}

// Text that is not a number counts as no alarm.
double AlarmOf(const std::string& field) {
    bool ok = false;
    const double value = TextToNumber(field, ok);
    return ok ? value : 0;
}

// Fields a line lacks come out empty or 0. The low alarm stands before the high one in the file,
// the reverse of their order in the struct.
TWatchEntry EntryOfLine(const std::string& line) {
    size_t at = 0;
    TWatchEntry e;
    e.Name = NextField(line, at);
    e.Code = NextField(line, at);
    e.Date = NextField(line, at);
    e.LowAlarm = AlarmOf(NextField(line, at));
    e.HighAlarm = AlarmOf(NextField(line, at));
    return Packed(e);
}

std::string LineOfEntry(const TWatchEntry& e) {
    // An entry with no date and no alarms is written as its bare name, without tabs.
    if (e.Date.empty() && e.LowAlarm <= 0 && e.HighAlarm <= 0) return e.Name;
    return e.Name + "\t" + e.Code + "\t" + e.Date + "\t" + FloatToFixed(e.LowAlarm, 0, 3) + "\t" +
           FloatToFixed(e.HighAlarm, 0, 3);
}

void QuickSortByName(std::vector<TWatchEntry>& list, int first, int last) {
    QuickSortItems(list, first, last, [](const TWatchEntry& a, const TWatchEntry& b) {
        return CompareTextNoCase(a.Name, b.Name);
    });
}

// Files copied from Windows may carry their names in other capitals.
std::string Found(const std::string& path) {
    // With no match the path comes back as given, so the failure shows up when the file is opened.
    const std::string found = FindFileNoCase(path);
    return found.empty() ? path : found;
}

bool Exists(const std::string& path) {
    return !FindFileNoCase(path).empty();
}

} // namespace

std::string WatchFilePath() {
    return AddBackslash(DataPaths[KindWatch]) + "watch.wt1";
}
std::string WatchBackupPath() {
    return AddBackslash(DataPaths[KindWatch]) + "watch.wtx";
}
std::string WatchOlderPath() {
    return AddBackslash(DataPaths[KindWatch]) + "data.tmp";
}

bool TWatchFile::ReadFrom(const std::string& path) {
    TInputFile file(path, MaxWatchFileBytes);
    if (!file) return false;
    // Cleared only once the file is open: a file that cannot be opened leaves the list untouched.
    entries_.clear();
    std::string line;
    while (ReadTextLine(file.Stream(), line))
        entries_.push_back(EntryOfLine(line));
    return true;
}

void TWatchFile::Load() {
    // With just the backup present nothing is saved here, and the reading below falls through to
    // it.
    if (!Exists(WatchFilePath()) && !Exists(WatchBackupPath())) Save();
    if (!ReadFrom(Found(WatchFilePath())) && !ReadFrom(Found(WatchBackupPath()))) {
        entries_.clear();
        ShowTaskMessage("Cannot Open File", "Cannot open watch file", true, mbOK, mtWarning);
    }
    if (entries_.size() >= 2) QuickSortByName(entries_, 0, Count() - 1);
}

// The list on disc before this one becomes "watch.wtx", and the one before that "data.tmp".
void TWatchFile::Save() {
    const std::string path = WatchFilePath();
    std::string bytes;
    for (const auto& e : entries_)
        bytes += LineOfEntry(e) + "\r\n";
    if (SaveFileBytes(path, bytes, {WatchBackupPath(), WatchOlderPath()}) != SaveWritten)
        ShowTaskMessage("Cannot Save File", "Cannot save watch file\r\r" + FileNameText(path), true,
                        mbOK, mtWarning);
}

int TWatchFile::EntryCount() {
    Load();
    return Count();
}

void TWatchFile::GetEntry(int index, TWatchEntry& entry) const {
    if (index < 0 || index >= Count()) {
        ClearEntry(entry);
        return;
    }
    entry = entries_[static_cast<size_t>(index)];
}

void TWatchFile::SetEntry(int index, const TWatchEntry& entry) {
    if (index < 0 || index >= Count()) return;
    entries_[static_cast<size_t>(index)] = Packed(entry);
}

void TWatchFile::DeleteEntry(int index) {
    if (index < 0 || index >= Count()) return;
    entries_.erase(entries_.begin() + index);
}

void TWatchFile::AddEntry(const TWatchEntry& entry) {
    if (entry.Name.empty()) return;
    // The duplicate check and the save must work on the list as it stands on disc. The new entry
    // stays at the end until the next load sorts it in.
    Load();
    if (NameInUse(entry.Name, "")) return;
    entries_.push_back(Packed(entry));
    Save();
}

bool TWatchFile::NameInUse(const std::string& name, const std::string& except) const {
    return IndexOfName(name, except) >= 0;
}

int TWatchFile::IndexOfName(const std::string& name, const std::string& except) const {
    const std::string wanted = name.substr(0, 24);
    const std::string skipped = except.substr(0, 24);
    for (int i = 0; i < Count(); ++i) {
        const std::string& held = entries_[static_cast<size_t>(i)].Name;
        // The excepted name lets an entry under edit keep its own name without counting as a
        // duplicate.
        if (SameTextNoCase(held, wanted) && !SameTextNoCase(held, skipped)) return i;
    }
    return -1;
}

void TWatchFile::ClearEntry(TWatchEntry& entry) {
    entry = TWatchEntry();
}
