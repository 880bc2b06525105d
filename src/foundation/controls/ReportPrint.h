#pragma once

// Printing a report: laid out for the printer with the report-layout margins, shrunk to the
// paper's width when the user agrees, page by page with the date, identifier, title block and
// column headings repeated, for each copy a print job of its own, shown and cancelled in the
// Printing window.

#include <vector>

#include "Report.h"

class QPrinter;
class QWidget;

// The printer reports and charts print on; the print dialog sets it up. Created on first use.
QPrinter& Printer();

// How many rows each part of a report takes on paper.
struct TPrintCounts {
    int TitleLines = 0;
    int Header1 = 0;
    int Header2 = 0;
    int Header3 = 0;
    int Headings = 0;
    int Body = 0;
    bool NoHeading = false;
    bool ShowDate = false;
    bool ShowIdentifier = false;
    // The body lines that hold nothing but rules: a rule belongs to the total under it, so a
    // page never ends with one while the body goes on.
    std::vector<bool> BodyRules;

    // The date and identifier rows with the blank row under them.
    int DateRows() const;
    // The rows every page repeats: the date rows and, with heading, the title block and headings.
    int RepeatedRows() const;
    // The report's lines in printing order: title block, header blocks, headings, body.
    int Total() const;
};

TPrintCounts PrintCountsOf(const TMyReport& report, int titleLines);

// A row of a printed page; blank rows are not listed.
struct TPrintRow {
    enum TKind { Date, Identifier, Title, Line };
    TKind Kind = Line;
    int Row = 0; // from 0 at the top of the page
    TReportSection Section = TReportSection::Body;
    int Index = 0; // the line in its section
};

// The rows of the next page, given the count of report lines earlier pages of the copy printed;
// the count is advanced by the lines this page prints for the first time.
std::vector<TPrintRow> PlanReportPage(const TPrintCounts& counts, int linesPerPage, int& printed);

// Whether a page has room to make progress: at least 5 lines, and the repeated rows with one
// more line under them. Otherwise every page would print the same repeated rows for ever.
enum class TPageRoom { Enough, TooFewLines, NoLineRoom };
TPageRoom PageRoom(const TPrintCounts& counts, int linesPerPage);

// The pages one copy takes; 0 when the page has no room.
int CountReportPages(const TPrintCounts& counts, int linesPerPage);

// Prints the copies of the report on the printer. `view` is the report's window, repainted while
// the run lets the message loop work; it may be null. True only when every copy's pages went to
// the printer whole: a run the user declined or cancelled, that found no room on the page or no
// page in the range asked for, or that the printer refused, printed nothing worth counting.
bool PrintReport(const TMyReport& report, QPrinter& printer, int copies, QWidget* view);
