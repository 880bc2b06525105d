/*
 * Reads numbers out of text, writes them back with fixed decimals, and supplies the blank, case,
 * key and colour helpers that go with them. The readers differ on empty input: TextToNumber, and
 * TextToWhole through it, take it as 0, while ParseNumber, ReadWhole and FractionTextToNumber
 * refuse it. ParseNumber leaves the caller's variable alone on failure; the readers with an ok
 * flag return 0. FormatAmount builds on FloatToFixed, so both round alike. No state is kept
 * between calls.
 */
#include "Numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number with an optional sign, a point and an exponent, nothing else: no blanks,
// no "inf" or "nan", no hexadecimal.
bool ReadDecimal(const std::string& s, double& value) {
    size_t i = 0;
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        i = 1;
    }
    // std::from_chars takes a minus of its own and the words "inf" and "nan", so the character
    // after the sign is checked first; without this "+-5" would read as -5.
    if (i >= s.size() || !(IsDigit(s[i]) || s[i] == '.')) return false;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data() + i, end, value, std::chars_format::general);
    // For "5x" the 5 is already stored in value when the leftover "x" is found, so callers must
    // ignore value after a false.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
    if (negative) value = -value;
    return true;
}

std::string IntText(long long n) {
    std::array<char, 24> buf;
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), n);
    return std::string(buf.data(), res.ptr);
}

// True when x lies exactly halfway between two values of the given decimals: then x * 10^d
// ends in .5 exactly, which for a binary fraction means x * 2^(d+1) is an odd integer.
bool IsExactHalf(double x, int decimals) {
    if (!std::isfinite(x)) return false;
    // With two decimals 0.125 becomes 0.125 * 8 = 1, an odd integer and so a half, while 1.005
    // becomes about 8.04 and is none. From 2^53 up every double is an even integer, so no half is
    // left to find.
    const double y = std::ldexp(std::fabs(x), decimals + 1);
    return y < 9007199254740992.0 && y == std::floor(y) && std::fmod(y, 2.0) == 1.0;
}

bool IsZeroText(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == '0' || c == '.' || c == '-'; });
}

// <charconv> rejects a leading "+", which the Windows readers accept.
std::string_view WithoutPlus(std::string_view text) {
    // A "+-5" keeps its plus and is therefore refused by std::from_chars, as is a lone "+".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

template <class Number> bool ParseWholeText(std::string_view text, Number& value) {
    text = WithoutPlus(text);
    if (text.empty()) return false;
    Number read{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, read);
    if (ec != std::errc() || ptr != end) return false;
    value = read;
    return true;
}

} // namespace

bool ParseNumber(std::string_view text, int& value) {
    return ParseWholeText(text, value);
}

bool ParseNumber(std::string_view text, long long& value) {
    return ParseWholeText(text, value);
}

bool ParseNumber(std::string_view text, double& value) {
    double read = 0;
    // For doubles std::from_chars also accepts "inf" and "nan"; they are refused here, before
    // value is touched.
    if (!ParseWholeText(text, read) || !std::isfinite(read)) return false;
    value = read;
    return true;
}

