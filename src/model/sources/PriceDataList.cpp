/*
 * Holds securities' prices, names and codes in memory, sorts them by one key at a time and looks
 * them up by code or name. The list remembers which key its entries are ordered by, and a lookup
 * uses that mark to choose between halving the list and walking it. Adding an entry drops the mark
 * but keeps the key aside, so a run of additions can end in one restoring sort. Indexed reads and
 * binary searches go through one shared buffer entry, so even lookups change the list object. The
 * lookups for a security try its code first when the settings ask for it, then its name.
 */
#include "PriceDataList.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DownloadListServices.h"
#include "QuickSort.h"
#include "TextCompare.h"

TPriceDataList CompanyNameIndex;
TPriceDataList PriceIndex;

namespace {

// A "-" counts as no key just as an empty text does, so looking one up cannot match an entry that
// merely holds the same placeholder.
bool NoKey(std::string_view text) {
    return text.empty() || text == "-";
}

bool UpdateByCode() {
    return DownloadListServices().UpdateByCode();
}

// An unknown kind gives -1, the same answer the lookups give for a missing entry, so
// PriceOfSecurity treats both alike.
double ValueOfKind(const TPriceDataEntry& entry, int kind) {
    switch (kind) {
    case ValueOpen:
        return entry.Open;
    case ValueClose:
        return entry.Close;
    case ValueHigh:
        return entry.High;
    case ValueLow:
        return entry.Low;
    case ValueVolume:
        return entry.Volume;
    default:
        return -1;
    }
}

// The values are given by position, close before open, so this order has to follow that of
// TPriceValues.
TPriceValues ValuesOf(const TPriceDataEntry& entry) {
    return {entry.Close, entry.Open, entry.High, entry.Low, entry.Volume};
}

std::string_view KeyOf(const TPriceDataEntry& entry, TPriceDataList::TSortKey key) {
    switch (key) {
    case TPriceDataList::SortFileName:
        return entry.FileName;
    case TPriceDataList::SortName:
        return entry.Name;
    case TPriceDataList::SortCode:
        return entry.Code;
    case TPriceDataList::SortDate:
        return entry.PriceDate;
    case TPriceDataList::SortSecondDate:
        return entry.SecondDate;
    default:
        return {};
    }
}

// What an entry sorts by, made once per sort and appended to the keys of the others: dates as
// texts, character by character ("01Feb99" before "02Jan99"); names, codes and file names by
// their sort keys, which order them as CompareTextNoCase does.
void AppendSortKey(const TPriceDataEntry& entry, TPriceDataList::TSortKey key, std::string& keys) {
    if (key == TPriceDataList::SortDate || key == TPriceDataList::SortSecondDate)
        keys.append(KeyOf(entry, key));
    else
        AppendTextSortKey(KeyOf(entry, key), keys);
}

// The entries' positions in the order of the key, as the one quicksort leaves them. The keys
// are made once and lie end to end in one text; the first eight bytes of each, read as one
// number, decide most comparisons without reaching the text.
std::vector<int> SortedOrder(const std::vector<TPriceDataEntry>& entries,
                             TPriceDataList::TSortKey key) {
    // Start and Length are offsets and not views, because the shared text may move in memory while
    // further keys are appended to it.
    struct TKeyed {
        std::uint64_t Head = 0;
        std::size_t Start = 0;
        std::size_t Length = 0;
        int Entry = 0;
    };
    std::string keys;
    std::vector<TKeyed> keyed(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t start = keys.size();
        AppendSortKey(entries[i], key, keys);
        TKeyed& k = keyed[i];
        k = {0, start, keys.size() - start, static_cast<int>(i)};
        // The first byte ends up highest, so comparing the numbers compares the texts from the
        // left: "01Feb99" and "02Jan99" already differ in the second byte, 0x31 against 0x32. A
        // key shorter than eight bytes is filled up with zeros.
        for (std::size_t b = 0; b < 8; ++b)
            k.Head =
                (k.Head << 8) | (b < k.Length ? static_cast<unsigned char>(keys[start + b]) : 0);
    }
    // Equal heads do not prove equal keys, since the texts may differ after the eighth byte or
    // only in length, so the full keys then decide.
    const auto compare = [&keys](const TKeyed& a, const TKeyed& b) {
        if (a.Head != b.Head) return a.Head < b.Head ? -1 : 1;
        return std::string_view(keys)
            .substr(a.Start, a.Length)
            .compare(std::string_view(keys).substr(b.Start, b.Length));
    };
    QuickSortItems(keyed, 0, static_cast<int>(keyed.size()) - 1, compare);
    std::vector<int> order;
    order.reserve(keyed.size());
    for (const TKeyed& k : keyed)
        order.push_back(k.Entry);
    return order;
}

} // namespace

