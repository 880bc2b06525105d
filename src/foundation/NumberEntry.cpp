/*
 * Holds the rules of a number field as plain functions of a rule set, a text and a value, with no
 * state kept between calls. Keys are judged one at a time by AcceptNumberEntryKey, and the
 * finished text is read by ReadNumberEntry, which checks the digit count, parses and applies the
 * limits, in that order. TypedNumberFault and NumberEntryHeldToLimit run that same reading to
 * explain its outcome, so a change there reaches both.
 */
#include "NumberEntry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Numbers.h"

bool AcceptNumberEntryKey(const TNumberEntryRules& rules, const std::string& text,
                          bool wholeSelected, char key) {
    const std::string& counted = wholeSelected ? std::string() : text;
    switch (key) {
    case '.':
        return !rules.IntegerOnly && AcceptDecimalKey(counted, key);
    case '-':
        return rules.MinusOK && counted.find('-') == std::string::npos;
    case '/':
        return rules.FractOK && AcceptFractionKey(text, key);
    default:
        return AcceptDigitKey(text, key);
    }
}

namespace {

int DigitCount(int value) {
    int count = 1;
    // Widened first, since the absolute value of the lowest int does not fit in an int.
    for (long long rest = std::llabs(static_cast<long long>(value)); rest >= 10; rest /= 10)
        ++count;
    return count;
}

} // namespace

int NumberEntryDigitRoom(const TNumberEntryRules& rules) {
    // A limit must be typable: with Digits 3 and a MinValue of -1000 the room is 4.
    return std::max({rules.Digits, DigitCount(rules.MaxValue), DigitCount(rules.MinValue)});
}

bool NumberEntryDigitsFit(const TNumberEntryRules& rules, const std::string& text) {
    const int room = NumberEntryDigitRoom(rules);
    int digits = 0;
    for (const char c : text) {
        if (c == '.' || c == '/') break;
        if (c >= '0' && c <= '9') ++digits;
    }
    return digits <= room;
}

double ReadNumberEntry(const TNumberEntryRules& rules, const std::string& text, bool& ok) {
    std::string s = TrimBlanks(text);
    if (!s.empty() && s.back() == '-') s = "-" + DropLastChar(s);
    ok = true;
    if (s.empty()) return 0.0;
    if (!NumberEntryDigitsFit(rules, s)) {
        ok = false;
        return 0.0;
    }
    double value =
        s.find('/') != std::string::npos ? FractionTextToNumber(s, ok) : TextToNumber(s, ok);
    if (!ok) return 0.0;
    if (rules.HoldsBothLimits) {
        // Equal limits, as in the default 0 and 0, mean no limit. std::clamp needs MinValue to be
        // the lower of the two.
        if (rules.MaxValue != rules.MinValue)
            value = std::clamp(value, static_cast<double>(rules.MinValue),
                               static_cast<double>(rules.MaxValue));
        return value;
    }
    if (rules.MaxValue > 0 && value > rules.MaxValue) value = rules.MaxValue;
    if (rules.MinValue > 0 && value < rules.MinValue) value = rules.MinValue;
    return value;
}

bool NumberEntryEmptyIsZero(const TNumberEntryRules& rules) {
    if (rules.ShowZeroValue) return false;
    if (rules.HoldsBothLimits && rules.MaxValue != rules.MinValue)
        return rules.MinValue <= 0 && rules.MaxValue >= 0;
    // Without HoldsBothLimits only a positive MinValue moves 0, as a maximum is then held only
    // when it is above 0.
    return rules.MinValue <= 0;
}

std::string TypedNumberFault(const TNumberEntryRules& rules, const std::string& text) {
    const std::string typed = TrimBlanks(text);
    if (typed.find_first_of("0123456789") == std::string::npos) {
        if (typed.empty() && NumberEntryEmptyIsZero(rules)) return {};
        if (!typed.empty() && NumberEntryEmptyIsZero(rules)) return typed + " is not a number.";
        return "The field cannot be left empty: type a number.";
    }
    if (!NumberEntryDigitsFit(rules, typed))
        return typed + " has more than " + std::to_string(NumberEntryDigitRoom(rules)) +
               " digits before the decimal point.";
    bool ok = false;
    ReadNumberEntry(rules, text, ok);
    if (!ok) return typed + " is not a number.";
    return {};
}

bool NumberEntryHeldToLimit(const TNumberEntryRules& rules, const std::string& text) {
    TNumberEntryRules unlimited = rules;
    // The room is fixed before the limits are cleared, as a limit may be what gives it. With
    // Digits 2 and MaxValue 5000, "7500" must still read as 7500 here to differ from the held
    // 5000.
    unlimited.Digits = NumberEntryDigitRoom(rules);
    unlimited.MaxValue = unlimited.MinValue = 0;
    bool ok = false;
    bool free = false;
    const double value = ReadNumberEntry(rules, text, ok);
    return ok && ReadNumberEntry(unlimited, text, free) != value;
}

std::string NumberEntryText(const TNumberEntryRules& rules, double value) {
    const double shown = !rules.MinusOK || rules.TrailMinus ? std::fabs(value) : value;
    if (!rules.ShowZeroValue && shown == 0) return {};
    const std::string text = FloatToFixed(shown, 0, rules.ShownDecimals());
    return rules.ShowDecmlZero ? text : StripTrailingZeros(text);
}

bool NumberEntryTrailsMinus(const TNumberEntryRules& rules, double value) {
    return rules.TrailMinus && value < 0;
}

double SpinNumberEntry(const TNumberEntryRules& rules, double value, double step, bool up) {
    double x = up ? value + step : value - step;
    if (rules.MaxValue != rules.MinValue) {
        if (x > rules.MaxValue) x = rules.MaxValue;
        if (x < rules.MinValue) x = rules.MinValue;
    }
    // Comes last so that 0 wins over a negative MinValue: from 0.5 one step of 1 down, with limits
    // -10 and 10, ends at 0.
    if (!rules.MinusOK && x < 0) x = 0;
    return x;
}

double NormaliseSpinStep(double step, bool integerOnly) {
    // Rounding comes first: 0.4 on an integer field becomes 0 and then 1, so the stored step is
    // never 0.
    if (integerOnly) step = std::round(step);
    return step < 0.000001 ? 1.0 : step;
}

int WholeOfAmount(double value, int previous) {
    // Written as a negation so that NaN, which fails both comparisons, also keeps the previous
    // value; the cast below is undefined outside the int range.
    if (!(value >= -2147483648.0 && value <= 2147483647.0)) return previous;
    const double rounded = std::round(value);
    return rounded > 2147483647.0 ? previous : static_cast<int>(rounded);
}
