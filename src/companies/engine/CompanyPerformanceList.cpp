/*
 * Measures how closing prices moved back from a base date and lays the result out in one of three
 * reports. The base text is first settled to a date index of the open file; ComparePerformance
 * then looks a number of days back from it for one name and tells whether the date found is near
 * enough to count. The layouts, the legend and the gain order draw on that comparison. Each layout
 * adds its headings, then a sample line that is dropped and must have a cell for each heading,
 * then the rows.
 */
#include "CompanyPerformanceList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Companies.h"
#include "Dates.h"
#include "PriceCodes.h"
#include "Report.h"
#include "ReportChoices.h"

namespace {

constexpr int DateWidth = 9;
constexpr int ValueWidth = 10;

double DayOf(const TDatePrices& prices, int index) {
    return CodeToNumber(prices.GetDateCode(index));
}

// A negative setting is treated as no decimals.
int PriceDecimals(const TCompanies& companies, int company) {
    return std::max(0, companies.Prices.Company[static_cast<size_t>(company)].PriceDecimals);
}

const std::string& NameOf(const TCompanies& companies, int company) {
    return companies.Prices.Company[static_cast<size_t>(company)].Name;
}

// The base date's index: the date of the file nearest to the specified one, so that a report
// built again over another file stays within its dates.
int BaseIndex(const TCompanies& companies, const TPerfReportSpec& spec) {
    // NearestBaseDate rewrites the text it is given, so it gets a copy and the specification keeps
    // what was asked for.
    std::string text = spec.BaseDateText;
    return NearestBaseDate(companies, text);
}

// Entry 0 of Order[2] is left out: positions count from 1, while the returned vector counts from
// 0.
std::vector<int> DisplayOrder(const TCompanies& companies) {
    const TDatePrices& prices = companies.Prices;
    std::vector<int> order;
    for (int p = 1; p <= prices.CompanyCount; ++p)
        order.push_back(prices.Order[2][static_cast<size_t>(p)]);
    return order;
}

void AddDash(TMyReport& report, int width) {
    report.AddSignedOrDash(width, 0, 0);
}

// Adds three cells, which is why the callers put three dashes in their place when there is no gain
// to show.
void AddGains(TMyReport& report, const TPerformance& c, int decimals) {
    report.AddSignedNumber(ValueWidth, decimals, c.Gain);
    report.AddSignedNumber(ValueWidth, 1, c.PercentGain);
    report.AddSignedNumber(ValueWidth, 1, c.AnnualPercent);
}

void AddDashes(TMyReport& report, int count) {
    for (int i = 0; i < count; ++i)
        AddDash(report, ValueWidth);
}

void AddNameHeader(TMyReport& report, const std::string& name) {
    report.AddHeader2Label("Name:", 8);
    report.AddHeader2Text(name, 25);
    report.EndHeader2Line();
    report.EndHeader2Line();
}

// Rows from the base price back over the periods, until the file no longer reaches back.
void BuildOneCompany(TMyReport& report, const TCompanies& companies, const TPerfReportSpec& spec) {
    report.FrozenColumns = 1;
    const int company = spec.Company;
    // For a record that is not valid the report keeps its title but gets no headings or rows.
    if (!companies.Prices.ValidCompany(company)) return;
    const int p = PriceDecimals(companies, company);
    AddNameHeader(report, NameOf(companies, company));
    report.AddHeadingLeft("");
    report.AddHeadingRight("Date");
    for (const char* h : {"Price", "Gain", "[%]", "[%pa]"})
        report.AddHeadingSigned(h);
    report.EndHeadingLine();
    report.AddText("Dummy line", 17);
    report.AddDateRight("23Dec96", DateWidth);
    report.AddSignedNumber(ValueWidth, p, 999);
    report.AddSignedNumber(ValueWidth, p, 999);
    report.AddSignedNumber(ValueWidth, 1, 999);
    report.AddSignedNumber(ValueWidth, 1, 999);
    report.DropLine();

    const int base = BaseIndex(companies, spec);
    // Pass 0 is the base row: with 0 days back the comparison finds the base date itself, so
    // FoundPrice is the base close. Passes 1 to 8 are the periods.
    for (int i = 0; i <= PerformancePeriods; ++i) {
        const int days = i == 0 ? 0 : PerformancePeriodDays(i);
        const TPerformance c = ComparePerformance(companies, company, base, days, i);
        report.AddText(i == 0 ? "Base price" : PerformancePeriodName(i) + " ago", 17);
        // The base row is never Valid, because the comparison ends early for 0 days, so it is let
        // through by its number.
        if (i > 0 && !c.Valid) {
            report.AddRightText("-", DateWidth);
            AddDash(report, ValueWidth);
        } else {
            report.AddDateRight(companies.Prices.GetDateText(i == 0 ? base : c.FoundIndex),
                                DateWidth);
            report.AddSignedOrDash(ValueWidth, p, c.FoundPrice);
        }
        if (i > 0 && c.Valid && c.BasePrice != 0)
            AddGains(report, c, p);
        else
            AddDashes(report, 3);
        report.EndLine();
        // The test follows EndLine, so the period that ran out of dates still gets its row and
        // only the longer ones are left out.
        if (c.Stop) break;
    }
}

// Every name over one period.
void BuildOnePeriod(TMyReport& report, const TCompanies& companies, const TPerfReportSpec& spec) {
    report.FrozenColumns = 2;
    // The period is brought into 1..8, so 0 becomes 1 and 12 becomes 8; outside that range the
    // days would be 0 and no comparison would hold.
    const int period = std::clamp(spec.Period, 1, PerformancePeriods);
    const int days = PerformancePeriodDays(period);
    const int base = BaseIndex(companies, spec);
    const TDatePrices& prices = companies.Prices;
    // The search replaces this text by the date it finds, so the header shows the date actually
    // compared with and not the one worked out.
    std::string found = DayToText(DayOf(prices, base) - days);
    int foundIndex = 0;
    prices.FindNearestDate(found, foundIndex);
    report.AddHeader2Label("Period:", 8);
    report.AddHeader2Text(PerformancePeriodName(period) + "    [" + DayToText(DayOf(prices, base)) +
                              " - " + found + "]",
                          100);
    report.EndHeader2Line();
    report.EndHeader2Line();
    report.AddHeadingLeft("Name");
    for (const char* h : {"Price", "Was", "Gain", "[%]", "[%pa]"})
        report.AddHeadingSigned(h);
    report.EndHeadingLine();
    report.AddText("Dummy line", 25);
    for (int i = 0; i < 5; ++i)
        report.AddSignedNumber(ValueWidth, 1, 999);
    report.DropLine();

    // The base and period that set the order are also those compared in the rows, so the gains
    // shown agree with the sequence.
    for (const int company : PerformanceOrder(companies, base, period, spec.NameOrder)) {
        const int p = PriceDecimals(companies, company);
        const TPerformance c = ComparePerformance(companies, company, base, days, period);
        report.AddText(NameOf(companies, company).substr(0, 17), 17);
        report.AddSignedNumber(ValueWidth, p, c.BasePrice);
        report.AddSignedNumber(ValueWidth, p, c.FoundPrice);
        if (c.Valid)
            AddGains(report, c, p);
        else
            AddDashes(report, 3);
        report.EndLine();
    }
}

// The legend of the periods that are columns; the number of the last one.
int AddTableLegend(TMyReport& report, const TCompanies& companies, int base) {
    const TDatePrices& prices = companies.Prices;
    const double d0 = DayOf(prices, base);
    int last = 0;
    // True while a header line has been started and not ended, so that a loop leaving in the
    // middle of a group of three still closes its line.
    bool pending = false;
    for (int period = 1; period <= PerformancePeriods; ++period) {
        if (period == 1) report.AddHeader2Label("Percentage changes:", 25);
        if (period == 4 || period == 7) report.AddHeader2Label("", 25);
        pending = true;
        const int r = PerformancePeriodDays(period);
        // Company 0 stands for no name: only the date found and Stop are used here, and these do
        // not depend on a price.
        const TPerformance c = ComparePerformance(companies, 0, base, r, period);
        // This is the same one-fifth tolerance as in ComparePerformance, repeated because Valid
        // stays false without a name; the two must agree. For 30 days, a date 33 days back is off
        // by 3 / 30 = 0.1 and is listed, while one 37 days back is off by 0.23 and is not. Period
        // 1 is listed regardless, so the table has at least one column.
        if (period == 1 || std::fabs((d0 - r - c.FoundDay) / r) <= 0.2) {
            report.AddHeader2Label(std::string(1, char('A' + period - 1)) + ":", 3);
            report.AddHeader2Text(PerformancePeriodName(period), 11);
            last = period;
        }
        if (period == 3 || period == 6) {
            report.EndHeader2Line();
            pending = false;
        }
        if (c.Stop) break;
    }
    if (pending) report.EndHeader2Line();
    report.EndHeader2Line();
    return last;
}

// Every name's percentage change over each period up to the last one the file reaches.
void BuildTable(TMyReport& report, const TCompanies& companies, const TPerfReportSpec& spec) {
    report.FrozenColumns = 3;
    const int base = BaseIndex(companies, spec);
    report.AddHeader1Label("Base date:", 15);
    report.AddHeader1Text(companies.Prices.GetDateText(base), 12);
    report.EndHeader1Line();
    report.EndHeader1Line();
    // The legend comes first because it decides how many period columns the headings, the sample
    // line and the rows have.
    const int last = AddTableLegend(report, companies, base);
    report.AddHeadingLeft("");
    report.AddHeadingRight("Price");
    report.AddHeadingLeft("");
    for (int period = 1; period <= last; ++period)
        report.AddHeadingSigned(std::string(1, char('A' + period - 1)));
    report.EndHeadingLine();
    report.AddText("", 25);
    report.AddNumber(ValueWidth, 1, 999);
    report.AddText("", 3);
    for (int period = 1; period <= last; ++period)
        report.AddSignedNumber(6, 1, 999);
    report.DropLine();

    for (const int company : DisplayOrder(companies)) {
        const int p = PriceDecimals(companies, company);
        report.AddText(NameOf(companies, company), 25);
        // With 0 days back only the base close is wanted from the comparison.
        report.AddNumber(ValueWidth, p,
                         ComparePerformance(companies, company, base, 0, 0).BasePrice);
        report.AddText("", 3);
        for (int period = 1; period <= last; ++period) {
            const TPerformance c =
                ComparePerformance(companies, company, base, PerformancePeriodDays(period), period);
            // A comparison that does not hold gives a dash, and a change too large for the column
            // gives stars: a rise from 10 to 120 is 1100%.
            if (!c.Valid)
                AddDash(report, 6);
            else if (std::fabs(c.PercentGain) > 999.9)
                report.AddRightText("***", 7);
            else
                report.AddSignedNumber(6, 1, c.PercentGain);
        }
        report.EndLine();
    }
}

} // namespace

