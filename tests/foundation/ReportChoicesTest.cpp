/*
 * Checks what the report dialogs offer and start with: tax years, choice lists, date captions,
 * default indexes and the specifications that VarRepStartUp fills. The results depend on today's
 * date and on three globals, FirstTaxYear, TaxYearCount and TaxYearsBack, which the fixture saves
 * and puts back. A test sets those globals and calls Today before it asks for anything that
 * depends on them. The chooser test at the end needs neither, as it works from its arguments
 * alone.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Clock.h"
#include "Dates.h"
#include "Globals.h"
#include "ReportChoices.h"

namespace {

// Pins today and the tax-year range for one test; both come back afterwards.
class ReportChoicesTest : public ::testing::Test {
protected:
    // The clock is withdrawn first, because the program holds a pointer to clock_, which is
    // destroyed right after this body.
    ~ReportChoicesTest() override {
        SetClock(nullptr);
        FirstTaxYear = savedFirst_;
        TaxYearCount = savedCount_;
        TaxYearsBack = savedBack_;
    }
    void Today(int day, int month, int year) {
        // Years count from 1900, so 2021 is passed as 121. The clock's own day count starts two
        // days earlier than that of DMYToDay, hence the 2.
        clock_.Set(DMYToDay(day, month, year - 1900) + 2); // day 0 is 1 January 1900
        SetClock(&clock_);
    }

private:
    TFixedClock clock_{0};
    // These initialisers run when the fixture is built, before the test body can change the
    // globals.
    int savedFirst_ = FirstTaxYear;
    int savedCount_ = TaxYearCount;
    int savedBack_ = TaxYearsBack;
};

double Day(int day, int month, int year) {
    return DMYToDay(day, month, year - 1900);
}

} // namespace

TEST_F(ReportChoicesTest, TaxYearsRunFromTheSixthOfApril) {
    // The year returned is the one in which the tax year starts: 5 April 2021 still belongs to
    // 2020, and 1 January 2000 to 1999.
    const std::vector<std::pair<double, int>> cases = {
        {Day(5, 4, 2021), 2020},  {Day(6, 4, 2021), 2021},  {Day(1, 4, 2021), 2020},
        {Day(31, 3, 2021), 2020}, {Day(30, 4, 2021), 2021}, {Day(31, 12, 2021), 2021},
        {Day(1, 1, 2000), 1999},  {Day(6, 4, 1999), 1999}};
    for (const auto& [day, year] : cases)
        EXPECT_EQ(TaxYearOf(day), year) << DayToText(day);
    Today(5, 4, 2021);
    EXPECT_EQ(CurrentTaxYear(), 2020);
    EXPECT_EQ(TaxYearStartText(), "06Apr20");
    EXPECT_EQ(TaxYearEndText(), "05Apr21");
    Today(6, 4, 2021);
    EXPECT_EQ(CurrentTaxYear(), 2021);
    EXPECT_EQ(TodayDateText(), "06Apr21");
}

TEST_F(ReportChoicesTest, ChoiceListsFollowTheProgramYears) {
    // 115 means 2015, so twelve tax years run from 2015/16 to 2026/27. The calendar years start 10
    // earlier, in 2005, and end with 2027, the year in which the last tax year closes: 23 in all.
    FirstTaxYear = 115;
    TaxYearCount = 12;
    TaxYearsBack = 10;
    TChoiceList list;
    list.FillTaxYears();
    ASSERT_EQ(list.Strings.size(), 12u);
    EXPECT_EQ(list.Strings.front(), "2015/16");
    EXPECT_EQ(list.Strings.back(), "2026/27");
    // Filling replaces the earlier rows: the count is 23, not 12 + 23.
    list.FillYears();
    ASSERT_EQ(list.Strings.size(), 23u);
    EXPECT_EQ(list.Strings.front(), "2005");
    EXPECT_EQ(list.Strings.back(), "2027");

    // Starting in 1998 takes the list over the century, where the second part must keep two
    // digits: "1999/00".
    FirstTaxYear = 98;
    TaxYearCount = 3;
    list.FillTaxYears();
    EXPECT_EQ(list.Strings, (std::vector<std::string>{"1998/99", "1999/00", "2000/01"}));

    list.FillCurrentStyles();
    EXPECT_EQ(list.Strings, (std::vector<std::string>{"Normal", "Detailed", "PE and Yields",
                                                      "Return on investment"}));
    list.FillHistoricStyles();
    EXPECT_EQ(list.Strings,
              (std::vector<std::string>{"Normal", "Detailed", "Extended", "Return on investment"}));
    list.FillCGTPeriods();
    EXPECT_EQ(list.Strings,
              (std::vector<std::string>{"CGT liability", "   10-11: CGT liability",
                                        "   08-10: CGT liability", "   98-08: CGT liability",
                                        "   Pre98: CGT liability", "   Pre98: Indexed losses"}));
}

TEST_F(ReportChoicesTest, DateRangeCaptions) {
    EXPECT_EQ(DateRangeCaption("06Apr20", "05Apr21", 1), "All Entries");
    EXPECT_EQ(DateRangeCaption("06Apr20", "05Apr21", 2), "06Apr20 - 05Apr21");
    EXPECT_EQ(DateRangeCaption("06Apr20", "05Apr21", 3), "Tax year (06Apr20 - 05Apr21)");
    // The date texts are cut to seven characters, so the stray "x" disappears.
    EXPECT_EQ(DateRangeCaption("01Jan21", "31Dec21x", 4), "Calendar year (01Jan21 - 31Dec21)");
    EXPECT_EQ(DateRangeCaption("06Apr20", "05Apr21", 5), "");
}

TEST_F(ReportChoicesTest, DefaultIndexesAreHeldToTheLists) {
    FirstTaxYear = 115;
    TaxYearCount = 12;
    TaxYearsBack = 10;
    struct TCase {
        int Day, Month, Year;
        int TaxYearIndex, CalendarYearIndex;
    };
    // On 15 May 2021 the tax year is 2021, row 2021 - 2015 = 6. The calendar default is the year
    // in which that tax year ends, row 2022 - 2005 = 17. For 2010 the tax year is held at row 0,
    // while the calendar row 6 still follows the real date.
    const std::vector<TCase> cases = {
        {15, 5, 2021, 6, 17}, {5, 4, 2016, 0, 11},  {1, 6, 2010, 0, 6},
        {1, 6, 2000, 0, 0},   {1, 6, 2026, 11, 22}, {1, 6, 2030, 11, 21},
    };
    for (const TCase& c : cases) {
        Today(c.Day, c.Month, c.Year);
        EXPECT_EQ(DefaultTaxYearIndex(), c.TaxYearIndex) << c.Year;
        EXPECT_EQ(DefaultCalendarYearIndex(), c.CalendarYearIndex) << c.Year;
    }
}

TEST_F(ReportChoicesTest, SpecificationsStartFromTheirFixedValues) {
    FirstTaxYear = 115;
    TaxYearCount = 12;
    TaxYearsBack = 10;
    Today(15, 5, 2021);
    // These values differ from the starting ones, so the checks below show that VarRepStartUp
    // really sets them again.
    CurSumStyle = 4;
    CurSumCaptions[2] = "Mining";
    TransReportSpec.Reference = false;
    ChoiceList.FillYears();
    VarRepStartUp();

    EXPECT_TRUE(ChoiceList.Strings.empty());
    EXPECT_EQ(CurSumStyle, 1);
    EXPECT_EQ(CurSumBusSector, -1);
    EXPECT_EQ(CurSumCaptions[2], "All Entries");
    EXPECT_TRUE(CurSumAllEntries && CurSumBankFiles && CurSumCosts);
    EXPECT_EQ(HstSumTaxYear, 6);
    EXPECT_EQ(HstSumFromText, "01Jan50");
    EXPECT_EQ(HstSumToText, "31Dec49");
    // The open end is day 99999, some 273 years after 1900, and not the day number of the text
    // "31Dec49".
    EXPECT_EQ(HstSumTo, 99999);
    EXPECT_FALSE(CGTCurBankFiles);
    EXPECT_TRUE(CGTCurToday && CGTCurPeriodFits && CGTCurReallocate);
    EXPECT_EQ(CGTHstPeriod, 1);
    EXPECT_EQ(CGTHstDateChoice, DateChoiceTaxYear);
    EXPECT_EQ(CGTHstSelectYear, 6);
    // The past sales range covers the tax year that holds today, 15 May 2021, and is kept both as
    // texts and as day numbers, which must agree.
    EXPECT_EQ(CGTHstFromText, "06Apr21");
    EXPECT_EQ(CGTHstToText, "05Apr22");
    EXPECT_EQ(CGTHstFrom, Day(6, 4, 2021));
    EXPECT_EQ(CGTHstTo, Day(5, 4, 2022));
    EXPECT_EQ(CGTRepCaptions[0], "All Entries");
    EXPECT_TRUE(CGTRepReallocate);
    EXPECT_EQ(TransReportSpec.BusinessFilter, -1);
    EXPECT_EQ(TransReportSpec.TaxYear, 6);
    EXPECT_EQ(TransReportSpec.FromDateText, "01Jan50");
    EXPECT_EQ(TransReportSpec.ToDay, 99999);
    EXPECT_TRUE(TransReportSpec.Reference);
    EXPECT_FALSE(TransReportSpec.TakeOvers);
    EXPECT_EQ(DiviReportSpec.ChoiceTexts[5], "All Entries");
    EXPECT_TRUE(DiviReportSpec.SharesHeld && DiviReportSpec.GrossDividend);
    EXPECT_TRUE(IndexRepBlankLines);
    EXPECT_EQ(PricesReportSpec.Company, -1);
    EXPECT_EQ(PerfReportSpec.Period, 5);
    EXPECT_EQ(BankReportSpec.TaxYear, 6);
    EXPECT_EQ(BankReportSpec.CalendarYear, 17);
    EXPECT_EQ(BankReportSpec.ToDateText, "31Dec49");
    EXPECT_TRUE(BankReportSpec.ColumnTotals && BankReportSpec.Reference);
}

TEST_F(ReportChoicesTest, ThePastSalesSummaryStartsWithTheRulesOfTheDefaultTaxYear) {
    TaxYearCount = 12;
    // The first tax year offered and today give the default tax year, whose end year decides.
    struct TCase {
        int FirstTaxYear, TodayYear, Period;
    };
    // The first tax year changes because the default is held to the twelve years offered: from
    // 1995 they end with 2006/07, so 2007 and later need a list that starts in 2000. For 1 June
    // 2008 the default is 2008/09, whose end year 2009 gives period 3. The periods match the rows
    // of FillCGTPeriods counted from 1, so 3 is "08-10".
    const std::vector<TCase> cases = {{95, 1997, 5},  {95, 1998, 4},  {100, 2007, 4},
                                      {100, 2008, 3}, {100, 2009, 3}, {100, 2010, 2},
                                      {100, 2011, 1}};
    for (const TCase& c : cases) {
        FirstTaxYear = c.FirstTaxYear;
        Today(1, 6, c.TodayYear);
        VarRepStartUp();
        EXPECT_EQ(CGTHstPeriod, c.Period) << c.TodayYear;
    }
}

// The chooser's rows follow the table, and it is moved in to stay 2 pixels inside the screen.
TEST(ReportChooser, RowsAndPlaceOnTheScreen) {
    EXPECT_EQ(ReportChooserRows(),
              (std::vector<std::string>{"Portfolio:", "CGT:", "Bank:", "Companies:"}));
    EXPECT_EQ(ChooserWidth, 398);
    // On a screen 1280 wide the left edge may run from ScreenLeft + 2 to ScreenLeft + 1280 - 2 -
    // 398, so 900 becomes 880. The limits move with a second screen: at 1280, a left edge of 1200
    // becomes 1282.
    const struct {
        int Left, ScreenLeft, Expected;
    } cases[] = {
        {100, 0, 100},      {0, 0, 2},
        {-50, 0, 2},        {900, 0, 1280 - 2 - 398},
        {1500, 1280, 1500}, {2500, 1280, 1280 + 1280 - 2 - 398},
        {1200, 1280, 1282},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportChooserLeft(c.Left, 398, c.ScreenLeft, 1280), c.Expected) << c.Left;
}
