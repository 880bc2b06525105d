#pragma once

// The portfolio's total value is kept as a price series in a companies file (the portfolio's
// total file), under the portfolio's total name.

#include <string>

class TPortfolio;

// "Total:  " and the portfolio's short file name, at most 24 characters.
std::string TotalName(const TPortfolio& portfolio);
// The companies file named by the portfolio's total file, as spelt on the disk when it exists.
std::string TotalFilePath(const TPortfolio& portfolio);
