/*
 * Keeps the transactions in a table of records with two lists of record numbers beside it, so a
 * change of order moves numbers and not records. Deleting shifts the later records down, so the
 * lists are corrected in the same step. The searches run in record order and answer 0 for no
 * match, while the holding and name-change lookups run through CalcOrder and rely on it being in
 * date order.
 */
#include "Transactions.h"

#include <algorithm>
#include <numeric>

#include "Numbers.h"
#include "OperationSettings.h"

// Case matters in the letters: 'T' and 't', 'K' and 'k', 'E' and 'e' are different types. The
// letters appear again in TransactionLetters, so a new type has to be entered in both and counted
// in TransactionTypeCount.
const std::array<TTransactionType, TransactionTypeCount + 1> TransactionTypes = {{
    {"", 0, 0},
    {"Buy", 'B', 1},
    {"Sell", 'S', 2},
    {"Scrip  issue", 'C', 0},
    {"Rights issue", 'R', 3},
    {"Rights sold", 'L', 3},
    {"Part payment", 'P', 4},
    {"Scrip dividend", 'D', 0},
    {"Consolidation", 'N', 0},
    {"Free issue", 'F', 0},
    {"Capital repayment", 'A', 6},
    {"Equalisation", 'Q', 6},
    {"Accumulation", 'M', 0},
    {"Name change", 'X', 0},
    {"Transfer", 'T', 0},
    {"[Transferred]", 't', 0},
    {"Takeover", 'K', 6},
    {"Demerger", 'E', 0},
    {"[Taken-over comp]", 'k', 0},
    {"[Demerged comp]", 'e', 0},
    {"Non-business asset", 'Y', 0},
    {"Business asset", 'Z', 0},
}};

double PriceEach(const TTransactionRec& rec) {
    const bool part = rec.TypeLetter == 'A' || rec.TypeLetter == 'L';
    return part && rec.Ratios[RatioCashPerShare] > 0 ? rec.Ratios[RatioCashPerShare] : rec.Price;
}

double DealingCostsOf(const TTransactionRec& rec, int priceDivisor) {
    // Shares that change hands without a deal (a transfer, a takeover or demerger) cost nothing
    // to deal: a transfer's price and net amount are the holding's cost carried with it.
    if (std::string_view("KEkeTt").find(rec.TypeLetter) != std::string_view::npos) return 0;
    if (priceDivisor <= 0) return 0;
    // Shares and net amount carry the same sign, so the costs come out positive both ways. With a
    // divisor of 100, buying 1000 at 250 for 2512.50 leaves 12.50, and selling them for -2487.50
    // less -2500.00 leaves 12.50 too.
    return rec.Cost - RoundTwoPlaces(rec.Shares * PriceEach(rec) / priceDivisor);
}

TTransactions::TTransactions() {
    InitEmpty();
}

void TTransactions::InitEmpty() {
    TTransactionRec cleared;
    ClearEntry(cleared);
    Records.fill(cleared);
    Count = 0;
    // Both lists start with each position pointing to the record of the same number.
    std::iota(DisplayOrder.begin(), DisplayOrder.end(), 0);
    std::iota(CalcOrder.begin(), CalcOrder.end(), 0);
    SortState = TSortState{'D', 0, 0, false, false};
    Resort = false;
}

char TTransactions::ValidType(char letter) {
    return letter != 0 && TransactionLetters.find(letter) != std::string_view::npos ? letter : '?';
}

bool TTransactions::IsDuplicate(const TTransactionRec& a, const TTransactionRec& b) {
    return a.SecurityNo == b.SecurityNo && a.TypeLetter == b.TypeLetter &&
           a.DateText == b.DateText && a.Shares == b.Shares && a.Price == b.Price &&
           a.Cost == b.Cost && a.BankFile == b.BankFile;
}

int TTransactions::FindDuplicate(const TTransactionRec& rec) const {
    for (int i = 1; i <= Count; ++i)
        if (IsDuplicate(At(i), rec)) return i;
    return 0;
}

namespace {

// Two figures agree when they print alike: 1.2341 and 1.2344 are both 1.234 to three decimals. The
// plain comparison comes first and spares equal figures the formatting.
bool SameAsStored(double a, double b, int decimals) {
    return a == b || FloatToFixed(a, 0, decimals) == FloatToFixed(b, 0, decimals);
}

} // namespace

int StoredAmountDecimals(char typeLetter) {
    // A taken-over record carries its share of the cost to more places than money needs.
    return typeLetter == 'k' ? 6 : 2;
}

