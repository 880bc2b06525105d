/*
 * Works out how prices moved between two dates and which of the moves to show. A span gives the
 * from date, ComputeMovers reads the companies files for both dates into a full result, and
 * FilterMovers copies that result and strips the copy, so another filter can start again from the
 * full list. The rows from MoversRow carry the gain that the counts go by and the per cent that
 * the filter tests.
 */
#include "PriceMovers.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Companies.h"
#include "Dates.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "TextCompare.h"
#include "WatchFile.h"

namespace {

constexpr std::array<const char*, 4> UnitNames = {"day", "week", "month", "year"};

// DMYToDay takes years since 1900 from 100 on, and two-digit years of the window below.
int YearArgument(int fullYear) {
    return fullYear - 1900;
}

// Steps back month by month, taking a year off when it passes January, then lowers the day until
// the month has it: 31 March 2005 less one month tries 31, 30 and 29 before it settles on 28
// February 2005.
double MonthsBack(double baseDay, int number) {
    int day = 0;
    int month = 0;
    int year = 0;
    DayToDMY(baseDay, day, month, year);
    int fullYear = FullYear(year);
    for (int i = 0; i < number; ++i)
        if (--month == 0) {
            month = 12;
            --fullYear;
        }
    while (day > 28 && !IsValidDay(day, month, fullYear))
        --day;
    return DMYToDay(day, month, YearArgument(fullYear));
}

// Unlike MonthsBack this does not lower the day but passes 29 February on as it is. From 29
// February 2004, twelve months back is therefore 28 February 2003 and one year back 1 March 2003.
double YearsBack(double baseDay, int number) {
    int day = 0;
    int month = 0;
    int year = 0;
    DayToDMY(baseDay, day, month, year);
    return DMYToDay(day, month, YearArgument(FullYear(year) - number));
}

} // namespace

double SpanStartDay(double baseDay, int number, int unit) {
    switch (unit) {
    case UnitDay:
        return baseDay - number;
    case UnitWeek:
        return baseDay - 7.0 * number;
    case UnitMonth:
        return MonthsBack(baseDay, number);
    case UnitYear:
        return YearsBack(baseDay, number);
    default:
        return baseDay;
    }
}

std::string FromDateText(const std::string& baseDate, const TMoversSpan& span) {
    if (!span.UseSpan) return span.FixedDate;
    const double base = TextToDay(baseDate);
    // A base date without a positive day number gives an empty from date; the period is not
    // counted back from it.
    if (base <= 0) return "";
    return DayToText(SpanStartDay(base, span.Number, span.Unit));
}

std::string UnitText(int number, int unit) {
    // The clamp keeps at() from throwing: a unit of 7 reads as "year", one of -1 as "day".
    const std::string name = UnitNames.at(static_cast<size_t>(std::clamp(unit, 0, 3)));
    return number >= 2 ? name + "s" : name;
}

std::string SpanPanelText(const std::string& baseDate, const TMoversSpan& span) {
    std::string text = "To: " + baseDate + ";  ";
    if (span.UseSpan)
        text += "Period: " + std::to_string(span.Number) + " " + UnitText(span.Number, span.Unit);
    else
        text += "From: " + FromDateText(baseDate, span);
    text += ";  Filter: " + std::to_string(span.Filter) + "%";
    if (span.Scope == ScopeGains) text += "; Gains only";
    if (span.Scope == ScopeLosses) text += "; Losses only";
    return text;
}

void TMoversResult::Clear() {
    Rows.Clear();
    BaseDate.clear();
    FromDate.clear();
    Up = Down = 0;
}

void TMoversResult::Assign(const TMoversResult& other) {
    Rows.Assign(other.Rows);
    BaseDate = other.BaseDate;
    FromDate = other.FromDate;
    Up = other.Up;
    Down = other.Down;
}

TAllDataRow MoversRow(const std::string& file, const std::string& name, const std::string& code,
                      double basePrice, double fromPrice) {
    TAllDataRow row;
    row.Code = file;
    row.Name = name;
    row.Text[2] = code;
    const double gain = basePrice - fromPrice;
    row.Value[0] = basePrice;
    row.Value[1] = fromPrice;
    row.Value[2] = gain;
    // Without a from price the division is skipped, though the gain is still the whole base price:
    // 110 against 100 gives 10 and 10 per cent, 110 against 0 gives 110 and 0 per cent.
    row.Value[3] = fromPrice != 0 ? gain / fromPrice * 100 : 0;
    return row;
}

