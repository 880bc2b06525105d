#pragma once

// Small shared routines for numbers, text and the key filters of number fields. Number text
// never depends on the locale: "." is always the decimal point.

#include <optional>
#include <string>
#include <string_view>

// ---- Reading numbers ----

// The number that the whole text is, read as the data files and settings files are: one
// leading "+" may stand before it, nothing else around it. Reals are decimal (point and
// exponent allowed) and finite. False for an empty text, anything else or a number out of
// range; the value is then left as it was.
bool ParseNumber(std::string_view text, int& value);
bool ParseNumber(std::string_view text, long long& value);
bool ParseNumber(std::string_view text, double& value);

// A whole number of digits after any leading blanks (and one sign, when allowed); nothing for
// any other text.
std::optional<int> ReadWhole(std::string_view text, bool signAllowed = false);

// Leading and trailing blanks and every "," removed, a trailing "-" moved to the front, then
// read as a decimal number. An empty text gives 0 with ok true; a text that does not read
// gives 0 with ok false.
double TextToNumber(const std::string& text, bool& ok);

// "whole.numerator/denominator" (or "numerator/denominator") gives whole + numerator /
// denominator when the numerator is below the denominator and the denominator above 0, else
// the whole part; a text without "/" is read as a plain number. Empty or unreadable gives 0
// with ok false.
double FractionTextToNumber(const std::string& text, bool& ok);

// TextToNumber rounded to the nearest whole number (halves away from zero). The maximum is
// first limited to 32000; a value above it fails (0, ok false). There is no lower limit beyond
// what an int holds.
int TextToWhole(const std::string& text, int maximum, bool& ok);

// ---- Rounding and arithmetic ----

// x rounded to n decimals with the program's bias: Int(x * f + 0.505) / f for x above 0,
// Int(x * f - 0.505) / f otherwise, f = 10^n. 1 when f is 0.
double RoundDecimals(int n, double x);
// The rounding of money amounts throughout the program.
double RoundTwoPlaces(double x);

// b to the power a; 0 when b is 0 or less or the result cannot be computed; capped at e^41
// when a * ln b exceeds 41.
double PowerOf(double a, double b);

// True when b is below 1 or a divides by b without remainder.
bool IsMultipleOf(int a, int b);

template <typename T> constexpr bool IsBetween(T value, T low, T high) {
    return low <= value && value <= high;
}

// ---- Writing numbers ----

// x with the given decimals, right-aligned in at least the given width. The value is rounded
// exactly as stored, an exact half away from zero (0.125 gives "0.13", -0.125 "-0.13"), the
// same direction as RoundTwoPlaces. A result that rounds to zero carries no minus sign.
std::string FloatToFixed(double x, int width, int decimals);

// A fixed-width cell text: x right-aligned in the width with the decimals. Mode 2 (a
// proportional font whose blanks are half a digit wide) doubles the padding, one more for a
// negative x. With showZero off a zero x gives an empty text. With keepZeros off trailing
// decimal zeros and then the point become blanks (in mode 2 one more blank per zero).
std::string FormatAmount(double x, int width, int decimals, bool showZero, int mode,
                         bool keepZeros);

// When the text has a ".": trailing "0" characters, then the ".", removed (12.50 -> 12.5,
// 12.00 -> 12).
std::string StripTrailingZeros(const std::string& text);
// When the text has a ".": trailing zeros and then the "." become blanks, keeping the length.
std::string BlankTrailingZeros(const std::string& text);

// Two digits with a leading zero (7 -> "07"); values from 100 give three digits.
std::string TwoDigits(int n);
// The value right-aligned in the width, leading blanks as "0" for values that are not negative.
std::string ZeroPad(int width, int value);

// The 24-character sample that sets the width of a value column for a scale code -4..3; any
// other code leaves the text unchanged.
void ScaleSampleText(int code, std::string& text);

// ---- Text ----

std::string Blanks(int n);
std::string RepeatChar(char c, int n);
int CountLeadingBlanks(const std::string& text);
// Blanks only, not other white space.
std::string TrimLeadingBlanks(const std::string& text);
std::string TrimTrailingBlanks(const std::string& text);
std::string TrimBlanks(const std::string& text);
std::string RemoveCommas(const std::string& text);
// Without any double or single quote character.
std::string StripQuotes(const std::string& text);
// Padded with blanks, or cut, to exactly n characters.
std::string PadToWidth(const std::string& text, int n);
std::string DropLastChar(const std::string& text);
// Every "&" doubled, so that a caption shows it.
std::string DoubleAmpersands(const std::string& text);
// "A".."Z" lowered, other characters unchanged.
char LowCaseChar(char c);
inline char LowCaseLetter(char c) {
    return LowCaseChar(c);
}
// "a".."z" raised, other characters unchanged.
char UpCaseChar(char c);
std::string UpCaseText(std::string text);
// "A".."Z" lowered, other characters unchanged.
std::string LowCaseText(std::string text);

// ---- Key filters: whether a number field accepts the key, given the text already in it ----

// Digits, and every control key (below 32).
bool AcceptDigitKey(const std::string& text, char key);
// Digits, one ".", control keys.
bool AcceptDecimalKey(const std::string& text, char key);
// As AcceptDecimalKey, and "-" anywhere, any number of times.
bool AcceptSignedKey(const std::string& text, char key);
// Digits, one ".", control keys, and one "/" only after a "." that has a digit after it.
bool AcceptFractionKey(const std::string& text, char key);

// ---- Colours (0x00BBGGRR) ----

// The colour faded towards white: each channel becomes 255 - round(strength * (255 - channel)
// / 100), strength held to 0..100. A negative colour is taken by its absolute value, and one
// above 0x1000000 is first shifted right by 8 bits.
int TintColor(int colour, int strength);
