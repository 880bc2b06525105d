/*
 * Converts between typed dates, seven-character date texts and day numbers, does calendar
 * arithmetic on them, and treats times of day in a similar way. A text becomes a number through
 * TextToDay and DMYToDay, and a number becomes a text through SplitDay and DateText, so additions
 * and comparisons work on plain numbers. Texts hold only two digits of the year, and YearPivot
 * supplies the century again at each reading. Unreadable input mostly comes back as 0 or an empty
 * text for the caller to test. Nothing is remembered between calls; the clock and the file system
 * are read afresh.
 */
#include "Dates.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <optional>
#include <thread>

#include "Beep.h"
#include "FileUtil.h"
#include "Globals.h"
#include "Numbers.h"
#include "PriceCodes.h"

namespace {

constexpr std::string_view Separators = " -/,.;:";
constexpr long long JulianDayOfDayZero = 2415021;
// Day numbers are clamped to where the calendar formulas hold (Julian day 0 onwards).
constexpr double MinDayNumber = -JulianDayOfDayZero;
constexpr double MaxDayNumber = 1e8;
// Days from 30 December 1899 (the platform's day 0) to 1 January 1900.
constexpr double PlatformDayOffset = 2;

bool ValidMonth(int month) {
    return month >= 1 && month <= 12;
}

// Characters from the 1-based position, as many as there are up to count.
std::string_view Part(std::string_view text, size_t position, size_t count) {
    // The bounds test comes first because substr throws when it starts beyond the end; a short
    // text gives an empty part instead.
    return position - 1 < text.size() ? text.substr(position - 1, count) : std::string_view();
}

// The caller gives a day 1..31, a month 1..12 and a year 0..99.
std::string DateText(int day, int month, int year) {
    return TwoDigits(day).append(MonthName(month)).append(TwoDigits(year));
}

// The remainder takes the sign of the year, so 100 is added and reduced again: -1 gives 99, and
// 1998 gives 98.
int YearModulo100(long long year) {
    return static_cast<int>((year % 100 + 100) % 100);
}

// Rounds to a whole day. NaN becomes 0, the number for no date, and the clamp keeps the value
// within the range of llround and of the formulas in SplitDay.
long long WholeDay(double dayNumber) {
    if (std::isnan(dayNumber)) return 0;
    return std::llround(std::clamp(dayNumber, MinDayNumber, MaxDayNumber));
}

struct TCivilDate {
    int Day;
    int Month;
    long long Year; // four digits
};

// Day, month and four-digit year by the integer inverse of the Julian day formula.
TCivilDate SplitDay(long long dayNumber) {
    // The steps depend on integer division and on their order, as l is reused for what remains.
    // Day 0 starts with l = 2483590 and n = 67, leaving 36465; i = 99 leaves 337; j = 11 then
    // gives day 1, month 1 and year 100 * 18 + 99 + 1 = 1900.
    long long l = dayNumber + JulianDayOfDayZero + 68569;
    const long long n = 4 * l / 146097;
    l -= (146097 * n + 3) / 4;
    const long long i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    const long long j = 80 * l / 2447;
    const long long day = l - 2447 * j / 80;
    l = j / 11;
    const long long month = j + 2 - 12 * l;
    return {static_cast<int>(day), static_cast<int>(month), 100 * (n - 49) + i + l};
}

// 1 Sunday to 7 Saturday; day 0 was a Monday.
int WeekdayOf(long long dayNumber) {
    // Adding 7 before the second remainder keeps days before 1900 in range. Day 36524, 1 January
    // 2000, leaves 6 and so gives 7, a Saturday.
    return static_cast<int>(((dayNumber + 1) % 7 + 7) % 7) + 1;
}

// The month must be 1 to 12, as it indexes the table. The year may be two digits or counted from
// 1900, since 0 and 100 both divide by 4 and 2000 was a leap year.
int DaysInMonth(int month, int year) {
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (month == 2 && year % 4 == 0) ? 29 : Days[month - 1];
}

// "hh:mm"; the caller gives hours 0..24 and minutes 0..59.
std::string TimeText(int hours, int minutes) {
    return TwoDigits(hours) + ':' + TwoDigits(minutes);
}

// Uses floor rather than truncation so that a negative value also gives a fraction from 0 up to 1:
// -0.25 gives 0.75. Infinities and NaN become 0, as they cannot be rounded to a whole number
// later.
TDateTime FractionOfDay(TDateTime value) {
    return std::isfinite(value) ? value - std::floor(value) : 0.0;
}

} // namespace

