#include "SummaryDialogRules.h"

#include "CostSettings.h"
#include "Dates.h"
#include "Globals.h"
#include "Numbers.h"
#include "Portfolio.h"
#include "ReportChoices.h"

TDateRangeText TaxYearRange(int position, const TPortfolio& portfolio) {
    const int first = 1900 + FirstTaxYear + position;
    const int second = first + 1;
    const auto yy = [](int year) { return TwoDigits(year % 100); };
    if (!portfolio.CompanyPortfolio) return {"06Apr" + yy(first), "05Apr" + yy(second)};
    const int month = portfolio.YearEndMonth;
    const int endYear = month == 12 ? first : second;
    return {NextMonthFirstText(month) + yy(first), MonthEndText(month, endYear) + yy(endYear)};
}

int CgtPeriodOfTaxYear(int position, const TPortfolio& portfolio) {
    if (portfolio.CompanyPortfolio) return 0;
    return CGTPeriodOfTaxYearEnd(1900 + FirstTaxYear + position + 1);
}

TTaxButtonTexts TaxButtonTexts(const std::string& dateText) {
    const double day = TextToDay(dateText);
    if (day >= TextToDay("06Apr16"))
        return {"Show tax at 10%", "Show tax at 20%", "Apply tax at the standard 10% rate",
                "Apply tax at the standard 20% rate"};
    TTaxButtonTexts texts{"Show tax at 18%", "Show tax at 28%",
                          "Apply tax at the standard 18% rate",
                          "Apply tax at the standard 28% rate"};
    if (day < TextToDay("06Apr11")) {
        texts.LowerHint += " [after 22Jun10]";
        texts.HigherHint += " [after 22Jun10]";
    }
    return texts;
}

int PresetTaxBand(int band) {
    if (band != 0) return band;
    return TaxRates.MarginalTax >= 25 ? 2 : 1;
}

void TidyGroupings(int& first, int& second) {
    if (first == second) second = 0;
    if (first == 0 && second != 0) {
        first = second;
        second = 0;
    }
}
