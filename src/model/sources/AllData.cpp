/*
 * Holds a list of data rows, gives out their fields by row number and sorts them by different
 * columns. The getters go through ReadRow, which leaves the row it read in Buffer. The sort flags
 * record which order the rows are in, so that a text sort can be skipped and a value sort can turn
 * round; a new sort or an added row resets them.
 */
#include "AllData.h"

#include <algorithm>

#include "QuickSort.h"
#include "TextCompare.h"

void TAllData::Assign(const TAllData& source) {
    if (&source == this) return;
    Buffer = source.Buffer;
    sorted_ = source.sorted_;
    rows_ = source.rows_;
}

void TAllData::Clear() {
    rows_.clear();
    sorted_ = TFlags{};
}

void TAllData::Delete(int n) {
    if (n < 0 || n >= Count()) return;
    // Taking rows out leaves the others in sequence, so the sort flags still hold.
    rows_.erase(rows_.begin() + n);
}

void TAllData::RemoveIf(const std::function<bool(const TAllDataRow&)>& test) {
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(), test), rows_.end());
}

void TAllData::AddEntry(const TAllDataRow& row) {
    // The new row goes to the end, where it may break the order the flags stand for.
    sorted_ = TFlags{};
    rows_.push_back(row);
}

void TAllData::ClearBuffer() {
    Buffer = TAllDataRow{};
}

// The reference returned is to Buffer, so the next read changes what it shows; copy the row to
// keep it. A number out of range gives a blank row.
const TAllDataRow& TAllData::ReadRow(int n) {
    if (n >= 0 && n < Count())
        Buffer = rows_[static_cast<size_t>(n)];
    else
        ClearBuffer();
    return Buffer;
}

std::string TAllData::GetCode(int n) {
    return ReadRow(n).Code.Str();
}
std::string TAllData::GetName(int n) {
    return ReadRow(n).Name.Str();
}
std::string TAllData::GetText(int k, int n) {
    // Column numbers count from 1, the array from 0.
    if (k < 1 || k > 3) return "";
    return ReadRow(n).Text[static_cast<size_t>(k - 1)].Str();
}
std::string TAllData::GetDate(int n) {
    return ReadRow(n).Date.Str();
}
double TAllData::GetValue(int k, int n) {
    if (k < 1 || k > 5) return 0;
    return ReadRow(n).Value[static_cast<size_t>(k - 1)];
}

void TAllData::SetText(int k, int n, std::string_view text) {
    if (k < 1 || k > 3 || n < 0 || n >= Count()) return;
    rows_[static_cast<size_t>(n)].Text[static_cast<size_t>(k - 1)] = text;
}

namespace {

int CompareCodes(const TAllDataRow& a, const TAllDataRow& b) {
    return CompareTextNoCase(a.Code, b.Code);
}

int CompareNames(const TAllDataRow& a, const TAllDataRow& b) {
    return CompareTextNoCase(a.Name, b.Name);
}

} // namespace

// Sorts by the key, then sorts each run of rows with equal keys by the second comparison.
// Descending order swaps the arguments of the key alone, so ties still come out ascending: values
// 5, 7, 5 with codes B, C, A end as 7 C, 5 A, 5 B.
template <typename Key, typename Second>
void TAllData::SortWithRuns(Key key, bool descending, Second second) {
    const int last = Count() - 1;
    if (descending)
        QuickSortItems(rows_, 0, last,
                       [&key](const TAllDataRow& a, const TAllDataRow& b) { return key(b, a); });
    else
        QuickSortItems(rows_, 0, last, key);
    int p = 0;
    while (p < last) {
        int q = p;
        // Extends q to the last row whose key equals that of row p; a run of one row needs no
        // second sort.
        while (q < last &&
               key(rows_[static_cast<size_t>(p)], rows_[static_cast<size_t>(q + 1)]) == 0)
            ++q;
        if (q > p) QuickSortItems(rows_, p, q, second);
        p = q + 1;
    }
}

void TAllData::SortByCode() {
    if (sorted_.Code || Count() < 2) return;
    sorted_ = TFlags{};
    QuickSortItems(rows_, 0, Count() - 1, CompareCodes);
    sorted_.Code = true;
}

void TAllData::SortByCodeThenName() {
    if (sorted_.Code || Count() < 2) return;
    sorted_ = TFlags{};
    SortWithRuns(CompareCodes, false, CompareNames);
    sorted_.Code = true;
}

void TAllData::SortByNameThenCode() {
    if (sorted_.Name || Count() < 2) return;
    sorted_ = TFlags{};
    SortWithRuns(CompareNames, false, CompareCodes);
    sorted_.Name = true;
}

void TAllData::SortText(int k, bool descending) {
    if (k < 1 || k > 3) return;
    const size_t c = static_cast<size_t>(k - 1);
    if (sorted_.Text[c] || Count() < 2) return;
    sorted_ = TFlags{};
    SortWithRuns([c](const TAllDataRow& a,
                     const TAllDataRow& b) { return CompareTextNoCase(a.Text[c], b.Text[c]); },
                 descending, CompareCodes);
    sorted_.Text[c] = true;
}

void TAllData::SortByTextAscending(int k) {
    SortText(k, false);
}

void TAllData::SortByTextDescending(int k) {
    SortText(k, true);
}

void TAllData::SortByValue(int k) {
    if (k < 1 || k > 5 || Count() < 2) return;
    const size_t c = static_cast<size_t>(k - 1);
    // Must be read before the flags are reset. The first call on a column sorts descending, the
    // next ascending, and so on in turn; sorting by another column in between starts again with
    // descending.
    const bool descending = !sorted_.Descending[c];
    sorted_ = TFlags{};
    SortWithRuns(
        [c](const TAllDataRow& a, const TAllDataRow& b) {
            // Equal values must give exactly 0, as that is how SortWithRuns finds its runs.
            return a.Value[c] < b.Value[c] ? -1 : (b.Value[c] < a.Value[c] ? 1 : 0);
        },
        descending, CompareCodes);
    (descending ? sorted_.Descending : sorted_.Ascending)[c] = true;
}

bool TAllData::ValueSortedDescending(int k) const {
    // The range test comes first and keeps a wrong column number from indexing the flags.
    return k >= 1 && k <= 5 && sorted_.Descending[static_cast<size_t>(k - 1)];
}