void ComputeMovers(const std::string& folder, const std::string& baseDate,
                   const std::string& fromDate, TMoversResult& result) {
    result.Clear();
    result.BaseDate = baseDate;
    result.FromDate = fromDate;
    // The order here decides which list is which below: closes[0] belongs to the base date and
    // closes[1] to the from date.
    const std::vector<double> days = {TextToDay(baseDate), TextToDay(fromDate)};
    std::vector<std::string> dateTexts;
    std::vector<std::vector<TFilePrice>> closes;
    for (const std::string& name :
         FilesWithExtension(folder, KindsTable.Extension[KindCompanies])) {
        // Both dates from one read, so the two lists hold the same names in the same order.
        Companies.ReadPricesFromFile(AddBackslash(folder) + name, MoversToleranceDays, days,
                                     dateTexts, closes);
        const std::vector<TFilePrice>& base = closes[0];
        const std::vector<TFilePrice>& from = closes[1];
        const std::string file = TidyPathCase(FileNameNoExt(name)).substr(0, 16);
        for (size_t i = 0; i < base.size(); ++i) {
            const double fromPrice = i < from.size() ? from[i].Close : 0;
            const TAllDataRow row =
                MoversRow(file, base[i].Name, base[i].Code, base[i].Close, fromPrice);
            // The sign of the gain decides, and an unchanged price counts on neither side.
            // FilterMovers has to test the same number, or its subtractions would no longer match
            // these counts.
            if (row.Value[2] > 0) ++result.Up;
            if (row.Value[2] < 0) ++result.Down;
            result.Rows.AddEntry(row);
        }
    }
}

// The position found by lower_bound keeps the list sorted and also reveals a duplicate: once
// "Alpha" is in, "ALPHA" is not added and the first spelling stays.
void TNameList::Add(const std::string& name) {
    const auto at = std::lower_bound(
        names_.begin(), names_.end(), name,
        [](const std::string& a, const std::string& b) { return CompareTextNoCase(a, b) < 0; });
    if (at == names_.end() || CompareTextNoCase(*at, name) != 0) names_.insert(at, name);
}

// A binary search needs the order that Add inserts by, so the two comparisons must stay the same.
bool TNameList::Contains(const std::string& name) const {
    return std::binary_search(
        names_.begin(), names_.end(), name,
        [](const std::string& a, const std::string& b) { return CompareTextNoCase(a, b) < 0; });
}

namespace {

// The limits are inclusive: with a filter of 5, a move of exactly 5 per cent passes as a gain and
// one of -5 as a loss. A filter of 0 lets unchanged prices through in each scope, while a row
// without a from price, which stands at 0 per cent, is dropped by a filter above 0.
bool Passes(const TAllDataRow& row, const TMoversFilter& f) {
    const double percent = row.Value[3];
    if (row.Value[0] == 0 && !f.IncludeZero) return false;
    bool moved = false;
    switch (f.Scope) {
    case ScopeGains:
        moved = percent >= f.Filter;
        break;
    case ScopeLosses:
        moved = percent <= -f.Filter;
        break;
    default:
        moved = std::fabs(percent) >= f.Filter;
        break;
    }
    return moved && (f.Names == nullptr || f.Names->Contains(row.Name.Str()));
}

} // namespace

void FilterMovers(const TMoversResult& full, const TMoversFilter& filter, TMoversResult& shown) {
    shown.Assign(full);
    // The predicate also lowers the counts, so it must run once for a row; a second call would
    // take the same rise or fall off twice.
    shown.Rows.RemoveIf([&](const TAllDataRow& row) {
        if (Passes(row, filter)) return false;
        if (row.Value[2] > 0) --shown.Up;
        if (row.Value[2] < 0) --shown.Down;
        return true;
    });
}

std::string AlarmMark(const TWatchEntry& entry, double basePrice) {
    std::string mark;
    // An alarm of 0 is unset, and a price equal to an alarm gives no mark. With a high alarm of
    // 100 and a low one of 120, a price of 110 meets both tests and ends as "L", since that test
    // comes second.
    if (entry.HighAlarm > 0 && basePrice > entry.HighAlarm) mark = "H";
    if (entry.LowAlarm > 0 && basePrice < entry.LowAlarm) mark = "L";
    return mark;
}
