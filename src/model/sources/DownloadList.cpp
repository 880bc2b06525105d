/*
 * Opens, edits, searches and sorts download lists, files of fixed-size records with a header as
 * record 0 and the entries as records 1..count_. OpenFile readies the list and its count;
 * ReadRecords and WriteRecords then work on the file, or on a copy in memory while changes to that
 * file name are held. Reading an entry leaves it in Buffer, through which the getters and setters
 * work. The header keeps the list date in its code, the order letter in its name and the sorted
 * mark in its close, and the searches choose their method by the last two. Held copies and
 * replacement counts are shared by the list objects, so that a change by one makes the others open
 * the file again.
 */
#include "DownloadList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include "DataFileCopy.h"
#include "DataSources.h"
#include "DownloadListServices.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "InputFile.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "PriceDataList.h"
#include "QuickSort.h"
#include "SafeFile.h"
#include "SwitchServices.h"
#include "TextCompare.h"
#include "Win1252.h"

namespace fs = std::filesystem;

TDownloadList DownloadList;

namespace {

using TRecord = std::array<char, DownloadRecordSize>;
// Records lie one after another in a vector as in the file.
static_assert(sizeof(TRecord) == DownloadRecordSize);

// Byte positions in a record. A text takes its length byte and its full width: the code fills
// 0..16, the name 17..41. Five numbers of 8 bytes follow from 42 to 81, then the reserved byte.
// Changing one of these makes existing files unreadable.
constexpr int CodeAt = 0;
constexpr int NameAt = 17;
constexpr int CloseAt = 42;
constexpr int OpenAt = 50;
constexpr int HighAt = 58;
constexpr int LowAt = 66;
constexpr int VolumeAt = 74;
constexpr int ReservedAt = 82;
// Moves and deletions go through one buffer of this many records.
constexpr int BlockRecords = 200;

TSortingProgress* sortingProgress = nullptr;

// The records of the lists whose changes are held, by file name.
std::map<std::string, std::vector<TRecord>> heldLists;
// Counts, by file name, the times a list changed under every list object at once: its file
// replaced, or its held changes let go. An object that opened the list before opens it again.
std::map<std::string, std::uint64_t> listsReplaced;

std::uint64_t ReplacementsOf(const std::string& fileName) {
    const auto found = listsReplaced.find(fileName);
    return found == listsReplaced.end() ? 0 : found->second;
}

// A text with its length byte; a length beyond the field, from a damaged file, is cut to it.
template <std::size_t N> TFixedText<N> GetText(const char* bytes, int at) {
    const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(bytes[at]), N);
    return TFixedText<N>(std::string_view(bytes + at + 1, length));
}

template <std::size_t N> void PutText(char* bytes, int at, const TFixedText<N>& text) {
    bytes[at] = static_cast<char>(text.size());
    std::memset(bytes + at + 1, 0, N);
    std::memcpy(bytes + at + 1, text.View().data(), text.size());
}

double GetDouble(const char* bytes, int at) {
    uint64_t bits = 0;
    // The file keeps the lowest byte first, so reading starts at the highest, byte 7, whatever the
    // byte order of the machine. For 1.0 the last two bytes are F0 and 3F and the other six are
    // zero.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(bytes[at + i]);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void PutDouble(char* bytes, int at, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) {
        bytes[at + i] = static_cast<char>(bits & 0xFF);
        bits >>= 8;
    }
}

TDownloadEntry Decode(const TRecord& r) {
    TDownloadEntry e;
    e.Code = GetText<16>(r.data(), CodeAt);
    e.Name = GetText<24>(r.data(), NameAt);
    e.Close = GetDouble(r.data(), CloseAt);
    e.Open = GetDouble(r.data(), OpenAt);
    e.High = GetDouble(r.data(), HighAt);
    e.Low = GetDouble(r.data(), LowAt);
    e.Volume = GetDouble(r.data(), VolumeAt);
    e.Reserved = static_cast<uint8_t>(r[ReservedAt]);
    return e;
}

TRecord Encode(const TDownloadEntry& e) {
    TRecord r{};
    PutText(r.data(), CodeAt, e.Code);
    PutText(r.data(), NameAt, e.Name);
    PutDouble(r.data(), CloseAt, e.Close);
    PutDouble(r.data(), OpenAt, e.Open);
    PutDouble(r.data(), HighAt, e.High);
    PutDouble(r.data(), LowAt, e.Low);
    PutDouble(r.data(), VolumeAt, e.Volume);
    r[ReservedAt] = static_cast<char>(e.Reserved);
    return r;
}

