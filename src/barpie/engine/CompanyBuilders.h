#pragma once

// The builders of the company charts: the prices of one company at dated points before a base
// date, the gains of every company over one period, and the published results of a company,
// one set broken down or one figure over all its sets. They read the companies file and never
// change it.

#include <string>
#include <vector>

#include "PieBarData.h"

class TCompanies;
class TDatePrices;

// ---- The lists the window offers ----

const std::vector<std::string>& PricesMethodTexts();
// "Price", "Gain", "Gain [%]", "Gain [% pa]" by name; the two per-cent gains by period.
const std::vector<std::string>& PricesContentsTexts(int method);
// "1 week" .. "10 years": the periods of PeriodDays 0..7.
const std::vector<std::string>& PeriodTexts();
const std::vector<std::string>& ResultsMethodTexts();
const std::vector<std::string>& ResultsBasisTexts();
// The eleven result items ("Sales (Turnover)" .. "Dividend/share") and the ten ratios.
const std::vector<std::string>& ResultItemTexts();
const std::vector<std::string>& ResultRatioTexts();
// The names of the file in its name order.
std::vector<std::string> CompanyNameTexts(const TDatePrices& prices);
// Each result set of the company at a place of the name order: "06Apr98  [Final]".
std::vector<std::string> ResultSetTexts(const TCompanies& companies, int company);

// ---- Companies by their place in the name order (1-based; 0 is the first) ----

// The record of the company; 0 when there is none at that place.
int CompanyRecordAt(const TDatePrices& prices, int company);
bool CompanyHasResults(const TCompanies& companies, int company);
// From the company after the chosen one (the first when none is chosen), stepping on and
// wrapping round, the first that has results; the chosen one when none other has.
int NextCompanyWithResults(const TCompanies& companies, int company);

// ---- Builders ----

// Contents 0 price, 1 gain, 2 gain per cent, 3 gain per cent a year of one company: the base
// date and eight earlier points (a week .. ten years before), oldest first.
void BuildPricesByName(TPieBarData& data, const TDatePrices& prices, int company, int contents,
                       int basePosition, const TPieBarOptions& options);
// Contents 0 gain per cent, 1 gain per cent a year of every company over the period.
void BuildPricesByPeriod(TPieBarData& data, const TDatePrices& prices, int period, int contents,
                         int basePosition, const TPieBarOptions& options);
// The chosen result set (1-based among the company's; 0 the first) from sales down to net
// profit; with options.Bar off, the pie of the costs that take sales down to net profit.
void BuildResultsOne(TPieBarData& data, const TCompanies& companies, int company, int resultSet,
                     const TPieBarOptions& options);
// One basic item (basis 0) or ratio (basis 1) over every result set of the company, latest
// first.
void BuildResultsAll(TPieBarData& data, const TCompanies& companies, int company, int basis,
                     int item);
