/*
 * Keeps dividends in a fixed table at positions from 1, moving records on insertion and deletion
 * so that 1..Count has no gaps. Inserting and deleting leave DividendsTotal and OlderCount alone:
 * callers take a record out of the total before changing or deleting it, add it again afterwards,
 * and recount the older ones with CountOlder.
 */
#include "Dividends.h"

#include <algorithm>

TDividends::TDividends() {
    InitEmpty(TFixedText<7>());
}

void TDividends::InitEmpty(const TFixedText<7>& deletionDate) {
    TDividendRec cleared;
    ClearEntry(cleared);
    Records.fill(cleared);
    Count = 0;
    SortState = TSortState{'A', 0, 0, false, false};
    DeletionDate = deletionDate;
    DeletionDay = 0;
    OlderCount = 0;
    DividendsTotal = 0;
    Resort = false;
}

char TDividends::ValidKind(char letter) {
    return letter == 'O' || letter == 'C' || letter == 'A' ? letter : '?';
}

void TDividends::InsertEntry(int n) {
    // Count may reach one over the limit; DropOldestOverLimit brings it back.
    if (Count >= MaxDividends + 1) return;
    ++Count;
    // Clamped after the count has grown, so a position past the end appends: with 5 entries, 9
    // becomes 6.
    n = std::clamp(n, 1, Count);
    Records.MoveUp(static_cast<size_t>(n), static_cast<size_t>(Count));
    ClearEntry(At(n));
}

void TDividends::DeleteEntry(int n) {
    if (!Valid(n)) return;
    Records.MoveDown(static_cast<size_t>(n), static_cast<size_t>(Count));
    ClearEntry(At(Count));
    --Count;
}

void TDividends::DeleteForSecurity(int s) {
    // Runs backwards because a deletion moves the later records down one place, and a forward loop
    // would skip the next one.
    for (int i = Count; i >= 1; --i)
        if (At(i).SecurityNo == s) DeleteEntry(i);
    // Closes the gap in the numbering: with security 3 gone, 4 becomes 3.
    for (int i = 1; i <= Count; ++i)
        if (At(i).SecurityNo > s) --At(i).SecurityNo;
}

int TDividends::CountForSecurity(int s) const {
    int n = 0;
    for (int i = 1; i <= Count; ++i)
        if (At(i).SecurityNo == s) ++n;
    return n;
}

void TDividends::SwapEntries(int& position, int otherPosition) {
    if (!Valid(position) || !Valid(otherPosition)) return;
    std::swap(At(position), At(otherPosition));
    // The caller's position follows the record to its new place.
    position = otherPosition;
}

// An empty table gives 1, which is not a valid entry there.
int TDividends::FindOldest() const {
    int oldest = 1;
    double day = 0;
    for (int i = 1; i <= Count; ++i) {
        if (day == 0 || At(i).DateValue < day) {
            oldest = i;
            day = At(i).DateValue;
        }
    }
    return oldest;
}

void TDividends::DropOldestOverLimit() {
    while (Count > MaxDividends)
        DeleteEntry(FindOldest());
    CountOlder();
}

void TDividends::CountOlder() {
    OlderCount = 0;
    // Undated entries, and those of the deletion day itself, do not count as older.
    for (int i = 1; i <= Count; ++i)
        if (At(i).DateValue > 0 && At(i).DateValue < DeletionDay) ++OlderCount;
}

void TDividends::AddToTotal(int n) {
    // Net excludes the foreign income part, so both are added.
    if (Valid(n) && At(n).Kind == 'O') DividendsTotal += At(n).Net + At(n).FidNet;
}

void TDividends::SubtractFromTotal(int n) {
    if (Valid(n) && At(n).Kind == 'O') DividendsTotal -= At(n).Net + At(n).FidNet;
}

// Leaves the date value, the purchase fields and the imported name out of the comparison.
bool TDividends::SameDividend(const TDividendRec& a, const TDividendRec& b) {
    return a.SecurityNo == b.SecurityNo && a.Kind == b.Kind && a.DateText == b.DateText &&
           a.NumberHeld == b.NumberHeld && a.FidTax == b.FidTax && a.FidNet == b.FidNet &&
           a.TaxCredit == b.TaxCredit && a.Net == b.Net && a.Equalisation == b.Equalisation &&
           a.Reference == b.Reference && a.BankFile == b.BankFile;
}

void TDividends::ClearEntry(TDividendRec& rec) {
    rec = TDividendRec{};
}
