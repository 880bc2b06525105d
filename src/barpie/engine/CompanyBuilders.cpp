/*
 * Turns company prices and result sets into the item lists, table settings and title of a bar and
 * pie chart. Each builder clears the data, finds the company's record, adds its items to the bar
 * list, and then has the pie and table lists filled and ordered, through FinishBuild for prices
 * and directly for results. Figures that are missing count as 0 throughout, and record 0 means no
 * company, so a bad choice ends in an empty or zero chart with a title. The text lists give the
 * choices whose indexes the builders take as codes, so their order must match the switches.
 */
#include "CompanyBuilders.h"

#include <algorithm>
#include <cmath>

#include "Companies.h"
#include "Dates.h"
#include "Numbers.h"
#include "PieBarBuilders.h"

namespace {

// How far an earlier date may lie from a whole period before the base date, as a share of the
// period, and still stand for it.
constexpr double PeriodTolerance = 0.2;

// Prices: "Gain [%]" is value kind 2 whichever method lists it.
constexpr int KindPrice = 0;
constexpr int KindGain = 1;
// Also the offset between the contents list by period, which starts at "Gain [%]", and these
// kinds.
constexpr int KindGainPercent = 2;
constexpr int KindGainPerYear = 3;

// Items count from 1, so the count is raised first and then names the new item's place. Items past
// the limit are dropped without notice.
void AddItem(TPieItems& items, const std::string& name, double value) {
    if (items.Count >= MaxPieItems) return;
    items.SetCount(items.Count + 1);
    items.Set(items.Count, name, value);
}

// The price figure of a value kind from the base price and the price "days" earlier, where
// the period asked for was "period" days; 0 when a price is missing or the earlier date is too
// far from the period.
double PriceFigure(int kind, double base, double then, double days, int period) {
    if (base == 0 || then == 0 || period <= 0) return 0;
    // For a period of 30 days, an earlier date 35 days back is off by 0.17 and accepted; 37 days
    // back is off by 0.23 and gives 0.
    if (std::fabs((days - period) / period) > PeriodTolerance) return 0;
    switch (kind) {
    case KindPrice:
        return then;
    case KindGain:
        return base - then;
    case KindGainPercent:
        return then > 0 ? (base - then) / then * 100 : 0;
    case KindGainPerYear:
        // Scaled by the period asked for, not by the days really between the dates. From 100 to
        // 110 over a period of 73 days is 10 %, times 365 / 73 = 50 % a year. The gain is a double
        // before the integers come in, so nothing is cut off.
        return then > 0 ? (base - then) / then * 365 / period * 100 : 0;
    default:
        return 0;
    }
}

// The file date nearest the day a period before the base day; the text and day of the date
// found come back with its position.
struct TEarlierDate {
    int Position = 0;
    std::string Text;
    double Day = 0;
};
// The text and day are read back from the date found, since it may differ from the one asked for.
// Callers need the real day to test how far it lies from the period.
TEarlierDate EarlierDate(const TDatePrices& prices, double baseDay, int period) {
    // A day before the two-digit window would be read back as one a century later.
    std::string text = DayToText(std::max(baseDay - period, TextToDay(FirstDateText())));
    TEarlierDate found;
    prices.FindNearestDate(text, found.Position);
    found.Text = prices.GetDateText(found.Position);
    found.Day = TextToDay(found.Text);
    return found;
}

int PriceDecimalsOf(const TDatePrices& prices, int record, int kind) {
    // Percentages have one decimal whatever the company; prices and plain gains use the company's
    // own number of decimals.
    if (kind == KindGainPercent || kind == KindGainPerYear) return 1;
    return record == 0 ? 0 : std::max(prices.Company[static_cast<size_t>(record)].PriceDecimals, 0);
}

std::string CompanyNameOf(const TDatePrices& prices, int record) {
    return record == 0 ? std::string() : prices.Company[static_cast<size_t>(record)].Name;
}

// The steps after a company chart's items are built; company prices have no per cent, and
// only the gains of every company may be ordered by size.
void FinishCompanyBuild(TPieBarData& data, const TPieBarOptions& options, bool sizeOrder) {
    // Works on a copy, so the caller's options keep their per-cent and sort settings.
    TPieBarOptions finish = options;
    finish.Percent = false;
    if (!sizeOrder) finish.SortOrder = 'N';
    FinishBuild(data, finish);
}

// ---- Results ----

std::string ResultSetText(const TResultRec& set) {
    return set.Date + "  [" + (set.Kind == 'F' ? "Final" : "Interim") + "]";
}

// The result set "n"-th (from 1) among the company's in file order; nullptr when none.
const TResultRec* ResultSetOf(const TResults& results, int record, int n) {
    int seen = 0;
    for (int i = 1; i <= results.Count && record != 0; ++i) {
        const TResultRec& set = results.Result[static_cast<size_t>(i)];
        // The count goes up only for sets of this company, because the record is compared first;
        // an "n" below 1 is taken as 1. The pointer leads into the results passed in and is good
        // only while they stay unchanged.
        if (set.Company == record && ++seen == std::max(n, 1)) return &set;
    }
    return nullptr;
}

// a - b, computed only when both are given.
double Difference(double a, double b) {
    // Sales of 100 with no gross profit recorded give 0, not a cost of 100.
    return a != 0 && b != 0 ? a - b : 0;
}

double Ratio(double a, double b) {
    return b != 0 ? a / b : 0;
}

// The item number is an index into ResultItemTexts. Costs are found as the step from one profit
// line to the next, so with sales of 200 and a gross profit of 80, item 1 is 120.
double BasicFigure(const TResultRec& r, int item) {
    const double s = r.Sales, g = r.GrossProfit, o = r.OperatingProfit, t = r.ProfitBeforeTax,
                 p = r.NetProfit;
    switch (item) {
    case 0:
        return s;
    case 1:
        return s - g;
    case 2:
        return g;
    case 3:
        return g - o;
    case 4:
        return o;
    case 5:
        return o - t;
    case 6:
        return t;
    case 7:
        return t - p;
    case 8:
        return p;
    case 9:
        return r.Earnings;
    case 10:
        return r.Dividend;
    default:
        return 0;
    }
}

// The item number is an index into ResultRatioTexts. Most items are parts of sales: sales of 200
// and a gross profit of 80 give 120 / 200 = 0.6 for item 0. The last two divide by interest and by
// dividend instead, and a divisor of 0 makes the ratio 0.
double RatioFigure(const TResultRec& r, int item) {
    const double s = r.Sales, g = r.GrossProfit, o = r.OperatingProfit, t = r.ProfitBeforeTax,
                 p = r.NetProfit;
    switch (item) {
    case 0:
        return Ratio(s - g, s);
    case 1:
        return Ratio(g, s);
    case 2:
        return Ratio(g - o, s);
    case 3:
        return Ratio(o, s);
    case 4:
        return Ratio(o - t, s);
    case 5:
        return Ratio(t, s);
    case 6:
        return Ratio(t - p, s);
    case 7:
        return Ratio(p, s);
    case 8:
        return Ratio(o, o - t);
    case 9:
        return Ratio(r.Earnings, r.Dividend);
    default:
        return 0;
    }
}

} // namespace

