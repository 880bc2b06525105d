#pragma once

// The list of one name's prices over the open companies file's date axis: every date with its
// open, close, high, low and volume; the closes (or the dates alone) in five groups of columns;
// or one comma-separated line a date for other programs.

#include <string>

class TCompanies;
class TMyReport;
struct TPricesReportSpec;

// The width of a price (volume) column of a value range code: 5 less the code, at least 8.
int PricesListWidth(int rangeCode);

// The line of a date in the comma-separated form: "06-Apr-98" in quotes, then the values.
std::string PricesListCsvLine(const TCompanies& companies, int company, int dateIndex,
                              bool closingOnly);

// Fills the cleared report; a company outside the open file lists the dates without prices.
// Names are cut to the name characters.
void BuildPricesList(TMyReport& report, const TCompanies& companies, const TPricesReportSpec& spec,
                     int nameChars);