// The header of a new list: no date, sorted, in code order.
std::string NewHeader() {
    TDownloadEntry header;
    // GetListDate, GetOrder and IsSorted read these three fields back. An empty list counts as
    // sorted.
    header.Code = NoListDate;
    header.Name = "F";
    header.Close = 1.0;
    const TRecord r = Encode(header);
    return std::string(r.data(), r.size());
}

bool NoKey(std::string_view text) {
    return text.empty() || text == "-";
}

// A list shipped with the program starts a missing one; an existing list is never replaced.
void CopyShippedList(const std::string& target, const std::string& shipped) {
    std::error_code ec;
    std::string bytes;
    struct stat seen;
    // The tests run in this order, so an existing target ends the matter before the shipped file
    // is looked at. The copy is given the shipped file's mode. When nothing is copied, OpenFile
    // starts the missing list with a bare header.
    if (!fs::exists(target, ec) && fs::is_regular_file(shipped, ec) &&
        ReadWholeFile(shipped, bytes, MaxDownloadListBytes, &seen))
        SaveDataCopy(target, bytes, seen.st_mode);
}

} // namespace

void SetSortingProgress(TSortingProgress* progress) {
    sortingProgress = progress;
}

TDownloadList::~TDownloadList() {
    // Held records lie in a map shared by the list objects; left there, they would go on standing
    // in for the file with no object able to save them.
    DropHeldChanges();
}

// ---- Selection and file ----

// The folder and name from which list n is opened now.
std::string TDownloadList::ListKey(int n) {
    // The line break keeps folder and name apart: without it, folder "ab" with list "c" would give
    // the same key as folder "a" with list "bc".
    if (n == 0) return DataPaths[KindCompanies] + "\ncharts";
    if (n > 0 && n <= TMasterFiles::MaxSources)
        return MasterFiles.Source(n).Folder + "\n" + MasterFiles.Source(n).ListFile;
    return "";
}

void TDownloadList::SelectList(int n) {
    // A source whose folder or list name changed since (settings read again, another set of
    // sources) names another file: the old one is no longer its list.
    if (n <= 0 || (n == listNumber_ && ListKey(n) == listKey_)) return;
    listNumber_ = n;
    // Must be set before OpenList, because OpenFile refuses to work while nothing is selected.
    selected_ = true;
    OpenList(n);
    LoadPriceIndex();
}

void TDownloadList::Deselect() {
    DropHeldChanges();
    CloseFile();
    fileName_.clear();
    listKey_.clear();
    listNumber_ = -1;
    selected_ = false;
}

void TDownloadList::OpenList(int n) {
    // Before the name is cleared, since held records are found by file name. Changes not saved by
    // now are lost.
    DropHeldChanges();
    CloseFile();
    fileName_.clear();
    listKey_ = ListKey(n);
    std::string folder;
    std::string listName;
    if (n == 0) {
        folder = DataPaths[KindCompanies];
        listName = "charts";
    } else if (n > 0 && n <= TMasterFiles::MaxSources) {
        folder = MasterFiles.Source(n).Folder;
        listName = MasterFiles.Source(n).ListFile;
    }
    // The list's name comes from the settings file; it must not lead out of its folder.
    const std::string file = listName + ".ms3";
    if (!folder.empty() && !listName.empty() && IsPlainFileName(file)) {
        // Lists come from Windows, where the case of a name did not matter.
        fileName_ = AddBackslash(folder) + file;
        // Looked up before the shipped list is copied; otherwise a list stored as "Charts.MS3"
        // would seem missing and a second file would appear beside it.
        const std::string found = FindFileNoCase(fileName_);
        if (!found.empty()) fileName_ = found;
        ForceFolders(folder);
        CopyShippedList(fileName_, AddBackslash(ProgPath()) + file);
    }
    OpenFile();
}