// ---- Lists ----

const std::vector<std::string>& PricesMethodTexts() {
    static const std::vector<std::string> texts = {"Name", "Period"};
    return texts;
}

// The same index means different things in the two lists: 0 is the price by name but the gain in
// per cent by period.
const std::vector<std::string>& PricesContentsTexts(int method) {
    static const std::vector<std::string> byName = {"Price", "Gain", "Gain [%]", "Gain [% pa]"};
    static const std::vector<std::string> byPeriod = {"Gain [%]", "Gain [% pa]"};
    return method == PricesByPeriod ? byPeriod : byName;
}

// An index here is also the argument given to PeriodDays, so the two must stay in step.
const std::vector<std::string>& PeriodTexts() {
    static const std::vector<std::string> texts = {"1 week",  "1 month", "3 month", "6 month",
                                                   "1 year",  "2 years", "5 years", "10 years"};
    return texts;
}

const std::vector<std::string>& ResultsMethodTexts() {
    static const std::vector<std::string> texts = {"One", "All"};
    return texts;
}

const std::vector<std::string>& ResultsBasisTexts() {
    static const std::vector<std::string> texts = {"Basic", "Ratios"};
    return texts;
}

const std::vector<std::string>& ResultItemTexts() {
    static const std::vector<std::string> texts = {
        "Sales (Turnover)", "Cost of sales", "Gross profit", "Overheads",
        "Operating profit", "Interest",      "Pre-tax profit", "Tax",
        "Net profit",       "Earnings/share", "Dividend/share"};
    return texts;
}

