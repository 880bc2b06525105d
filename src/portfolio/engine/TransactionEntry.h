#pragma once

// What entering one transaction computes without any window: the type names of the type list,
// the sign by which numbers and totals are stored, the net amount, the number of shares that a
// total buys, and the default stop loss of a new holding.

#include <functional>
#include <string>
#include <string_view>

#include "DealingCosts.h"

// -1 while the transaction in hand is a capital repayment, rights sale, equalisation, sale or
// transfer (A, L, Q, S, T), +1 for any other type; 0 until the first transaction is laid out.
// Numbers and totals are stored multiplied by it, and the dealing costs take the purchase rate
// of stamp duty when it is +1.
extern int TransactionSign;

int SignOfType(char letter);
// "-" for a letter that is not a type.
std::string TypeNameOfLetter(char letter);
// 'B' for a name that is not a type's.
char TypeLetterOfName(std::string_view name);
// The types a user enters, in the order of the type list: all but K, E, k, e and t.
std::string_view EnterableTypeLetters();
// The bank category a type posts under; 0 when it never posts.
int BankCategoryOfType(char letter);

// A capital repayment or a sale of rights keeps the share price of its day as its price (the
// capital gains engine's small-disposal test reads it there) and the payment for each share as
// its cash per share.
bool KeepsCurrentPrice(char type);

// Price each x number over the price divisor, rounded to pennies.
double NetAmountOf(double price, double number, int priceDivisor);

// The largest number of shares whose total (as totalOf works it out, dealing costs included)
// comes to the target or just below it, starting from 98 per cent of the target at the price;
// 0 when the price is below 0.000002 (no price).
double SolveNumber(double price, int priceDivisor, double target,
                   const std::function<double(double number)>& totalOf);

// The fixed stop of a new holding bought at the price: the amount per cent below it, rounded
// (halves to even) to the price unit: whole pence for a price in pence (divisor 100), pence
// for a price in pounds (divisor 1).
double DefaultFixedStop(double price, double amountPercent, int priceDivisor);

// The date a transaction is recorded in a bank file: the delay in calendar days, or in weekdays
// when weekends do not count; empty for no date.
std::string BankEntryDate(const std::string& date, int delay, bool countWeekends);

// The portfolio's tax rates as the dealing costs use them.
TDealTaxRates PortfolioTaxRates();
