/*
 * Turns the choices of the summary dialogs into dates, captions and tidy settings. The functions
 * are independent of each other and show nothing themselves. List positions count from
 * FirstTaxYear, which is itself counted from 1900, and a year is named by the calendar year it
 * starts in.
 */
#include "SummaryDialogRules.h"

#include <algorithm>

#include "CostSettings.h"
#include "Dates.h"
#include "Globals.h"
#include "Numbers.h"
#include "Portfolio.h"
#include "ReportChoices.h"
#include "SummarySpec.h"

namespace {

std::string TwoDigitYear(int year) {
    return TwoDigits(year % 100);
}

} // namespace

// If the position works out at 2009, the result is "06Apr09" to "05Apr10".
TDateRangeText TaxYearRange(int position) {
    const int first = 1900 + FirstTaxYear + position;
    return {"06Apr" + TwoDigitYear(first), "05Apr" + TwoDigitYear(first + 1)};
}

TDateRangeText TaxYearRange(int position, const TPortfolio& portfolio) {
    if (!portfolio.CompanyPortfolio) return TaxYearRange(position);
    const int first = 1900 + FirstTaxYear + position;
    const int second = first + 1;
    const auto yy = TwoDigitYear;
    const int month = portfolio.YearEndMonth;
    // With a first year of 2009, a year ending in month 3 runs from April 2009 to March 2010, and
    // one ending in month 12 from January to December 2009. MonthEndText gets the year as well,
    // since the last day of February depends on it.
    const int endYear = month == 12 ? first : second;
    return {NextMonthFirstText(month) + yy(first), MonthEndText(month, endYear) + yy(endYear)};
}

int CgtPeriodOfTaxYear(int position, const TPortfolio& portfolio) {
    if (portfolio.CompanyPortfolio) return 0;
    return CGTPeriodOfTaxYearEnd(1900 + FirstTaxYear + position + 1);
}

TTaxButtonTexts TaxButtonTexts(const std::string& dateText) {
    const double day = TextToDay(dateText);
    // The rates of the band's sales up to the date; in the tax year of a change of rates the
    // hints say from when they apply.
    int lowerBand = 1, higherBand = 2;
    // Dates before 23 June 2010 are raised to that day, so the captions then show the rates that
    // began on it.
    const double rateDay = std::max(day, TextToDay("23Jun10"));
    const int lower = CgtTaxRateForDate(rateDay, lowerBand);
    const int higher = CgtTaxRateForDate(rateDay, higherBand);
    const std::string l = std::to_string(lower), h = std::to_string(higher);
    TTaxButtonTexts texts{"Show tax at " + l + "%", "Show tax at " + h + "%",
                          "Apply tax at the standard " + l + "% rate",
                          "Apply tax at the standard " + h + "% rate"};
    // The two ranges cannot overlap, so at most one note is added. A date of 01Dec24 gets " [after
    // 29Oct24]", while 06Apr25 gets none because the upper end is excluded.
    std::string since;
    if (day < TextToDay("06Apr11")) since = " [after 22Jun10]";
    if (day >= TextToDay("30Oct24") && day < TextToDay("06Apr25")) since = " [after 29Oct24]";
    texts.LowerHint += since;
    texts.HigherHint += since;
    return texts;
}

int PresetTaxBand(int band) {
    if (band != 0) return band;
    return TaxRates.MarginalTax >= 25 ? 2 : 1;
}

void TidyGroupings(int& first, int& second) {
    // Equal values are settled first, which also covers 0 and 0. So 2 and 2 become 2 and 0, and 0
    // and 3 become 3 and 0; afterwards a second grouping is set only if a different first one is.
    if (first == second) second = 0;
    if (first == 0 && second != 0) {
        first = second;
        second = 0;
    }
}
