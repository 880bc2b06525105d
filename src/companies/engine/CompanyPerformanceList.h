#pragma once

// How the closing prices of the open companies file moved back from a base date: for one name
// over the eight standard periods, for every name over one period (in file order or by gain),
// or as a table of every name's percentage changes over all periods. The comparisons are worked
// out apart from the report, so they can be read alone.

#include <string>
#include <vector>

class TCompanies;
class TMyReport;
struct TPerfReportSpec;

constexpr int PerformancePeriods = 8;

// The name of period 1..8 as stored, in 8 characters ("1 week  ", "1 month ", ... "10 years").
std::string PerformancePeriodName(int period);
// The days of period 1..8 (7, 30, 91, 182, 365, 730, 1826, 3652).
int PerformancePeriodDays(int period);

// One name's close on the base date set against its close on the date of the file nearest to
// `days` before it. The comparison holds when both closes are given and the date found lies
// within a fifth of the period of the date wanted.
struct TPerformance {
    int FoundIndex = 0;
    double BaseDay = 0;    // D0
    double FoundDay = 0;   // D1
    double BasePrice = 0;  // P0
    double FoundPrice = 0; // P1
    bool Valid = false;
    double Gain = 0;          // P0 - P1
    double PercentGain = 0;   // of P1
    double AnnualPercent = 0; // the gain a year, of P1
    // The file does not reach back far enough for longer periods (a period beyond the fifth
    // whose date found is the file's first, less than four fifths of the period back).
    bool Stop = false;
};
TPerformance ComparePerformance(const TCompanies& companies, int company, int baseIndex, int days,
                                int period);

// The index of the date of the file nearest to the text (the earlier of two equally near), and
// the text replaced by that date; an empty text takes the newest date.
int NearestBaseDate(const TCompanies& companies, std::string& dateText);

// The names in display order, or, for order 1 (2), by gain over the period from the largest
// (smallest); a name without a valid comparison counts as a gain of 0.
std::vector<int> PerformanceOrder(const TCompanies& companies, int baseIndex, int period,
                                  int nameOrder);

// Fills the cleared report with the view its Specify choices ask for.
void BuildPerformanceList(TMyReport& report, const TCompanies& companies,
                          const TPerfReportSpec& spec);