// Month 4 starts at offset 9, "Apr". The range is the caller's duty: month 0 turns into a huge
// offset and substr throws. The view points into a literal, so it stays valid after the return.
std::string_view MonthName(int month) {
    constexpr std::string_view MonthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";
    return MonthNames.substr(static_cast<size_t>(month - 1) * 3, 3);
}

int MonthOfName(std::string_view name, bool ignoreCase) {
    // The comparison below reads exactly three characters, so any other length must leave here.
    if (name.size() != 3) return 0;
    for (int m = 1; m <= 12; ++m) {
        const std::string_view abbrev = MonthName(m);
        bool same = true;
        for (size_t i = 0; i < 3 && same; ++i)
            same =
                ignoreCase ? LowCaseChar(name[i]) == LowCaseChar(abbrev[i]) : name[i] == abbrev[i];
        if (same) return m;
    }
    return 0;
}

double DMYToDay(int day, int month, int year) {
    // A year below the pivot moves up a century, negative ones included: -1, the year before 2000,
    // becomes 1999. A year given as 100 is not below a pivot of 50 and becomes 2000 directly.
    const long long y = 1900LL + year + (year < YearPivot ? 100 : 0);
    const long long m = month;
    // Division truncates towards zero, so a is -1 for January and February and 0 from March on.
    // Those two months thus count with the year before, which puts the leap day at the end of the
    // counted year.
    const long long a = (m - 14) / 12;
    const long long jdn = day - 32075LL + 1461 * (y + 4800 + a) / 4 + 367 * (m - 2 - 12 * a) / 12 -
                          3 * ((y + 4900 + a) / 100) / 4;
    return static_cast<double>(jdn - JulianDayOfDayZero);
}

// The century is lost here. Passing the parts back to DMYToDay restores the same day only when it
// lies within the pivot's window.
void DayToDMY(double dayNumber, int& day, int& month, int& year) {
    const TCivilDate date = SplitDay(WholeDay(dayNumber));
    day = date.Day;
    month = date.Month;
    year = YearModulo100(date.Year);
}

std::string DayToText(double dayNumber) {
    const long long whole = WholeDay(dayNumber);
    // Day 0 means no date, so 1 January 1900 itself has no text.
    if (whole <= 0) return {};
    const TCivilDate date = SplitDay(whole);
    return DateText(date.Day, date.Month, YearModulo100(date.Year));
}

double TextToDay(std::string_view text) {
    if (text.size() != 7) return 0;
    const std::optional<int> day = ReadWhole(text.substr(0, 2));
    const int month = MonthOfName(text.substr(2, 3), false);
    const std::optional<int> year = ReadWhole(text.substr(5, 2));
    // Only a day of 0 is refused here, not one beyond the month's end; DMYToDay carries that into
    // the next month.
    if (!day || *day == 0 || month == 0 || !year) return 0;
    return DMYToDay(*day, month, *year);
}

int FullYear(int year) {
    return 1900 + year + (year < YearPivot ? 100 : 0);
}

std::string FullYearDateText(std::string_view text) {
    const std::optional<int> year = ReadWhole(Part(text, 6, 2));
    if (text.size() != 7 || !year) return std::string(text);
    return std::string(text.substr(0, 5)) + std::to_string(FullYear(*year));
}

// The remainder in both limits also copes with a pivot of 0, where the last year -1 becomes 99.
std::string FirstDateText() {
    return DateText(1, 1, YearModulo100(YearPivot));
}

std::string LastDateText() {
    return DateText(31, 12, YearModulo100(YearPivot - 1));
}

bool IsValidDay(int day, int month, int year) {
    // The month is tested before DaysInMonth, which would otherwise index outside its table.
    if (day <= 0 || day > 31 || !ValidMonth(month)) return false;
    return day <= DaysInMonth(month, year);
}

