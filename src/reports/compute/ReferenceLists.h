#pragma once

// The lists of the portfolio's reference tables: its securities (a table, or grouped by type of
// security or by sector), its types of security with their settings, and the names of each
// sector list.

#include <string>

#include "Portfolio.h"
#include "Report.h"

// Window tags of the four lists.
constexpr int TagSecuritiesList = 126;
constexpr int TagInstrumentsList = 127;
constexpr int TagBusSectorsList = 128;
constexpr int TagGeoSectorsList = 129;

// Layouts of the securities list.
constexpr int SecListNormal = 0;
constexpr int SecListByType = 1;
constexpr int SecListByBusSector = 2;
constexpr int SecListByGeoSector = 3;

// "List of Security Names", "List of Security Types", or "List of " and a sector list's name
// and "s" (list 1 business, 2 geographic).
std::string SecuritiesListTitle();
std::string InstrumentsListTitle();
std::string SectorsListTitle(const TPortfolio& portfolio, int list);

// Fill the cleared report.
void BuildSecuritiesList(TMyReport& report, const TPortfolio& portfolio, int layout);
void BuildInstrumentsList(TMyReport& report, const TPortfolio& portfolio);
void BuildSectorsList(TMyReport& report, const TPortfolio& portfolio, int list);

// The order in which the summaries and lists walk the securities.
constexpr int ReportSecurityOrder = 3;
