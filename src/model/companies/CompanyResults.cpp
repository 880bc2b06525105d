/*
 * Keeps the results in a table of fixed size whose places 1 to Count are in use. Insertions and
 * deletions shift the records behind the position, so positions a caller holds may then point
 * elsewhere.
 */
#include "CompanyResults.h"

#include <algorithm>
#include <utility>

TResults::TResults() : Result(MaxResults + 1) {}

void TResults::Clear() {
    for (auto& entry : Result)
        ClearEntry(entry);
    Count = 0;
    SortOrder = 'A';
    NeedsSort = false;
}

void TResults::InsertEntry(int position) {
    if (Count >= MaxResults) return;
    const int at = std::clamp(position, 1, Count + 1);
    for (int p = Count + 1; p > at; --p)
        Result[p] = Result[p - 1];
    ++Count;
    // Count has already grown, so equality means a place at the end, where nothing was moved.
    if (at == Count) ClearEntry(Result[at]);
}

void TResults::DeleteEntry(int position) {
    if (!Valid(position)) return;
    for (int p = position; p < Count; ++p)
        Result[p] = std::move(Result[p + 1]);
    ClearEntry(Result[Count]);
    --Count;
}

void TResults::DeleteCompanyResults(int record) {
    // Running from the end, a deletion shifts only results that were already checked, so none is
    // skipped.
    for (int p = Count; p >= 1; --p)
        if (Result[p].Company == record) DeleteEntry(p);
    for (int p = 1; p <= Count; ++p)
        if (Result[p].Company >= record) --Result[p].Company;
}

void TResults::SwapEntries(int& position, int other) {
    if (!Valid(position) || !Valid(other)) return;
    std::swap(Result[position], Result[other]);
    position = other;
}

void TResults::ClearEntry(TResultRec& entry) {
    entry = TResultRec();
}

bool TResults::SameResult(const TResultRec& a, const TResultRec& b) {
    return a.Company == b.Company && a.Kind == b.Kind && a.Date == b.Date;
}
