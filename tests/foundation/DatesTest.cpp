/*
 * Checks the date and time helpers declared in Dates.h, mostly with tables of inputs and expected
 * results that a loop runs through. Dates appear in three forms: a day number counted from 1
 * January 1900, a seven-character text such as 06Apr98, and the platform's date-time value, which
 * runs two days ahead of the day number. The tests convert between these forms and pin what comes
 * back for input that cannot be read, usually 0 or an empty text. The century of a two-digit year
 * depends on the global YearPivot, and "now" on the installed clock, so the fixture puts both back
 * after each test.
 */
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Beep.h"
#include "Clock.h"
#include "Dates.h"
#include "Fixtures.h"
#include "Globals.h"
#include "PriceCodes.h"
#include "TempHome.h"

namespace {

// Platform date-time values count from 30 December 1899, two days before day number 0.
TDateTime At(double dayNumber, int hours, int minutes, int seconds = 0) {
    // The 2 bridges the two starting points and the time becomes a fraction of 86400 seconds:
    // At(35889, 12, 0) is 35891.5, noon on 6 April 1998.
    return dayNumber + 2 + (hours * 3600 + minutes * 60 + seconds) / 86400.0;
}

// 23:59:59 as a fraction of a day, the largest whole second that still belongs to the same day.
constexpr TDateTime LastSecond = 86399.0 / 86400.0;

// The pivot, the clock and the beep handler are global. Clearing the clock in TearDown also
// matters because tests install clocks that live on their own stack, and the pointer must not
// outlast them.
class Dates : public ::testing::Test {
protected:
    void SetUp() override { YearPivot = 50; }
    void TearDown() override {
        YearPivot = 50;
        SetClock(nullptr);
        SetBeepHandler(nullptr);
    }
};

} // namespace

// Every row is checked in both directions, so an error in one conversion cannot be hidden by the
// opposite error in the other. The numbers follow from the calendar: 1 January 2000 is 100 * 365 +
// 24 leap days = 36524, as 1900 was not a leap year.
TEST_F(Dates, DayNumbersTextsAndPartsAgree) {
    const struct {
        int day, month, year;
        double number;
        const char* text;
    } cases[] = {
        {1, 1, 50, 18262, "01Jan50"}, {6, 4, 98, 35889, "06Apr98"},   {1, 1, 0, 36524, "01Jan00"},
        {29, 2, 0, 36583, "29Feb00"}, {31, 12, 49, 54786, "31Dec49"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DMYToDay(c.day, c.month, c.year), c.number) << c.text;
        EXPECT_EQ(DayToText(c.number), c.text);
        EXPECT_EQ(TextToDay(c.text), c.number) << c.text;
        int d = 0, m = 0, y = 0;
        DayToDMY(c.number, d, m, y);
        // Day, month and year are packed into one number so that one comparison covers all three:
        // 6, 4, 98 becomes 60498. The year comes back as two digits, so 2000 is 0.
        EXPECT_EQ(d * 10000 + m * 100 + y, c.day * 10000 + c.month * 100 + c.year) << c.text;
    }
    // Years since 1900 of three digits; parts are not range-checked.
    EXPECT_EQ(DMYToDay(1, 1, 100), 36524);
    // Surplus days run on into the next month: February 1998 has 28 days, so the 31st lands on 3
    // March.
    EXPECT_EQ(DMYToDay(31, 2, 98), 35855);
    EXPECT_EQ(DayToText(35855), "03Mar98");
}

TEST_F(Dates, EveryDayOfTheWindowRoundTripsThroughItsText) {
    // With the pivot at 50 the window runs from 1 January 1950 to 31 December 2049, 36525 days.
    // The ASSERTs end the test at the first bad day instead of reporting thousands.
    for (double day = 18262; day <= 54786; ++day) {
        const std::string text = DayToText(day);
        ASSERT_EQ(text.size(), 7u) << day;
        ASSERT_EQ(TextToDay(text), day) << text;
    }
}

