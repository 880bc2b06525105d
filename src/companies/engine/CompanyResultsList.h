#pragma once

// The results of one name of the open companies file as a report: the profit and loss
// statement of one set of results, a table of the basic data of all its sets, or a table of
// their ratios. The figures are worked out apart from the report, so they can be read alone.

#include <array>
#include <string>

class TCompanies;
class TMyReport;
class TResults;
struct TResultRec;
struct TResultsReportSpec;

// Cost of sales, overheads, interest and tax of a set: each difference is 0 unless both of its
// terms are given (not 0).
struct TResultDeductions {
    double CostOfSales = 0;
    double Overheads = 0;
    double Interest = 0;
    double Tax = 0;
};
TResultDeductions ResultDeductions(const TResultRec& result);

// A ratio of the ratios table; shown as "-" when either term is 0.
struct TResultRatio {
    double Numerator = 0;
    double Divisor = 0;
};
// CS/S, GP/S, OV/S, OP/S, Int/S, Pre/S, Tax/S, Net/S, OP/Int and the dividend cover.
constexpr int ResultRatioCount = 10;
std::array<TResultRatio, ResultRatioCount> ResultRatios(const TResultRec& result);

// The position in the table of the name's set at place resultNo (from 1) among its sets in
// stored order; 0 when it has no such set.
int FindResultOfCompany(const TResults& results, int company, int resultNo);

// The report's title for the view its Specify choices ask for.
std::string ResultsReportTitle(const TResultsReportSpec& spec);

// Fills the cleared report with the view its Specify choices ask for.
void BuildResultsList(TMyReport& report, const TCompanies& companies,
                      const TResultsReportSpec& spec);
