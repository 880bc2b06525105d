#pragma once

// Small portfolios for the summary tests: the capital gains test portfolio with the holding
// totals installed, a fixed today, and readers that give a report line as its cells' texts.

#include <string>
#include <vector>

#include "CgtTestSupport.h"
#include "Clock.h"
#include "Report.h"
#include "SummarySpec.h"

class TSummaryTest : public TCgtTest {
protected:
    TSummaryTest();
    ~TSummaryTest() override;

    // Builds a summary of the tag from the report specification as the window would.
    void BuildCurrent(int tag = TagCurrentSummary);
    void BuildHistoric(int tag = TagHistoricSummary);

    // The cells of a line, each text with its blanks trimmed.
    static std::vector<std::string> Cells(const std::string& line);
    // The cells of every body line; and the body line whose first non-empty cell is the text.
    std::vector<std::vector<std::string>> Body() const;
    std::vector<std::string> Row(const std::string& first) const;
    // The index of the first body line whose first non-empty cell is the text; -1 when none.
    int RowIndex(const std::string& first) const;
    std::vector<std::string> Headings(int line) const;
    std::vector<std::string> Header(int line) const;
    // The report as fixed-column text, for a failing test's message.
    std::string Dump() const;

    TSummarySpec spec;
    TFixedClock clock;
};