// ---- TPriceDataList ----

void TPriceDataList::Assign(const TPriceDataList& source) {
    if (&source == this) return;
    // The sort marks travel with the entries; without them the copy could be searched by halving
    // in an order it does not have.
    Buffer = source.Buffer;
    sortedBy_ = source.sortedBy_;
    remembered_ = source.remembered_;
    entries_ = source.entries_;
}

void TPriceDataList::Clear() {
    entries_.clear();
    sortedBy_ = SortNone;
    remembered_ = SortNone;
}

void TPriceDataList::Delete(int n) {
    if (n < 0 || n >= Count()) return;
    // Taking an entry out leaves the others in order, so the sort mark stays valid.
    entries_.erase(entries_.begin() + n);
}

// The new entry goes to the end, where it may break the order, so lookups are linear until the
// list is sorted again. In a run of additions only the first finds a mark to remember; the later
// ones leave the remembered key alone.
int TPriceDataList::AddEntry(const TPriceDataEntry& entry) {
    RememberSort();
    sortedBy_ = SortNone;
    entries_.push_back(entry);
    return Count() - 1;
}

void TPriceDataList::RememberSort() {
    if (sortedBy_ != SortNone) remembered_ = sortedBy_;
}

// The remembered key is used up here: a second call without a sort and an addition in between does
// nothing.
void TPriceDataList::RestoreSort() {
    const TSortKey key = remembered_;
    remembered_ = SortNone;
    if (key != SortNone) SortBy(key);
}

void TPriceDataList::SortBy(TSortKey key) {
    // A list of fewer than two entries is left as it is and its mark is not changed, so lookups in
    // it may stay linear.
    if (sortedBy_ == key || Count() < 2) return;
    sortedBy_ = SortNone;
    const std::vector<int> order = SortedOrder(entries_, key);
    std::vector<TPriceDataEntry> sorted;
    sorted.reserve(entries_.size());
    for (const int entry : order)
        sorted.push_back(entries_[static_cast<size_t>(entry)]);
    entries_ = std::move(sorted);
    sortedBy_ = key;
}

void TPriceDataList::SortByFileName() {
    SortBy(SortFileName);
}
void TPriceDataList::SortByName() {
    SortBy(SortName);
}
void TPriceDataList::SortByCode() {
    SortBy(SortCode);
}
void TPriceDataList::SortByDate() {
    SortBy(SortDate);
}
void TPriceDataList::SortBySecondDate() {
    SortBy(SortSecondDate);
}

void TPriceDataList::ClearBuffer() {
    Buffer = TPriceDataEntry{};
}

// The reference is to the shared buffer, so the next read or binary search overwrites what it
// shows. A position out of range gives a blank entry instead of failing.
const TPriceDataEntry& TPriceDataList::ReadEntry(int n) {
    if (n >= 0 && n < Count())
        Buffer = entries_[static_cast<size_t>(n)];
    else
        ClearBuffer();
    return Buffer;
}

std::string TPriceDataList::GetFileName(int n) {
    return ReadEntry(n).FileName.Str();
}
std::string TPriceDataList::GetName(int n) {
    return ReadEntry(n).Name.Str();
}
std::string TPriceDataList::GetCode(int n) {
    return ReadEntry(n).Code.Str();
}
int TPriceDataList::GetKind(int n) {
    return ReadEntry(n).Kind;
}
std::string TPriceDataList::GetPriceDate(int n) {
    return ReadEntry(n).PriceDate.Str();
}
std::string TPriceDataList::GetSecondDate(int n) {
    return ReadEntry(n).SecondDate.Str();
}
double TPriceDataList::GetPrice(int n) {
    return ReadEntry(n).Close;
}

// No sort key depends on the price, so the order holds. A copy already in Buffer keeps the old
// price.
void TPriceDataList::SetPrice(int n, double value) {
    if (n < 0 || n >= Count()) return;
    entries_[static_cast<size_t>(n)].Close = value;
}

int TPriceDataList::LinearFindCode(std::string_view code) {
    for (int i = 0; i < Count(); ++i)
        if (CompareTextNoCase(entries_[static_cast<size_t>(i)].Code, code) == 0) return i;
    return -1;
}

int TPriceDataList::LinearFindName(std::string_view name) {
    for (int i = 0; i < Count(); ++i)
        if (CompareTextNoCase(entries_[static_cast<size_t>(i)].Name, name) == 0) return i;
    return -1;
}

