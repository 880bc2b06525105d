#pragma once

// The RPI and CPI tables as readers see them: the report of a table's values or annual
// inflation rates by year and month, the texts of the table window's cells in its four views,
// and the rebasing of a table.

#include <string>

#include "PriceIndexes.h"
#include "Report.h"

// Window tags of the table windows and of the reports, by index kind (1 RPI, 2 CPI).
constexpr int TagRpiTable = 501;
constexpr int TagCpiTable = 502;
constexpr int TagRpiReport = 511;
constexpr int TagCpiReport = 512;

// "Retail Price Index" or "Consumer Price Index"; "RPI" or "CPI".
std::string IndexLongName(int kind);
std::string IndexShortName(int kind);
// The long name, or "Annual Inflation Rate [RPI]" for the rates.
std::string IndexReportTitle(int kind, bool inflation);

// The change (per cent) from the same month a year earlier; false when either value is missing
// or the year is the table's first. Years are table year indexes (1 is 1982).
bool AnnualInflation(const TIndexData& table, int year, int month, double& rate);

// Fills the cleared report: the years from 1982 to the year of the month after the newest
// value, an empty line after each year that divides by five when asked.
void BuildIndexReport(TMyReport& report, const TIndexData& table, bool inflation, bool blankLines);

// ---- The table window ----

constexpr int IndexViewValues = 0;
constexpr int IndexViewRatio = 1;
constexpr int IndexViewInverse = 2;
constexpr int IndexViewInflation = 3;
// What a month without a value shows.
inline const std::string NoIndexValue = "      -";

// The text of a month's cell: the value (index view), the value over the base (ratio), the
// base over the value (inverse) or the annual rate (inflation), right-aligned for the grid.
std::string IndexCellText(const TIndexData& table, int year, int month, int view, double base,
                          int decimals);
// What a typed cell means: the dash of an empty month (with or without its blanks) is 0, a number
// its value; false (and the value unchanged) for a text that is no number.
bool ReadIndexCell(const std::string& text, double& value);

// ---- Rebasing ----

// A typed base date ("Jan87", "jan 87", "1 Jan 1987" ...) as a month 1..12 and a year number
// (year - 1900, 82..128); false when it is no date of 1982 to 2028.
bool ReadRebaseDate(const std::string& text, int& month, int& year);
// "Jan87".
std::string RebaseDateText(int month, int year);
// The value of a month of a year number; 0 outside the table.
double IndexValueAt(const TIndexData& table, int month, int year);
// Makes the month the base with the new value: every value of the table is multiplied by the
// new value over the month's value. False, and nothing changed, when the month has no value.
bool RebaseIndex(TIndexData& table, int month, int year, double value);
