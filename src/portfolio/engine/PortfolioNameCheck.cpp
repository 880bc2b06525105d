/*
 * Builds, filters, sorts and reports the rows of the name check. AddRow decides what each slot of
 * a row holds, and the filters, sorts and report depend on that layout: Text[0] is the security's
 * code, Text[1] its companies file, and Value[0] to Value[2] are price, holding and list mark. A
 * change of the layout must be made in all of them together.
 */
#include "PortfolioNameCheck.h"

#include <vector>

#include "DataSources.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "Portfolio.h"
#include "PriceDataList.h"
#include "Report.h"
#include "TextCompare.h"

namespace {

// Unpriced securities hold this tiny price rather than 0.
constexpr double NoPriceBelow = 0.000002;

// 1 when the chosen data source's price list knows the security, by code or by name as the
// downloads match them; 0 with no source chosen.
double InPriceList(const TSecurityRec& security) {
    if (MasterFiles.CurrentSource == 0) return 0;
    // The lookup goes from code to name, or from name to code, and an empty answer means that the
    // list lacks the security.
    if (MiscDown.UpdateByCode) return PriceIndex.NameOfCode(security.Code.View()).empty() ? 0 : 1;
    return PriceIndex.CodeOfName(security.Name.View()).empty() ? 0 : 1;
}

void AddRow(TAllData& rows, const std::string& portName, const TSecurityRec& security) {
    TAllDataRow row;
    // The row's Code is the portfolio file's name, so sorting by code groups the rows by file. The
    // security's own code goes into Text[0].
    row.Code = TidyPathCase(portName);
    row.Name = security.Name.Str();
    row.Text[0] = security.Code.Str();
    row.Text[1] = CompanyNameIndex.FileOfSecurity(security.Name.View(), security.Code.View());
    row.Value[0] = security.Price;
    row.Value[1] = security.NumberHeld;
    row.Value[2] = InPriceList(security);
    rows.AddEntry(row);
}

bool Keep(TAllData& all, int n, const TNameCheckFilters& filters) {
    const TAllDataRow& row = all.ReadRow(n);
    // Tested ahead of the attention filter, so a row has to pass both: a security without a
    // holding is dropped even if it also lacks a code.
    if (filters.Current && row.Value[1] == 0) return false;
    switch (filters.Only) {
    case FilterNoCodes:
        return row.Text[0].empty();
    case FilterNoComp:
        return row.Text[1].empty();
    case FilterNotInList:
        return row.Value[2] == 0;
    case FilterNoPrice:
        // Compared with the limit rather than with 0, so a stored 0.000001 counts as no price too.
        return row.Value[0] < NoPriceBelow;
    default:
        return true;
    }
}

} // namespace

void AddPortfolioFileRows(TAllData& rows, const std::string& folder, const std::string& file) {
    const std::string portName = FileNameNoExt(file);
    if (IsOpenFileName(KindPortfolio, file)) {
        const TSecurities& s = *CurrentPortfolio.Securities;
        for (int i = 1; i <= s.Count; ++i)
            AddRow(rows, portName, s.Records[static_cast<size_t>(i)]);
        return;
    }
    std::string description;
    int count = 0;
    bool locked = false;
    std::vector<TSecurityRec> securities;
    // Asked of SecondPortfolio, which keeps the open portfolio out of it. The description and the
    // lock are outputs of the call that the rows do not need.
    if (!SecondPortfolio.ReadFileHeader(AddBackslash(folder) + file, description, count, securities,
                                        locked))
        return;
    // Securities are numbered from 1, so the vector has to hold count + 1 elements, with index 0
    // unused.
    for (int i = 1; i <= count; ++i)
        AddRow(rows, portName, securities[static_cast<size_t>(i)]);
}

void FilterNameRows(TAllData& all, TAllData& shown, const TNameCheckFilters& filters) {
    // The target is emptied before the source is read, so the two must be different lists; the
    // same list passed twice would end up empty.
    shown.Clear();
    for (int n = 0; n < all.Count(); ++n)
        if (Keep(all, n, filters)) shown.AddEntry(all.ReadRow(n));
}

void SortNameRows(TAllData& rows, int column) {
    switch (column) {
    case CheckPortCol:
        rows.SortByCodeThenName();
        break;
    case CheckNameCol:
        rows.SortByNameThenCode();
        break;
    case CheckCodeCol:
        // The sort calls number the slots from 1: text 1 is Text[0], the code, and value 3 further
        // down is Value[2], the list mark.
        rows.SortByTextAscending(1);
        break;
    case CheckPriceCol:
        rows.SortByValue(1);
        break;
    case CheckCompCol:
        rows.SortByTextAscending(2);
        break;
    case CheckListCol:
        rows.SortByValue(3);
        break;
    default:
        break;
    }
}

std::string NameCheckCaption(int filter) {
    // Indexed by TNameCheckFilter, so the texts must stay in the order of that enum. A filter
    // outside the four gives the bare caption.
    static const char* const endings[] = {"", "No code name entered", "Not in Companies file",
                                          "Not in Download list", "No price entered"};
    return std::string("Name Check: ") +
           (filter >= FilterNoCodes && filter <= FilterNoPrice ? endings[filter] : "");
}

void StartNameCheckReport(TMyReport& report, const std::string& title,
                          const std::string& filterName) {
    report.ClearReport();
    report.Title = title;
    report.AddHeader1Label("Filter", 6);
    report.AddHeader1Label(":", 2);
    report.AddHeader1Text(filterName, 0);
    report.EndHeader1Line();
    // The first call ends the filter line; this one leaves the empty line below it.
    report.EndHeader1Line();
}

void AddNameCheckRows(TMyReport& report, TAllData& shown,
                      const std::function<void(const TAllDataRow&)>& addRow) {
    if (shown.Count() > 0) {
        // The first row fixes the columns' widths before the headings are laid out.
        addRow(shown.ReadRow(0));
        // The trial row is taken out again and the loop starts over at row 0, so the first row
        // appears once. Without rows addRow is not called at all.
        report.DropLine();
    }
    for (int n = 0; n < shown.Count(); ++n) {
        addRow(shown.ReadRow(n));
        report.EndLine();
    }
}

void BuildPortfolioCheckReport(TMyReport& report, TAllData& shown,
                               const TNameCheckFilters& filters) {
    static const char* const filterNames[] = {"None", "No codes only", "No Companies file only",
                                              "Not in Download file only", "No prices only"};
    const int only =
        filters.Only >= FilterNoCodes && filters.Only <= FilterNoPrice ? filters.Only : 0;
    StartNameCheckReport(report, "Portfolio Files", filterNames[only]);
    // The headings and the fields of addRow must match one for one. There are seven of each,
    // counting the empty one that separates the price from the companies file.
    for (const char* title : {"Port file", "Name", "Code"})
        report.AddHeadingLeft(title);
    report.AddHeadingRight("Price");
    for (const char* title : {"", "Comp file", "List"})
        report.AddHeadingLeft(title);
    report.EndHeadingLine();
    const auto addRow = [&report](const TAllDataRow& row) {
        report.AddText(row.Code.Str(), 11);
        report.AddText(row.Name.Str(), 24);
        report.AddText(row.Text[0].empty() ? "-" : row.Text[0].Str(), 10);
        report.AddNumber(11, 3, row.Value[0]);
        report.AddText("", 4);
        report.AddText(row.Text[1].empty() ? "-" : row.Text[1].Str(), 11);
        report.AddText(row.Value[2] != 0 ? "Yes" : "-", 5);
    };
    AddNameCheckRows(report, shown, addRow);
}