TEST_F(Dates, NoDateAndInvalidTexts) {
    EXPECT_EQ(DayToText(0), "");
    EXPECT_EQ(DayToText(-5), "");
    // Comparisons with NAN are false, so a plain test for zero or less would let it through; it
    // has to give the empty text as well.
    EXPECT_EQ(DayToText(NAN), "");
    EXPECT_EQ(DayToText(35889.4), "06Apr98");
    // The text must be exactly seven characters with the month spelled as in Apr. A blank may
    // stand for the leading zero of the day, which is why " 6Apr98" is read and the six-character
    // "6Apr98" is not.
    const struct {
        const char* text;
        double number;
    } cases[] = {
        {"", 0},        {"29Feb01", 36949}, // no range check: 1 March 2001
        {"06apr98", 0}, {"06APR98", 0},     {" 6Apr98", 35889}, {"00Apr98", 0},
        {"-6Apr98", 0}, {"06Apr9x", 0},     {"06Apr988", 0},    {"6Apr98", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToDay(c.text), c.number) << '"' << c.text << '"';
}

// Two-digit years from the pivot up to 99 belong to the 1900s and those below it to the 2000s.
// With pivot 50, year 50 is 1950 and 49 is 2049; with pivot 0 every two-digit year is in the
// 1900s.
TEST_F(Dates, YearPivotMovesTheWindow) {
    EXPECT_EQ(FirstDateText(), "01Jan50");
    EXPECT_EQ(LastDateText(), "31Dec49");
    EXPECT_EQ(FullYear(49), 2049);
    EXPECT_EQ(FullYear(50), 1950);
    EXPECT_EQ(FullYearDateText("06Apr98"), "06Apr1998");
    EXPECT_EQ(FullYearDateText("01Jan49"), "01Jan2049");
    EXPECT_EQ(FullYearDateText(""), "");

    YearPivot = 30;
    EXPECT_EQ(FirstDateText(), "01Jan30");
    EXPECT_EQ(LastDateText(), "31Dec29");
    EXPECT_EQ(DayToText(DMYToDay(1, 1, 30)), "01Jan30");
    EXPECT_EQ(DMYToDay(1, 1, 30), 10957); // 1930
    EXPECT_EQ(FullYear(29), 2029);

    YearPivot = 0;
    EXPECT_EQ(FirstDateText(), "01Jan00");
    EXPECT_EQ(LastDateText(), "31Dec99");
    EXPECT_EQ(FullYear(0), 1900);
}

// Unlike DMYToDay, this check refuses days that do not exist. Years go through the same window, so
// 0 and 4 are the leap years 2000 and 2004, while 1 is 2001.
TEST_F(Dates, IsValidDayKnowsMonthLengths) {
    const struct {
        int day, month, year;
        bool valid;
    } cases[] = {
        {28, 2, 1, true},    {29, 2, 1, false},  {29, 2, 0, true},   {29, 2, 4, true},
        {30, 2, 4, false},   {31, 4, 98, false}, {30, 4, 98, true},  {31, 5, 98, true},
        {31, 11, 98, false}, {0, 1, 98, false},  {32, 1, 98, false}, {-1, 1, 98, false},
        {5, 13, 98, false},  {5, 0, 98, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidDay(c.day, c.month, c.year), c.valid)
            << c.day << "/" << c.month << "/" << c.year;
}

// Day, month, year is the only order taken, with the month as a number or a three-letter name in
// any case. The year may have one, two or four digits, and one full stop may follow it.
TEST_F(Dates, ParseDateTextReadsWhatUsersType) {
    const struct {
        const char* typed;
        const char* result;
    } cases[] = {
        {"6/4/98", "06Apr98"},
        {"06-04-1998", "06Apr98"},
        {"6 apr 98", "06Apr98"},
        {"6Apr1998", "06Apr98"},
        {"06.Apr.98", "06Apr98"},
        {"6 Apr 98.", "06Apr98"},
        {"6aPR98", "06Apr98"},
        {"6/APR/98", "06Apr98"},
        {"31.12.2049", "31Dec49"},
        {"29/2/00", "29Feb00"},
        {"6/4/0", "06Apr00"},
        {"6/4", ""},
        {"31/4/98", ""},
        {"6 April 98", ""},
        {"06/13/98", ""},
        {"Apr 6 98", ""},
        {"6 Sept 98", ""},
        {"29/2/01", ""},
        {"0/4/98", ""},
        {"6/4/", ""},
        {"6//98", ""},
        {"", ""},
        {"ab", ""},
        {"6April98", ""},
        {"06 - 04 - 1998", ""},
        {"6/4/98x", ""},
        {"6/-4/98", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.typed;
        // The text is rewritten in place: to the tidy form if it can be read, to an empty text if
        // not.
        ParseDateText(text);
        EXPECT_EQ(text, c.result) << '"' << c.typed << '"';
        // IsDateText gets the text as typed and must agree with ParseDateText on what is readable.
        EXPECT_EQ(IsDateText(c.typed), *c.result != '\0') << '"' << c.typed << '"';
    }
}

TEST_F(Dates, CheckDateTextBeepsOnlyWhenTheTextCannotBeRead) {
    // Static, because a lambda without captures can use it. A static keeps its value if the test
    // is run again in the same process, hence the reset below.
    static int beeps;
    beeps = 0;
    SetBeepHandler([] { ++beeps; });
    std::string good = "6/4/98";
    CheckDateText(good);
    EXPECT_EQ(good, "06Apr98");
    EXPECT_EQ(beeps, 0);
    std::string bad = "31/4/98";
    CheckDateText(bad);
    EXPECT_EQ(bad, "");
    EXPECT_EQ(beeps, 1);
}

// Styles 1 to 3 put the day first and 4 to 6 the year first, each with a year of two, three or
// four digits in turn. A three-digit year counts from 1900, yet 049 still goes through the window
// and gives 2049. Characters after the fixed places are ignored; too few of them, an impossible
// date or an unknown style give 0.
TEST_F(Dates, DateFromStyledTextCutsFixedPlaces) {
    const struct {
        int style;
        const char* text;
        double number;
    } cases[] = {
        {1, "060498", 35889},     {2, "0604098", 35889},
        {3, "06041998", 35889},   {4, "980406", 35889},
        {5, "0980406", 35889},    {6, "19980406", 35889},
        {1, "060498.csv", 35889}, {2, "0101100", 36524}, // three digits: 100 is 2000
        {5, "0490101", 54422},    {6, "20000229", 36583},
        {1, "290201", 0},         {1, "310498", 0},
        {1, "061398", 0},         {1, "06x498", 0},
        {1, "0604", 0},           {1, "", 0},
        {0, "060498", 0},         {7, "060498", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateFromStyledText(c.style, c.text), c.number) << c.style << " " << c.text;
}

TEST_F(Dates, TodayAndTheTimeOfDayComeFromTheClock) {
    TFixedClock clock(At(35889, 14, 30, 20));
    SetClock(&clock);
    EXPECT_EQ(TodayText(), "06Apr98");
    EXPECT_EQ(YesterdayText(), "05Apr98");
    EXPECT_EQ(CurrentYearText(), "1998");
    EXPECT_EQ(SecondsOfDay(), 14 * 3600 + 30 * 60 + 20);

    // Exact midnight already belongs to the new day, and here day, month, year and century all
    // change together.
    clock.Set(At(36524, 0, 0)); // midnight starting 1 January 2000
    EXPECT_EQ(TodayText(), "01Jan00");
    EXPECT_EQ(YesterdayText(), "31Dec99");
    EXPECT_EQ(CurrentYearText(), "2000");

    EXPECT_EQ(SystemDateToText(At(54786, 23, 59)), "31Dec49");
    EXPECT_EQ(SystemDateToText(0), "");
    EXPECT_EQ(SystemDateToText(-3), "");
}

TEST_F(Dates, FileDateTextGivesTheLocalDateOfTheLastWrite) {
    TTempHome home;
    const std::string path = home.Sub("prices.txt");
    EXPECT_EQ(FileDateText(path), "");

    WriteFixture(path, "x");
    std::tm noon{};
    noon.tm_year = 98;
    // tm_mon counts from 0, so 3 is April. Noon keeps the date clear of midnight, and tm_isdst =
    // -1 leaves it to mktime to find out whether summer time applies.
    noon.tm_mon = 3;
    noon.tm_mday = 6;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    const auto written = std::chrono::system_clock::from_time_t(std::mktime(&noon));
    std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(written));
    EXPECT_EQ(FileDateText(path), "06Apr98");
    // Names from Windows may differ in case.
    EXPECT_EQ(FileDateText(home.Sub("PRICES.TXT")), "06Apr98");
}

TEST_F(Dates, AddingDaysAndWeekdays) {
    EXPECT_EQ(AddDaysToText("28Feb00", 1), "29Feb00");
    EXPECT_EQ(AddDaysToText("31Dec99", 1), "01Jan00");
    EXPECT_EQ(AddDaysToText("01Mar01", -1), "28Feb01");

    // Only Monday to Friday are counted, so one weekday on from Friday the 10th or Saturday the
    // 11th is Monday the 13th in both cases. A count of zero or less leaves the date alone.
    const struct {
        const char* from;
        int weekdays;
        const char* to;
    } cases[] = {
        {"06Apr98", 5, "13Apr98"}, // Monday to Monday
        {"10Apr98", 1, "13Apr98"}, // Friday over the weekend
        {"11Apr98", 1, "13Apr98"}, // from a Saturday
        {"10Apr98", 0, "10Apr98"}, {"10Apr98", -3, "10Apr98"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddWeekdaysToText(c.from, c.weekdays), c.to) << c.from;

    // Days of the week are numbered from Sunday = 1 to Saturday = 7.
    EXPECT_EQ(DayOfWeekOfText("06Apr98"), 2); // Monday
    EXPECT_EQ(DayOfWeekOfText("11Apr98"), 7); // Saturday
    EXPECT_EQ(DayOfWeekOfText("12Apr98"), 1); // Sunday
    EXPECT_EQ(DayOfWeekOfText("31Dec49"), 6); // Friday in 2049
    EXPECT_EQ(DayOfWeekOfText("garbage"), 7); // taken as 1 January 2000
}

TEST_F(Dates, DayYearBeforeStaysInTheWindow) {
    EXPECT_EQ(DayYearBefore(TextToDay("06Apr98")), TextToDay("06Apr97"));
    EXPECT_EQ(DayToText(DayYearBefore(TextToDay("01Jan00"))), "01Jan99");
    // 1949 lies before the window, and year 49 reads as 2049, so the result is later than the date
    // it came from.
    EXPECT_EQ(DayYearBefore(TextToDay("15Jun50")), 54587); // 15 June 2049
    // 1999 has no 29 February, so the day runs on into March. DateMinusPeriod gives 28Feb99 for
    // the same step.
    EXPECT_EQ(DayToText(DayYearBefore(TextToDay("29Feb00"))), "01Mar99");
}

// Codes 1 to 8 stand for one week, then one, three and six months, then one, two, five and ten
// years. A day the target month lacks becomes its last day: three months before 31 May 2010 is 28
// February.
TEST_F(Dates, DateMinusPeriodClampsTheDayAndWrapsToTheWindowStart) {
    const struct {
        int code;
        const char* from;
        const char* to;
    } cases[] = {
        {1, "06Apr98", "30Mar98"},
        {2, "31Mar10", "28Feb10"},
        {2, "31Mar00", "29Feb00"},
        {2, "15Jan00", "15Dec99"},
        {3, "31May10", "28Feb10"},
        {4, "31Dec10", "30Jun10"},
        {4, "31Aug10", "28Feb10"},
        {5, "29Feb00", "28Feb99"},
        {6, "29Feb00", "28Feb98"},
        {7, "06Apr03", "06Apr98"},
        {8, "06Apr00", "06Apr90"},
        {8, "01Jun55", "01Jan50"}, // ten years earlier is outside the window
        {2, "15Jan50", "01Jan50"},
        {5, "01Jan50", "01Jan50"},
        {9, "06Apr98", "06Apr98"}, // no such period: unchanged
    };
    for (const auto& c : cases)
        EXPECT_EQ(DayToText(DateMinusPeriod(c.code, TextToDay(c.from))), c.to)
            << c.code << " " << c.from;
    EXPECT_EQ(DateMinusPeriod(0, 35889.5), 35889.5);
    EXPECT_EQ(DateMinusPeriod(-2, 35889), 35889);
}

// These codes start at 0 for a week, one lower than those of DateMinusPeriod. Only bit 128 is
// dropped: 132 counts as 4 and gives 365, whereas 260 stays as it is and gives 0.
TEST_F(Dates, PeriodDaysIgnoresTheBit128) {
    const int cases[][2] = {{0, 7},   {1, 30},      {2, 91},   {3, 182},       {4, 365},
                            {5, 730}, {6, 1826},    {7, 3652}, {128 + 4, 365}, {128, 7},
                            {8, 0},   {256 + 4, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PeriodDays(c[0]), c[1]) << c[0];
}

TEST_F(Dates, MonthTextsAndCodes) {
    EXPECT_EQ(MonthName(1), "Jan");
    EXPECT_EQ(MonthName(12), "Dec");
    EXPECT_EQ(MonthOfName("Feb", false), 2);
    EXPECT_EQ(MonthOfName("FEB", false), 0);
    EXPECT_EQ(MonthOfName("FEB", true), 2);
    // The letters anF would be found across the join if the month names were searched as one
    // string, so a match has to be a whole name.
    EXPECT_EQ(MonthOfName("anF", true), 0);
    EXPECT_EQ(MonthOfName("Febr", true), 0);

    EXPECT_EQ(NextMonthFirstText(1), "01Feb");
    EXPECT_EQ(NextMonthFirstText(12), "01Jan");
    EXPECT_EQ(NextMonthFirstText(0), "");
    EXPECT_EQ(NextMonthFirstText(13), "");

    EXPECT_EQ(MonthEndText(2, 0), "29Feb");
    EXPECT_EQ(MonthEndText(2, 1), "28Feb");
    EXPECT_EQ(MonthEndText(4, 98), "30Apr");
    EXPECT_EQ(MonthEndText(12, 98), "31Dec");
    EXPECT_EQ(MonthEndText(13, 98), "");

    EXPECT_EQ(CodeToNumber(MonthEndCode(1, 82)), 29980);  // 31 January 1982
    // The year here counts from 1900, so 100 is 2000. Year 0 gives the code for no date, although
    // MonthEndText above takes 0 as the leap year 2000.
    EXPECT_EQ(CodeToNumber(MonthEndCode(2, 100)), 36583); // 29 February 2000
    EXPECT_EQ(MonthEndCode(2, 0), NumberToCode(0));
    EXPECT_EQ(MonthEndCode(0, 98), NumberToCode(0));
    EXPECT_EQ(MonthEndCode(13, 98), NumberToCode(0));
}

// A time code is hours * 100 + minutes, so 930 is 09:30 and 960 is refused for its 60 minutes.
// TimeTextToCode counts a part it cannot read as 0, while TidyTimeText answers such text with an
// empty one.
TEST_F(Dates, TimeCodesAndTexts) {
    const struct {
        int code;
        const char* text;
    } codes[] = {{930, "09:30"}, {0, "00:00"}, {2359, "23:59"}, {2400, ""}, {960, ""}, {-1, ""}};
    for (const auto& c : codes)
        EXPECT_EQ(TimeCodeToText(c.code), c.text) << c.code;

    EXPECT_EQ(TimeTextToCode("09:30"), 930);
    EXPECT_EQ(TimeTextToCode("09:xx"), 900);
    EXPECT_EQ(TimeTextToCode("ab:cd"), 0);
    EXPECT_EQ(TimeTextToCode("9"), 900);
    EXPECT_EQ(TimeTextToCode(""), 0);

    const struct {
        const char* typed;
        const char* tidy;
    } tidy[] = {
        {"930", "09:30"},   {" 9:5 ", "09:05"}, {"9", "09:00"},     {"9.30", "09:30"},
        {"12 30", "12:30"}, {"0", "00:00"},     {"24:00", "24:00"}, {"2400", "24:00"},
        {"24:30", ""},      {"25", ""},         {"9:60", ""},       {"9:", ""},
        {"", ""},           {"   ", ""},        {"a", ""},          {"9:30:00", ""},
    };
    for (const auto& c : tidy)
        EXPECT_EQ(TidyTimeText(c.typed), c.tidy) << '"' << c.typed << '"';
}

TEST_F(Dates, TimeOfDayValues) {
    EXPECT_DOUBLE_EQ(TextToTime("12:30"), 750 / 1440.0);
    EXPECT_DOUBLE_EQ(TextToTime("12:75"), 779 / 1440.0); // minutes limited to 59
    // A whole day would be 1.0, which is midnight of the next date, so 24:00 is held as the last
    // second and TimeToText turns that back into 24:00. Text without a readable hour gets the same
    // value.
    EXPECT_EQ(TextToTime("24:00"), LastSecond);
    EXPECT_EQ(TextToTime("30:00"), LastSecond);
    EXPECT_EQ(TextToTime("ab:cd"), LastSecond);
    EXPECT_EQ(TextToTime(""), LastSecond);

    EXPECT_EQ(TimeToText(0.5), "12:00");
    EXPECT_EQ(TimeToText(LastSecond), "24:00");
    EXPECT_EQ(TimeToText(At(35889, 23, 59, 29)), "23:59");
    EXPECT_EQ(TimeToText(At(35889, 18, 0)), "18:00");
    EXPECT_EQ(TimeToText(TextToTime("07:45")), "07:45");
}

namespace {

// A clock that moves on by a fixed step every time it is read.
class TSteppingClock : public TClock {
public:
    TSteppingClock(TDateTime start, double stepSeconds) : at_(start), step_(stepSeconds / 86400) {}
    // Now is const in the base class, hence the mutable member. Each reading moves time on, so a
    // loop that polls the clock comes to its end.
    TDateTime Now() const override { return at_ += step_; }
    TDateTime At() const { return at_; }

private:
    mutable TDateTime at_;
    double step_;
};

} // namespace

TEST_F(Dates, WaitSecondsWaitsForTheClockButNeverPastMidnight) {
    TSteppingClock clock(At(35889, 10, 0), 0.5);
    SetClock(&clock);
    WaitSeconds(2);
    // The upper limit leaves room for the half-second steps taken by the first reading and by the
    // one that passes the target.
    EXPECT_GE(clock.At(), At(35889, 10, 0, 2));
    EXPECT_LT(clock.At(), At(35889, 10, 0, 3));

    TSteppingClock late(At(35889, 23, 59, 59), 0.5);
    SetClock(&late);
    // Sixty seconds from 23:59:59 would end at 00:00:59; the wait must instead stop within two
    // seconds of midnight.
    WaitSeconds(60);
    EXPECT_GE(late.At(), At(35890, 0, 0));
    EXPECT_LT(late.At(), At(35890, 0, 0, 2));

    // A clock that stands still cannot hold the thread for ever.
    TFixedClock still(At(35889, 12, 0));
    // Nothing is compared from here on: the check is that all three calls return, for a short, a
    // zero and a negative wait.
    SetClock(&still);
    WaitSeconds(0.05);
    WaitSeconds(0);
    WaitSeconds(-1);
}
