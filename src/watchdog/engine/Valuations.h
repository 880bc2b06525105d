#pragma once

// The current values of the portfolio and bank files, read from the files' headers (a bank file
// that is open from memory), and their total. Rows: code the file (no extension, case-tidied),
// name its description, text 1 the currency symbol, text 2 "P" or "B", number 1 the value.

#include <string>

#include "AllData.h"

enum TValuationFiles { ValuePortfolios = 0, ValueBanks = 1, ValueAll = 2 };

struct TValuationTotal {
    double Total = 0;
    // The one currency symbol of the rows; "?" when they differ.
    std::string Currency;
};

// Adds a file's row unless its value is 0 (kept when zero is on) and totals it.
void AddValuation(TAllData& rows, TValuationTotal& total, char kind, const std::string& file,
                  const std::string& description, const std::string& symbol, double value,
                  bool zero);
// Every file of the chosen kinds, sorted by file name.
void ComputeValuations(int files, bool zero, TAllData& rows, TValuationTotal& total);

// A total for a grid cell: the value with its decimals, right-aligned to the width by blanks
// (two a missing digit, as blanks are half as wide, one more for a minus, none in a bold font);
// empty for 0 unless shown; with trailing zeros blanked unless kept.
std::string PadNumber(double value, int width, int decimals, bool bold, bool showZero,
                      bool keepTrailingZeros);