std::optional<int> ReadWhole(std::string_view text, bool signAllowed) {
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    text.remove_prefix(start);
    const bool negative = signAllowed && text.front() == '-';
    if (signAllowed && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    // The digits are read without their sign, so the range is the same both ways and the negation
    // below cannot overflow: "-2147483648" gives nothing. Blanks after the digits were refused
    // above.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

double TextToNumber(const std::string& text, bool& ok) {
    std::string s = RemoveCommas(TrimBlanks(text));
    ok = true;
    if (s.empty()) return 0.0;
    // Follows the trimming and the removal of commas, so "1,234.50-" ends as "-1234.50". A text
    // with a minus at both ends becomes "--5" and is refused by ReadDecimal.
    if (s.back() == '-') s = "-" + s.substr(0, s.size() - 1);
    double value = 0.0;
    if (!ReadDecimal(s, value)) {
        ok = false;
        return 0.0;
    }
    return value;
}

double FractionTextToNumber(const std::string& text, bool& ok) {
    const std::string s = TrimBlanks(text);
    ok = false;
    if (s.empty()) return 0.0;
    const size_t slash = s.find('/');
    if (slash == std::string::npos) {
        const double value = TextToNumber(s, ok);
        return ok ? value : 0.0;
    }
    // The point parts the whole number from the numerator: "3.1/2" splits into 3, 1 and 2 and
    // gives 3.5, and "1/2" has no whole part and gives 0.5. Commas are not removed from these
    // parts, so one makes the text unreadable.
    const std::string left = s.substr(0, slash);
    const size_t dot = left.find('.');
    const std::string wholeText = dot == std::string::npos ? "" : left.substr(0, dot);
    const std::string numText = dot == std::string::npos ? left : left.substr(dot + 1);
    double whole = 0.0, numerator = 0.0, denominator = 0.0;
    if ((!wholeText.empty() && !ReadDecimal(wholeText, whole)) ||
        !ReadDecimal(numText, numerator) || !ReadDecimal(s.substr(slash + 1), denominator))
        return 0.0;
    ok = true;
    // Only a fraction below 1 is added, so "3.5/4" gives 3 but "3.4/4" gives 3 as well; the test
    // on the denominator also keeps out a division by zero.
    if (numerator < denominator && denominator > 0) return whole + numerator / denominator;
    return whole;
}

int TextToWhole(const std::string& text, int maximum, bool& ok) {
    const double value = TextToNumber(text, ok);
    if (!ok) return 0;
    // Rounded before the limit is tested: with a maximum of 100, 100.4 is accepted as 100 and
    // 100.5 is refused as 101.
    const double rounded = std::round(value);
    if (rounded > std::min(maximum, 32000) || rounded < INT_MIN) {
        ok = false;
        return 0;
    }
    return static_cast<int>(rounded);
}

double RoundDecimals(int n, double x) {
    const double f = std::pow(10.0, n);
    if (f == 0.0) return 1.0;
    // The 0.505 makes up for halves that binary stores slightly low: 1.005 * 100 is
    // 100.49999999999999, and adding 0.505 before truncating gives 101 and so 1.01, where 0.5
    // would give 1.00. It also means that 1.00496 becomes 1.01.
    const double r = x > 0 ? std::trunc(x * f + 0.505) / f : std::trunc(x * f - 0.505) / f;
    return r == 0.0 ? 0.0 : r; // no negative zero
}

double RoundTwoPlaces(double x) {
    return RoundDecimals(2, x);
}

// The exponent comes first and the base second: PowerOf(3, 2) is 2 cubed, about 8. A base of 0, a
// negative one or NaN gives 0, and large results are capped at e^41.
double PowerOf(double a, double b) {
    if (!(b > 0)) return 0.0;
    const double exponent = a * std::log(b);
    if (std::isnan(exponent)) return 0.0;
    if (exponent > 41) return std::exp(41.0);
    const double r = std::exp(exponent);
    return std::isfinite(r) ? r : 0.0;
}

bool IsMultipleOf(int a, int b) {
    // The test on b comes first, so a divisor of 0 never reaches the remainder.
    return b < 1 || a % b == 0;
}

std::string FloatToFixed(double x, int width, int decimals) {
    decimals = std::max(decimals, 0);
    // Correctly rounded conversion rounds an exact half to even; nudging the value one step
    // away from zero makes it round away instead.
    if (IsExactHalf(x, decimals)) x = std::nextafter(x, x > 0 ? HUGE_VAL : -HUGE_VAL);
    // The largest double has 309 digits before the point, so 340 and the decimals leave room for
    // the sign and the point too.
    std::string buf(340 + static_cast<size_t>(decimals), '\0');
    const auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, decimals);
    std::string s(buf.data(), res.ptr);
    // A value such as -0.001 with two decimals would be written "-0.00". The sign goes before the
    // padding, so the width still comes out right.
    if (!s.empty() && s[0] == '-' && IsZeroText(s)) s.erase(0, 1);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
    return s;
}

std::string FormatAmount(double x, int width, int decimals, bool showZero, int mode,
                         bool keepZeros) {
    if (!showZero && x == 0) return "";
    std::string s = FloatToFixed(x, 1, decimals);
    int pad = width - static_cast<int>(s.size());
    // Mode 2 puts two blanks for each missing character and one more for a negative value; further
    // down it adds a second blank for each zero it blanks.
    if (mode == 2) pad = 2 * pad + (x < 0 ? 1 : 0);
    if (pad > 0) s.insert(0, static_cast<size_t>(pad), ' ');
    // Without a point the zeros belong to the whole number, and the loop below would turn "100"
    // into "1".
    if (keepZeros || s.find('.') == std::string::npos) return s;
    int zeros = 0;
    size_t i = s.size();
    while (i > 0 && s[i - 1] == '0') {
        s[--i] = ' ';
        ++zeros;
    }
    if (i > 0 && s[i - 1] == '.') s[i - 1] = ' ';
    if (mode == 2) s.append(static_cast<size_t>(zeros), ' ');
    return s;
}

std::string StripTrailingZeros(const std::string& text) {
    if (text.find('.') == std::string::npos) return text;
    std::string s = text;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string BlankTrailingZeros(const std::string& text) {
    std::string s = text;
    if (s.find('.') == std::string::npos) return s;
    // Blanks at the end are stepped over to reach the zeros, and the length is kept: "2.00"
    // becomes "2" and three blanks.
    size_t i = s.size();
    while (i > 0 && s[i - 1] == ' ')
        --i;
    while (i > 0 && s[i - 1] == '0')
        s[--i] = ' ';
    if (i > 0 && s[i - 1] == '.') s[i - 1] = ' ';
    return s;
}

std::string TwoDigits(int n) {
    return n >= 0 && n < 10 ? "0" + IntText(n) : IntText(n);
}

std::string ZeroPad(int width, int value) {
    const std::string s = IntText(value);
    if (static_cast<int>(s.size()) >= width) return s;
    // Zeros in front of a minus would not read as a number, so ZeroPad(4, 5) gives "0005" but -5
    // gets two blanks.
    return std::string(static_cast<size_t>(width) - s.size(), value < 0 ? ' ' : '0') + s;
}

void ScaleSampleText(int code, std::string& text) {
    static const char* const Samples[] = {"640,000,000   10,000    ", "_64,000,000   _1,000    ",
                                          "__6,400,000   __,100    ", "___,640,000   __,_10    ",
                                          "___,_64,000   __,__1    ", "___,__6,400   __,__0.1  ",
                                          "___,___,640   __,__0.01 ", "___,___,_64   __,__0.001"};
    if (code >= -4 && code <= 3) text = Samples[code + 4];
}

std::string Blanks(int n) {
    return RepeatChar(' ', n);
}

std::string RepeatChar(char c, int n) {
    return n > 0 ? std::string(static_cast<size_t>(n), c) : "";
}

int CountLeadingBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    // A text of blanks counts its full length, so TrimLeadingBlanks cuts at the very end and gives
    // an empty text.
    return static_cast<int>(first == std::string::npos ? text.size() : first);
}

std::string TrimLeadingBlanks(const std::string& text) {
    return text.substr(static_cast<size_t>(CountLeadingBlanks(text)));
}

std::string TrimTrailingBlanks(const std::string& text) {
    const size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? "" : text.substr(0, last + 1);
}

std::string TrimBlanks(const std::string& text) {
    return TrimLeadingBlanks(TrimTrailingBlanks(text));
}

std::string RemoveCommas(const std::string& text) {
    std::string s = text;
    std::erase(s, ',');
    return s;
}

std::string StripQuotes(const std::string& text) {
    std::string s = text;
    std::erase_if(s, [](char c) { return c == '"' || c == '\''; });
    return s;
}

std::string PadToWidth(const std::string& text, int n) {
    // Must precede the casts, which would turn a negative width into an enormous one.
    if (n <= 0) return "";
    std::string s = text.substr(0, static_cast<size_t>(n));
    s.resize(static_cast<size_t>(n), ' ');
    return s;
}

std::string DropLastChar(const std::string& text) {
    return text.empty() ? text : text.substr(0, text.size() - 1);
}

std::string DoubleAmpersands(const std::string& text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        s += c;
        if (c == '&') s += '&';
    }
    return s;
}

