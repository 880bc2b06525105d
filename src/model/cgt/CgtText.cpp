/*
 * Formats labels, dates and numbers for the capital gains code and tests how close two days are.
 * Date tests work on day numbers split into day, month and year, with FullYear applied before
 * years are compared. Text overloads convert first.
 */
#include "CgtText.h"

#include <cmath>

#include "Dates.h"
#include "Numbers.h"
#include "Report.h"

std::string PoolLabel(int pool) {
    static const char* const labels[5] = {"", "Pre  82", "Post 82", "Post 98", "Post 08"};
    return pool >= 1 && pool <= 4 ? labels[pool] : "";
}

std::string ScaleName(int scale) {
    static const char* const names[3] = {"None", "Non-business", "Business"};
    return names[scale >= 0 && scale <= 2 ? scale : 0];
}

// Shorter texts give an empty result, since substr would throw on a start past the end.
std::string MonthYearText(std::string_view dateText) {
    if (dateText.size() < 7) return std::string();
    return std::string(dateText.substr(2, 3)) + " " + std::string(dateText.substr(5, 2));
}

std::string MonthYearText(double day) {
    int d = 0, m = 0, y = 0;
    DayToDMY(day, d, m, y);
    return std::string(MonthName(m)) + " " + TwoDigits(y);
}

// Blanks go first, as they would hide the zeros behind them, and again afterwards.
std::string TrimNumberText(const std::string& text) {
    return TrimTrailingBlanks(StripTrailingZeros(TrimTrailingBlanks(text)));
}

bool WithinTwelveMonths(std::string_view acquisition, std::string_view sale) {
    return WithinTwelveMonths(TextToDay(acquisition), TextToDay(sale));
}

// Bought 10Mar99, a sale on 25Mar00 is past the anniversary but in its month, so it counts. A sale
// before the acquisition also gives true.
bool WithinTwelveMonths(double acq, double sold) {
    if (acq <= 0 || sold <= 0) return false;
    if (sold < DayYearAfter(acq)) return true;
    int d = 0, m = 0, y = 0, sd = 0, sm = 0, sy = 0;
    DayToDMY(acq, d, m, y);
    DayToDMY(sold, sd, sm, sy);
    return sm == m && FullYear(sy) == FullYear(y) + 1;
}

bool SameMonth(double a, double b) {
    // Days a month or more apart never share one.
    if (std::fabs(a - b) >= 31) return false;
    int ad = 0, am = 0, ay = 0, bd = 0, bm = 0, by = 0;
    DayToDMY(a, ad, am, ay);
    DayToDMY(b, bd, bm, by);
    return am == bm && FullYear(ay) == FullYear(by);
}

double DayYearAfter(double day) {
    int d = 0, m = 0, y = 0;
    DayToDMY(day, d, m, y);
    // Day numbers take years since 1900.
    return DMYToDay(d, m, FullYear(y) + 1 - 1900);
}

// Blanks are trimmed before the separators go in.
std::string FixedNumber(double value, int decimals, bool commas) {
    std::string text = TrimBlanks(FloatToFixed(value, 0, decimals));
    if (commas) InsertThousandsSeparators(text);
    return text;
}

std::string NumberWithout0(double value, int decimals, bool commas) {
    return StripTrailingZeros(FixedNumber(value, decimals, commas));
}
