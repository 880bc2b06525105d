#pragma once

// Small texts and date tests of the capital gains engine.

#include <string>
#include <string_view>

// "Pre  82", "Post 82", "Post 98", "Post 08" for the pools 1 to 4.
std::string PoolLabel(int pool);
// "None", "Non-business", "Business" for the capital gains scales (asset kinds) 0 to 2.
std::string ScaleName(int scale);
// "06Apr98" gives "Apr 98"; so does its day number.
std::string MonthYearText(std::string_view dateText);
std::string MonthYearText(double day);
// Zeros that end the decimals and a bare point removed, then trailing blanks.
std::string TrimNumberText(const std::string& text);
// True when the sale falls before the anniversary of the acquisition, or in the anniversary's
// month and year.
bool WithinTwelveMonths(std::string_view acquisition, std::string_view sale);
bool WithinTwelveMonths(double acquisition, double sale);
// True when the two days fall in the same month of the same year.
bool SameMonth(double a, double b);
// The same day and month a year later.
double DayYearAfter(double day);
// The value with the decimals, trailing zeros removed; thousands separators when asked.
std::string NumberWithout0(double value, int decimals, bool commas);
// The value with exactly the decimals; thousands separators when asked.
std::string FixedNumber(double value, int decimals, bool commas);
// True when the letter is one of the letters.
inline bool LetterIn(char letter, std::string_view letters) {
    if (letter == 0) return false;
    for (char c : letters)
        if (c == letter) return true;
    return false;
}
