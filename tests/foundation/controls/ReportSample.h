#pragma once

// A small report of the kind the report windows build: a title, a header block, column headings
// and body rows with dates, names, numbers and closing rules.

#include "Report.h"

void FillSampleReport(TMyReport& report, int bodyRows);

// The number of pages in a PDF file written by the printer.
int PdfPageCount(const std::string& path);
