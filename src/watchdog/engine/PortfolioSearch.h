#pragma once

// The portfolio files that hold a security: for each, the file's description, the number held,
// the cost and the value, with their totals. Rows: code the file (no extension, case-tidied),
// name its description, numbers 1 the number held, 2 the cost, 3 the value.

#include <string>
#include <vector>

#include "AllData.h"
#include "Securities.h"

struct TSearchTotals {
    double Held = 0;
    double Cost = 0;
    double Value = 0;
};

// Number held x price / price divisor (x price for divisor 0).
double HoldingValue(const TSecurityRec& security);

// Every security name of every portfolio file of the folder, held or not: sorted, each once.
std::vector<std::string> PortfolioSecurityNames(const std::string& folder);

// The files whose first security of exactly that name is held (every one with zero on).
void SearchPortfolios(const std::string& folder, const std::string& name, bool zero, TAllData& rows,
                      TSearchTotals& totals);
