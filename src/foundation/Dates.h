#pragma once

// Dates and times. A day number is a double holding a whole number of days, 1 January 1900
// being day 0 (Julian day number less 2415021); 0 or less means no date. A date text is
// exactly seven characters, "06Apr98"; an empty text means no date. Two-digit years form a
// 100-year window around YearPivot: years below it belong to the 2000s. Routines taking a year
// as a number also accept years since 1900 of three digits (100 is 2000).

#include <string>
#include <string_view>

#include "Clock.h"

// ---- Day numbers, parts and texts ----

// "Jan" .. "Dec" for a month 1..12.
std::string_view MonthName(int month);
// The month 1..12 whose three-letter abbreviation the text is (in any case when ignoreCase);
// 0 when it is none.
int MonthOfName(std::string_view name, bool ignoreCase);

// Day, month and year are not range-checked: 31Feb98 is 3 March 1998.
double DMYToDay(int day, int month, int year);
// Splits a day number (rounded) into day, month and the year modulo 100.
void DayToDMY(double dayNumber, int& day, int& month, int& year);
// The date text; empty when the number is 0 or less.
std::string DayToText(double dayNumber);
// The day number of a date text; 0 when the text is not a date text.
double TextToDay(std::string_view text);

// The four-digit year of a two-digit year by the pivot.
int FullYear(int year);
// "06Apr98" gives "06Apr1998".
std::string FullYearDateText(std::string_view text);
// The first and last days of the window: "01Jan50" and "31Dec49" with the pivot 50.
std::string FirstDateText();
std::string LastDateText();

// True when the day exists in the month; February 29 when the year divides by 4.
bool IsValidDay(int day, int month, int year);

// Reads a date as users type it (6/4/98, 06-04-1998, 6 apr 98, 6Apr1998) and replaces the
// text by its date text, or by an empty text when it cannot be read.
void ParseDateText(std::string& text);
// ParseDateText, with a beep when the text cannot be read.
void CheckDateText(std::string& text);
bool IsDateText(std::string_view text);

// The day number of a numeric date of a downloaded file, in date style 1 ddmmyy, 2 ddmmyyy,
// 3 ddmmyyyy, 4 yymmdd, 5 yyymmdd, 6 yyyymmdd (yyy: years since 1900); 0 when invalid.
double DateFromStyledText(int style, std::string_view text);

// ---- The clock and files ----

// The date text of a platform date-time value; empty for 0 or less.
std::string SystemDateToText(TDateTime value);
std::string TodayText();
std::string YesterdayText();
// The current year as four digits.
std::string CurrentYearText();
// The date the file was last written, in local time; empty when it does not exist.
std::string FileDateText(const std::string& fileName);

// ---- Date arithmetic ----

std::string AddDaysToText(std::string_view text, int days);
// Counts only Mondays to Fridays; 0 or less gives the same date.
std::string AddWeekdaysToText(std::string_view text, int weekdays);
// 1 Sunday to 7 Saturday; an invalid text is taken as 1 January 2000.
int DayOfWeekOfText(std::string_view text);
// The same day and month a year earlier (29 February gives 1 March).
double DayYearBefore(double dayNumber);
// One look-back period earlier: code 1 a week, 2 a month, 3 three months, 4 six months, 5 a
// year, 6 two years, 7 five years, 8 ten years. The day is clamped to the month's length; a
// result that leaves the window gives the window's first day. Other codes change nothing.
double DateMinusPeriod(int code, double dayNumber);
// Days of chart period 0..7 (7 to 3652); the bit 128 is ignored; other codes give 0.
int PeriodDays(int code);
// "01" and the next month's abbreviation ("01Jan" after 12); empty for a month outside 1..12.
std::string NextMonthFirstText(int month);
// The month's last day and abbreviation ("28Feb"); empty for a month outside 1..12.
std::string MonthEndText(int month, int year);
// The packed code of the day number of the month's last day; the code of 0 when the month is
// outside 1..12 or the year is 0, so 2000 must be given as 100.
std::string MonthEndCode(int month, int year);

// ---- Times of day ----

// "hh:mm" of a time code hh*100 + mm; empty when the hour is above 23 or the minutes 60 or more.
std::string TimeCodeToText(int code);
// hh*100 + mm of a time text; a part that is not a number counts 0.
int TimeTextToCode(std::string_view text);
// The time as a time text ("930" gives "09:30", "24:00" allowed), or empty.
std::string TidyTimeText(std::string_view text);
// The time of day of a time text; hour 24, or a part that is not a number, gives 23:59:59.
TDateTime TextToTime(std::string_view text);
// "hh:mm" to the nearest minute, so 23:59:59 gives "24:00".
std::string TimeToText(TDateTime time);
// Whole seconds since midnight, rounded.
int SecondsOfDay();
// Blocks until the clock has advanced that far, but never past midnight.
void WaitSeconds(double seconds);
