/*
 * Checks the plain text functions behind date and time entry, with no widget involved. Typed text
 * is turned into a fixed form such as 06Apr98 or 09:30, and an empty result means it was refused;
 * companion functions give the reason as a message or build the padded text a field shows. Years
 * have two digits throughout, so the base year passed along decides the century and with it the
 * order of dates. Most tests are tables of inputs and results, and a failing row prints its input.
 */
#include "DateTimeEntry.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(DateTimeEntry, TypedDatesWithinTheLimits) {
    struct TCase {
        std::string Typed, Lo, Hi;
        int BaseYear;
        std::string Accepted;
    };
    // A two-digit year falls in the hundred years from the base year: with 1950, 50 to 99 are 1950
    // to 1999 and 00 to 49 are 2000 to 2049. That is why 31Dec49 can be the upper limit of
    // 01Jan50. Both limits are themselves accepted, and 29/2/2001 fails because 2001 is no leap
    // year.
    const TCase cases[] = {
        {"1/2/99", "01Jan50", "31Dec49", 1950, "01Feb99"},
        {"  6 apr 98 ", "01Jan50", "31Dec49", 1950, "06Apr98"},
        {"29/2/2001", "01Jan50", "31Dec49", 1950, ""},
        {"", "01Jan50", "31Dec49", 1950, ""},
        {"05May98", "01Jan00", "31Dec10", 1950, ""}, // 1998, before the limit
        {"05May05", "01Jan00", "31Dec10", 1950, "05May05"},
        {"01Jan00", "01Jan00", "31Dec10", 1950, "01Jan00"},
        {"31Dec10", "01Jan00", "31Dec10", 1950, "31Dec10"},
        {"01Jan11", "01Jan00", "31Dec10", 1950, ""},
        {"05May55", "01Jan60", "31Dec59", 1960, "05May55"}, // 2055
        {"05May55", "01Jan50", "31Dec49", 1950, "05May55"}, // 1955
        {"05May30", "01Jan20", "31Dec19", 1920, "05May30"}, // 1930
        {"05May10", "01Jan20", "31Dec19", 1920, "05May10"}, // 2010
    };
    for (const TCase& c : cases)
        EXPECT_EQ(AcceptTypedDate(c.Typed, c.Lo, c.Hi, c.BaseYear), c.Accepted)
            << '"' << c.Typed << "\" from " << c.Lo << " to " << c.Hi << " base " << c.BaseYear;
}

// What a message says after a date field's name, for a text the field cannot take; nothing for
// a text it takes or for the value it holds.
TEST(DateTimeEntry, WhyATypedDateIsNotTaken) {
    const std::string hint = "\r\rType a day, a month and a year, such as 06Apr98.";
    struct TCase {
        std::string Typed, Value, Lo, Hi;
        std::string Fault;
    };
    // The text is quoted without its outer spaces. An empty text is a fault only when the field
    // holds a date. The range message writes years in full, since 01Jan00 alone would not tell the
    // century.
    const TCase cases[] = {
        {"31Feb13", "17Mar12", "01Jan50", "31Dec49", "31Feb13 is not a date." + hint},
        {" 30/2/03 ", "", "01Jan50", "31Dec49", "30/2/03 is not a date." + hint},
        {"1000", "17Mar12", "01Jan50", "31Dec49", "1000 is not a date." + hint},
        {"", "17Mar12", "01Jan50", "31Dec49", "The date cannot be left empty." + hint},
        {"05May98", "", "01Jan00", "31Dec10",
         "05May98 is not a date this field takes: it takes dates from 01Jan2000 to 31Dec2010."},
        {"   17Mar12", "17Mar12", "01Jan50", "31Dec49", ""},
        {"1/2/99", "17Mar12", "01Jan50", "31Dec49", ""},
        {"   ", "", "01Jan50", "31Dec49", ""}, // an empty field shows no date
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TypedDateFault(c.Typed, c.Value, c.Lo, c.Hi, 1950), c.Fault)
            << '"' << c.Typed << '"';
}