std::string PerformancePeriodName(int period) {
    static const char* const names[PerformancePeriods] = {
        "1 week", "1 month", "3 months", "6 months", "1 year", "2 years", "5 years", "10 years"};
    if (period < 1 || period > PerformancePeriods) return std::string(8, ' ');
    std::string name = names[period - 1];
    name.resize(8, ' ');
    return name;
}

int PerformancePeriodDays(int period) {
    // PeriodDays counts its periods from 0, hence the step down by one.
    return period < 1 || period > PerformancePeriods ? 0 : PeriodDays(period - 1);
}

// Finds the file's date nearest to the wanted day and compares the two closes. The dates, prices
// and Stop are filled in even when the comparison does not hold; the three gain fields stay 0
// unless Valid is true, so callers must test it to tell no change from no data.
TPerformance ComparePerformance(const TCompanies& companies, int company, int baseIndex, int days,
                                int period) {
    const TDatePrices& prices = companies.Prices;
    TPerformance c;
    c.BaseDay = DayOf(prices, baseIndex);
    std::string wanted = DayToText(c.BaseDay - days);
    prices.FindNearestDate(wanted, c.FoundIndex);
    c.FoundDay = DayOf(prices, c.FoundIndex);
    const bool hasName = prices.ValidCompany(company);
    if (hasName) {
        c.BasePrice = prices.GetPrice(SeriesClose, company, baseIndex);
        c.FoundPrice = prices.GetPrice(SeriesClose, company, c.FoundIndex);
    }
    // For two years, 730 days, the limit is 584: if the file's first date is the one found and
    // lies 500 days back, Stop is set, but at 600 days it is not.
    c.Stop = period > 5 && c.FoundIndex == 1 && 0.8 * days > c.BaseDay - c.FoundDay;
    // Leaves before the divisions by days below.
    if (days <= 0) return c;
    // The zero tests also protect the division by FoundPrice. For 91 days, a date found 100 days
    // back is off by 9 / 91, about 0.1, and holds; one 120 days back is off by 0.32 and does not.
    c.Valid = hasName && c.FoundPrice != 0 && c.BasePrice != 0 &&
              std::fabs((c.BaseDay - c.FoundDay - days) / days) <= 0.2;
    if (!c.Valid) return c;
    c.Gain = c.BasePrice - c.FoundPrice;
    c.PercentGain = c.Gain / c.FoundPrice * 100;
    // The gain is scaled in proportion to time, not compounded: from 100 to 110 over 182 days is
    // 10% and about 20.1% a year.
    c.AnnualPercent = c.Gain / c.FoundPrice * 365 / days * 100;
    return c;
}

