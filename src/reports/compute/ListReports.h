#pragma once

// The lists of transactions and of dividends of the open portfolio: one line per entry that
// passes the report choices, optionally in groups with their headings and sub-totals, then the
// totals. The figures come from the portfolio's records and from the holding totals that the
// portfolio keeps current; nothing is computed here that the engine owns.

#include "Portfolio.h"
#include "Report.h"
#include "ReportChoices.h"

// Window tags of the two lists.
constexpr int TagTransactionsList = 123;
constexpr int TagDividendsList = 124;

// Fill the cleared report.
void BuildTransactionsList(TMyReport& report, const TPortfolio& portfolio,
                           const TTransReportSpec& spec);
void BuildDividendsList(TMyReport& report, const TPortfolio& portfolio,
                        const TDiviReportSpec& spec);

// Creating a list window resets what it lists (the filters and their shown texts); the layout,
// dates and columns keep the choices made earlier in the run.
void ResetListScope(TListReportSpec& spec);

// A list narrowed to one security from outside its dialog (0: all of them) names it in its
// heading, as the dialog's choice would.
void ChooseListSecurity(TListReportSpec& spec, const TPortfolio& portfolio, int security);

// The dividend kinds of the lists: 1 "Ordinary", 2 "Scrip", 3 "Accumulation", 4 "Foreign Income"
// (the foreign income part of ordinary dividends), and the record letter each selects.
constexpr int DividendKindCount = 4;
const char* DividendKindName(int kind);
char DividendKindLetter(int kind);
