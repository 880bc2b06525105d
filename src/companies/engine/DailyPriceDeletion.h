#pragma once

// Thins a daily price history out (to weekly prices, say): the dates before a given date that
// fall on chosen weekdays are deleted from every name at once.

#include <array>
#include <string>

class TDatePrices;

// Days[0] is every day; Days[1] Sunday .. Days[7] Saturday, as the weekday numbers count.
using TWeekdayChoice = std::array<bool, 8>;

// Deletes every date before the date text whose weekday is chosen (all of them for every day).
// Returns the number of dates deleted; an invalid date text deletes nothing.
int DeleteDailyPrices(TDatePrices& prices, const std::string& beforeText,
                      const TWeekdayChoice& days);

// "day" for every day; otherwise the chosen weekdays from Monday to Sunday, as "Monday,
// Tuesday" for the question asked before deleting.
std::string WeekdayListText(const TWeekdayChoice& days);
