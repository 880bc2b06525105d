/*
 * Sets up the global services and settings that the summaries read, and runs a summary the way the
 * tests need it: sort, clear, take the specification, build. The readers then split the finished
 * report's lines into trimmed cells, so that tests compare texts and not column positions.
 */
#include "SummaryTestSupport.h"

#include "Dates.h"
#include "HoldingTotals.h"
#include "Numbers.h"
#include "Portfolio.h"
#include "PresentationSettings.h"
#include "ReportChoices.h"
#include "ReportExport.h"
#include "ShareTotals.h"
#include "Summaries.h"

// The half day sets the fixed time to noon.
TSummaryTest::TSummaryTest() : clock(TextToDay("15Jun21") + 2 + 0.5) {
    // The clock counts from 30 December 1899, day numbers from 1 January 1900.
    SetClock(&clock);
    SetShareTotals(&HoldingTotals());
    VarRepStartUp();
    ReportMargins.ValueDigits = 6;
    ReportMargins.NameChars = 16;
    CurrentPortfolio.PriceDate = "01Jun21";
}

TSummaryTest::~TSummaryTest() {
    // The globals must let go of the clock here, because it is a member and is destroyed right
    // after this body.
    SetShareTotals(nullptr);
    SetClock(nullptr);
    VarRepStartUp();
}

void TSummaryTest::BuildCurrent(int tag) {
    Sort();
    // One report object serves the whole test, so an earlier build is cleared before the next.
    report.ClearReport();
    spec = TakeCurrentSpecification(tag, CurrentPortfolio);
    BuildCurrentSummary(report, CurrentPortfolio, spec);
}

void TSummaryTest::BuildHistoric(int tag) {
    Sort();
    report.ClearReport();
    spec = TakeHistoricSpecification(tag, CurrentPortfolio);
    BuildHistoricSummary(report, CurrentPortfolio, spec);
}

std::vector<std::string> TSummaryTest::Cells(const std::string& line) {
    std::vector<std::string> cells;
    for (const TReportCell& cell : ReadReportLine(line))
        cells.push_back(TrimBlanks(cell.Text));
    return cells;
}

std::vector<std::vector<std::string>> TSummaryTest::Body() const {
    std::vector<std::vector<std::string>> body;
    for (const std::string& line : report.BodyLines())
        body.push_back(Cells(line));
    return body;
}

int TSummaryTest::RowIndex(const std::string& first) const {
    const auto body = Body();
    for (size_t i = 0; i < body.size(); ++i)
        for (const std::string& cell : body[i]) {
            if (cell.empty()) continue;
            if (cell == first) return static_cast<int>(i);
            // Only the first filled cell counts: a line of "", "Total", "5" is found by "Total"
            // and not by "5".
            break;
        }
    return -1;
}

std::vector<std::string> TSummaryTest::Row(const std::string& first) const {
    const int i = RowIndex(first);
    // A missing row gives no cells, so a comparison fails with a readable difference.
    return i < 0 ? std::vector<std::string>{} : Body()[static_cast<size_t>(i)];
}

std::vector<std::string> TSummaryTest::Headings(int line) const {
    return Cells(report.HeadingLines().at(static_cast<size_t>(line)));
}

std::vector<std::string> TSummaryTest::Header(int line) const {
    return Cells(report.Header2Lines().at(static_cast<size_t>(line)));
}

std::string TSummaryTest::Dump() const {
    return ReportText(report, SeparatorFixed);
}
