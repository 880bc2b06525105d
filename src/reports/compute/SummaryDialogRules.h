#pragma once

// Rules the specify dialogs of the summaries share, kept apart from the dialogs so that they
// can be checked without a screen: the dates of a tax or company year in the tax-year list,
// the capital gains period of such a year, the captions of the tax-rate buttons, the tax band
// preset and how two groupings are tidied.

#include <string>

class TPortfolio;

struct TDateRangeText {
    std::string From;
    std::string To;
};

// The year at a position of the tax-year list: 06Apr to 05Apr for a person; for a company with
// its year ending in month M, the first of the month after M to the end of month M a year on
// (the same calendar year when M is 12).
TDateRangeText TaxYearRange(int position, const TPortfolio& portfolio);
// The tax year at a position of the list, 06Apr to 05Apr, whoever owns the portfolio.
TDateRangeText TaxYearRange(int position);
// The position in the capital gains period list for that year: a company's always 0.
int CgtPeriodOfTaxYear(int position, const TPortfolio& portfolio);

// The tax-rate buttons' captions and hints for a last date of sale.
struct TTaxButtonTexts {
    std::string Lower;
    std::string Higher;
    std::string LowerHint;
    std::string HigherHint;
};
TTaxButtonTexts TaxButtonTexts(const std::string& dateText);

// A band not yet chosen (0) follows the marginal income tax rate: 2 from 25%, else 1.
int PresetTaxBand(int band);

// The same grouping twice keeps only the first; a second grouping alone moves to the first.
void TidyGroupings(int& first, int& second);