const std::vector<std::string>& ResultRatioTexts() {
    static const std::vector<std::string> texts = {
        "Cost of sales/Sales", "Gross profit/Sales",   "Overheads/Sales",
        "Oper prof/Sales",     "Interest/Sales",       "Pre-tax profit/Sales",
        "Tax/Sales",           "Net profit/Sales",     "Oper prof/Interest",
        "Dividend cover"};
    return texts;
}

std::vector<std::string> CompanyNameTexts(const TDatePrices& prices) {
    std::vector<std::string> names;
    // Index p - 1 in the result is company p, as the builders count it. A company without a valid
    // record still gets an empty entry, which keeps the later ones in place.
    for (int p = 1; p <= std::min(prices.CompanyCount, MaxPieItems); ++p)
        names.push_back(CompanyNameOf(prices, CompanyRecordAt(prices, p)));
    return names;
}

std::vector<std::string> ResultSetTexts(const TCompanies& companies, int company) {
    std::vector<std::string> texts;
    const int record = CompanyRecordAt(companies.Prices, company);
    const TResults& results = companies.Results;
    for (int i = 1; i <= results.Count && record != 0; ++i)
        if (results.Result[static_cast<size_t>(i)].Company == record)
            texts.push_back(ResultSetText(results.Result[static_cast<size_t>(i)]));
    return texts;
}

// ---- Companies ----

int CompanyRecordAt(const TDatePrices& prices, int company) {
    // Company numbers are places in the sorted order, not records. Below 1 counts as the first;
    // past the end, or with an invalid record behind it, the answer is 0.
    const int position = std::max(company, 1);
    if (position > prices.CompanyCount) return 0;
    const int record = prices.Order[1][static_cast<size_t>(position)];
    return prices.ValidCompany(record) ? record : 0;
}

bool CompanyHasResults(const TCompanies& companies, int company) {
    return ResultSetOf(companies.Results, CompanyRecordAt(companies.Prices, company), 1) != nullptr;
}

int NextCompanyWithResults(const TCompanies& companies, int company) {
    const int count = companies.Prices.CompanyCount;
    if (count == 0) return company;
    // Begins at the company after the given one and wraps round: of 5 companies, 3 starts at 4 and
    // 5 starts at 1. A number out of range starts at 1.
    const int start = company >= 1 && company <= count ? company % count + 1 : 1;
    int position = start;
    do {
        if (CompanyHasResults(companies, position)) return position;
        position = position % count + 1;
    } while (position != start);
    // Reached after one full round without a find, so the loop ends even when no company has
    // results.
    return company;
}

// ---- Builders ----

