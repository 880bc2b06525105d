#pragma once

// The download list of a data source: the securities whose prices the source delivers, each
// with its code, name and latest close, open, high, low and volume. Each source keeps its list
// in a file of fixed 83-byte records (".ms3"); list 0, "charts.ms3" in the Companies data
// folder, holds the names shown in charts. The list is not held in memory: every access is a
// seek and a one-record read or write, so the file stays as the other tools of the source wrote
// it. Every write is checked, and a record that cannot be written whole is not counted. A sort,
// which moves every record, writes the sorted list as a new file through the safe-save helper,
// so that a sort cut short can neither lose nor double an entry.
//
// A change that must reach the file whole or not at all (a day's prices read from a price file,
// with the list's new date) is held in memory instead (HoldChanges): every list object of the
// program then reads the held records, and the file takes them in one safe save
// (SaveHeldChanges) or never. A list object that had the file open opens it again once another
// replaced it.
//
// Record layout, little-endian, texts Windows-1252 with a length byte:
//   0 code (length 0..16, 16 characters)   17 name (length 0..24, 24 characters)
//   42 close  50 open  58 high  66 low  74 volume (doubles)   82 reserved byte
// Record 0 is the header: the list date in the code ("???????" for none), the order letter in
// the name ('A' by name, 'F' by code, anything else by hand), the sorted flag in the close.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FixedText.h"
#include "SafeFile.h"

constexpr int DownloadRecordSize = 83;
constexpr int MaxDownloadEntries = 6000;
// Twice a full list with its header record.
constexpr std::uint64_t MaxDownloadListBytes =
    2 * std::uint64_t{DownloadRecordSize} * (MaxDownloadEntries + 1);
constexpr std::string_view NoListDate = "???????";
// The longest code an entry holds; a longer one is cut to it.
constexpr std::size_t DownloadCodeLength = 16;

struct TDownloadEntry {
    TFixedText<DownloadCodeLength> Code;
    TFixedText<24> Name;
    double Close = 0;
    double Open = 0;
    double High = 0;
    double Low = 0;
    double Volume = 0;
    uint8_t Reserved = 0; // carried unchanged when entries are copied or moved

    bool operator==(const TDownloadEntry&) const = default;
};

// The sorting window of the user interface, shown while a list is sorted.
class TSortingProgress {
public:
    virtual ~TSortingProgress() = default;
    virtual void Show(const std::string& fileName, const std::string& orderName) = 0;
    virtual void SetPosition(int percent) = 0;
    virtual void Hide() = 0;
};
// The window in use; nullptr (the default) shows nothing.
void SetSortingProgress(TSortingProgress* progress);

class TDownloadList {
public:
    TDownloadList() = default;
    ~TDownloadList();
    TDownloadList(const TDownloadList&) = delete;
    TDownloadList& operator=(const TDownloadList&) = delete;

    // ---- Selection and file ----

    // Selects list n (1..5) when it is not the selected one, or when its source now names
    // another folder or list file, opens it and loads the price index from it.
    void SelectList(int n);
    // Closes any open list and opens list n, creating its folder; a missing list is copied from
    // the program folder when that holds one.
    void OpenList(int n);
    // Opens the selected list's file, creating a missing or empty one with its header. False
    // when no list is selected or the file cannot be opened (reported unless the program is
    // starting up).
    bool OpenFile();
    void CloseFile();
    // Closes the list and forgets it: nothing is read from it until a list is selected again.
    void Deselect();
    // The number of entries; 0 when no list is selected.
    int EntryCount() const { return selected_ ? count_ : 0; }
    int ListNumber() const { return listNumber_; }
    const std::string& FileName() const { return fileName_; }
    bool IsOpen() const { return open_; }
    int CurrentRecord() const { return current_; }

    // ---- Records (each opens the file first; out of range does nothing) ----

    // Reads record n into the buffer; a cleared buffer when n is outside 0..count.
    void ReadEntry(int n);
    // False when the record could not be written (reported; "Disc Full" when the drive is).
    bool WriteEntry(int n);
    TDownloadEntry GetEntry(int n);
    bool SetEntry(int n, const TDownloadEntry& entry);
    std::string GetCode(int n);
    std::string GetName(int n);
    double GetClose(int n);
    double GetOpen(int n);
    double GetHigh(int n);
    double GetLow(int n);
    double GetVolume(int n);
    void SetCode(int n, std::string_view code);
    void SetName(int n, std::string_view name);
    void SetClose(int n, double value);
    void SetOpen(int n, double value);
    void SetHigh(int n, double value);
    void SetLow(int n, double value);
    void SetVolume(int n, double value);

    // ---- Header ----

    std::string GetListDate();
    void SetListDate(std::string_view date);
    bool IsSorted();
    void SetSorted(bool sorted);
    // 'A', 'F' or 'M'; also remembered as the list's order.
    char GetOrder();
    void SetOrder(char letter);
    char Order() const { return order_; }

    static void ClearEntry(TDownloadEntry& entry);
    void ClearBuffer();

    // ---- Adding, removing, moving ----

