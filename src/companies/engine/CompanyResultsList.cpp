/*
 * Builds the results report of one company in one of three views, chosen in BuildResultsList from
 * the Method and Summary of the request. The statement view looks up a single set by its place,
 * while the two tables walk all the sets of the company in stored order. Deductions and ratios are
 * computed by functions that know nothing of the report, and the views only print them.
 * Throughout, a figure of 0 is taken as not given.
 */
#include "CompanyResultsList.h"

#include <cmath>

#include "Companies.h"
#include "Report.h"
#include "ReportChoices.h"

namespace {

constexpr int LabelWidth = 8;
constexpr int NameWidth = 25;
constexpr int ValueWidth = 10;
constexpr int DateWidth = 9;
constexpr int KindWidth = 3;
constexpr int FigureWidth = 13;
constexpr int RatioWidth = 7;

// Without this test a missing figure would pass for a real one: sales of 500 with no gross profit
// would show a cost of sales of 500 instead of 0.
double Difference(double a, double b) {
    return a != 0 && b != 0 ? a - b : 0;
}

std::string CompanyName(const TCompanies& companies, int company) {
    const TDatePrices& prices = companies.Prices;
    return prices.ValidCompany(company) ? prices.Company[static_cast<size_t>(company)].Name : "";
}

std::string KindText(const TResultRec& r) {
    // A kind of 0 is printed as a blank, which keeps a null character out of the text; 'F' gives
    // "F:".
    return std::string(1, r.Kind != 0 ? r.Kind : ' ') + ":";
}

void AddNameHeader(TMyReport& report, const std::string& name) {
    report.AddHeader2Label("Name:", LabelWidth);
    report.AddHeader2Text(name, NameWidth);
    report.EndHeader2Line();
}

// The statement of one set: sales, the four steps of the profit chain, the per-share figures.
void BuildOneResult(TMyReport& report, const TCompanies& companies,
                    const TResultsReportSpec& spec) {
    // Places count from 1, so 0 can stand for a set that was not found.
    const int position = FindResultOfCompany(companies.Results, spec.Company, spec.ResultNo);
    // Without such a set the statement is that of an empty one.
    const TResultRec r =
        position > 0 ? companies.Results.Result[static_cast<size_t>(position)] : TResultRec();
    AddNameHeader(report, CompanyName(companies, spec.Company));
    report.AddHeader2Label("Type:", LabelWidth);
    // Every kind other than 'F' is headed as interim, a set without a kind included.
    report.AddHeader2Text(std::string(r.Kind == 'F' ? "Final" : "Interim") + " Results", NameWidth);
    report.EndHeader2Line();
    report.AddHeader2Label("Date:", LabelWidth);
    report.AddHeader2Text(r.Date, NameWidth);
    report.EndHeader2Line();
    report.EndHeader2Line();

    report.AddText("Dummy line", NameWidth);
    report.AddNumber(ValueWidth, 3, 999);
    report.DropLine();
    auto line = [&report](const char* label, double value, int decimals) {
        report.AddText(label, NameWidth);
        report.AddNumberOrDash(ValueWidth, decimals, value);
        report.EndLine();
    };
    auto rule = [&report](int kind) {
        report.AddText("", NameWidth);
        report.AddRule(kind);
        report.EndLine();
    };
    // Sales 1000, gross 400, operating 250, before tax 200 and net 150 give deductions of 600,
    // 150, 50 and 50.
    const TResultDeductions d = ResultDeductions(r);
    line("Sales", r.Sales, 0);
    // Each step pairs a deduction with the profit left after it, so the order of the rows is the
    // order of the calculation. The casts are there because braces accept no implicit conversion
    // from an integer variable to double.
    const struct {
        const char* Deduction;
        double DeductionValue;
        const char* Profit;
        double ProfitValue;
    } steps[] = {{"Cost of sales", d.CostOfSales, "Gross profit", double(r.GrossProfit)},
                 {"Overheads", d.Overheads, "Operating profit", double(r.OperatingProfit)},
                 {"Interest", d.Interest, "Profit before tax", double(r.ProfitBeforeTax)},
                 {"Tax", d.Tax, "Net profit", double(r.NetProfit)}};
    for (const auto& s : steps) {
        line(s.Deduction, s.DeductionValue, 0);
        rule(1);
        line(s.Profit, s.ProfitValue, 0);
    }
    rule(2);
    report.EndLine();
    line("Earnings per share", r.Earnings, 3);
    line("Dividend per share", r.Dividend, 3);
}

// Calls the action with each set of the name, in stored order.
template <typename Action>
void ForEachResultOf(const TResults& results, int company, Action action) {
    // The whole table is scanned, so the sets of a company need not lie next to each other.
    for (int p = 1; p <= results.Count; ++p)
        if (results.Result[static_cast<size_t>(p)].Company == company)
            action(results.Result[static_cast<size_t>(p)]);
}

void AddDateHeadings(TMyReport& report) {
    report.AddHeadingLeft("Date");
    // The blank heading stands over the column of the kind, which every row prints straight after
    // its date.
    report.AddHeadingLeft("");
}

void BuildBasicData(TMyReport& report, const TCompanies& companies,
                    const TResultsReportSpec& spec) {
    AddNameHeader(report, CompanyName(companies, spec.Company));
    report.EndHeader2Line();
    AddDateHeadings(report);
    for (const char* h :
         {"Sales", "Gross prof", "Oper prof", "PreTax prof", "Net prof", "EPS", "DPS"})
        report.AddHeadingSigned(h);
    report.EndHeadingLine();
    // The cells must follow the order of the headings above: five whole figures, then the two
    // per-share figures with three decimals.
    ForEachResultOf(companies.Results, spec.Company, [&report](const TResultRec& r) {
        report.AddDate(r.Date, DateWidth);
        report.AddText(KindText(r), KindWidth);
        for (const int32_t figure :
             {r.Sales, r.GrossProfit, r.OperatingProfit, r.ProfitBeforeTax, r.NetProfit})
            report.AddSignedNumber(FigureWidth, 0, figure);
        report.AddSignedNumber(ValueWidth, 3, r.Earnings);
        report.AddSignedNumber(ValueWidth, 3, r.Dividend);
        report.EndLine();
    });
}

void AddRatioCell(TMyReport& report, const TResultRatio& ratio) {
    // Catches a missing term before the division, so a divisor of 0 is never used.
    if (ratio.Numerator == 0 || ratio.Divisor == 0) {
        report.AddRightText("-  ", RatioWidth);
        return;
    }
    const double value = ratio.Numerator / ratio.Divisor;
    // 45 over 120 prints as 0.375 to two decimals. From 99.9 upwards in size the value gives way
    // to stars, with a minus behind them when it is negative.
    if (std::fabs(value) < 99.9)
        report.AddSignedNumber(RatioWidth, 2, value);
    else
        report.AddRightText(value < 0 ? "**.**-" : "**.** ", RatioWidth + 1);
}

void AddRatioLegend(TMyReport& report) {
    static const char* const legend[6][4] = {
        {"F", "Final", "I", "Interim"},
        {"S", "Sales", "Int", "Interest"},
        {"CS", "Cost of sales", "Pre", "PreTax profit ( OP - Int )"},
        {"GP", "Gross profit ( S - CS )", "Tax", "Tax payment"},
        {"OV", "Overheads", "Net", "Net profit ( Pre - Tax )"},
        {"OP", "Operating profit ( GP - OV )", nullptr, nullptr}};
    for (const auto& row : legend) {
        report.AddHeader2Text("", 6);
        // The count is tested before the pointer, so the row is not read past its end; the null
        // pointer stops the last row after its single entry.
        for (int entry = 0; entry < 2 && row[2 * entry] != nullptr; ++entry) {
            report.AddHeader2Label(row[2 * entry], 4);
            report.AddHeader2Label("-", 2);
            report.AddHeader2Text(row[2 * entry + 1], 28);
        }
        report.EndHeader2Line();
    }
    report.EndHeader2Line();
}

void BuildRatios(TMyReport& report, const TCompanies& companies, const TResultsReportSpec& spec) {
    // Here the name goes into the first header, because the legend fills the second one.
    report.AddHeader1Label("Name:", LabelWidth);
    report.AddHeader1Text(CompanyName(companies, spec.Company), NameWidth);
    report.EndHeader1Line();
    report.EndHeader1Line();
    AddRatioLegend(report);
    AddDateHeadings(report);
    for (const char* h :
         {"CS/S", "GP/S", "OV/S", "OP/S", "Int/S", "Pre/S", "Tax/S", "Net/S", "OP/Int", "Cvr"})
        report.AddHeadingSigned(h);
    report.EndHeadingLine();
    ForEachResultOf(companies.Results, spec.Company, [&report](const TResultRec& r) {
        report.AddDate(r.Date, DateWidth);
        report.AddText(KindText(r), KindWidth);
        // The ratios are printed as they come, so the order inside ResultRatios must stay that of
        // the headings.
        for (const TResultRatio& ratio : ResultRatios(r))
            AddRatioCell(report, ratio);
        report.EndLine();
    });
}

} // namespace

