/*
 * Answers a price lookup with one pass over the records of the open companies file, which it
 * leaves unchanged.
 */
#include "CompaniesPrice.h"

#include "Companies.h"
#include "DownloadSettings.h"
#include "TextCompare.h"

double CompaniesPrice(std::string_view name, std::string_view code, const std::string& dateText) {
    const TDatePrices& prices = Companies.Prices;
    // Without the test for an empty code, a security without one would match the first record that
    // has none.
    const bool byCode = MiscDown.UpdateByCode && !code.empty();
    for (int i = 1; i <= prices.CompanyCount; ++i) {
        const TCompanyRec& rec = prices.Company[static_cast<size_t>(i)];
        const bool matches =
            (byCode && SameTextNoCase(rec.Code, code)) || SameTextNoCase(rec.Name, name);
        if (!matches) continue;
        const int dateIndex = prices.IndexOfDate(dateText);
        return dateIndex > 0 ? prices.GetPrice(SeriesClose, i, dateIndex) : 0;
    }
    return -1;
}