namespace {

// The entries must already be in the order of the same key. On a hit index is the entry found,
// which among duplicates need not be the first; otherwise it is where the text would be inserted.
// With A, C, E and the text D, the search probes C, then E, and ends with index 2. An empty list
// gives 0 and leaves the buffer untouched.
template <typename Entries, typename KeyOfEntry>
bool BinarySearch(const Entries& entries, std::string_view text, int& index,
                  TPriceDataEntry& buffer, KeyOfEntry keyOf) {
    int low = 0;
    int high = static_cast<int>(entries.size()) - 1;
    bool found = false;
    while (low <= high) {
        const int middle = (low + high) / 2;
        buffer = entries[static_cast<size_t>(middle)];
        const int c = CompareTextNoCase(keyOf(buffer), text);
        if (c < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
            if (c == 0) {
                // The result is taken from low, so a hit has to move it to the middle.
                low = middle;
                found = true;
                break;
            }
        }
    }
    index = low;
    return found;
}

} // namespace

bool TPriceDataList::BinarySearchCode(std::string_view code, int& index) {
    return BinarySearch(entries_, code, index, Buffer,
                        [](const TPriceDataEntry& e) { return e.Code.View(); });
}

bool TPriceDataList::BinarySearchName(std::string_view name, int& index) {
    return BinarySearch(entries_, name, index, Buffer,
                        [](const TPriceDataEntry& e) { return e.Name.View(); });
}

int TPriceDataList::IndexOfFileAndName(std::string_view fileName, std::string_view name) const {
    if (NoKey(fileName) || NoKey(name)) return -1;
    for (int i = 0; i < Count(); ++i) {
        const TPriceDataEntry& e = entries_[static_cast<size_t>(i)];
        if (e.FileName == fileName && e.Name == name) return i;
    }
    return -1;
}

// Any key but SortCode is searched as a name, so only SortCode and SortName may be passed. With
// duplicates the linear search gives the first, while the binary one gives whichever it probes
// first, so the answer can depend on the current sort.
int TPriceDataList::FindBy(TSortKey key, std::string_view text) {
    if (NoKey(text)) return -1;
    int index = -1;
    if (sortedBy_ == key) {
        const bool found =
            key == SortCode ? BinarySearchCode(text, index) : BinarySearchName(text, index);
        return found ? index : -1;
    }
    return key == SortCode ? LinearFindCode(text) : LinearFindName(text);
}

std::string TPriceDataList::CodeOfName(std::string_view name) {
    const int n = FindBy(SortName, name);
    return n < 0 ? std::string() : GetCode(n);
}

std::string TPriceDataList::NameOfCode(std::string_view code) {
    const int n = FindBy(SortCode, code);
    return n < 0 ? std::string() : GetName(n);
}

std::string TPriceDataList::FileOfCode(std::string_view code) {
    const int n = FindBy(SortCode, code);
    return n < 0 ? std::string() : GetFileName(n);
}

std::string TPriceDataList::FileOfName(std::string_view name) {
    const int n = FindBy(SortName, name);
    return n < 0 ? std::string() : GetFileName(n);
}

double TPriceDataList::ValueByCode(int kind, std::string_view code) {
    const int n = FindBy(SortCode, code);
    return n < 0 ? -1 : ValueOfKind(ReadEntry(n), kind);
}

double TPriceDataList::ValueByName(int kind, std::string_view name) {
    const int n = FindBy(SortName, name);
    return n < 0 ? -1 : ValueOfKind(ReadEntry(n), kind);
}

bool TPriceDataList::FindPricesByCode(std::string_view code, TPriceValues& values) {
    const int n = FindBy(SortCode, code);
    values = n < 0 ? TPriceValues{} : ValuesOf(ReadEntry(n));
    return n >= 0;
}

bool TPriceDataList::FindPricesByName(std::string_view name, TPriceValues& values) {
    const int n = FindBy(SortName, name);
    values = n < 0 ? TPriceValues{} : ValuesOf(ReadEntry(n));
    return n >= 0;
}

std::string TPriceDataList::FileOfSecurity(std::string_view name, std::string_view code) {
    std::string file;
    if (UpdateByCode() && !code.empty()) file = FileOfCode(code);
    // The name is also tried when the code was found but its entry has no file name.
    if (file.empty()) file = FileOfName(name);
    return file;
}

double TPriceDataList::PriceOfSecurity(int kind, std::string_view name, std::string_view code) {
    double value = -1;
    if (UpdateByCode() && !code.empty()) value = ValueByCode(kind, code);
    // A stored value of -1 cannot be told from a missing entry, so it too leads on to the name.
    if (value == -1) value = ValueByName(kind, name);
    return value;
}

// Unlike PriceOfSecurity, this goes by whether the code was found and not by its values: a found
// code ends the search whatever its prices are. When neither is found, values is reset to a
// default TPriceValues, so nothing from an earlier call remains.
bool TPriceDataList::FindPrices(std::string_view name, std::string_view code,
                                TPriceValues& values) {
    if (UpdateByCode() && !code.empty() && FindPricesByCode(code, values)) return true;
    return FindPricesByName(name, values);
}