// The views s, dayPart and yearPart point into text, so text is changed only once they have been
// read for the last time.
void ParseDateText(std::string& text) {
    std::string_view s(text);
    s = s.substr(0, 14);
    if (!s.empty() && s.back() == '.') s.remove_suffix(1);
    // Ten characters is the longest form read, as in 06-04-1998; a full stop at the end has
    // already been dropped and does not count.
    if (s.size() > 10) {
        text.clear();
        return;
    }

    int month = 0;
    std::string_view dayPart;
    std::string_view yearPart;
    const size_t first = s.find_first_of(Separators);
    const size_t second =
        first == std::string_view::npos ? first : s.find_first_of(Separators, first + 1);
    if (second != std::string_view::npos) {
        const std::string_view monthPart = s.substr(first + 1, second - first - 1);
        const std::optional<int> number = ReadWhole(monthPart);
        // A number outside 1 to 12 fails at once; only a part that is not a number is looked up as
        // a name.
        month = number ? (ValidMonth(*number) ? *number : 0) : MonthOfName(monthPart, true);
        dayPart = s.substr(0, first);
        yearPart = s.substr(second + 1);
    } else {
        // Without two separators the month is the first abbreviation found, in any case.
        for (size_t i = 0; i + 3 <= s.size() && month == 0; ++i) {
            month = MonthOfName(s.substr(i, 3), true);
            if (month != 0) {
                dayPart = s.substr(0, i);
                yearPart = s.substr(i + 3);
            }
        }
    }

    const std::optional<int> day = ReadWhole(dayPart);
    const std::optional<int> year = ReadWhole(yearPart);
    if (month == 0 || !day || !year || !IsValidDay(*day, month, *year % 100)) {
        text.clear();
        return;
    }
    // The century typed is dropped, so 6/4/1998 and 6/4/98 both become 06Apr98.
    text = DateText(*day, month, *year % 100);
}

// An empty text beeps too, since it does not read as a date.
void CheckDateText(std::string& text) {
    ParseDateText(text);
    if (text.empty()) Beep();
}

bool IsDateText(std::string_view text) {
    std::string copy(text);
    ParseDateText(copy);
    return !copy.empty();
}

double DateFromStyledText(int style, std::string_view text) {
    struct TLayout {
        size_t DayAt, MonthAt, YearAt, YearLength;
    };
    // Each row gives the 1-based positions of day, month and year, then the year's length, for
    // styles 1 to 6.
    static constexpr TLayout Layouts[6] = {
        {1, 3, 5, 2}, {1, 3, 5, 3}, {1, 3, 5, 4}, {5, 3, 1, 2}, {6, 4, 1, 3}, {7, 5, 1, 4},
    };
    if (style < 1 || style > 6) return 0;
    const TLayout& layout = Layouts[style - 1];
    const std::optional<int> day = ReadWhole(Part(text, layout.DayAt, 2));
    const std::optional<int> month = ReadWhole(Part(text, layout.MonthAt, 2));
    std::optional<int> year = ReadWhole(Part(text, layout.YearAt, layout.YearLength));
    if (!day || !month || !year || *day > 100 || *month > 100 || *year > 10000) return 0;
    // A four-digit year is cut to two, as DMYToDay adds 1900 itself: 06042001 in style 3 gives
    // year 1, which a pivot of 50 puts in 2001. Three-digit years go through as they are, 100
    // being 2000.
    if (layout.YearLength == 4 && *year > 1000) *year %= 100;
    if (!IsValidDay(*day, *month, *year)) return 0;
    return DMYToDay(*day, *month, *year);
}

std::string SystemDateToText(TDateTime value) {
    // Written as a negation so that NaN is refused as well.
    if (!(value > 0)) return {};
    // The time of day must go before WholeDay rounds, or an afternoon would give the next day.
    // Platform day 36526 less 2 is day 36524, 1 January 2000.
    const TCivilDate date = SplitDay(WholeDay(std::floor(value) - PlatformDayOffset));
    return DateText(date.Day, date.Month, YearModulo100(date.Year));
}

std::string TodayText() {
    return SystemDateToText(NowDateTime());
}

