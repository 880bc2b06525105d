/*
 * Checks that deleting daily prices removes the dates before a limit that fall on chosen weekdays,
 * for every name at once, and that a weekday choice is put into words. Each deletion case starts
 * from a fresh TDailyDates, since a deletion changes its prices. The dates and closes left behind
 * show what went.
 */
#include "DailyPriceDeletion.h"

#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "DatePrices.h"

namespace {

// Two names over two weeks of daily dates, Monday 1 Jan 2024 to Sunday 14 Jan 2024.
struct TDailyDates {
    TDailyDates() {
        for (int day = 1; day <= 14; ++day) {
            // Seven characters such as 01Jan24 and the closing null fill the eight exactly.
            char text[8];
            std::snprintf(text, sizeof text, "%02dJan24", day);
            prices.AddDate(text);
        }
        for (int company : {1, 2}) {
            prices.InsertCompany(company);
            prices.Company[static_cast<size_t>(company)].PriceDecimals = 0;
            prices.Company[static_cast<size_t>(company)].PriceScale = 1;
            for (int d = 1; d <= prices.DateCount; ++d) {
                // The close tells its name and day, 105 being name 1 on the 5th, so a price left
                // on the wrong date shows.
                double close = company * 100 + d;
                prices.SetPrice(SeriesClose, company, close, d);
            }
        }
    }
    std::vector<std::string> Dates() const {
        std::vector<std::string> dates;
        for (int d = 1; d <= prices.DateCount; ++d)
            dates.push_back(prices.GetDateText(d));
        return dates;
    }
    // Slot 0 means every day, 1 to 7 Sunday to Saturday; an empty list chooses none.
    static TWeekdayChoice Days(std::initializer_list<int> chosen) {
        TWeekdayChoice days{};
        for (int d : chosen)
            days[static_cast<size_t>(d)] = true;
        return days;
    }
    TDatePrices prices;
};

} // namespace

TEST(DailyPriceDeletion, EveryDayButFridayBeforeTheDateGoesFromEveryName) {
    TDailyDates f;
    TDatePrices& prices = f.prices;
    // Sunday 1 .. Saturday 7: all but Friday (6).
    EXPECT_EQ(DeleteDailyPrices(prices, "10Jan24", TDailyDates::Days({1, 2, 3, 4, 5, 7})), 8);
    EXPECT_EQ(f.Dates(), (std::vector<std::string>{"05Jan24", "10Jan24", "11Jan24", "12Jan24",
                                                   "13Jan24", "14Jan24"}));
    // The prices went with their dates.
    EXPECT_DOUBLE_EQ(prices.GetPrice(SeriesClose, 1, 1), 105);
    // Date 2 is now the 10th, hence 200 + 10.
    EXPECT_DOUBLE_EQ(prices.GetPrice(SeriesClose, 2, 2), 210);
}

TEST(DailyPriceDeletion, EveryDayNoDayAndTheFirstDateAsLimit) {
    using D = TDailyDates;
    struct TCase {
        const char* Before;
        TWeekdayChoice Days;
        int Deleted;
    };
    // The limit date itself stays: seven dates lie before the 8th, none before the 1st.
    for (const TCase& c : {TCase{"08Jan24", D::Days({0}), 7}, TCase{"14Jan24", D::Days({}), 0},
                           TCase{"01Jan24", D::Days({0}), 0}, TCase{"", D::Days({0}), 0},
                           TCase{"31Dec23", D::Days({2, 3}), 0}}) {
        TDailyDates fresh;
        EXPECT_EQ(DeleteDailyPrices(fresh.prices, c.Before, c.Days), c.Deleted) << c.Before;
        EXPECT_EQ(fresh.prices.DateCount, 14 - c.Deleted) << c.Before;
    }
}

TEST(WeekdayListText, EveryDayOrTheChosenDaysFromMonday) {
    TWeekdayChoice days{};
    // Sunday has the first slot but is listed last.
    days[1] = days[2] = days[6] = true;
    EXPECT_EQ(WeekdayListText(days), "Monday, Friday, Sunday");
    // Slot 0 overrides the three days still set.
    days[0] = true;
    EXPECT_EQ(WeekdayListText(days), "day");
}
