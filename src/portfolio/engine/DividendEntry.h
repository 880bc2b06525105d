#pragma once

// What entering one dividend computes without any window: the tax rate of the security's type,
// and the gross, tax and net parts that follow from whichever of them the user entered.

#include <string>

// The gross, tax and net of one part of a dividend (the UK part or the foreign income part):
// gross = tax + net.
struct TDividendParts {
    double Gross = 0;
    double Tax = 0;
    double Net = 0;
};

// The dividend tax rate (per cent) of the security's type, one of the rates A to E of the
// tax-rate settings; 0 with no valid security.
double DividendTaxRate(int security);
// The rate's letter, ": " and the rate with its trailing zeros stripped ("A: 20"); the rate alone
// with no valid security.
std::string DividendRateText(int security);

// Each rule works out the other two parts from the one entered, at the rate (per cent); the
// differences are kept to pennies.
void GrossEntered(TDividendParts& parts, double rate);
void TaxEntered(TDividendParts& parts, double rate);
// False, and gross and tax left as they were, when the gross would have to be derived from the
// net at a rate of 100 or more: no gross can be.
bool NetEntered(TDividendParts& parts, double rate);

// The cash equivalent of the new shares of a scrip dividend: price each x number over the
// price divisor (0 counts as 100), to pennies.
double ScripNet(double priceEach, double newShares, int priceDivisor);
