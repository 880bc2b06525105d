/*
 * Gathers the names of companies files into a table, narrows and sorts it, and lays it out as a
 * report. Rows are appended file by file; a filter works on a copy, so the full table stays whole
 * for the next filter. The functions share fields by position: Text[0] is the code, Value[0] the
 * close, Value[1] the day number and Value[2] the list mark. The sorts number these fields from 1,
 * so SortByValue(3) orders by Value[2].
 */
#include "CompanyNameCheck.h"

#include <vector>

#include "Companies.h"
#include "DataSources.h"
#include "Dates.h"
#include "DownloadSettings.h"
#include "FileUtil.h"
#include "Folders.h"
#include "NameIndex.h"
#include "PortfolioNameCheck.h"
#include "PriceDataList.h"
#include "Report.h"

namespace {

// 1 when the chosen data source's download list knows the name, by code or by name as the
// updates match them; 0 with no source chosen.
double InDownloadList(const std::string& name, const std::string& code) {
    // With source 0 each row gets the mark 0, so the not-in-list filter then keeps them all.
    if (MasterFiles.CurrentSource == 0) return 0;
    if (MiscDown.UpdateByCode) return PriceIndex.NameOfCode(code).empty() ? 0 : 1;
    return PriceIndex.CodeOfName(name).empty() ? 0 : 1;
}

// The row's neighbour in the table shares the key; out-of-range rows share nothing.
template <typename Key> bool SharedWithNeighbour(TAllData& rows, int n, Key key) {
    // Only the rows directly before and after are compared, so the table must already be sorted by
    // the same key, or equal keys lying apart are missed.
    const std::string own = key(rows.ReadRow(n));
    for (const int other : {n - 1, n + 1})
        if (other >= 0 && other < rows.Count() && key(rows.ReadRow(other)) == own) return true;
    return false;
}

// Tells whether row n passes the filter. The two duplicate cases rely on the sort
// FilterCompanyRows does first; the others look at the row alone.
bool Keep(TAllData& rows, int n, int filter) {
    const TAllDataRow& row = rows.ReadRow(n);
    switch (filter) {
    case CompFilterNoCodes:
        return row.Text[0].empty();
    case CompFilterDupNames:
        return SharedWithNeighbour(rows, n, [](const TAllDataRow& r) { return r.Name.Str(); });
    case CompFilterDupCodes:
        return SharedWithNeighbour(rows, n, [](const TAllDataRow& r) { return r.Text[0].Str(); });
    case CompFilterNotInList:
        return row.Value[2] == 0;
    case CompFilterNoPrices:
        return row.Value[0] == 0;
    default:
        return true;
    }
}

std::string FilterName(int filter) {
    static const char* const names[] = {"None",
                                        "No codes only",
                                        "Duplicate names only",
                                        "Duplicate codes only",
                                        "Not in Download file only",
                                        "No prices only"};
    // The range test guards the array: a filter outside the known ones reads as "None".
    return filter >= CompFilterNoCodes && filter <= CompFilterNoPrices ? names[filter] : names[0];
}

} // namespace

void AddCompaniesFileRows(TAllData& rows, const std::string& path) {
    // The cut to 16 characters is repeated after the case is tidied, so the length holds whatever
    // the tidying returns. This text is the row's file key, and RemoveCompanyRow must be given it
    // in the same form.
    const std::string file = TidyPathCase(FileNameNoExt(path).substr(0, 16)).substr(0, 16);
    std::string dateText;
    std::vector<TFilePrice> prices;
    Companies.ReadPricesFromFile(path, 99999, 99999, dateText, prices);
    // A dash stands for no date; it becomes empty text here, and the day number below becomes 0
    // without the dash being read as a date.
    const std::string date = dateText == "-" ? std::string() : dateText;
    for (const TFilePrice& price : prices) {
        if (IsTotalOrIndexName(price.Name)) continue;
        TAllDataRow row;
        row.Code = file;
        row.Name = price.Name;
        row.Text[0] = price.Code;
        row.Value[0] = price.Close;
        row.Date = date;
        row.Value[1] = date.empty() ? 0 : TextToDay(date);
        row.Value[2] = InDownloadList(price.Name, price.Code);
        rows.AddEntry(row);
    }
}

