#pragma once

// The figures of the open bank file that the bank windows show and other areas (the bar and
// pie charts, the valuations) can read: the account's balances, the balance after an entry,
// and the rules an entry must pass before it changes the table. Plain values, no windows.

#include <string>
#include <string_view>

#include "BankAccount.h"

// The balances dialog's four figures: the current balance is the balance total; the opening
// balance is what it was before every transaction listed.
struct TBankBalances {
    double Opening = 0;
    double Receipts = 0; // the positive amounts
    double Payments = 0; // the negative amounts, as a positive figure
    double Current = 0;
};
TBankBalances BankBalances(const TBankTransactions& table);
// The opening balance that gives the current one, and the reverse.
double OpeningFromCurrent(const TBankBalances& balances, double current);
double CurrentFromOpening(const TBankBalances& balances, double opening);

// The balance after the entry at a position of the table's current order: the balance total
// less every later entry. A position past the last entry (the blank row) gives the total.
double BalanceAfter(const TBankTransactions& table, int position);
// The status bar's text of a balance: "-" when negative, the currency symbol and the absolute
// amount with 2 decimals.
std::string BalanceText(double balance, std::string_view symbol);

// ---- Changing the table ----

// True when a full table would take the entry, inserted at the position, only to drop it at
// once as its earliest-dated entry.
bool WouldDropNewEntry(const TBankTransactions& table, int position, const TBankEntry& entry);
// Shows "Bank File Full" for an entry that predates every entry of a full file.
void ReportEntryPredatesFullFile(const TBankEntry& entry);
// Inserts the entry at the position and keeps the limit: the earliest entry dropped to make
// room leaves its amount in the balance total. The table waits to be re-sorted. Returns the
// entry's position. The caller has checked IsFull and WouldDropNewEntry first.
int InsertBankEntry(TBankTransactions& table, int position, const TBankEntry& entry);
// The entry at the position becomes the new one; the balance total follows the amount.
void ChangeBankEntry(TBankTransactions& table, int position, const TBankEntry& entry);

// ---- Categories ----

// Category numbers below 1, and those whose short name is one of the built-in ones, cannot be
// changed or deleted.
bool IsReservedCategory(const TBankCategories& categories, int n);
// Some transaction of the table is of the category.
bool CategoryInUse(const TBankTransactions& table, int n);
// The number of the category at a place of the display order; 0 outside it.
int CategoryAt(const TBankCategories& categories, int displayPosition);
