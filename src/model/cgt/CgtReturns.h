#pragma once

// The compound annual rate r (per cent) at which the amounts, each invested for its years,
// grow to the value: the secant search that starts from the simple rate.

#include <vector>

#include "Securities.h"

// Every annual return is kept within plus and minus this, per cent a year.
constexpr double ReturnRateLimit = 9999.9;

// Appends a flow to the shared arrays, which grow together on demand; false when the table
// already holds its limit of flows.
bool AppendCashFlow(TCashFlows& flows, double amount, double years, double rate = 0);

// With stopLarge the search also stops when a next guess exceeds 9999900 in size.
double CompoundRateOf(const std::vector<double>& amounts, const std::vector<double>& years,
                      int count, double value, double simple, bool stopLarge);
// Both annual rates of the flows, each within -9999.9 and 9999.9.
void AnnualRatesOf(const std::vector<double>& amounts, const std::vector<double>& years, int count,
                   double value, double& simple, double& compound, bool stopLarge);