// Each figure is taken from the one before it in the profit chain. One missing figure therefore
// clears two deductions: without an operating profit both overheads and interest are 0.
TResultDeductions ResultDeductions(const TResultRec& r) {
    return {Difference(r.Sales, r.GrossProfit), Difference(r.GrossProfit, r.OperatingProfit),
            Difference(r.OperatingProfit, r.ProfitBeforeTax),
            Difference(r.ProfitBeforeTax, r.NetProfit)};
}

// Terms are returned undivided, so that the caller can tell a missing term from a small ratio.
// Sales of 200 with a gross profit of 50 give 150 over 200 and 50 over 200. Interest cover divides
// by the plain difference of the two profits, not by the deduction, so it does not ask for both to
// be given: a profit before tax of 0 makes the divisor the operating profit itself.
std::array<TResultRatio, ResultRatioCount> ResultRatios(const TResultRec& r) {
    const double s = r.Sales;
    // Over sales, a difference and a plain figure both count only when sales are given.
    auto part = [s](double numerator) { return TResultRatio{s != 0 ? numerator : 0, s}; };
    const TResultDeductions d = ResultDeductions(r);
    const double op = r.OperatingProfit;
    return {part(d.CostOfSales),
            part(r.GrossProfit),
            part(d.Overheads),
            part(op),
            part(d.Interest),
            part(r.ProfitBeforeTax),
            part(d.Tax),
            part(r.NetProfit),
            TResultRatio{op, op - r.ProfitBeforeTax},
            TResultRatio{r.Earnings, r.Dividend}};
}

// The count rises only at rows of this company, as the right side of && is skipped for others.
// With its sets at rows 2, 5 and 9, place 2 returns 5; a place below 1 matches nothing and returns
// 0.
int FindResultOfCompany(const TResults& results, int company, int resultNo) {
    int count = 0;
    for (int p = 1; p <= results.Count; ++p)
        if (results.Result[static_cast<size_t>(p)].Company == company && ++count == resultNo)
            return p;
    return 0;
}

std::string ResultsReportTitle(const TResultsReportSpec& spec) {
    if (spec.Method == 0) return "Company Results";
    return spec.Summary == 0 ? "Results Summary: Basic Data" : "Results Summary: Ratios";
}

// The three views share the title and the single frozen column; everything else, headers included,
// is left to the builder chosen.
void BuildResultsList(TMyReport& report, const TCompanies& companies,
                      const TResultsReportSpec& spec) {
    report.Title = ResultsReportTitle(spec);
    report.FrozenColumns = 1;
    if (spec.Method == 0)
        BuildOneResult(report, companies, spec);
    else if (spec.Summary == 0)
        BuildBasicData(report, companies, spec);
    else
        BuildRatios(report, companies, spec);
}