bool TDownloadList::OpenFile() {
    if (!selected_) return false;
    // While changes are held the copy in memory is the list, and the file is not touched. The
    // count is taken afresh at each call, because another object may have added or removed
    // records; 11 records are a header and 10 entries.
    if (const std::vector<TRecord>* held = Held()) {
        count_ = static_cast<int>(held->size()) - 1;
        return true;
    }
    if (open_ && openedAt_ == ReplacementsOf(fileName_)) return true;
    // The file this object had open was replaced since: the list is the new file.
    CloseFile();
    std::error_code ec;
    bool ok = !fileName_.empty();
    // A missing file, or one too short to hold even the header, is started afresh as an empty
    // list.
    if (ok && (!fs::exists(fileName_, ec) || fs::file_size(fileName_, ec) < DownloadRecordSize))
        ok = WriteFileSafely(fileName_, NewHeader());
    ok = ok && file_.Open(fileName_);
    const long long size = ok ? file_.Size() : -1;
    // Sorting reads every record: a file far beyond a full list is no list.
    if (size < DownloadRecordSize || static_cast<std::uint64_t>(size) > MaxDownloadListBytes) {
        file_.Close();
        ok = false;
    }
    if (!ok) {
        // During start-up a list that cannot be opened is passed over without a message; the
        // caller just gets false.
        if (!GenSwitch().IsStartingUp())
            ShowTaskMessage("Cannot Open List",
                            "Cannot open download list [" + FileNameText(fileName_) + "]", true,
                            mbOK, mtWarning);
        return false;
    }
    open_ = true;
    // Remembers which state of the file was opened. When the count for this name goes up later,
    // the test near the top of this method sees the difference and opens the file again.
    openedAt_ = ReplacementsOf(fileName_);
    GenSwitch().SetStopGoLight(true);
    // Whole records only: a part of one at the end is no entry, and the next append covers it.
    count_ = static_cast<int>(size / DownloadRecordSize) - 1;
    // The record number belonged to the file open before, so it says nothing about this one.
    current_ = -1;
    return true;
}

void TDownloadList::CloseFile() {
    // The light is switched off only when a file was open, which keeps each switching off paired
    // with the switching on in OpenFile.
    if (!open_) return;
    file_.Close();
    open_ = false;
    GenSwitch().SetStopGoLight(false);
}

// ---- Records ----

std::vector<TRecord>* TDownloadList::Held() const {
    if (heldLists.empty() || fileName_.empty()) return nullptr;
    // The pointer stays good while other lists are added or removed, as map nodes do not move, but
    // not once this list's records are erased or extracted. Any object with the same file name
    // gets the same records.
    const auto held = heldLists.find(fileName_);
    return held == heldLists.end() ? nullptr : &held->second;
}

bool TDownloadList::ReadRecords(int first, int records, char* bytes) {
    const std::size_t size = static_cast<std::size_t>(records) * DownloadRecordSize;
    if (const std::vector<TRecord>* held = Held()) {
        // Record numbers include the header. A range that runs past the end is refused as a whole
        // and nothing is copied.
        if (first < 0 || records < 0 || first + records > static_cast<int>(held->size()))
            return false;
        for (int r = 0; r < records; ++r)
            std::memcpy(bytes + static_cast<std::size_t>(r) * DownloadRecordSize,
                        (*held)[static_cast<std::size_t>(first + r)].data(), DownloadRecordSize);
        return true;
    }
    return file_.ReadAt(static_cast<long long>(first) * DownloadRecordSize, bytes, size);
}

bool TDownloadList::WriteRecords(int first, int records, const char* bytes) {
    if (std::vector<TRecord>* held = Held()) {
        // As in the file: records are changed, or added at the end.
        if (first < 0 || records < 0 || first > static_cast<int>(held->size())) return false;
        if (first + records > static_cast<int>(held->size()))
            held->resize(static_cast<std::size_t>(first + records));
        for (int r = 0; r < records; ++r)
            std::memcpy((*held)[static_cast<std::size_t>(first + r)].data(),
                        bytes + static_cast<std::size_t>(r) * DownloadRecordSize,
                        DownloadRecordSize);
        return true;
    }
    if (file_.WriteAt(static_cast<long long>(first) * DownloadRecordSize, bytes,
                      static_cast<std::size_t>(records) * DownloadRecordSize))
        return true;
    ReportWriteFailure(file_.FailureStatus());
    return false;
}

bool TDownloadList::KeepRecords(int n) {
    if (std::vector<TRecord>* held = Held()) {
        if (n < static_cast<int>(held->size())) held->resize(static_cast<std::size_t>(n));
        return true;
    }
    if (file_.Truncate(static_cast<long long>(n) * DownloadRecordSize)) return true;
    ReportWriteFailure(file_.FailureStatus());
    return false;
}

