/*
 * Lays the names out in three columns that read downwards, by turning each row and column into a
 * display position and looking up its record through Order[2].
 */
#include "CompanyNamesList.h"

#include <algorithm>

#include "Companies.h"
#include "Report.h"

namespace {

constexpr int Columns = 3;

} // namespace

int NamesListRows(int count) {
    // Adding 2 before dividing rounds up: 7 names give 9 / 3 = 3 rows.
    return count > 0 ? (count + Columns - 1) / Columns : 0;
}

int NamesListPosition(int count, int row, int column) {
    // Each column starts one full column height further on. With 7 names in 3 rows, row 1 of
    // column 3 is 1 + 2 * 3 = 7, and row 2 would be 8, past the end, so 0.
    const int position = row + (column - 1) * NamesListRows(count);
    return position <= count ? position : 0;
}

void BuildNamesList(TMyReport& report, const TCompanies& companies, int nameChars) {
    const TDatePrices& prices = companies.Prices;
    const int width = nameChars + 3;
    for (int c = 0; c < Columns; ++c)
        report.AddHeadingLeft("Name");
    report.EndHeadingLine();
    // The widths are set by a line that is not shown, so that short names keep them.
    for (int c = 0; c < Columns; ++c)
        report.AddText("", width);
    report.DropLine();
    const int count = prices.CompanyCount;
    for (int row = 1; row <= NamesListRows(count); ++row) {
        for (int column = 1; column <= Columns; ++column) {
            const int position = NamesListPosition(count, row, column);
            const int record = position > 0 ? prices.Order[2][static_cast<size_t>(position)] : 0;
            const std::string name =
                record > 0 ? prices.Company[static_cast<size_t>(record)].Name : std::string();
            // An empty place still gets its cell, so the line keeps three. A negative nameChars is
            // raised to 0, as the cast would turn it into a huge length.
            report.AddText(name.substr(0, static_cast<size_t>(std::max(nameChars, 0))), width);
        }
        report.EndLine();
    }
}
