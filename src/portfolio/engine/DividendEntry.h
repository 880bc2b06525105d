#pragma once

// What entering one dividend computes without any window: the tax rate of the security's type,
// and the gross, tax and net parts that follow from whichever of them the user entered.

#include <string>
#include <vector>

struct TTransactionRec;

// The gross, tax and net of one part of a dividend (the UK part or the foreign income part):
// gross = tax + net.
struct TDividendParts {
    double Gross = 0;
    double Tax = 0;
    double Net = 0;
};

// Dividends paid from 06Apr16 carry no tax credit; a day of 0 (no date yet) counts as today.
bool DividendTaxCredited(double day);
// The tax credit rate (per cent) of a dividend of the security paid on the day: the rate of the
// security's type, one of the rates A to E of the tax-rate settings, while dividends carried a
// credit; 0 with no valid security.
double DividendTaxRate(int security, double day);
// The type's rate letter, ": " and its rate with the trailing zeros stripped ("A: 20"); the rate
// alone with no valid security.
std::string DividendRateText(int security);

// Each rule works out the other two parts from the one entered, at the rate (per cent); the
// differences are kept to pennies. A rule that cannot work at the rate returns false and leaves
// the other parts as they were: no gross comes from the net at a rate of 100 or more, and above
// 100 the tax would exceed the gross.
bool GrossEntered(TDividendParts& parts, double rate);
bool TaxEntered(TDividendParts& parts, double rate);
bool NetEntered(TDividendParts& parts, double rate);

// The cash equivalent of the new shares of a scrip dividend: price each x number over the
// price divisor (0 counts as 100), to pennies.
double ScripNet(double priceEach, double newShares, int priceDivisor);

// The purchases ('B') of the security in the calculation order, leaving out those dated after
// the day (none for a day of 0): the purchases an equalisation can belong to.
std::vector<const TTransactionRec*> PurchasesOf(int security, double day);
