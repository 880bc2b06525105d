#pragma once

// The watch list: securities watched for price alarms, each with the date it was added and a
// high and a low alarm price. It lives in "watch.wt1" of the Watch data folder, and every change
// is written back at once.

#include <cstdint>
#include <string>
#include <vector>

// The list has no set length; its lines are short (a name, a code, a date and two alarms), so
// this holds some 200 000 entries, far beyond any list.
constexpr std::uint64_t MaxWatchFileBytes = std::uint64_t{16} << 20;

struct TWatchEntry {
    std::string Name;     // at most 24 characters; the key of the list
    std::string Code;     // the first 4 characters of the code
    std::string Date;     // date text of the day the entry was added
    double HighAlarm = 0; // 0 for none
    double LowAlarm = 0;  // 0 for none

    bool operator==(const TWatchEntry&) const = default;
};

class TWatchFile {
public:
    // Reads the file (its backup when the file cannot be opened) and sorts the list by name;
    // with no file at all, the list in memory is saved first.
    void Load();
    // Writes the list; the previous file becomes the backup and the one before it "data.tmp".
    // A failed save leaves the files as they were and says so.
    void Save();
    // Loads the file, then gives the number of entries.
    int EntryCount();
    // A cleared entry for an index outside the list.
    void GetEntry(int index, TWatchEntry& entry) const;
    void SetEntry(int index, const TWatchEntry& entry);
    // Removes the entry from the list in memory; nothing for an index outside the list.
    void DeleteEntry(int index);
    // Appends the entry and saves, unless the name is empty or already listed.
    void AddEntry(const TWatchEntry& entry);
    bool NameInUse(const std::string& name, const std::string& except) const;
    int IndexOfName(const std::string& name, const std::string& except) const;
    static void ClearEntry(TWatchEntry& entry);

    int Count() const { return static_cast<int>(entries_.size()); }

private:
    bool ReadFrom(const std::string& path);

    std::vector<TWatchEntry> entries_;
};

extern TWatchFile WatchList;

// The watch file and its backups in the Watch data folder.
std::string WatchFilePath();
std::string WatchBackupPath();
std::string WatchOlderPath();