int TDownloadList::SaveRecords(const std::vector<TRecord>& records) {
    std::string bytes;
    bytes.reserve(records.size() * DownloadRecordSize);
    for (const TRecord& r : records)
        bytes.append(r.data(), r.size());
    // The open file is the one being replaced: it is opened again, as saved or as it was.
    file_.Close();
    const int status = SaveFileBytes(fileName_, bytes);
    // The count goes up so that other objects with this file open drop their old handle. This
    // object takes over the new count in the next line, since it opens the file again itself.
    if (status == SaveWritten) ++listsReplaced[fileName_];
    openedAt_ = ReplacementsOf(fileName_);
    // Only a file that was open before is opened again. If that fails, the state and the light are
    // set as CloseFile would leave them, and the next OpenFile tries anew.
    if (open_ && !file_.Open(fileName_)) {
        open_ = false;
        GenSwitch().SetStopGoLight(false);
    }
    current_ = -1;
    return status;
}

void TDownloadList::ReportWriteFailure(int status) const {
    ShowTaskMessage("Cannot Save List",
                    std::string(status == SaveDiscFull ? "Disc Full: " : "") +
                        "Cannot save download list [" + FileNameText(fileName_) + "]",
                    true, mbOK, mtWarning);
}

bool TDownloadList::ReadInto(int n, TDownloadEntry& entry) {
    TRecord r{};
    if (!ReadRecord(n, r.data())) {
        // ClearEntry leaves Reserved alone, so it is zeroed here. A failed read thus gives a blank
        // entry and no leftovers of the one before.
        ClearEntry(entry);
        entry.Reserved = 0;
        return false;
    }
    entry = Decode(r);
    return true;
}

bool TDownloadList::WriteFrom(int n, const TDownloadEntry& entry) {
    const TRecord r = Encode(entry);
    return WriteRecord(n, r.data());
}

void TDownloadList::ReadEntry(int n) {
    // Blanked before the range is tested, so a number outside 0..count_ yields empty texts and
    // zeros. Number 0 is allowed and reads the header.
    ClearBuffer();
    if (!OpenFile() || n < 0 || n > count_) return;
    ReadInto(n, Buffer);
    current_ = n;
}

bool TDownloadList::WriteEntry(int n) {
    // Replaces existing records only; a number above count_ is refused, and lists grow through
    // AppendEntry.
    if (!OpenFile() || n < 0 || n > count_ || !WriteFrom(n, Buffer)) return false;
    current_ = n;
    return true;
}

TDownloadEntry TDownloadList::GetEntry(int n) {
    ReadEntry(n);
    return Buffer;
}

bool TDownloadList::SetEntry(int n, const TDownloadEntry& entry) {
    // The buffer takes the entry even when the write is then refused.
    Buffer = entry;
    return WriteEntry(n);
}

std::string TDownloadList::GetCode(int n) {
    ReadEntry(n);
    return Buffer.Code.Str();
}
std::string TDownloadList::GetName(int n) {
    ReadEntry(n);
    return Buffer.Name.Str();
}
double TDownloadList::GetClose(int n) {
    ReadEntry(n);
    return Buffer.Close;
}
double TDownloadList::GetOpen(int n) {
    ReadEntry(n);
    return Buffer.Open;
}
double TDownloadList::GetHigh(int n) {
    ReadEntry(n);
    return Buffer.High;
}
double TDownloadList::GetLow(int n) {
    ReadEntry(n);
    return Buffer.Low;
}
double TDownloadList::GetVolume(int n) {
    ReadEntry(n);
    return Buffer.Volume;
}

namespace {

// Reads record n, changes one field and writes it back; nothing outside the list.
template <typename Change> void ChangeRecord(TDownloadList& list, int n, Change change) {
    // The whole record is read first, so that the fields not being changed are written back as
    // they were. A text passed in must not be a view into Buffer, because this read overwrites it
    // before the change is applied.
    list.ReadEntry(n);
    if (list.CurrentRecord() != n) return;
    change(list.Buffer);
    list.WriteEntry(n);
}

} // namespace

