// The orders of the portfolio's transactions and dividends. The quicksorts are not stable; the
// order of equal entries that they leave is what users see, so they keep their exact steps.

#include <numeric>

#include "Portfolio.h"
#include "QuickSort.h"

namespace {

// Compares rather than subtracts, so values far apart cannot overflow and turn the sign round.
template <typename T> int CompareNumbers(T a, T b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

bool SameSecurityAndDay(const TTransactionRec& a, const TTransactionRec& b) {
    return a.SecurityNo == b.SecurityNo && a.DateValue == b.DateValue;
}

bool SameDayAndTime(const TTransactionRec& a, const TTransactionRec& b) {
    return a.DateValue == b.DateValue && a.TimeCode == b.TimeCode;
}

// One pass over the list: where the test holds for the records at p and p + 1 they change
// places, and the walk goes on from p + 1 (so a record can travel several places).
template <typename RecordAt, typename Test>
void ExchangePass(TTransOrder& list, int count, RecordAt recordAt, Test test) {
    // Stops at count - 1 because each step also looks at p + 1; a list of one or no entries is
    // left alone.
    for (int p = 1; p <= count - 1; ++p) {
        auto& a = list[static_cast<size_t>(p)];
        auto& b = list[static_cast<size_t>(p + 1)];
        // Only the entry numbers in the list change places, not the records. With a sale followed
        // by two purchases of the same security at one moment, the sale moves from 1 to 2 and then
        // to 3 within the one pass.
        if (test(recordAt(a), recordAt(b))) std::swap(a, b);
    }
}

// The orders by name, date and reference, which transactions and dividends share.
template <typename Rec>
int CompareEntryKeys(const TPortfolio& p, const Rec& a, const Rec& b, char key) {
    // Uses only fields that both kinds of record have. A key not listed makes all entries equal,
    // so sorting by it tells none of them apart.
    switch (key) {
    case KeySecurityName:
        return CompareTextNoCase(p.SecurityName(a.SecurityNo), p.SecurityName(b.SecurityNo));
    case KeyDate:
        return CompareNumbers(a.DateValue, b.DateValue);
    case KeyReference:
        return CompareTextNoCase(a.Reference, b.Reference);
    default:
        return 0;
    }
}

// Looks at the type of the first record only. Security, day and time must all agree, so a sale
// never moves past a record of another security or another moment.
bool SaleBeforeSameMoment(const TTransactionRec& a, const TTransactionRec& b) {
    return a.SecurityNo == b.SecurityNo && SameDayAndTime(a, b) && a.TypeLetter == 'S';
}

} // namespace

// Time is handled here because the comparison shared with dividends has no case for it.
int TPortfolio::CompareTransactions(const TTransactionRec& a, const TTransactionRec& b,
                                    char key) const {
    if (key == KeyTime) return CompareNumbers(a.TimeCode, b.TimeCode);
    return CompareEntryKeys(*this, a, b, key);
}

// Sorts positions lo to hi of a list of entry numbers, looking up the records for each comparison.
// The sign turns the result round for a descending sort, and equal entries still compare as 0.
void TPortfolio::QuickSortTransactions(TTransOrder& list, int lo, int hi, bool descending,
                                       char key) {
    const int sign = descending ? -1 : 1;
    QuickSortItems(list, lo, hi, [&](int32_t a, int32_t b) {
        return sign * CompareTransactions(Transactions->At(a), Transactions->At(b), key);
    });
}

void TPortfolio::SortTransactions() {
    TTransactions& t = *Transactions;
    const int count = t.Count;
    if (count == 0) return;
    auto& list = t.CalcOrder;
    // Starts from entry order each time, so the result does not depend on how CalcOrder stood
    // before. That matters because the quicksort is not stable and its input order affects where
    // equal entries end up.
    std::iota(list.begin() + 1, list.begin() + count + 1, 1);
    const auto recordAt = [&](int n) -> const TTransactionRec& { return t.At(n); };
    const auto at = [&](int p) -> const TTransactionRec& { return t.At(list[size_t(p)]); };
    QuickSortTransactions(list, 1, count, false, KeyDate);
    ForEachRun(
        count, [&](int p, int q) { return SameSecurityAndDay(at(p), at(q)); },
        [&](int p, int q) { QuickSortTransactions(list, p, q, false, KeyTime); });
    // Comes last, since a later sort by time could disturb the places it gives to sales.
    ExchangePass(list, count, recordAt, SaleBeforeSameMoment);
}

// Sorts each run of entries that agree on the main key by the secondary key, always ascending. The
// list must already be sorted by the main key, so that equal entries stand together.
void TPortfolio::SortRunsOf(TTransOrder& list, char key, char secondary) {
    const auto at = [&](int p) -> const TTransactionRec& {
        return Transactions->At(list[static_cast<size_t>(p)]);
    };
    const auto sameKey = [&](int p, int q) {
        const TTransactionRec& a = at(p);
        const TTransactionRec& b = at(q);
        switch (key) {
        case KeySecurityName:
            // Goes by security number, so two securities that share a name form separate runs.
            return a.SecurityNo == b.SecurityNo;
        case KeyDate:
            return a.DateValue == b.DateValue;
        case KeyReference:
            return a.Reference == b.Reference;
        default:
            // With any other key no two entries agree, and the secondary key changes nothing.
            return false;
        }
    };
    ForEachRun(Transactions->Count, sameKey,
               [&](int p, int q) { QuickSortTransactions(list, p, q, false, secondary); });
}

void TPortfolio::SortTransactionOrder(TTransOrder& list, int& position) {
    TTransactions& t = *Transactions;
    // Cleared before the early returns, so a manual order or an empty table also counts as dealt
    // with.
    t.Resort = false;
    AdvanceSortStateWithSecondary(t.SortState);
    const char letter = t.SortState.Letter;
    const int count = t.Count;
    if (letter == 'M' || count == 0) return;
    // Keeps the entry number behind the selected position. The sort rearranges only the list, so
    // this number still names the same transaction afterwards; 0 stands for no selection.
    const int remembered = t.Valid(position) ? list[static_cast<size_t>(position)] : 0;
    const auto recordAt = [&](int n) -> const TTransactionRec& { return t.At(n); };
    const auto at = [&](int p) -> const TTransactionRec& { return t.At(list[size_t(p)]); };

    QuickSortTransactions(list, 1, count, false, letter);
    SortRunsOf(list, letter, t.SortState.Secondary);
    // Within one security and day, time overrides the order that the secondary key has just given.
    ForEachRun(
        count, [&](int p, int q) { return SameSecurityAndDay(at(p), at(q)); },
        [&](int p, int q) { QuickSortTransactions(list, p, q, false, KeyTime); });
    if (letter == KeyDate) {
        // At one moment a demerger or a transfer comes before the record above it, and a
        // sale after the other records of its security.
        for (char moved : {'E', 'T'})
            ExchangePass(list, count, recordAt,
                         [moved](const TTransactionRec& a, const TTransactionRec& b) {
                             return b.TypeLetter == moved && SameDayAndTime(a, b);
                         });
        ExchangePass(list, count, recordAt, SaleBeforeSameMoment);
    }
    position = PositionIn(list, count, remembered);
}

// ---- Dividends ----

namespace {

bool SameDividendKey(const TPortfolio& p, const TDividendRec& a, const TDividendRec& b, char key) {
    switch (key) {
    case KeySecurityName:
        // Compares names rather than security numbers, unlike the run test for transactions, so
        // dividends of two securities with the same name form one run.
        return p.SecurityName(a.SecurityNo) == p.SecurityName(b.SecurityNo);
    case KeyDate:
        return a.DateValue == b.DateValue;
    case KeyReference:
        return a.Reference == b.Reference;
    default:
        return false;
    }
}

} // namespace

// Moves the dividend records themselves, as there is no order list between them and the display.
// An entry number taken before the sort may therefore mean another dividend after it.
void TPortfolio::QuickSortDividends(int lo, int hi, bool descending, char key) {
    const int sign = descending ? -1 : 1;
    QuickSortItems(Dividends->Records, lo, hi, [&](const TDividendRec& a, const TDividendRec& b) {
        return sign * CompareEntryKeys(*this, a, b, key);
    });
}

void TPortfolio::SortDividends(int& position) {
    TDividends& d = *Dividends;
    d.Resort = false;
    AdvanceSortStateWithSecondary(d.SortState);
    const char letter = d.SortState.Letter;
    if (letter == 'M' || d.Count == 0) return;
    const bool remember = d.Valid(position);
    // A full copy is needed, because the record at this position may be replaced during the sort.
    const TDividendRec remembered = remember ? d.At(position) : TDividendRec{};
    QuickSortDividends(1, d.Count, false, letter);
    ForEachRun(
        d.Count, [&](int p, int q) { return SameDividendKey(*this, d.At(p), d.At(q), letter); },
        [&](int p, int q) { QuickSortDividends(p, q, false, d.SortState.Secondary); });
    // The last dividend becomes the selection when there was no valid one before or no match is
    // found. Of several matching dividends, the first is taken.
    position = d.Count;
    if (!remember) return;
    for (int i = 1; i <= d.Count; ++i)
        if (TDividends::SameDividend(d.At(i), remembered)) {
            position = i;
            break;
        }
}

// ---- Saving prepares the orders ----

void TPortfolio::PrepareForSave() {
    // A throwaway that the sorts need as an argument; its final value is not used.
    int position = 1;
    // The flag matters, because a sort also advances the table's sort state and should not run
    // without need. SortTransactionOrder clears it, so a second save does not sort again.
    if (Transactions->Resort) SortTransactionOrder(Transactions->DisplayOrder, position);
    if (Dividends->Resort) SortDividends(position);
    // Either flag has order 1 sorted first, ahead of order 2 or 3.
    if (Securities->Resort2 || Securities->Resort3) Securities->SortOrder(1, position);
    if (Securities->Resort2) Securities->SortOrder(2, position);
    if (Securities->Resort3) Securities->SortOrder(3, position);
    if (Instruments->Resort) Instruments->SortOrder(position);
    if (BusSectors->Resort) BusSectors->SortOrder(position);
    if (GeoSectors->Resort) GeoSectors->SortOrder(position);
    if (PortFiles->Resort) PortFiles->SortEntries(position);
    if (BankFiles->Resort) BankFiles->SortEntries(position);
    // Runs on every call, whether or not a table was sorted, and after all the sorting.
    CalcTotals();
}