char LowCaseChar(char c) {
    // Only A to Z change, whatever the locale; accented letters pass as they are.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

char UpCaseChar(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpCaseText(std::string text) {
    for (char& c : text)
        c = UpCaseChar(c);
    return text;
}

std::string LowCaseText(std::string text) {
    for (char& c : text)
        c = LowCaseChar(c);
    return text;
}

bool AcceptDigitKey(const std::string&, char key) {
    // Control keys such as Backspace pass. The cast matters where char is signed: bytes from 0x80
    // up would be negative there and count as control keys.
    return static_cast<unsigned char>(key) < 32 || IsDigit(key);
}

bool AcceptDecimalKey(const std::string& text, char key) {
    return AcceptDigitKey(text, key) || (key == '.' && text.find('.') == std::string::npos);
}

bool AcceptSignedKey(const std::string& text, char key) {
    return AcceptDecimalKey(text, key) || key == '-';
}

bool AcceptFractionKey(const std::string& text, char key) {
    if (key != '/') return AcceptDecimalKey(text, key);
    // A slash needs a point with something after it, as in "3.1", the form FractionTextToNumber
    // splits. Finding the point also proves the text is not empty before back() is called.
    return text.find('/') == std::string::npos && text.find('.') != std::string::npos &&
           text.back() != '.';
}

int TintColor(int colour, int strength) {
    long long c = std::llabs(static_cast<long long>(colour));
    if (c > 0x1000000) c >>= 8;
    const int s = std::clamp(strength, 0, 100);
    int result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int channel = static_cast<int>((c >> shift) & 0xFF);
        // Strength 0 gives white and 100 the colour itself. At 50, 0x0000FF keeps its full channel
        // at 255, while each channel at 0 becomes 255 - 128 = 127, giving 0x7F7FFF.
        const long faded = 255 - std::lround(s * (255 - channel) / 100.0);
        result |= static_cast<int>(faded) << shift;
    }
    return result;
}