void TDownloadList::SetCode(int n, std::string_view code) {
    ChangeRecord(*this, n, [code](TDownloadEntry& e) { e.Code = code; });
}
void TDownloadList::SetName(int n, std::string_view name) {
    ChangeRecord(*this, n, [name](TDownloadEntry& e) { e.Name = name; });
}
void TDownloadList::SetClose(int n, double value) {
    ChangeRecord(*this, n, [value](TDownloadEntry& e) { e.Close = value; });
}
void TDownloadList::SetOpen(int n, double value) {
    ChangeRecord(*this, n, [value](TDownloadEntry& e) { e.Open = value; });
}
void TDownloadList::SetHigh(int n, double value) {
    ChangeRecord(*this, n, [value](TDownloadEntry& e) { e.High = value; });
}
void TDownloadList::SetLow(int n, double value) {
    ChangeRecord(*this, n, [value](TDownloadEntry& e) { e.Low = value; });
}
void TDownloadList::SetVolume(int n, double value) {
    ChangeRecord(*this, n, [value](TDownloadEntry& e) { e.Volume = value; });
}

// ---- Header ----

std::string TDownloadList::GetListDate() {
    ReadEntry(0);
    return Buffer.Code.Str().substr(0, 7);
}

void TDownloadList::SetListDate(std::string_view date) {
    ChangeRecord(*this, 0, [date](TDownloadEntry& e) { e.Code = date.substr(0, 7); });
}

bool TDownloadList::IsSorted() {
    ReadEntry(0);
    // The mark is stored as 1.0 or 0.0, and the middle divides them. A header that cannot be read
    // is blank and so counts as not sorted.
    return Buffer.Close > 0.5;
}

void TDownloadList::SetSorted(bool sorted) {
    ChangeRecord(*this, 0, [sorted](TDownloadEntry& e) { e.Close = sorted ? 1.0 : 0.0; });
}

char TDownloadList::GetOrder() {
    ReadEntry(0);
    // Anything but a single A or F counts as M, including a blank header. The result is also kept
    // in order_, by which CompareForOrder compares, so a sort has to call this first.
    const char letter = Buffer.Name.size() == 1 ? Buffer.Name[0] : 0;
    order_ = letter == 'A' || letter == 'F' ? letter : 'M';
    return order_;
}

void TDownloadList::SetOrder(char letter) {
    order_ = letter;
    ChangeRecord(*this, 0, [letter](TDownloadEntry& e) { e.Name = std::string(1, letter); });
}

void TDownloadList::ClearEntry(TDownloadEntry& entry) {
    entry.Code = "";
    entry.Name = "";
    entry.Close = 0;
    entry.Open = 0;
    entry.High = 0;
    entry.Low = 0;
    entry.Volume = 0;
}

void TDownloadList::ClearBuffer() {
    ClearEntry(Buffer);
    Buffer.Reserved = 0;
}

// ---- Adding, removing, moving ----

bool TDownloadList::AppendEntry() {
    if (!OpenFile() || count_ >= MaxDownloadEntries) return false;
    ClearBuffer();
    // A record that cannot be written whole is taken back: the count stays that of the file.
    if (!WriteFrom(count_ + 1, Buffer)) return false;
    ++count_;
    current_ = count_;
    return true;
}

bool TDownloadList::InsertEntry(int n) {
    if (!OpenFile() || n < 1 || n > count_ + 1 || count_ >= MaxDownloadEntries) return false;
    // The appended record makes room at the end, and the move then shifts the entries from n up by
    // one. With 5 entries and n = 3, records 3..5 go to 4..6, and record 3 keeps its former
    // content until it is written.
    if (!AppendEntry()) return false;
    MoveRecords(n, count_);
    return true;
}

void TDownloadList::DeleteEntry(int n) {
    if (!OpenFile() || n < 1 || n > count_) return;
    // Shifts the later entries down over record n. The old count_ is then the number of records to
    // keep: of 5 entries and a header, 5 records stay, the header and 4 entries. If cutting fails,
    // the count is left as it was.
    MoveRecords(count_, n);
    if (!KeepRecords(count_)) return;
    --count_;
    current_ = -1;
}

void TDownloadList::SwapEntries(int& position, int other) {
    if (!OpenFile() || position < 1 || position > count_ || other < 1 || other > count_) return;
    TRecord a{};
    TRecord b{};
    // Both records are read before either is written, and the position changes only after both
    // writes succeed.
    if (!ReadRecord(position, a.data()) || !ReadRecord(other, b.data())) return;
    if (!WriteRecord(position, b.data()) || !WriteRecord(other, a.data())) return;
    position = other;
}

