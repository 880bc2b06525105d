#pragma once

// Buffers of plain series for the computation tests, and a check of a computed series.

#include <string>
#include <vector>

#include "PriceBuffer.h"

// A buffer whose value series holds the values, one date a day from day 100.
TCurrentData Values(const std::vector<double>& values);
// Each of open, high, low and volume given (empty: left 0).
TCurrentData Prices(const std::vector<double>& close, const std::vector<double>& open,
                    const std::vector<double>& high, const std::vector<double>& low,
                    const std::vector<double>& volume);
// The value series 1 .. count.
std::vector<double> Series(const TCurrentData& w);
// Expects the value series to hold the values (to 1e-9 of each, or to the tolerance).
void ExpectSeries(const TCurrentData& w, const std::vector<double>& want, const std::string& what,
                  double tolerance = 1e-9);