std::string YesterdayText() {
    return SystemDateToText(NowDateTime() - 1);
}

std::string CurrentYearText() {
    const TDateTime now = NowDateTime();
    // Taken from SplitDay because DayToDMY would leave only two digits.
    return std::to_string(SplitDay(WholeDay(std::floor(now) - PlatformDayOffset)).Year);
}

std::string FileDateText(const std::string& fileName) {
    namespace fs = std::filesystem;
    using namespace std::chrono;
    std::error_code error;
    const std::string found = FindFileNoCase(fileName);
    if (found.empty()) return {};
    // The overload with an error code does not throw, so a file that cannot be read gives an empty
    // text.
    const fs::file_time_type written = fs::last_write_time(found, error);
    if (error) return {};
    // The file clock may have another epoch and a finer unit than the system clock, hence both the
    // conversion and the cast.
    const std::time_t seconds = system_clock::to_time_t(
        time_point_cast<system_clock::duration>(file_clock::to_sys(written)));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    // The platform counts months from 0 and years from 1900.
    return DateText(local.tm_mday, local.tm_mon + 1, YearModulo100(local.tm_year + 1900LL));
}

// Going through the day number carries over month ends: 28Feb98 and 1 day give 01Mar98.
std::string AddDaysToText(std::string_view text, int days) {
    return DayToText(TextToDay(text) + days);
}

std::string AddWeekdaysToText(std::string_view text, int weekdays) {
    long long day = WholeDay(TextToDay(text));
    // Weekend days are stepped over without being counted: from Friday 03Apr98, 1 weekday passes
    // the 4th and 5th and ends on Monday 06Apr98.
    for (int counted = 0; counted < weekdays;) {
        ++day;
        const int weekday = WeekdayOf(day);
        if (weekday != 1 && weekday != 7) ++counted;
    }
    return DayToText(static_cast<double>(day));
}

int DayOfWeekOfText(std::string_view text) {
    int day, month, year;
    DayToDMY(TextToDay(text), day, month, year);
    // The trip through day, month and two-digit year leaves a date of the window unchanged, but
    // turns day 0, from an unreadable text, into 1 January 2000 when the pivot is above 0.
    return WeekdayOf(WholeDay(DMYToDay(day, month, year)));
}

double DayYearBefore(double dayNumber) {
    int day, month, year;
    DayToDMY(dayNumber, day, month, year);
    return DMYToDay(day, month, year - 1);
}

double DateMinusPeriod(int code, double dayNumber) {
    if (code <= 0) return dayNumber;
    if (code == 1) return dayNumber - 7;
    static constexpr int MonthsBack[9] = {0, 0, 1, 3, 6, 12, 24, 60, 120};
    const int back = code <= 8 ? MonthsBack[code] : 0;

    int day, month, year;
    DayToDMY(dayNumber, day, month, year);
    // Whole years and odd months are taken off apart, so the month falls to -11 at the lowest and
    // one borrowed year mends it. Six months before 15Mar00 gives month -3 and year 100, then
    // month 9 and year 99: 15Sep99.
    month -= back % 12;
    year -= back / 12;
    if (year < YearPivot) year += 100; // a continuous scale across the century
    if (month <= 0) {
        month += 12;
        --year;
    }
    // Must follow the month and year corrections, as it needs the final month: 31May98 less three
    // months is 28Feb98.
    day = std::min(day, DaysInMonth(month, year));

    const double result = DMYToDay(day, month, year);
    // A year that falls below the window is read as one in the 2000s and so lands after the start.
    // With a pivot of 50, ten years before 1955 comes out as 2045, and the window's first day is
    // returned instead.
    return result > dayNumber ? TextToDay(FirstDateText()) : result;
}

int PeriodDays(int code) {
    static constexpr int Days[8] = {7, 30, 91, 182, 365, 730, 1826, 3652};
    if (code < 0) return 0;
    // Code 130 becomes 2, which is 91 days.
    code &= ~128;
    return code <= 7 ? Days[code] : 0;
}

std::string NextMonthFirstText(int month) {
    if (!ValidMonth(month)) return {};
    return "01" + std::string(MonthName(month % 12 + 1));
}