void TDownloadList::MoveRecords(int a, int b) {
    // Shifts the records between a and b by one place towards b. Record b is overwritten, so a
    // caller that needs it must keep a copy, while record a stays in its place as well.
    // MoveRecords(2, 5) copies 2..4 to 3..5; MoveRecords(5, 2) copies 3..5 to 2..4.
    if (!OpenFile() || a == b) return;
    std::vector<char> block(static_cast<size_t>(BlockRecords) * DownloadRecordSize);
    const auto transfer = [&](int from, int to, int records) {
        return ReadRecords(from, records, block.data()) &&
               WriteRecords(to, records, block.data());
    };
    if (a < b) {
        // Up: the top block first, so that nothing is overwritten before it is read.
        for (int last = b - 1; last >= a;) {
            // From 1 to 501, the blocks are 301..500, then 101..300, then 1..100.
            const int first = std::max(a, last - BlockRecords + 1);
            if (!transfer(first, first + 1, last - first + 1)) return;
            last = first - 1;
        }
    } else {
        // Down: the lowest block first, for the same reason. Within a block the overlap does no
        // harm, as it is read whole before it is written.
        for (int first = b + 1; first <= a;) {
            const int last = std::min(a, first + BlockRecords - 1);
            if (!transfer(first, first - 1, last - first + 1)) return;
            first = last + 1;
        }
    }
}

// ---- Searches ----

int TDownloadList::LinearFind(std::string_view text, bool byCode) {
    for (int n = 1; n <= count_; ++n) {
        ReadEntry(n);
        if (CompareTextNoCase(byCode ? Buffer.Code.View() : Buffer.Name.View(), text) == 0)
            return n;
    }
    return -1;
}

int TDownloadList::BinaryFind(std::string_view text, bool byCode) {
    int low = 1;
    int high = count_;
    int found = -1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        ReadEntry(middle);
        const int c = CompareTextNoCase(byCode ? Buffer.Code.View() : Buffer.Name.View(), text);
        if (c < 0) {
            low = middle + 1;
        } else {
            // A hit is noted and the search goes on below it, so the first of several equal
            // entries is returned. With codes A, B, B, C and text B, record 2 is hit, then record
            // 1 is tried and found too small. Buffer then holds record 1 and not the hit, so
            // callers must read the result again.
            if (c == 0) found = middle;
            high = middle - 1;
        }
    }
    return found;
}

// Halves are searched only in a list that is in the order and was left sorted: entries added
// at the end since the last sort are out of place until the next one.
int TDownloadList::FindCode(std::string_view code) {
    if (NoKey(code) || !OpenFile()) return -1;
    return GetOrder() == 'F' && IsSorted() ? BinaryFind(code, true) : LinearFind(code, true);
}

int TDownloadList::FindName(std::string_view name) {
    if (NoKey(name) || !OpenFile()) return -1;
    // Only order A has the names in sequence; an F list is in code order, so its names are
    // searched one by one.
    return GetOrder() == 'A' && IsSorted() ? BinaryFind(name, false) : LinearFind(name, false);
}

std::string TDownloadList::CodeOfName(std::string_view name) {
    const int n = FindName(name);
    return n < 0 ? std::string() : GetCode(n);
}

std::string TDownloadList::NameOfCode(std::string_view code) {
    const int n = FindCode(code);
    return n < 0 ? std::string() : GetName(n);
}

int TDownloadList::FindEntry(const TDownloadEntry& entry) {
    if (!OpenFile() || count_ < 1) return -1;
    const std::string code = LowCaseText(entry.Code.Str());
    // The search goes once round the list from the current record: with 4 entries and record 3
    // current, it tries 3, 4, 1, 2. Without a current entry it starts at 1.
    const int start = current_ >= 1 && current_ <= count_ ? current_ : 1;
    int n = start;
    do {
        ReadEntry(n);
        // In list 0 the code alone does not settle it: the name must match as well.
        if (LowCaseText(Buffer.Code.Str()) == code &&
            (listNumber_ != 0 || Buffer.Name == entry.Name))
            return n;
        n = n < count_ ? n + 1 : 1;
    } while (n != start);
    // After a full round without a match, buffer and current record are put back to where the
    // search began.
    ReadEntry(start);
    return -1;
}