    // A cleared entry at the end, made current; nothing at 6000 entries.
    // False when nothing was added: a full list, or a record that could not be written (the
    // file and the count then stay as they were).
    bool AppendEntry();
    // Room at position n (1..count + 1): the entries from n move up one place, so position n
    // still holds its old entry until the caller writes it.
    bool InsertEntry(int n);
    // Entries after n move down one place and the file is cut by one record.
    void DeleteEntry(int n);
    // Exchanges the entries at the two positions; the position becomes the other one.
    void SwapEntries(int& position, int other);
    // Records a..b-1 move up to a+1..b (a < b), or b+1..a down to b..a-1 (b < a), in blocks
    // of at most 200 records.
    void MoveRecords(int a, int b);

    // ---- Searches (texts compared without regard to case) ----

    // Position of the code; -1 for none, an empty code or "-". A list in code order ('F') whose
    // header's sorted flag is set is searched by halves.
    int FindCode(std::string_view code);
    // Position of the name; likewise, by halves in name order ('A') when sorted.
    int FindName(std::string_view name);
    std::string CodeOfName(std::string_view name);
    std::string NameOfCode(std::string_view code);
    // Position of the entry's code (with its name too in list 0), searched round from the
    // current record; -1 when absent, and the starting record is read again.
    int FindEntry(const TDownloadEntry& entry);
    // First a code equal to the text, then the first code beginning with it from the position
    // round to the one before it; the position becomes the entry found, -1 for none. False,
    // position unchanged, when the file cannot be opened.
    bool SearchCode(std::string_view text, int& position);

    // ---- Order ----

    // Sorts the entries by the list's order ('A' name then code, 'F' code then name) and sets
    // the sorted flag; the position follows its entry (1 when it is gone). A list that cannot
    // be rewritten stays as it was (reported).
    void SortEntries(int& position);
    // Moves entry n to its place in the list's order; nothing in order by hand.
    void ResortEntry(int n);
    // Fills PriceIndex from the list, sorted by code under "Update by code", by name otherwise.
    // A list that is not on a fixed disk leaves the index empty.
    void LoadPriceIndex();

    // ---- Changes held in memory ----

    // From now on the list's changes are held in memory and its file is left as it is; every
    // list object of the program reads this list from the held records. False when the list
    // cannot be read, or its changes are held already.
    bool HoldChanges();
    // The held records become the list file in one safe save, and the hold ends. False when
    // nothing was held, or the file could not be written (reported): it is then as it was.
    bool SaveHeldChanges();
    // The held changes are forgotten: the list is its file's again.
    void DropHeldChanges();
    bool HoldsChanges() const { return holding_; }

    TDownloadEntry Buffer;

private:
    using TRecord = std::array<char, DownloadRecordSize>;

    static std::string ListKey(int n);
    // The held records of this list's file; nullptr when its changes are not held.
    std::vector<TRecord>* Held() const;
    // Records first .. first + records - 1, from the held records or the file.
    bool ReadRecords(int first, int records, char* bytes);
    bool WriteRecords(int first, int records, const char* bytes);
    // The list keeps its first n records.
    bool KeepRecords(int n);
    bool ReadRecord(int n, char* bytes) { return ReadRecords(n, 1, bytes); }
    bool WriteRecord(int n, const char* bytes) { return WriteRecords(n, 1, bytes); }
    // The records as the new list file, in one safe save; SaveWritten, SaveFailed or
    // SaveDiscFull.
    int SaveRecords(const std::vector<TRecord>& records);
    // Shows why the list could not be written.
    void ReportWriteFailure(int status) const;
    bool ReadInto(int n, TDownloadEntry& entry);
    bool WriteFrom(int n, const TDownloadEntry& entry);
    int BinaryFind(std::string_view text, bool byCode);
    int LinearFind(std::string_view text, bool byCode);
    int CompareForOrder(const TDownloadEntry& a, const TDownloadEntry& b) const;
    void QuickSortRecords(std::vector<TRecord>& records, int step);
    void ReportSortProgress(int last, int step);

    TRecordFile file_;
    std::string fileName_;
    std::string listKey_;
    int current_ = -1;
    int count_ = 0;
    int listNumber_ = -1;
    bool open_ = false;
    bool selected_ = false;
    // This object holds the list's changes.
    bool holding_ = false;
    // The program's count of lists replaced or let go when this one was opened.
    std::uint64_t openedAt_ = 0;
    char order_ = 'M';
};

// A list's changes held for the life of the guard; those not saved by then are dropped, as a run
// cut short would lose them.
class THeldListChanges {
public:
    explicit THeldListChanges(TDownloadList& list) : list_(list), held_(list.HoldChanges()) {}
    ~THeldListChanges() {
        if (held_) list_.DropHeldChanges();
    }
    THeldListChanges(const THeldListChanges&) = delete;
    THeldListChanges& operator=(const THeldListChanges&) = delete;

    bool Held() const { return held_; }
    // The list file takes the held changes; false when it could not (reported).
    bool Save() {
        if (!held_) return false;
        held_ = false;
        return list_.SaveHeldChanges();
    }

private:
    TDownloadList& list_;
    bool held_;
};

extern TDownloadList DownloadList;
