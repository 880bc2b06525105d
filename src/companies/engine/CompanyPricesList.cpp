/*
 * Lays out one company's price history in a report, taking each value from the date axis through
 * GetPrice. BuildPricesList first settles which form applies and sets the report's heading flags,
 * then hands over to the comma-separated lines, the grouped columns or the full table. The
 * decimals kept in the company's record decide both the digits shown and the column widths. A
 * company outside the table turns every form into the plain list of dates, so its record is not
 * read.
 */
#include "CompanyPricesList.h"

#include <algorithm>

#include "Companies.h"
#include "Numbers.h"
#include "Report.h"
#include "ReportChoices.h"

namespace {

constexpr int Groups = 5;
constexpr int DateWidth = 10;
constexpr int GroupGap = 2;

struct TColumns {
    int PriceWidth;
    int PriceDecimals;
    int VolumeWidth;
    int VolumeDecimals;
};

// Negative decimals mean values rounded to tens or more, so nothing is printed after the point,
// yet the width still grows for them: -4 gives width 9 with 0 decimals, 2 gives width 8 with 2
// decimals.
TColumns ColumnsOf(const TCompanyRec& rec) {
    return {PricesListWidth(rec.PriceDecimals), std::max(0, rec.PriceDecimals),
            PricesListWidth(rec.VolumeDecimals), std::max(0, rec.VolumeDecimals)};
}

void AddFullForm(TMyReport& report, const TDatePrices& prices, int company) {
    const TColumns c = ColumnsOf(prices.Company[static_cast<size_t>(company)]);
    report.AddHeadingLeft("Date");
    for (const char* heading : {"Open", "Close", "High", "Low", "Volume"})
        report.AddHeadingRight(heading);
    report.EndHeadingLine();
    for (int d = 1; d <= prices.DateCount; ++d) {
        report.AddDate(prices.GetDateText(d), DateWidth);
        // Relies on open, close, high and low being consecutive series numbers just before the
        // volume, in the same order as the headings above.
        for (int series = SeriesOpen; series < SeriesVolume; ++series)
            report.AddNumber(c.PriceWidth, c.PriceDecimals, prices.GetPrice(series, company, d));
        report.AddNumber(c.VolumeWidth, c.VolumeDecimals,
                         prices.GetPrice(SeriesVolume, company, d));
        report.EndLine();
    }
}

// The dates run down the first group, then the second, and so on.
void AddColumnForm(TMyReport& report, const TDatePrices& prices, int company, bool datesOnly) {
    // The record is looked up only when prices are shown, because the company may be outside the
    // table when only dates are listed.
    const TColumns c = datesOnly ? TColumns{DateWidth, 0, 0, 0}
                                 : ColumnsOf(prices.Company[static_cast<size_t>(company)]);
    for (int g = 1; g <= Groups; ++g) {
        report.AddHeadingLeft("Date");
        if (!datesOnly) report.AddHeadingRight("Price");
        if (g < Groups) report.AddHeadingLeft("");
    }
    report.EndHeadingLine();
    // Rounds up so that every date finds a cell: 11 dates give (11 + 4) / 5 = 3 rows, and no dates
    // give no rows under the headings.
    const int rows = (prices.DateCount + Groups - 1) / Groups;
    for (int i = 1; i <= rows; ++i) {
        for (int g = 1; g <= Groups; ++g) {
            // With 3 rows, row 2 of group 3 shows date 2 + 2 * 3 = 8. In the last groups the
            // number can pass DateCount, and the cell is then left blank.
            const int d = i + (g - 1) * rows;
            const bool exists = prices.ValidDate(d);
            report.AddDate(exists ? prices.GetDateText(d) : std::string(), DateWidth);
            if (datesOnly) {
                report.AddText("", DateWidth);
                continue;
            }
            // An empty cell keeps the later groups in their columns.
            if (exists)
                report.AddNumber(c.PriceWidth, c.PriceDecimals,
                                 prices.GetPrice(SeriesClose, company, d));
            else
                report.AddText("", c.PriceWidth);
            if (g < Groups) report.AddText("", GroupGap);
        }
        report.EndLine();
    }
}

} // namespace

int PricesListWidth(int rangeCode) {
    return std::max(8, 5 - rangeCode);
}

std::string PricesListCsvLine(const TCompanies& companies, int company, int dateIndex,
                              bool closingOnly) {
    const TDatePrices& prices = companies.Prices;
    const TColumns c = ColumnsOf(prices.Company[static_cast<size_t>(company)]);
    const std::string date = prices.GetDateText(dateIndex);
    // Cuts the date text into two, three and two characters, so 06Apr98 becomes 06-Apr-98. A text
    // shorter than five characters would make substr throw.
    std::string line =
        "\"" + date.substr(0, 2) + "-" + date.substr(2, 3) + "-" + date.substr(5, 2) + "\",";
    auto value = [&](int series, int decimals) {
        return FloatToFixed(prices.GetPrice(series, company, dateIndex), 0, decimals);
    };
    if (closingOnly) return line + value(SeriesClose, c.PriceDecimals);
    for (int series = SeriesOpen; series < SeriesVolume; ++series)
        line += value(series, c.PriceDecimals) + ",";
    return line + value(SeriesVolume, c.VolumeDecimals);
}

void BuildPricesList(TMyReport& report, const TCompanies& companies, const TPricesReportSpec& spec,
                     int nameChars) {
    const TDatePrices& prices = companies.Prices;
    const bool hasCompany = prices.ValidCompany(spec.Company);
    // Listing dates alone wins over the comma-separated form, which needs a valid company for its
    // values.
    const bool datesOnly = spec.DatesOnly || !hasCompany;
    report.NoHeading = spec.CommaSeparated && !datesOnly;
    report.DelimitedText = report.NoHeading;
    report.FrozenColumns = 0;
    if (report.NoHeading) {
        for (int d = 1; d <= prices.DateCount; ++d) {
            report.AddText(PricesListCsvLine(companies, spec.Company, d, spec.ClosingOnly), 0);
            report.EndLine();
        }
        return;
    }
    if (!datesOnly) {
        report.AddHeader2Label("Name:", 8);
        // A negative count is raised to 0 before the cast, since as a size_t it would become huge
        // and keep the whole name.
        report.AddHeader2Text(prices.Company[static_cast<size_t>(spec.Company)].Name.substr(
                                  0, static_cast<size_t>(std::max(0, nameChars))),
                              nameChars + 1);
        report.EndHeader2Line();
        report.EndHeader2Line();
    }
    if (datesOnly || spec.ClosingOnly)
        AddColumnForm(report, prices, spec.Company, datesOnly);
    else
        AddFullForm(report, prices, spec.Company);
}