void BuildPricesByName(TPieBarData& data, const TDatePrices& prices, int company, int contents,
                       int basePosition, const TPieBarOptions& options) {
    data.ClearLists();
    data.TableLayout = TablePrices;
    const int record = CompanyRecordAt(prices, company);
    data.TableFlags = {PricesByName, contents, PriceDecimalsOf(prices, record, contents)};
    TPieItems& bar = data.Bar;
    if (record != 0 && prices.ValidDate(basePosition)) {
        const std::string baseText = prices.GetDateText(basePosition);
        const double baseDay = TextToDay(baseText);
        const double basePrice = prices.GetPrice(SeriesClose, record, basePosition);
        // The base date is an item in every kind, but a gain to itself is 0.
        AddItem(bar, baseText, contents == KindPrice ? basePrice : 0);
        bool reachedFirst = false;
        for (int i = 1; i <= 8; ++i) {
            // A year and longer are not looked for once the file's first date was reached.
            if (i >= 5 && reachedFirst) continue;
            const int period = PeriodDays(i - 1);
            const TEarlierDate then = EarlierDate(prices, baseDay, period);
            // Periods grow through the loop, so a longer one would find the first date again. The
            // short periods are still added, and PriceFigure turns those too far off into 0.
            if (then.Position <= 1) reachedFirst = true;
            AddItem(bar, then.Text,
                    PriceFigure(contents, basePrice,
                                prices.GetPrice(SeriesClose, record, then.Position),
                                baseDay - then.Day, period));
        }
    }
    if (options.HideZeros) HideZeroItems(bar);
    // The oldest date first, the base date last.
    for (int k = 1; k <= bar.Count / 2; ++k) {
        // Swaps from both ends inwards; of 9 items the fifth stays. The prices table takes the
        // last item as the base price, so it depends on this order.
        const auto a = static_cast<size_t>(k);
        const auto b = static_cast<size_t>(bar.Count + 1 - k);
        std::swap(bar.Names[a], bar.Names[b]);
        std::swap(bar.Values[a], bar.Values[b]);
    }
    TPieBarOptions finish = options;
    // Zeros were already hidden above, before the turn, so the final steps are told not to do it
    // again.
    finish.HideZeros = false;
    FinishCompanyBuild(data, finish, false);
    data.Title = "Chart of " + LowCaseText(ListText(PricesContentsTexts(PricesByName), contents)) +
                 " for " + CompanyNameOf(prices, record);
}

void BuildPricesByPeriod(TPieBarData& data, const TDatePrices& prices, int period, int contents,
                         int basePosition, const TPieBarOptions& options) {
    data.ClearLists();
    data.TableLayout = TablePrices;
    // Contents 0 and 1 become the kinds 2 and 3, which PriceFigure and the table headings
    // understand.
    const int kind = contents + KindGainPercent;
    data.TableFlags = {PricesByPeriod, kind, PriceDecimalsOf(prices, 0, kind)};
    const int days = PeriodDays(period);
    const std::string baseText = prices.GetDateText(basePosition);
    if (prices.ValidDate(basePosition)) {
        const double baseDay = TextToDay(baseText);
        // The earlier date is looked up once and shared by all companies, so their gains cover the
        // same days.
        const TEarlierDate then = EarlierDate(prices, baseDay, days);
        for (int p = 1; p <= std::min(prices.CompanyCount, MaxPieItems); ++p) {
            const int record = CompanyRecordAt(prices, p);
            AddItem(data.Bar, CompanyNameOf(prices, record),
                    PriceFigure(kind, prices.GetPrice(SeriesClose, record, basePosition),
                                prices.GetPrice(SeriesClose, record, then.Position),
                                baseDay - then.Day, days));
        }
    }
    FinishCompanyBuild(data, options, true);
    data.Title = "Chart of " +
                 LowCaseText(ListText(PricesContentsTexts(PricesByPeriod), contents)) +
                 " for period of " + LowCaseText(ListText(PeriodTexts(), period)) + " to " +
                 baseText;
}