int TTransactions::FindAsStored(const TTransactionRec& rec) const {
    const int amount = StoredAmountDecimals(rec.TypeLetter);
    for (int i = 1; i <= Count; ++i) {
        const TTransactionRec& r = At(i);
        if (r.SecurityNo == rec.SecurityNo && r.TypeLetter == rec.TypeLetter &&
            r.DateText == rec.DateText && r.BankFile == rec.BankFile &&
            SameAsStored(r.Shares, rec.Shares, StoredShareDecimals) &&
            SameAsStored(r.Price, rec.Price, StoredPriceDecimals) &&
            SameAsStored(r.Cost, rec.Cost, amount))
            return i;
    }
    return 0;
}

int TTransactions::FindSameDay(const TTransactionRec& rec) const {
    for (int i = 1; i <= Count; ++i) {
        const auto& r = At(i);
        if (r.SecurityNo == rec.SecurityNo && r.TypeLetter == rec.TypeLetter &&
            r.DateText == rec.DateText)
            return i;
    }
    return 0;
}

// The new record takes the number after the last one, whatever n is; n only sets its place in the
// display order. A full table is left unchanged without notice, so a caller that must know
// compares Count before and after.
void TTransactions::InsertEntry(int n) {
    if (Count >= MaxTransactions) return;
    ++Count;
    ClearEntry(At(Count));
    PlaceInOrder(DisplayOrder, Count, n);
}

void TTransactions::Delete(int n) {
    if (!Valid(n)) return;
    // The last record is cleared after the move because its contents then stand twice. Count goes
    // down last, since the clearing and both order lists still need the old number.
    Records.MoveDown(static_cast<size_t>(n), static_cast<size_t>(Count));
    ClearEntry(At(Count));
    RemoveFromOrder(DisplayOrder, Count, n);
    RemoveFromOrder(CalcOrder, Count, n);
    --Count;
}

void TTransactions::DeleteForSecurity(int s) {
    // Runs from the end because Delete moves the later records down: counting upwards would skip
    // the record that slides into place i.
    for (int i = Count; i >= 1; --i)
        if (At(i).SecurityNo == s) Delete(i);
    // Closes the gap that security s leaves in the numbering: after security 3 goes, a record of
    // security 4 belongs to 3.
    for (int i = 1; i <= Count; ++i)
        if (At(i).SecurityNo >= s) --At(i).SecurityNo;
}

int TTransactions::CountForSecurity(int s) const {
    int n = 0;
    for (int i = 1; i <= Count; ++i)
        if (At(i).SecurityNo == s) ++n;
    return n;
}

bool TTransactions::HasTypeAfter(char letter, int s, double day) const {
    for (int i = 1; i <= Count; ++i) {
        const auto& r = At(i);
        if (r.SecurityNo == s && r.TypeLetter == letter && r.DateValue > day) return true;
    }
    return false;
}

bool TTransactions::SetNextNameChange(int s, double day, std::string_view name,
                                      std::string_view code) {
    for (int p = 1; p <= Count; ++p) {
        // Taking the records in calculation order makes the first match the nearest later name
        // change; one on the day itself does not count.
        auto& r = At(CalcOrder[static_cast<size_t>(p)]);
        if (r.SecurityNo == s && r.TypeLetter == 'X' && r.DateValue > day) {
            r.OldName = name;
            r.OldCode = code;
            return true;
        }
    }
    return false;
}

double TTransactions::HoldingBefore(const TTransactionRec& rec) const {
    const bool byTime = MiscOper.ShowTransactionTime;
    double total = 0;
    for (int p = 1; p <= Count; ++p) {
        const auto& r = At(CalcOrder[static_cast<size_t>(p)]);
        // The record itself may already be in the table, and it must not count towards the holding
        // before it.
        if (r.SecurityNo != rec.SecurityNo || IsDuplicate(r, rec)) continue;
        const bool notEarlier =
            byTime ? r.DateValue > rec.DateValue ||
                         (r.DateValue == rec.DateValue && r.TimeCode >= rec.TimeCode)
                   : r.DateValue >= rec.DateValue;
        // Stopping here is right only while CalcOrder is sorted by date, and by time within a day
        // when times are shown.
        if (notEarlier) break;
        // A consolidation states the new holding and replaces the total; other counted types add
        // to it, disposals with negative shares. Buying 100, consolidating to 50 and buying 10
        // gives 60.
        if (r.TypeLetter == 'N')
            total = r.Shares;
        else if (std::string_view("LPADQE").find(r.TypeLetter) == std::string_view::npos)
            total += r.Shares;
    }
    return total;
}

void TTransactions::MoveInOrder(TTransOrder& list, int& position, int otherPosition) {
    SwapInOrder(list, Count, position, otherPosition);
}

void TTransactions::ClearEntry(TTransactionRec& rec) {
    rec = TTransactionRec{};
}
