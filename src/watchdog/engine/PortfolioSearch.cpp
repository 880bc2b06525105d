/*
 * Goes through the portfolio files of a folder one by one, either to collect the security names or
 * to find one security in them. Both walks take their holdings from ReadPortfolioHoldings and
 * ignore its result, since a failed read leaves no securities and so adds nothing. The search
 * compares names exactly, case included, so it suits a name taken from the collected list.
 */
#include "PortfolioSearch.h"

#include <algorithm>

#include "FileUtil.h"
#include "PortfolioHoldings.h"
#include "TextCompare.h"

double HoldingValue(const TSecurityRec& security) {
    const double value = security.NumberHeld * security.Price;
    // A divisor of 0 counts as none, which avoids the division: 200 held at 150 are worth 300 with
    // divisor 100 and 30000 with divisor 0.
    return security.PriceDivisor != 0 ? value / security.PriceDivisor : value;
}

std::vector<std::string> PortfolioSecurityNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& file : PortfolioFileNames(folder)) {
        TPortfolioHoldings holdings;
        ReadPortfolioHoldings(folder, file, holdings);
        for (const TSecurityRec& security : holdings.Securities)
            names.push_back(security.Name.Str());
    }
    // Names that differ only in case are put in order by their exact text, so equal strings end up
    // side by side, as std::unique needs. "ABC" and "abc" stay two entries, "ABC" first.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int order = CompareTextNoCase(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void SearchPortfolios(const std::string& folder, const std::string& name, bool zero, TAllData& rows,
                      TSearchTotals& totals) {
    // Rows and totals are emptied before the name is tested, so an empty name leaves nothing of an
    // earlier search.
    rows.Clear();
    totals = TSearchTotals();
    if (name.empty()) return;
    for (const std::string& file : PortfolioFileNames(folder)) {
        TPortfolioHoldings holdings;
        ReadPortfolioHoldings(folder, file, holdings);
        const auto found = std::find_if(
            holdings.Securities.begin(), holdings.Securities.end(),
            [&name](const TSecurityRec& security) { return security.Name.Str() == name; });
        if (found == holdings.Securities.end()) continue;
        if (found->NumberHeld == 0 && !zero) continue;
        TAllDataRow row;
        row.Code = FileNameNoExt(file);
        row.Name = holdings.Description;
        row.Value[0] = found->NumberHeld;
        row.Value[1] = found->BookCost;
        row.Value[2] = HoldingValue(*found);
        rows.AddEntry(row);
        totals.Held += row.Value[0];
        totals.Cost += row.Value[1];
        totals.Value += row.Value[2];
    }
}