// The rules match those for dates, except that the dash shown for no time must also pass, or an
// untouched empty field would be reported.
TEST(DateTimeEntry, WhyATypedTimeIsNotTaken) {
    const std::string hint = "\r\rType hours and minutes, such as 09:30.";
    EXPECT_EQ(TypedTimeFault("25:00", "09:30"), "25:00 is not a time of day." + hint);
    EXPECT_EQ(TypedTimeFault(" 12:60", ""), "12:60 is not a time of day." + hint);
    EXPECT_EQ(TypedTimeFault("", "09:30"), "The time cannot be left empty." + hint);
    for (const char* taken : {"930", "   09:30", "0"})
        EXPECT_EQ(TypedTimeFault(taken, "09:30"), "") << taken;
    EXPECT_EQ(TypedTimeFault("   -", ""), ""); // what the field shows for no time
}

// The key puts the year first, then month and day, so 28Feb98 comes before 01Mar98 although 28 is
// more than 1. Only the exact ddMmmyy form with its capital gets a key; other text gives 0.
TEST(DateTimeEntry, LimitDaysOrderByTheBaseYear) {
    EXPECT_LT(LimitDayKey("31Dec99", 1950), LimitDayKey("01Jan00", 1950));
    EXPECT_GT(LimitDayKey("31Dec99", 2000), LimitDayKey("01Jan00", 2000)); // 2099
    EXPECT_LT(LimitDayKey("28Feb98", 1950), LimitDayKey("01Mar98", 1950));
    for (const char* text : {"", "5May98", "05may98", "xxMay98", "05Mayxx", "05May988"})
        EXPECT_EQ(LimitDayKey(text, 1950), 0) << text;
}

// The last date is 31 December of the base year plus 99, so 1950 ends in 2049, written 49.
TEST(DateTimeEntry, BaseYearLimits) {
    EXPECT_EQ(BaseYearFirstDate(1950), "01Jan50");
    EXPECT_EQ(BaseYearLastDate(1950), "31Dec49");
    EXPECT_EQ(BaseYearFirstDate(1960), "01Jan60");
    EXPECT_EQ(BaseYearLastDate(1960), "31Dec59");
    EXPECT_EQ(BaseYearFirstDate(2000), "01Jan00");
    EXPECT_EQ(BaseYearLastDate(2000), "31Dec99");
}

TEST(DateTimeEntry, TypedTimes) {
    // Without a separator the last two of three or four digits are minutes, so 930 is 09:30, while
    // a lone 9 is an hour. With one, each side is a number of its own: 7:5 is 07:05. Hours end at
    // 23 and minutes at 59.
    const std::pair<std::string, std::string> cases[] = {
        {"9", "09:00"},    {"930", "09:30"},   {"1230", "12:30"},
        {"23.5", "23:05"}, {" 7:5 ", "07:05"}, {"9 30", "09:30"},
        {"0", "00:00"},    {"0.5", "00:05"},   {"23:59", "23:59"},
        {"24:00", ""},     {"12:60", ""},      {"2400", ""},
        {"", ""},          {"   ", ""},        {"123:00", ""},
        {"-", "00:00"}, // what the field shows for no time reads back as midnight
    };
    for (const auto& [typed, time] : cases)
        EXPECT_EQ(NormaliseTimeEntry(typed), time) << '"' << typed << '"';
}

TEST(DateTimeEntry, KeysAndShownTexts) {
    // Backspace and Return arrive as characters too, so they must pass or the field could be
    // neither corrected nor entered.
    for (char key : {'0', '9', ' ', '-', '/', ',', '.', ';', ':', '\b', '\r'})
        EXPECT_TRUE(AcceptTimeEntryKey(key)) << key;
    for (char key : {'a', 'A', '+', '!'})
        EXPECT_FALSE(AcceptTimeEntryKey(key)) << key;

    EXPECT_EQ(ShownDateText(3, "06Apr98"), "   06Apr98");
    EXPECT_EQ(ShownDateText(3, ""), "");
    // Leading spaces are held between none and nine: 12 gives nine and -2 gives none. An empty
    // date gets no spaces, whereas an empty time still shows its padded dash.
    EXPECT_EQ(ShownDateText(12, "06Apr98"), "         06Apr98");
    EXPECT_EQ(ShownDateText(-2, "06Apr98"), "06Apr98");
    EXPECT_EQ(ShownTimeText(3, "09:30"), "   09:30");
    EXPECT_EQ(ShownTimeText(3, ""), "   -");
    EXPECT_EQ(ShownTimeText(3, "00:00"), "   -");
}

} // namespace