int NearestBaseDate(const TCompanies& companies, std::string& dateText) {
    const TDatePrices& prices = companies.Prices;
    // The caller's text is filled in here and then replaced by the date found, so afterwards it
    // names the date of the returned index.
    if (dateText.empty() && prices.DateCount > 0) dateText = prices.GetDateText(prices.DateCount);
    int index = 1;
    prices.FindNearestDate(dateText, index);
    return index;
}

std::vector<int> PerformanceOrder(const TCompanies& companies, int baseIndex, int period,
                                  int nameOrder) {
    std::vector<int> order = DisplayOrder(companies);
    // Any other order number keeps the display order and needs no comparisons.
    if (nameOrder != 1 && nameOrder != 2) return order;
    const int days = PerformancePeriodDays(period);
    std::vector<double> key;
    for (const int company : order) {
        const TPerformance c = ComparePerformance(companies, company, baseIndex, days, period);
        // The key is the gain as a fraction of the old price, not in money, so cheap and dear
        // names compare fairly. The 0 for a name without a comparison places it between the risers
        // and the fallers.
        key.push_back(c.Valid ? c.Gain / c.FoundPrice : 0);
    }
    // An exchange sort, as the order of equal gains shows.
    const size_t n = order.size();
    // Place k is compared with each later place from the end back, taking any better key. Equal
    // keys are not swapped with each other but can still change order: for gains 1, 1, 2, largest
    // first, the 2 changes places with the first 1, which ends up last. Writing k + 1 < n keeps an
    // empty list from wrapping below zero.
    for (size_t k = 0; k + 1 < n; ++k)
        for (size_t m = n - 1; m > k; --m)
            if (nameOrder == 1 ? key[k] < key[m] : key[k] > key[m]) {
                // Keys and records move together, so each key stays with its company.
                std::swap(key[k], key[m]);
                std::swap(order[k], order[m]);
            }
    return order;
}

void BuildPerformanceList(TMyReport& report, const TCompanies& companies,
                          const TPerfReportSpec& spec) {
    report.Title = "Company Performance";
    // Without dates there is no base to compare from, so only the title is set.
    if (companies.Prices.DateCount == 0) return;
    // Method 0 is one company and 1 is one period; any other value gives the table.
    if (spec.Method == 0)
        BuildOneCompany(report, companies, spec);
    else if (spec.Method == 1)
        BuildOnePeriod(report, companies, spec);
    else
        BuildTable(report, companies, spec);
}
