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
#include "TextCompare.h"

namespace {

// Unpriced securities hold this tiny price rather than 0.
constexpr double NoPriceBelow = 0.000002;

// 1 when the chosen data source's price list knows the security, by code or by name as the
// downloads match them; 0 with no source chosen.
double InPriceList(const TSecurityRec& security) {
    if (MasterFiles.CurrentSource == 0) return 0;
    if (MiscDown.UpdateByCode) return PriceIndex.NameOfCode(security.Code.View()).empty() ? 0 : 1;
    return PriceIndex.CodeOfName(security.Name.View()).empty() ? 0 : 1;
}

void AddRow(TAllData& rows, const std::string& portName, const TSecurityRec& security) {
    TAllDataRow row;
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
    if (filters.Current && row.Value[1] == 0) return false;
    switch (filters.Only) {
    case FilterNoCodes:
        return row.Text[0].empty();
    case FilterNoComp:
        return row.Text[1].empty();
    case FilterNotInList:
        return row.Value[2] == 0;
    case FilterNoPrice:
        return row.Value[0] < NoPriceBelow;
    default:
        return true;
    }
}

} // namespace

void AddPortfolioFileRows(TAllData& rows, const std::string& folder, const std::string& file) {
    const std::string portName = FileNameNoExt(file);
    if (FileOpen[KindPortfolio] && SameTextNoCase(FileShortName[KindPortfolio], portName)) {
        const TSecurities& s = *CurrentPortfolio.Securities;
        for (int i = 1; i <= s.Count; ++i)
            AddRow(rows, portName, s.Records[static_cast<size_t>(i)]);
        return;
    }
    std::string description;
    int count = 0;
    bool locked = false;
    std::vector<TSecurityRec> securities;
    if (!SecondPortfolio.ReadFileHeader(AddBackslash(folder) + file, description, count, securities,
                                        locked))
        return;
    for (int i = 1; i <= count; ++i)
        AddRow(rows, portName, securities[static_cast<size_t>(i)]);
}

void FilterNameRows(TAllData& all, TAllData& shown, const TNameCheckFilters& filters) {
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
    static const char* const endings[] = {"", "No code name entered", "Not in Companies file",
                                          "Not in Download list", "No price entered"};
    return std::string("Name Check: ") +
           (filter >= FilterNoCodes && filter <= FilterNoPrice ? endings[filter] : "");
}