bool TDownloadList::SearchCode(std::string_view text, int& position) {
    if (!OpenFile()) return false;
    // An exact match anywhere in the list wins over a code that merely begins with the text, even
    // one nearer to the given position.
    for (int n = 1; n <= count_; ++n) {
        if (CompareTextNoCase(GetCode(n), text) == 0) {
            position = n;
            return true;
        }
    }
    const auto begins = [&](int n) {
        const std::string code = GetCode(n);
        return code.size() >= text.size() &&
               CompareTextNoCase(std::string_view(code).substr(0, text.size()), text) == 0;
    };
    // The second search starts at the given position and wraps round to 1. With codes ABC, XY,
    // ABD, text AB and position 2, it finds 3. The upper bound is kept at 1 or more because clamp
    // needs its bounds in order; in an empty list both loops then do nothing and the position
    // becomes -1.
    const int start = std::clamp(position, 1, std::max(count_, 1));
    position = -1;
    for (int n = start; n <= count_ && position < 0; ++n)
        if (begins(n)) position = n;
    for (int n = 1; n < start && position < 0; ++n)
        if (begins(n)) position = n;
    return position > 0;
}

// ---- Order ----

int TDownloadList::CompareForOrder(const TDownloadEntry& a, const TDownloadEntry& b) const {
    const bool byName = order_ == 'A';
    int c = CompareTextNoCase(byName ? a.Name.View() : a.Code.View(),
                              byName ? b.Name.View() : b.Code.View());
    // Equal main keys are decided by the other field, so 0 means that code and name both match
    // without regard to case.
    if (c == 0)
        c = CompareTextNoCase(byName ? a.Code.View() : a.Name.View(),
                              byName ? b.Code.View() : b.Name.View());
    return c;
}

void TDownloadList::ReportSortProgress(int last, int step) {
    // Reports only at multiples of the step: of 1000 entries with step 50, a part ending at 250
    // shows 25 percent. Sorting starts with at least 2 entries, so count_ is not zero here.
    if (sortingProgress && last % step == 0)
        sortingProgress->SetPosition(static_cast<int>(std::lround(last * 100.0 / count_)));
}

// Sorted in memory with the same steps as a sort where the records lie, so equal entries end in
// the same order.
void TDownloadList::QuickSortRecords(std::vector<TRecord>& records, int step) {
    struct TRecords {
        TDownloadList& List;
        std::vector<TRecord>& Records;
        int Step;
        TDownloadEntry Pivot;
        void Partitioning(int, int partLast) { List.ReportSortProgress(partLast, Step); }
        // The pivot is kept as a decoded copy; a reference to its record would change as soon as a
        // swap moved that record.
        void TakePivot(int position) { Pivot = Decode(Records[static_cast<size_t>(position)]); }
        bool Before(int i) {
            return List.CompareForOrder(Decode(Records[static_cast<size_t>(i)]), Pivot) < 0;
        }
        bool After(int j) {
            return List.CompareForOrder(Decode(Records[static_cast<size_t>(j)]), Pivot) > 0;
        }
        void Swap(int i, int j) {
            std::swap(Records[static_cast<size_t>(i)], Records[static_cast<size_t>(j)]);
        }
    } table{*this, records, step, {}};
    // From 1, so that the header in slot 0 stays where it is.
    QuickSortTable(table, 1, count_);
}

void TDownloadList::SortEntries(int& position) {
    GetOrder();
    if (!OpenFile()) return;
    const int given = position;
    std::vector<TRecord> records(static_cast<size_t>(count_) + 1);
    for (int n = 0; n <= count_; ++n)
        if (!ReadRecord(n, records[static_cast<size_t>(n)].data())) return;
    // A list kept by hand has no order to sort into.
    if (count_ >= 2 && order_ != 'M') {
        const std::string orderName = order_ == 'A' ? "Name" : (listNumber_ == 0 ? "File" : "Code");
        const std::string sourceName = listNumber_ >= 0 && listNumber_ <= TMasterFiles::MaxSources
                                           ? MasterFiles.Source(listNumber_).Name
                                           : std::string();
        if (sortingProgress) sortingProgress->Show(sourceName + " download list", orderName);
        // The caller's entry is remembered by its content, because sorting changes the numbers;
        // afterwards the first record with the same code and name gives the new position. Without
        // a valid position the result is 1.
        const bool remembered = position >= 1 && position <= count_;
        const TDownloadEntry kept =
            remembered ? Decode(records[static_cast<size_t>(position)]) : TDownloadEntry{};
        // The step is a twentieth of the list, held between 1 and 100: 1 for 30 entries, 50 for
        // 1000, 100 for 5000. It must not be 0, as progress is tested by division.
        QuickSortRecords(records, std::clamp(count_ / 20, 1, 100));
        position = 1;
        for (int n = 1; remembered && n <= count_; ++n) {
            const TDownloadEntry e = Decode(records[static_cast<size_t>(n)]);
            if (e.Code == kept.Code && e.Name == kept.Name) {
                position = n;
                break;
            }
        }
        if (sortingProgress) sortingProgress->Hide();
    }
    // Set for a hand-kept list too. The searches still go through such a list one by one, since
    // they ask for the order letter as well.
    PutDouble(records[0].data(), CloseAt, 1.0); // sorted
    if (std::vector<TRecord>* held = Held()) {
        *held = std::move(records);
        current_ = -1;
        return;
    }
    const int status = SaveRecords(records);
    if (status == SaveWritten) return;
    // The file still has its old sequence, so the position found in the sorted copy would name a
    // different entry.
    position = given;
    ReportWriteFailure(status);
}

