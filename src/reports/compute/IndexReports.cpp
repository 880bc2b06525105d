/*
 * Turns price index tables into report rows and grid cell texts, reads typed cells and dates back,
 * and rebases a table. The functions keep no state of their own and work on the TIndexData passed
 * in, which RebaseIndex alone changes. A value of zero or less counts as a missing month
 * throughout. Rates are not stored but derived by AnnualInflation when shown, for the report and
 * the grid alike.
 */
#include "IndexReports.h"

#include <cctype>

#include "Dates.h"
#include "Numbers.h"

namespace {

constexpr int YearWidth = 5;
constexpr int MonthWidth = 6;
constexpr char MonthLetters[] = "JanFebMarAprMayJunJulAugSepOctNovDec";

bool ValidYear(int year) {
    return year >= 1 && year <= IndexYears;
}

} // namespace

std::string IndexLongName(int kind) {
    return kind == IndexKindCpi ? "Consumer Price Index" : "Retail Price Index";
}

std::string IndexShortName(int kind) {
    return kind == IndexKindCpi ? "CPI" : "RPI";
}

std::string IndexReportTitle(int kind, bool inflation) {
    return inflation ? "Annual Inflation Rate [" + IndexShortName(kind) + "]" : IndexLongName(kind);
}

// Compares with the same month in the row before: 105 after 100 gives 5. Row 1 has no predecessor,
// and rate is left as it was whenever the result is false.
bool AnnualInflation(const TIndexData& table, int year, int month, double& rate) {
    if (!ValidYear(year) || year < 2 || month < 1 || month > 12) return false;
    const double now = table.Values[static_cast<size_t>(year)][static_cast<size_t>(month)];
    const double before = table.Values[static_cast<size_t>(year - 1)][static_cast<size_t>(month)];
    if (now <= 0 || before <= 0) return false;
    rate = (now - before) / before * 100;
    return true;
}

void BuildIndexReport(TMyReport& report, const TIndexData& table, bool inflation, bool blankLines) {
    const int decimals = inflation ? 2 : 1;
    report.AddHeadingLeft("Year");
    for (int m = 0; m < 12; ++m)
        report.AddHeadingRight(std::string(MonthLetters + 3 * m, 3));
    report.EndHeadingLine();
    // A sample row that sets the widths and is then dropped, as in the dividends list.
    report.AddText("1981", YearWidth);
    for (int m = 1; m <= 12; ++m)
        report.AddNumber(MonthWidth, decimals, 100);
    report.DropLine();

    int lastYear = 0;
    int nextMonth = 1;
    table.FindLastValue(lastYear, nextMonth);
    for (int year = 1; year <= lastYear + 1; ++year) {
        const int calendarYear = 1981 + year;
        report.AddText(std::to_string(calendarYear), YearWidth);
        for (int m = 1; m <= 12; ++m) {
            const double value = table.Values[static_cast<size_t>(year)][static_cast<size_t>(m)];
            double rate = 0;
            if (!inflation && value > 0)
                report.AddNumber(MonthWidth, decimals, value);
            else if (inflation && AnnualInflation(table, year, m, rate))
                report.AddNumber(MonthWidth, decimals, rate);
            else
                report.AddRightText("-", MonthWidth);
        }
        report.EndLine();
        if (blankLines && IsMultipleOf(calendarYear, 5)) report.EndLineNoWidths();
    }
    report.FrozenColumns = 1;
}

std::string IndexCellText(const TIndexData& table, int year, int month, int view, double base,
                          int decimals) {
    if (!ValidYear(year) || month < 1 || month > 12) return NoIndexValue;
    const double value = table.Values[static_cast<size_t>(year)][static_cast<size_t>(month)];
    if (view == IndexViewInflation) {
        double rate = 0;
        if (!AnnualInflation(table, year, month, rate)) return NoIndexValue;
        return (rate >= 0 ? " " : "") + FormatAmount(rate, 6, 2, true, 2, true);
    }
    if (value <= 0) return NoIndexValue;
    double shown = value;
    // A base of 130 and a value of 143 give 1.1 here and about 0.909 in the inverse view. The
    // value is known to be above zero by now, so the base alone needs a test.
    if (view == IndexViewRatio) shown = base != 0 ? value / base : 0;
    if (view == IndexViewInverse) shown = base / value;
    std::string text = FormatAmount(shown, 7, decimals, true, 1, true);
    // Blanks stand in for missing digits: 95 gets one and 9 gets two, to line up with three-digit
    // values.
    if (view == IndexViewValues) {
        if (value < 100) text.insert(0, " ");
        if (value < 10) text.insert(0, " ");
    }
    return text;
}

bool ReadIndexCell(const std::string& text, double& value) {
    if (TrimBlanks(text) == "-") {
        // Zero is how the table marks an empty month.
        value = 0;
        return true;
    }
    bool ok = false;
    const double number = TextToNumber(text, ok);
    if (ok) value = number;
    return ok;
}

bool ReadRebaseDate(const std::string& text, int& month, int& year) {
    std::string date = TrimBlanks(text);
    // Parts a month from a year typed against it: "Jan87" becomes "Jan 87", and then "1 Jan 87".
    if (date.size() >= 3 && MonthOfName(date.substr(0, 3), true) > 0) date.insert(3, " ");
    date = "1 " + date;
    // CheckDateText changes the string in place, and an empty one afterwards is taken as no date.
    CheckDateText(date);
    if (date.empty()) return false;
    int day = 0, twoDigitYear = 0;
    DayToDMY(TextToDay(date), day, month, twoDigitYear);
    // 1987 becomes 87 and 2028 becomes 128. Both outputs are already written when the range test
    // fails, so callers must go by the result.
    year = FullYear(twoDigitYear) - 1900;
    return year >= 82 && year <= 128;
}

std::string RebaseDateText(int month, int year) {
    if (month < 1 || month > 12) return {};
    return std::string(MonthLetters + 3 * (month - 1), 3) + TwoDigits(year % 100);
}

double IndexValueAt(const TIndexData& table, int month, int year) {
    const int row = year - 81;
    if (!ValidYear(row) || month < 1 || month > 12) return 0;
    return table.Values[static_cast<size_t>(row)][static_cast<size_t>(month)];
}

bool RebaseIndex(TIndexData& table, int month, int year, double value) {
    // The old value is read before scaling, and both are checked before anything is written. Going
    // from 400 to 100 gives a factor of 0.25, so 420 becomes 105; months at zero stay zero and
    // annual rates keep their size.
    const double old = IndexValueAt(table, month, year);
    if (old <= 0 || value <= 0) return false;
    table.BaseMonth = month;
    table.BaseYear = year;
    table.BaseValue = value;
    const double factor = value / old;
    for (int y = 1; y <= IndexYears; ++y)
        for (int m = 1; m <= 12; ++m)
            table.Values[static_cast<size_t>(y)][static_cast<size_t>(m)] *= factor;
    return true;
}
