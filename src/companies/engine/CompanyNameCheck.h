#pragma once

// The rows of the companies name check: every name of every companies file of the Companies
// folder with its file, code, latest close and date, and whether the chosen data source's
// download list knows it; the filters that keep the names needing attention (no code, the
// same name or code in more than one place, not in the download list, no price), the sorts of
// the check's columns and its report.

#include <string>

#include "AllData.h"

class TMyReport;

// The columns of the check, in grid order.
enum TCompCheckColumn {
    CompCheckFileCol,
    CompCheckNameCol,
    CompCheckCodeCol,
    CompCheckPriceCol,
    CompCheckDateCol,
    CompCheckListCol,
    CompCheckColumnCount
};

// At most one filter is on.
enum TCompCheckFilter {
    CompFilterNone,
    CompFilterNoCodes,
    CompFilterDupNames,
    CompFilterDupCodes,
    CompFilterNotInList,
    CompFilterNoPrices
};

// Adds a row per name of the companies file at the path, read from its name records alone
// (not the whole file): file (as its name is shown), name, code, latest close, the file's
// latest date and its day number, and the download-list mark. Portfolio totals and the
// inflation tables are left out; a file that cannot be read adds nothing.
void AddCompaniesFileRows(TAllData& rows, const std::string& path);

// A copy of the rows that the filter keeps. The duplicate filters leave the rows sorted by the
// duplicated field; names are duplicates only when spelt exactly alike, and empty codes are
// alike.
void FilterCompanyRows(TAllData& all, TAllData& shown, int filter);

// Sorts by a column: file then name, name then code, code then name, or (descending first,
// then the other way on a repeat) price, date or list mark.
void SortCompanyRows(TAllData& rows, int column);

// The rows of that file and name leave the table.
void RemoveCompanyRow(TAllData& rows, const std::string& file, const std::string& name);

// "Name Check: " and the filter's words.
std::string CompanyCheckCaption(int filter);

// The report of the shown rows under the filter, titled as the check's page.
void BuildCompanyCheckReport(TMyReport& report, TAllData& shown, int filter);
