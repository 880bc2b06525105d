#pragma once

// Writing a report to a file: text in fixed columns, tab- or comma-separated text, RTF or HTML.
// Every line ends with CR LF. Text for other programs is UTF-8; RTF stays 7-bit with its own
// escapes. Comma-separated fields that hold a comma or a quote are quoted, no text field of a
// tab- or comma-separated file begins a spreadsheet formula, and HTML escapes its markup
// characters, so names from downloads and imports cannot break the file or run in a spreadsheet.

#include <string>

#include "FileUtil.h"
#include "PresentationSettings.h"
#include "Report.h"
#include "SafeFile.h"

// Separator kinds of the text writer.
constexpr int SeparatorFixed = 0;
constexpr int SeparatorTab = 1;
constexpr int SeparatorComma = 2;

// Writer results, those of every data file's writer.
constexpr int ReportSaved = SaveWritten;
constexpr int ReportNotSaved = SaveFailed;
constexpr int ReportDiskFull = SaveDiscFull;
// A print that put nothing on paper: declined, cancelled, without room or refused.
constexpr int ReportNotPrinted = 3;

// The bytes of each kind of file. The RTF page takes the margins of the report layout.
std::string ReportText(const TMyReport& report, int separatorKind);
std::string ReportRtf(const TMyReport& report, const TOptReportMargins& layout);
std::string ReportHtml(const TMyReport& report);

// Writes the report safely (a temporary file, then a rename over the target) in the kind its
// file name's extension selects, compared in lower case: ".rtf" (with the margins of
// ReportMargins), ".htm", anything else text with the separator kind. Returns ReportSaved,
// ReportNotSaved when the file could not be created or written, or ReportDiskFull when the place
// that receives it has less than 2000 bytes free. A failure leaves any previous file as it was. The
// free-space test can be replaced (tests).
using TDiskFullTest = bool (*)(const std::string& path);
int SaveReportFile(const TMyReport& report, int separatorKind, const std::string& fileName,
                   TDiskFullTest diskIsFull = DiskIsFull);
