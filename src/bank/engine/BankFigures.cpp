/*
 * Derives the account's figures from the stored balance total and keeps that total in step when
 * entries are added or changed. The total is the current balance; earlier balances are found by
 * working back from it through the amounts. Positions count from 1. A new entry for a full table
 * goes through WouldDropNewEntry before InsertBankEntry, which by itself does not refuse it.
 */
#include "BankFigures.h"

#include <algorithm>
#include <cmath>

#include "MessageBox.h"
#include "Numbers.h"
#include "TextCompare.h"

// Amounts of 100 and -30 with a total of 120 give receipts 100, payments 30 and an opening balance
// of 120 - 100 + 30 = 50. The sums must be complete before the opening balance is taken.
TBankBalances BankBalances(const TBankTransactions& table) {
    TBankBalances b;
    for (int i = 1; i <= table.Count; ++i) {
        const double amount = table.At(i).Amount;
        if (amount > 0)
            b.Receipts += amount;
        else
            b.Payments -= amount;
    }
    b.Current = table.Balance;
    b.Opening = OpeningFromCurrent(b, b.Current);
    return b;
}

double OpeningFromCurrent(const TBankBalances& balances, double current) {
    return current - balances.Receipts + balances.Payments;
}

double CurrentFromOpening(const TBankBalances& balances, double opening) {
    return opening + balances.Receipts - balances.Payments;
}

// With a total of 100 and amounts 10, 20 and 30, position 2 gives 100 - 30 = 70. Position 0 takes
// off every amount and gives the opening balance, 40.
double BalanceAfter(const TBankTransactions& table, int position) {
    double balance = table.Balance;
    for (int i = std::max(position + 1, 1); i <= table.Count; ++i)
        balance -= table.At(i).Amount;
    return balance;
}

std::string BalanceText(double balance, std::string_view symbol) {
    // A balance that shows as 0.00 carries no minus sign.
    const std::string amount = FloatToFixed(std::fabs(balance), 1, 2);
    const bool negative = balance < 0 && amount != "0.00";
    return (negative ? "-" : "") + std::string(symbol) + amount;
}

// The table with the entry inserted at the position, as TBankTransactions::FindOldest would
// walk it: an entry without a date is never the oldest unless every one lacks a date.
bool WouldDropNewEntry(const TBankTransactions& table, int position, const TBankEntry& entry) {
    if (table.Count < MaxBankEntries) return false;
    const int count = table.Count + 1;
    // Positions behind the new entry are shifted by one, since the table itself has not been
    // changed yet.
    const auto day = [&](int i) {
        if (i == position) return entry.DayNumber;
        return table.At(i < position ? i : i - 1).DayNumber;
    };
    int oldest = 1;
    for (int i = 1; i <= count; ++i)
        if (day(i) > 0 && (day(oldest) <= 0 || day(i) < day(oldest))) oldest = i;
    return oldest == position;
}

void ReportEntryPredatesFullFile(const TBankEntry& entry) {
    ShowTaskMessage("Bank File Full",
                    "This new transaction was dated " + entry.DateText.Str() + "." + "\r\r" +
                        "The file is full and this transaction predated " +
                        "all existing transactions and could not be entered." + "\r\r" +
                        "Delete an existing transaction first to enter it.",
                    false, mbOK, mtWarning);
}

int InsertBankEntry(TBankTransactions& table, int position, const TBankEntry& entry) {
    position = std::clamp(position, 1, table.Count + 1);
    table.InsertEntry(position);
    table.At(position) = entry;
    table.NeedsSort = true;
    table.Balance += entry.Amount;
    // The place of the oldest entry is looked up before it is dropped, as it decides the result:
    // inserted at 10 with entry 4 dropped, the new entry ends at 9.
    const int dropped = table.Count > MaxBankEntries ? table.FindOldest() : 0;
    table.DropOldestOverLimit();
    return dropped > 0 && dropped < position ? position - 1 : position;
}

void ChangeBankEntry(TBankTransactions& table, int position, const TBankEntry& entry) {
    if (!table.Valid(position)) return;
    // The old amount is needed here, so this comes before the entry is overwritten. Changing -20
    // to -35 lowers the total by 15.
    table.Balance += entry.Amount - table.At(position).Amount;
    table.At(position) = entry;
    table.NeedsSort = true;
    table.CountOlder();
}

bool IsReservedCategory(const TBankCategories& categories, int n) {
    if (n < 1) return true;
    const std::string_view name = categories.At(n).ShortName.View();
    return std::any_of(BuiltInBankCategories.begin() + 1, BuiltInBankCategories.end(),
                       [&](const TBankCategoryRec& c) { return c.ShortName.View() == name; });
}

bool CategoryInUse(const TBankTransactions& table, int n) {
    for (int i = 1; i <= table.Count; ++i)
        if (table.At(i).Category == n) return true;
    return false;
}

// A list with no selection, row -1, asks for position 0 and so gets category 0.
int CategoryAt(const TBankCategories& categories, int displayPosition) {
    if (displayPosition < 1 || displayPosition > categories.Count) return 0;
    return categories.DisplayOrder[static_cast<size_t>(displayPosition)];
}