void TDownloadList::ResortEntry(int n) {
    GetOrder();
    if ((order_ != 'A' && order_ != 'F') || n < 1 || n > count_) return;
    TRecord moving{};
    if (!ReadRecord(n, moving.data())) return;
    const TDownloadEntry entry = Decode(moving);
    // The first other entry that sorts after this one; the entry goes just before it.
    int stop = count_ + 1;
    TRecord r{};
    for (int p = 1; p <= count_; ++p) {
        if (p == n || !ReadRecord(p, r.data())) continue;
        if (CompareForOrder(Decode(r), entry) > 0) {
            stop = p;
            break;
        }
    }
    // Taking the entry out moves those behind it down by one. For n = 2 and stop = 5 the place is
    // 4, and records 3 and 4 go to 2 and 3; for n = 5 and stop = 2 the place is 2, and records
    // 2..4 go to 3..5.
    const int place = stop > n ? stop - 1 : stop;
    if (place == n) return;
    MoveRecords(place, n);
    // The shift has overwritten record n, so the entry is written back from the copy read at the
    // start.
    if (WriteRecord(place, moving.data())) current_ = place;
}

void TDownloadList::LoadPriceIndex() {
    // Cleared before the tests below, so a list that is not read leaves the index empty and not
    // filled with the prices of the one before.
    PriceIndex.Clear();
    // Lists on removable disks are not read through at start-up.
    if (fileName_.empty() || !IsFixedDrive(fileName_)) return;
    if (!OpenFile()) return;
    for (int n = 1; n <= count_; ++n) {
        ReadEntry(n);
        TPriceDataEntry entry;
        entry.Name = Buffer.Name;
        entry.Code = Buffer.Code;
        entry.Close = Buffer.Close;
        entry.Open = Buffer.Open;
        entry.High = Buffer.High;
        entry.Low = Buffer.Low;
        entry.Volume = Buffer.Volume;
        PriceIndex.AddEntry(entry);
    }
    if (DownloadListServices().UpdateByCode())
        PriceIndex.SortByCode();
    else
        PriceIndex.SortByName();
    // The file is not kept open after loading; the next access opens it again through OpenFile.
    CloseFile();
}

// ---- Changes held in memory ----

bool TDownloadList::HoldChanges() {
    // One object at a time may hold a file's changes. Others with the same file name work on the
    // held records but cannot save or drop them, as holding_ is set only in the holder.
    if (holding_ || Held() != nullptr || !OpenFile()) return false;
    std::vector<TRecord> records(static_cast<std::size_t>(count_) + 1);
    // One read fills all the records, header included, because they lie without gaps in the
    // vector.
    if (!ReadRecords(0, count_ + 1, records.front().data())) return false;
    heldLists.emplace(fileName_, std::move(records));
    holding_ = true;
    current_ = -1;
    return true;
}

bool TDownloadList::SaveHeldChanges() {
    if (!holding_) return false;
    // Taken out of the map before saving, so that from here on Held finds nothing and reads go to
    // the file. The changes are no longer held afterwards, whether or not the save succeeds.
    auto held = heldLists.extract(fileName_);
    holding_ = false;
    const int status = SaveRecords(held.mapped());
    // Every reader of the held records reads the file again, as saved or as it was.
    ++listsReplaced[fileName_];
    if (status == SaveWritten) return true;
    ReportWriteFailure(status);
    return false;
}

void TDownloadList::DropHeldChanges() {
    if (!holding_) return;
    heldLists.erase(fileName_);
    holding_ = false;
    // While records were held, other objects took count_ from them. The new count makes those with
    // the file open go through opening again and count the file's own records.
    ++listsReplaced[fileName_];
    current_ = -1;
}
