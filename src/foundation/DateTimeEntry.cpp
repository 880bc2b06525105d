/*
 * Turns text typed into date and time fields into one fixed form, words the message for text that
 * is refused, and pads values for display. A typed date is parsed first, then it and both limits
 * become yyyymmdd numbers, so a plain integer comparison orders them. The base year decides the
 * century of two-digit years, so a field must use the same one throughout. An empty result means
 * the entry was refused, while an empty fault text means there is nothing to report.
 */
#include "DateTimeEntry.h"

#include <algorithm>

#include "Dates.h"
#include "Numbers.h"

namespace {

// Shared by the key filter and the split into hours and minutes, so a separator that can be typed
// is also understood.
constexpr std::string_view TimeSeparators = " -/,.;:";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number of the leading digits; 0 when there are none. Long runs stop growing once they are
// far beyond any hour or minute.
int LeadingDigits(std::string_view s) {
    int n = 0;
    for (size_t i = 0; i < s.size() && IsDigit(s[i]); ++i)
        n = std::min(n * 10 + (s[i] - '0'), 100000);
    return n;
}

// A two-character number, a leading blank allowed; -1 when it does not read.
int TwoCharNumber(std::string_view s) {
    // Reads s[0] unchecked, so the text must not be empty; LimitDayKey's length test ensures that.
    if (s[0] == ' ') s.remove_prefix(1);
    if (s.empty() || !std::all_of(s.begin(), s.end(), IsDigit)) return -1;
    return LeadingDigits(s);
}

// The text's leading decimal number (digits, then "." and digits) lies strictly between 0 and 24.
bool StartsWithHour(const std::string& s) {
    size_t end = 0;
    while (end < s.size() && IsDigit(s[end]))
        ++end;
    if (end < s.size() && s[end] == '.')
        while (++end < s.size() && IsDigit(s[end])) {
        }
    bool ok = false;
    const double value = TextToNumber(s.substr(0, end), ok);
    return ok && value > 0 && value < 24;
}

// "01Jan1950": the date with the year its field counts it in.
std::string WithFullYear(const std::string& date, int baseYear) {
    const int key = LimitDayKey(date, baseYear);
    return key == 0 ? date : date.substr(0, 5) + std::to_string(key / 10000);
}

} // namespace

int LimitDayKey(std::string_view dateText, int baseYear) {
    if (dateText.size() != 7) return 0;
    const int day = TwoCharNumber(dateText.substr(0, 2));
    const int month = MonthOfName(dateText.substr(2, 3), false);
    const int year = TwoCharNumber(dateText.substr(5, 2));
    if (day < 0 || month == 0 || year < 0) return 0;
    // With base year 1950, 98 becomes 1998 and 49 becomes 2049, so "06Apr98" gives 19980406.
    const int fullYear = year >= baseYear % 100 ? 1900 + year : 2000 + year;
    return fullYear * 10000 + month * 100 + day;
}

std::string AcceptTypedDate(const std::string& typed, const std::string& lo, const std::string& hi,
                            int baseYear) {
    std::string date = TrimBlanks(typed);
    ParseDateText(date);
    if (date.empty()) return {};
    const int key = LimitDayKey(date, baseYear);
    if (key < LimitDayKey(lo, baseYear) || key > LimitDayKey(hi, baseYear)) return {};
    return date;
}

std::string TypedDateFault(const std::string& typed, const std::string& value,
                           const std::string& lo, const std::string& hi, int baseYear) {
    const std::string text = TrimBlanks(typed);
    // Tested first, so a value left untouched raises no fault even when it is empty or outside the
    // limits.
    if (text == value) return {};
    static const std::string hint = "\r\rType a day, a month and a year, such as 06Apr98.";
    if (text.empty()) return "The date cannot be left empty." + hint;
    std::string date = text;
    ParseDateText(date);
    if (date.empty()) return text + " is not a date." + hint;
    if (AcceptTypedDate(date, lo, hi, baseYear).empty())
        return date + " is not a date this field takes: it takes dates from " +
               WithFullYear(lo, baseYear) + " to " + WithFullYear(hi, baseYear) + ".";
    return {};
}

std::string BaseYearFirstDate(int baseYear) {
    return "01Jan" + TwoDigits(baseYear % 100);
}

std::string BaseYearLastDate(int baseYear) {
    // The hundredth year of the window: base 1950 gives (50 + 99) % 100 = 49, hence "31Dec49".
    return "31Dec" + TwoDigits((baseYear % 100 + 99) % 100);
}

std::string NormaliseTimeEntry(std::string_view text) {
    std::string s = TrimBlanks(std::string(text));
    if (s.empty()) return {};
    // A bare hour gets its minutes here: "9" becomes "9:00". "9.30" becomes "9.30:00", which is
    // harmless, as the split is at the first separator and the minutes stop at the next.
    if (StartsWithHour(s)) s += ":00";
    size_t separator = s.find_first_of(TimeSeparators);
    if (separator == std::string::npos) {
        // Without a separator the last two characters are the minutes: "930" becomes "9:30", and
        // "45" becomes ":45", read as 00:45.
        separator = s.size() < 2 ? 0 : s.size() - 2;
        s.insert(separator, 1, ':');
    }
    const int hours = LeadingDigits(std::string_view(s).substr(0, separator));
    const int minutes = LeadingDigits(std::string_view(s).substr(separator + 1));
    if (hours >= 24 || minutes >= 60) return {};
    return TwoDigits(hours) + ":" + TwoDigits(minutes);
}

std::string TypedTimeFault(const std::string& typed, const std::string& value) {
    const std::string text = TrimBlanks(typed);
    // Compared with the shown form, so an untouched "-" standing for 00:00 is no fault.
    if (text == TrimBlanks(ShownTimeText(0, value)) || !NormaliseTimeEntry(text).empty()) return {};
    static const std::string hint = "\r\rType hours and minutes, such as 09:30.";
    if (text.empty()) return "The time cannot be left empty." + hint;
    return text + " is not a time of day." + hint;
}

bool AcceptTimeEntryKey(char key) {
    return AcceptDigitKey({}, key) || TimeSeparators.find(key) != std::string_view::npos;
}

std::string ShownDateText(int leadSpaces, const std::string& date) {
    return date.empty() ? std::string() : Blanks(std::clamp(leadSpaces, 0, 9)) + date;
}

std::string ShownTimeText(int leadSpaces, const std::string& time) {
    const bool none = time.empty() || time == "00:00";
    return Blanks(std::clamp(leadSpaces, 0, 9)) + (none ? std::string("-") : time);
}
