#pragma once

// The current and historic summaries of the open portfolio, with their capital gains variants:
// built from the holding totals into a report. The holding totals are recomputed for the
// build and left recomputed over the whole history afterwards, so that other windows never
// show the holdings of an earlier date.

#include <string>

#include "Portfolio.h"
#include "Report.h"
#include "SummarySpec.h"

// The report title of a summary tag.
std::string SummaryTitle(int tag);

// Fills the cleared report. The choices are the window's copy: a build completes them (an
// empty date becomes today's, the tax rate is set).
void BuildCurrentSummary(TMyReport& report, TPortfolio& portfolio, TSummarySpec& spec);
void BuildHistoricSummary(TMyReport& report, TPortfolio& portfolio, TSummarySpec& spec);