std::string MonthEndText(int month, int year) {
    if (!ValidMonth(month)) return {};
    return TwoDigits(DaysInMonth(month, year)).append(MonthName(month));
}

std::string MonthEndCode(int month, int year) {
    if (!ValidMonth(month) || year == 0) return NumberToCode(0);
    // For month 2 and year 100 the day packed is 29 February 2000, number 36583.
    return NumberToCode(DMYToDay(DaysInMonth(month, year), month, year));
}

std::string TimeCodeToText(int code) {
    if (code < 0 || code / 100 > 23 || code % 100 >= 60) return {};
    return TimeText(code / 100, code % 100);
}

int TimeTextToCode(std::string_view text) {
    // Reads fixed positions and does not check the character between them: "09:30" gives 930.
    return ReadWhole(Part(text, 1, 2)).value_or(0) * 100 + ReadWhole(Part(text, 4, 2)).value_or(0);
}

// With a separator the parts are read as they stand, so "23.5" is 23:05. Without one the last two
// digits are the minutes once there are more than two characters: "930" is 09:30, while "9" is a
// bare hour.
std::string TidyTimeText(std::string_view text) {
    const std::string trimmed = TrimBlanks(std::string(text));
    const std::string_view s = trimmed;
    std::optional<int> hours;
    std::optional<int> minutes = 0;
    const size_t separator = s.find_first_of(Separators);
    if (separator != std::string_view::npos) {
        hours = ReadWhole(s.substr(0, separator));
        minutes = ReadWhole(s.substr(separator + 1));
    } else if (s.size() > 2) {
        hours = ReadWhole(s.substr(0, s.size() - 2));
        minutes = ReadWhole(s.substr(s.size() - 2));
    } else {
        hours = ReadWhole(s);
    }
    // 24:00 closes the day; no time lies beyond it.
    if (!hours || !minutes || *hours > 24 || *minutes > 59 || (*hours == 24 && *minutes > 0))
        return {};
    return TimeText(*hours, *minutes);
}

TDateTime TextToTime(std::string_view text) {
    constexpr TDateTime LastSecond = 86399.0 / 86400.0;
    const std::optional<int> hours = ReadWhole(Part(text, 1, 2));
    const std::optional<int> minutes = ReadWhole(Part(text, 4, 2));
    // A time of day must stay below 1, as 1 would be the next midnight; "24:00" therefore becomes
    // the last second, which TimeToText rounds back to "24:00".
    if (!hours || !minutes || *hours >= 24) return LastSecond;
    return (*hours * 60 + std::min(*minutes, 59)) / 1440.0;
}

std::string TimeToText(TDateTime time) {
    // Rounded because a fraction such as 570/1440 may be held slightly low, and truncation would
    // then show 09:29 for 09:30.
    const int minutes = static_cast<int>(std::lround(FractionOfDay(time) * 1440));
    return TimeText(minutes / 60, minutes % 60);
}

int SecondsOfDay() {
    // In the last half second before midnight this gives 86400.
    return static_cast<int>(std::lround(FractionOfDay(NowDateTime()) * 86400));
}

void WaitSeconds(double seconds) {
    using namespace std::chrono;
    // The negation also returns at once for NaN.
    if (!(seconds > 0)) return;
    // Bounded by the steady clock as well, so a clock that stands still cannot hold the
    // thread for ever.
    const auto deadline = steady_clock::now() + duration_cast<steady_clock::duration>(
                                                    duration<double>(std::min(seconds, 86400.0)));
    const TDateTime start = NowDateTime();
    const TDateTime until = start + seconds / 86400;
    for (;;) {
        const TDateTime now = NowDateTime();
        // A change of date ends the wait, so a clock set to another day does so as well as
        // midnight.
        if (now >= until || std::floor(now) != std::floor(start)) return;
        const auto left = deadline - steady_clock::now();
        if (left <= steady_clock::duration::zero()) return;
        // Short sleeps let a jump of the clock be noticed within about 10 milliseconds, and the
        // last one does not overrun the deadline.
        std::this_thread::sleep_for(std::min<steady_clock::duration>(left, milliseconds(10)));
    }
}