void FilterCompanyRows(TAllData& all, TAllData& shown, int filter) {
    // Sorting and deleting below touch only this copy; the source rows keep their order.
    shown.Assign(all);
    if (filter == CompFilterDupNames) shown.SortByNameThenCode();
    if (filter == CompFilterDupCodes) shown.SortByTextAscending(1);
    if (filter == CompFilterNone) return;
    // Walking from the last row, a row's neighbours are still those it was sorted among.
    std::vector<bool> kept(static_cast<size_t>(shown.Count()));
    // Every row is judged before any is deleted. With the names Ace, Ace, Bolt sorted for the
    // duplicate filter, the marks are true, true, false, and only Bolt goes.
    for (int n = 0; n < shown.Count(); ++n)
        kept[static_cast<size_t>(n)] = Keep(shown, n, filter);
    // Deleting from the end leaves the numbers of the rows still to be visited unchanged, so they
    // go on matching their marks.
    for (int n = shown.Count() - 1; n >= 0; --n)
        if (!kept[static_cast<size_t>(n)]) shown.Delete(n);
}

// Orders the table in place by the clicked grid column; a column number outside the enum leaves
// the order as it is.
void SortCompanyRows(TAllData& rows, int column) {
    switch (column) {
    case CompCheckFileCol:
        rows.SortByCodeThenName();
        break;
    case CompCheckNameCol:
        rows.SortByNameThenCode();
        break;
    case CompCheckCodeCol:
        rows.SortByTextAscending(1);
        break;
    case CompCheckPriceCol:
        rows.SortByValue(1);
        break;
    case CompCheckDateCol:
        rows.SortByValue(2);
        break;
    case CompCheckListCol:
        rows.SortByValue(3);
        break;
    default:
        break;
    }
}

void RemoveCompanyRow(TAllData& rows, const std::string& file, const std::string& name) {
    // The walk runs backwards and does not stop at the first match, so a name held twice by the
    // same file loses both rows and no row is skipped after a deletion.
    for (int n = rows.Count() - 1; n >= 0; --n) {
        const TAllDataRow& row = rows.ReadRow(n);
        if (row.Code.Str() == file && row.Name.Str() == name) rows.Delete(n);
    }
}

std::string CompanyCheckCaption(int filter) {
    static const char* const endings[] = {"",
                                          "No code name entered",
                                          "Duplicate names in files",
                                          "Duplicate codes in files",
                                          "Not in Download list",
                                          "No price entered"};
    // An unknown filter, like no filter, gives the bare "Name Check: ".
    return std::string("Name Check: ") +
           (filter >= CompFilterNoCodes && filter <= CompFilterNoPrices ? endings[filter] : "");
}

void BuildCompanyCheckReport(TMyReport& report, TAllData& shown, int filter) {
    // The title takes its filter words from FilterName, which differ from those of the caption.
    StartNameCheckReport(report, "Companies Files", FilterName(filter));
    for (const char* title : {"Comp file", "Name", "Code"})
        report.AddHeadingLeft(title);
    report.AddHeadingRight("Price");
    report.AddHeadingLeft("");
    report.AddHeadingLeft("Last date");
    report.AddHeadingLeft("List");
    report.EndHeadingLine();
    // Each row adds seven cells, in step with the seven headings above; the blank one after the
    // price pairs with the empty heading. A column added to one must be added to the other.
    const auto addRow = [&report](const TAllDataRow& row) {
        report.AddText(row.Code.Str(), 12);
        report.AddText(row.Name.Str(), 24);
        report.AddText(row.Text[0].empty() ? "-" : row.Text[0].Str(), 10);
        report.AddNumber(11, 3, row.Value[0]);
        report.AddText("", 4);
        report.AddText(row.Date.Str(), 10);
        report.AddText(row.Value[2] != 0 ? "Yes" : "-", 5);
    };
    AddNameCheckRows(report, shown, addRow);
}
