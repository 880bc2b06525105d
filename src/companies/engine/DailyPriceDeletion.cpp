#include "DailyPriceDeletion.h"

#include "DatePrices.h"
#include "Dates.h"

int DeleteDailyPrices(TDatePrices& prices, const std::string& beforeText,
                      const TWeekdayChoice& days) {
    const double limit = TextToDay(beforeText);
    if (limit <= 0) return 0;
    int deleted = 0;
    int index = 1;
    // The axis is in date order: the walk ends at the first date on or after the limit.
    while (index <= prices.DateCount) {
        const std::string date = prices.GetDateText(index);
        if (TextToDay(date) >= limit) break;
        if (days[0] || days[static_cast<size_t>(DayOfWeekOfText(date))]) {
            // The next date moves into this place.
            prices.DeleteDate(index);
            ++deleted;
        } else {
            ++index;
        }
    }
    return deleted;
}

std::string WeekdayListText(const TWeekdayChoice& days) {
    if (days[0]) return "day";
    static const char* const Names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    std::string list;
    for (int d : {2, 3, 4, 5, 6, 7, 1})
        if (days[static_cast<size_t>(d)]) list += std::string(Names[d - 1]) + ", ";
    if (!list.empty()) list.resize(list.size() - 2);
    return list;
}
