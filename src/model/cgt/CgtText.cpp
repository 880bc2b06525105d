#include "CgtText.h"

#include "Dates.h"
#include "Numbers.h"
#include "Report.h"

double SumOfPools(double a, double b, double c, double d) {
    return a + b + c + d;
}

std::string MonthYearText(std::string_view dateText) {
    if (dateText.size() < 7) return std::string();
    return std::string(dateText.substr(2, 3)) + " " + std::string(dateText.substr(5, 2));
}

std::string TrimNumberText(const std::string& text) {
    return TrimTrailingBlanks(StripTrailingZeros(TrimTrailingBlanks(text)));
}

bool WithinTwelveMonths(std::string_view acquisition, std::string_view sale) {
    const double acq = TextToDay(acquisition);
    const double sold = TextToDay(sale);
    if (acq <= 0 || sold <= 0) return false;
    int d = 0, m = 0, y = 0;
    DayToDMY(acq, d, m, y);
    const int annivYear = FullYear(y) + 1;
    // Day numbers take years since 1900.
    const double anniversary = DMYToDay(d, m, annivYear - 1900);
    if (sold < anniversary) return true;
    int sd = 0, sm = 0, sy = 0;
    DayToDMY(sold, sd, sm, sy);
    return sm == m && FullYear(sy) == annivYear;
}

std::string FixedNumber(double value, int decimals, bool commas) {
    std::string text = TrimBlanks(FloatToFixed(value, 0, decimals));
    if (commas) InsertThousandsSeparators(text);
    return text;
}

std::string NumberWithout0(double value, int decimals, bool commas) {
    return StripTrailingZeros(FixedNumber(value, decimals, commas));
}