void BuildResultsOne(TPieBarData& data, const TCompanies& companies, int company, int resultSet,
                     const TPieBarOptions& options) {
    data.ClearLists();
    // As bars the table lists amounts with their signs; as a pie it lists shares.
    data.TableLayout = options.Bar ? TableResults : TableShares;
    data.NamesWhole = true;
    data.TableFlags = {ResultsOne, 0, options.Percent ? 1 : 0};
    const int record = CompanyRecordAt(companies.Prices, company);
    const TResultRec* set = ResultSetOf(companies.Results, record, resultSet);
    TPieItems& bar = data.Bar;
    if (set != nullptr) {
        const double s = set->Sales, g = set->GrossProfit, o = set->OperatingProfit,
                     t = set->ProfitBeforeTax, p = set->NetProfit;
        // Costs go down in the bars and are parts of sales in the pie of costs.
        const double sign = options.Bar ? -1 : 1;
        // Sales 1000 and profits 400, 150, 120 and 90 give bars of 1000, -600, 400, -250, 150,
        // -30, 120, -30 and 90. In the pie the costs are positive: 600 + 250 + 30 + 30 + 90 is
        // again 1000.
        const double values[9] = {s, Difference(s, g) * sign, g, Difference(g, o) * sign, o,
                                  Difference(o, t) * sign,   t, Difference(t, p) * sign, p};
        for (int i = 0; i < 9; ++i)
            AddItem(bar, ResultItemTexts()[static_cast<size_t>(i)], values[i]);
        // Three items get shorter names than in the choice list; their values are unchanged.
        bar.Set(1, "Sales", s);
        bar.Set(5, "Opertng prof", o);
        bar.Set(7, "Pre-tax prof", t);
        // Sales and the profits in between already contain the costs and the net profit, so
        // leaving them in would count the same money twice. They are set to 0 first, which lets
        // the hiding step remove them. A loss cannot be a slice and goes the same way.
        if (!options.Bar) {
            for (const int profit : {1, 3, 5, 7})
                bar.Values[static_cast<size_t>(profit)] = 0;
            if (p < 0) bar.Values[9] = 0;
            if (options.HideZeros) HideZeroItems(bar);
        }
    }
    // The copies come after the last change to the bar list; a later change would not reach the
    // pie or the table.
    data.Pie.CopyItemsFrom(bar);
    data.Table.CopyItemsFrom(bar);
    SortNormal(data);
    ApplyPercent(data, options.Percent, true);
    data.Title = "Chart of " + (set != nullptr ? ResultSetText(*set) + " " : std::string()) +
                 "results for " + CompanyNameOf(companies.Prices, record);
}

void BuildResultsAll(TPieBarData& data, const TCompanies& companies, int company, int basis,
                     int item) {
    data.ClearLists();
    data.TableLayout = TableResults;
    // Items 9 and 10 of the basic list are earnings and dividend per share. They and the ratios
    // get three decimals, whole amounts none.
    const bool perShare = basis == 0 && item >= 9;
    data.TableFlags = {ResultsAll, 0, basis == 1 || perShare ? 3 : 0};
    const int record = CompanyRecordAt(companies.Prices, std::max(company, 1));
    struct TPoint {
        double Day;
        std::string Name;
        double Value;
    };
    // Collected apart from the chart's items, because the day needed for sorting is not kept
    // there.
    std::vector<TPoint> points;
    const TResults& results = companies.Results;
    for (int i = 1; i <= results.Count && record != 0 && points.size() < MaxPieItems; ++i) {
        const TResultRec& set = results.Result[static_cast<size_t>(i)];
        if (set.Company != record) continue;
        points.push_back(
            {set.Day, set.Date, basis == 1 ? RatioFigure(set, item) : BasicFigure(set, item)});
    }
    // Latest first; sets of one date keep their order.
    std::stable_sort(points.begin(), points.end(),
                     [](const TPoint& a, const TPoint& b) { return a.Day > b.Day; });
    for (const TPoint& point : points)
        AddItem(data.Bar, point.Name, point.Value);
    data.Pie.CopyItemsFrom(data.Bar);
    data.Table.CopyItemsFrom(data.Bar);
    SortNormal(data);
    // Must follow the same basis as the figures above, or the title would name another item than
    // the one drawn.
    const std::vector<std::string>& items = basis == 1 ? ResultRatioTexts() : ResultItemTexts();
    data.Title = "Chart of " + LowCaseText(ListText(items, item)) + " for " +
                 CompanyNameOf(companies.Prices, record);
}
