#pragma once

// The rows of the portfolio name check: every security of every portfolio file of a folder with
// its code, price, holding, the companies file that holds its prices and whether the chosen
// data source's price list knows it; the filters that keep the rows needing attention, and the
// sorts of the check's columns.

#include <functional>
#include <string>

#include "AllData.h"

class TMyReport;
class TPortfolio;

// The columns of the check, in grid order.
enum TNameCheckColumn {
    CheckPortCol,
    CheckNameCol,
    CheckCodeCol,
    CheckPriceCol,
    CheckCompCol,
    CheckListCol,
    CheckColumnCount
};

// At most one of the four attention filters is on; "current" works beside them.
enum TNameCheckFilter { FilterNone, FilterNoCodes, FilterNoComp, FilterNotInList, FilterNoPrice };

struct TNameCheckFilters {
    int Only = FilterNone;
    bool Current = true;
};

// Adds a row per security of the portfolio file (name with its extension) in the folder; the
// open portfolio's securities when that file is the one open, so unsaved changes show. A file
// that cannot be read adds nothing.
void AddPortfolioFileRows(TAllData& rows, const std::string& folder, const std::string& file);

// A copy of the rows without those that fail an active filter.
void FilterNameRows(TAllData& all, TAllData& shown, const TNameCheckFilters& filters);

// Sorts the rows by a column: the file then the name, the name then the file, the code, the
// price, the companies file, or the list mark; a number column sorted again is reversed.
void SortNameRows(TAllData& rows, int column);

// The check's caption for the attention filter that is on.
std::string NameCheckCaption(int filter);

// The start every name check report shares: the title, the filter line and an empty line.
void StartNameCheckReport(TMyReport& report, const std::string& title,
                          const std::string& filterName);

// The report's body: a line per shown row made by addRow, the first row fixing the widths.
void AddNameCheckRows(TMyReport& report, TAllData& shown,
                      const std::function<void(const TAllDataRow&)>& addRow);

// The report of the shown rows under the filters.
void BuildPortfolioCheckReport(TMyReport& report, TAllData& shown,
                               const TNameCheckFilters& filters);
