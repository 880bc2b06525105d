#pragma once

// The rules of the date and time fields (TDateEdit, TTimeEdit): the limits of a date field
// with its base year, the reading of typed times, and the texts the fields show.

#include <string>
#include <string_view>

// A date text as a number that orders dates as calendar days (year, month, day), its two-digit
// year counting in the 1900s from the base year's last two digits upwards and in the 2000s
// below them. 0 for a text that is not seven characters or whose parts do not read.
int LimitDayKey(std::string_view dateText, int baseYear);

// The typed text read as a date (blanks at both ends ignored) and kept only when it lies from
// lo to hi; empty when it does not read or lies outside.
std::string AcceptTypedDate(const std::string& typed, const std::string& lo, const std::string& hi,
                            int baseYear);

// Why a date field cannot take the typed text as its value (the text after the field's name in
// a message); empty when the text reads as a date within lo to hi, or is the value the field
// holds. A field emptied by typing keeps its date, so an empty text is refused too.
std::string TypedDateFault(const std::string& typed, const std::string& value,
                           const std::string& lo, const std::string& hi, int baseYear);

// The limits a base year sets: "01Jan" with its two-digit year, and "31Dec" with the year
// before ("31Dec99" for a year ending in 00).
std::string BaseYearFirstDate(int baseYear);
std::string BaseYearLastDate(int baseYear);

// A typed time as "hh:mm", or empty when it does not read: "9" is 09:00, "930" 09:30, "23.5"
// 23:05; hours from 0 to 23 and minutes from 0 to 59.
std::string NormaliseTimeEntry(std::string_view text);
// Why a time field cannot take the typed text; empty when it reads or shows the field's value.
std::string TypedTimeFault(const std::string& typed, const std::string& value);
// Digits, the separators " -/,.;:" and control keys.
bool AcceptTimeEntryKey(char key);

// What a field shows: its lead blanks (0 to 9) and the value; nothing for an empty date.
std::string ShownDateText(int leadSpaces, const std::string& date);
// A time field shows "-" after its blanks for no time and for 00:00.
std::string ShownTimeText(int leadSpaces, const std::string& time);
