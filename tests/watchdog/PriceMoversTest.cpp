/*
 * Checks the price movers from dates to finished rows: the from date of a span, the panel text
 * that describes it, the filter over computed rows, and the computation itself. The date, filter,
 * alarm and window size tests call plain functions with tables of cases. The computation tests use
 * a fixture that writes small companies files first, then read them through the folder in
 * DataPaths. A result carries its rows together with the Up and Down counts, so most checks on a
 * result compare both.
 */
#include "PriceMovers.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Dates.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "WatchDogSizes.h"
#include "WatchDogTestKit.h"
#include "WatchFile.h"

namespace {

TEST(MoversSpans, FromDatesStepBackByTheUnitAndClampTheDayOfTheMonth) {
    // Month steps clamp to the last day: 13 months before 31Mar05 falls in February 2004, a leap
    // year, so 29Feb04. A year step from 29Feb04 goes to 01Mar03 instead, past the missing day.
    // The last case crosses the century in two-digit years, from 01 back to 99.
    const struct {
        const char* base;
        int number;
        int unit;
        const char* from;
    } cases[] = {
        {"31Mar05", 1, UnitMonth, "28Feb05"},  {"31May04", 1, UnitMonth, "30Apr04"},
        {"31Mar05", 13, UnitMonth, "29Feb04"}, {"15Jan05", 1, UnitMonth, "15Dec04"},
        {"15Jan05", 2, UnitWeek, "01Jan05"},   {"10Jan05", 3, UnitDay, "07Jan05"},
        {"29Feb04", 1, UnitYear, "01Mar03"},   {"31Mar05", 1, UnitYear, "31Mar04"},
        {"05Jan01", 2, UnitYear, "05Jan99"},
    };
    for (const auto& c : cases) {
        TMoversSpan span;
        span.Number = c.number;
        span.Unit = c.unit;
        EXPECT_EQ(FromDateText(c.base, span), c.from) << c.base << " " << c.number;
    }
    // With UseSpan off the base date and the unit play no part: the fixed date comes back as it
    // is.
    TMoversSpan fixed;
    fixed.UseSpan = false;
    fixed.FixedDate = "01Jan00";
    EXPECT_EQ(FromDateText("31Mar05", fixed), "01Jan00");
}

TEST(MoversSpans, TheSettingsPanelSaysPeriodOrFromDateFilterAndScope) {
    TMoversSpan span;
    span.Number = 2;
    span.Unit = UnitWeek;
    span.Filter = 5;
    span.Scope = ScopeGains;
    EXPECT_EQ(SpanPanelText("31Mar05", span),
              "To: 31Mar05;  Period: 2 weeks;  Filter: 5%; Gains only");
    // Starts again from the defaults, so the 01Jan00 expected below is the default FixedDate; this
    // test never sets one.
    span = TMoversSpan{};
    span.UseSpan = false;
    span.Filter = 0;
    span.Scope = ScopeLosses;
    EXPECT_EQ(SpanPanelText("31Mar05", span),
              "To: 31Mar05;  From: 01Jan00;  Filter: 0%; Losses only");
    EXPECT_EQ(UnitText(1, UnitDay), "day");
    EXPECT_EQ(UnitText(3, UnitYear), "years");
}

// A list of rows as the computation makes them: base and from price of each name.
TMoversResult Listed(const std::vector<std::pair<double, double>>& prices) {
    TMoversResult result;
    result.BaseDate = "31Mar05";
    result.FromDate = "24Mar05";
    // One name for each price pair, by position, so a list may have five pairs at most.
    const char* names[] = {"Acme", "Bolt", "Cogs", "Dials", "Empty"};
    for (size_t i = 0; i < prices.size(); ++i) {
        const TAllDataRow row =
            MoversRow("shares", names[i], "", prices[i].first, prices[i].second);
        // The counts go by the gain in Value[2], not by the per cent. A name without a from price
        // therefore counts as up: Dials at 20 from 0 gains 20.
        if (row.Value[2] > 0) ++result.Up;
        if (row.Value[2] < 0) ++result.Down;
        result.Rows.AddEntry(row);
    }
    return result;
}

std::vector<std::string> ShownNames(TMoversResult& shown) {
    // Names come in row order, so comparing this list also checks that filtering keeps the order.
    std::vector<std::string> names;
    for (int n = 0; n < shown.Rows.Count(); ++n)
        names.push_back(shown.Rows.GetName(n));
    return names;
}

TEST(MoversFilter, KeepsTheMovesOfTheScopeAndCountsWhatItKeeps) {
    // Acme +10 %, Bolt unchanged, Cogs -20 %, Dials without a from price, Empty without a
    // base price.
    const TMoversResult full = Listed({{110, 100}, {20, 20}, {40, 50}, {20, 0}, {0, 10}});
    // Names match without regard to case: "ACME" and "Acme" make one entry, which is why the count
    // below is 2, and "cogs" lets Cogs through.
    TNameList some;
    some.Add("cogs");
    some.Add("ACME");
    some.Add("Acme");
    // The limit itself passes: 10 keeps Acme at +10 % and 20 keeps Cogs at -20 %. Unchanged names
    // pass a limit of 0 in either scope. Dials has 0 per cent, so it shows even among the losses,
    // where it still counts as up; a limit of 5 drops it. Empty shows only with IncludeZero,
    // whatever the limit of 5 says, and counts as down.
    const struct {
        int filter;
        int scope;
        bool zero;
        const TNameList* names;
        std::vector<std::string> kept;
        int up;
        int down;
    } cases[] = {
        {0, ScopeGains, false, nullptr, {"Acme", "Bolt", "Dials"}, 2, 0},
        {0, ScopeLosses, false, nullptr, {"Bolt", "Cogs", "Dials"}, 1, 1},
        {0, ScopeBoth, false, nullptr, {"Acme", "Bolt", "Cogs", "Dials"}, 2, 1},
        {5, ScopeBoth, false, nullptr, {"Acme", "Cogs"}, 1, 1},
        {5, ScopeBoth, true, nullptr, {"Acme", "Cogs", "Empty"}, 1, 2},
        {10, ScopeGains, false, nullptr, {"Acme"}, 1, 0},
        {20, ScopeLosses, false, nullptr, {"Cogs"}, 0, 1},
        {0, ScopeBoth, false, &some, {"Acme", "Cogs"}, 1, 1},
    };
    EXPECT_EQ(some.Count(), 2);
    for (const auto& c : cases) {
        TMoversFilter filter;
        filter.Filter = c.filter;
        filter.Scope = c.scope;
        filter.IncludeZero = c.zero;
        filter.Names = c.names;
        TMoversResult shown;
        FilterMovers(full, filter, shown);
        EXPECT_EQ(ShownNames(shown), c.kept) << c.filter << " " << c.scope << " " << c.zero;
        EXPECT_EQ(shown.Up, c.up) << c.filter << " " << c.scope;
        EXPECT_EQ(shown.Down, c.down) << c.filter << " " << c.scope;
    }
}

TEST(MoversFilter, WatchListAlarmsMarkPricesAboveHighAndBelowLow) {
    // An alarm of 0 is switched off: a price of 4 with high 0 and low 5 marks only "L". A price
    // equal to the high alarm, 10 against 10, gives no mark.
    const struct {
        double high;
        double low;
        double price;
        const char* mark;
    } cases[] = {{0, 5, 4, "L"}, {10, 0, 11, "H"}, {10, 5, 4, "L"},
                 {10, 5, 7, ""}, {10, 5, 10, ""},  {0, 0, 3, ""}};
    for (const auto& c : cases) {
        TWatchEntry entry;
        entry.HighAlarm = c.high;
        entry.LowAlarm = c.low;
        EXPECT_EQ(AlarmMark(entry, c.price), c.mark) << c.high << " " << c.low << " " << c.price;
    }
}

TEST(WatchDogSizes, LargeFollowsTheScreenWithinLimitsAndSmallIsFixed) {
    // The large window is 680 wide on the narrowest screen here and 780 on the others. Its height
    // grows with the screen, from 466 to 780. The small size ignores the screen.
    const struct {
        bool large;
        int screenWidth;
        int screenHeight;
        int width;
        int height;
    } cases[] = {{true, 1024, 768, 780, 468},
                 {true, 800, 600, 780, 466},
                 {true, 640, 480, 680, 466},
                 {true, 1920, 1080, 780, 780},
                 {false, 1024, 768, 680, 466}};
    for (const auto& c : cases) {
        const TWatchSize size = WatchDogSize(c.large, c.screenWidth, c.screenHeight);
        EXPECT_EQ(size.Width, c.width) << c.screenWidth;
        EXPECT_EQ(size.Height, c.height) << c.screenHeight;
    }
    // Half the change in width moves the left edge: 100 - (780 - 680) / 2 = 50. An odd change
    // loses its half: 781 to 680 is 101, so the edge moves by 50, from 50 to 100.
    EXPECT_EQ(KeepCentre(100, 680, 780), 50);
    EXPECT_EQ(KeepCentre(50, 781, 680), 100);
}

TEST(WatchDogSizes, TheFirstWindowOpensOnTheShareWatchOnlyWithAWatchList) {
    // The page -1 stands for none remembered, and then the number of watch list entries decides. A
    // remembered page wins even with an empty list.
    EXPECT_EQ(StartWatchPage(-1, 0), 0);
    EXPECT_EQ(StartWatchPage(-1, 3), 1);
    EXPECT_EQ(StartWatchPage(4, 0), 4);
}

// Writes two companies files before each test. Their price dates are chosen so that some names
// have a recent enough price for a from date and others have none.
class ComputeMoversTest : public TWatchDogTest {
protected:
    ComputeMoversTest() {
        CompaniesFile("alpha", {{"Acme",
                                 "ACM",
                                 {{"31Mar04", 55},
                                  {"28Feb05", 125},
                                  {"24Mar05", 88},
                                  {"30Mar05", 100},
                                  {"31Mar05", 110}}},
                                {"Bolt", "", {{"30Mar05", 20}, {"31Mar05", 20}}}});
        // Written as "BETA", this file appears as "Beta" in the rows expected below, while "alpha"
        // keeps its case.
        CompaniesFile("BETA",
                      {{"Cogs", "CG", {{"20Feb05", 32}, {"24Mar05", 50}, {"25Mar05", 40}}}});
    }

    struct TRow {
        std::string file;
        std::string name;
        std::string code;
        double base;
        double from;
        double gain;
        double percent;
    };

    static void Check(TMoversResult& result, const std::vector<TRow>& rows, int up, int down,
                      const std::string& what) {
        // Stops here when the counts differ, since the loop indexes the expected rows by the
        // result's count. It leaves only this helper, so the calling test goes on to its next
        // case.
        ASSERT_EQ(result.Rows.Count(), static_cast<int>(rows.size())) << what;
        for (int n = 0; n < result.Rows.Count(); ++n) {
            const TRow& r = rows[size_t(n)];
            const TAllDataRow row = result.Rows.ReadRow(n);
            EXPECT_EQ(row.Code.Str(), r.file) << what;
            EXPECT_EQ(row.Name.Str(), r.name) << what;
            EXPECT_EQ(row.Text[2].Str(), r.code) << what;
            EXPECT_DOUBLE_EQ(row.Value[0], r.base) << what << " " << r.name;
            EXPECT_DOUBLE_EQ(row.Value[1], r.from) << what << " " << r.name;
            EXPECT_DOUBLE_EQ(row.Value[2], r.gain) << what << " " << r.name;
            // The per cent comes from a division and need not be exact, so it alone is compared
            // with a tolerance.
            EXPECT_NEAR(row.Value[3], r.percent, 1e-9) << what << " " << r.name;
        }
        EXPECT_EQ(result.Up, up) << what;
        EXPECT_EQ(result.Down, down) << what;
    }
};

// A price up to ten days old counts for a date (Cogs has none on the base date itself); a name
// without one has price 0, and then gain per cent 0.
TEST_F(ComputeMoversTest, GainsOverADayAWeekAMonthAndAYearAgreeWithTheirPrices) {
    // For the month, Cogs takes its price of 32 from 20Feb05, eight days before 28Feb05, and 40
    // from 25Mar05 for the base: a gain of 8, or 25 per cent. For the year it has no from price,
    // so its gain is the whole 40, its per cent is 0, and it still counts as up.
    const struct {
        int number;
        int unit;
        const char* from;
        std::vector<TRow> rows;
        int up;
        int down;
    } cases[] = {
        {1,
         UnitDay,
         "30Mar05",
         {{"alpha", "Acme", "ACM", 110, 100, 10, 10},
          {"alpha", "Bolt", "", 20, 20, 0, 0},
          {"Beta", "Cogs", "CG", 40, 40, 0, 0}},
         1,
         0},
        {1,
         UnitWeek,
         "24Mar05",
         {{"alpha", "Acme", "ACM", 110, 88, 22, 25},
          {"alpha", "Bolt", "", 20, 0, 20, 0},
          {"Beta", "Cogs", "CG", 40, 50, -10, -20}},
         2,
         1},
        {1,
         UnitMonth,
         "28Feb05",
         {{"alpha", "Acme", "ACM", 110, 125, -15, -12},
          {"alpha", "Bolt", "", 20, 0, 20, 0},
          {"Beta", "Cogs", "CG", 40, 32, 8, 25}},
         2,
         1},
        {1,
         UnitYear,
         "31Mar04",
         {{"alpha", "Acme", "ACM", 110, 55, 55, 100},
          {"alpha", "Bolt", "", 20, 0, 20, 0},
          {"Beta", "Cogs", "CG", 40, 0, 40, 0}},
         3,
         0},
    };
    for (const auto& c : cases) {
        TMoversSpan span;
        span.Number = c.number;
        span.Unit = c.unit;
        const std::string from = FromDateText("31Mar05", span);
        EXPECT_EQ(from, c.from);
        TMoversResult result;
        ComputeMovers(DataPaths[KindCompanies], "31Mar05", from, result);
        EXPECT_EQ(result.BaseDate, "31Mar05");
        EXPECT_EQ(result.FromDate, c.from);
        Check(result, c.rows, c.up, c.down, c.from);
    }
}

TEST_F(ComputeMoversTest, AnEmptyFolderOrAnUnreadableFileGivesNoRows) {
    // The broken file lies beside the two good ones. It must add no row and must not stop them
    // from being read.
    WriteFixture(DataFile(KindCompanies, "broken.oc1"), "not a companies file");
    TMoversResult result;
    ComputeMovers(home.Sub("nowhere"), "31Mar05", "24Mar05", result);
    EXPECT_EQ(result.Rows.Count(), 0);
    EXPECT_EQ(result.Up + result.Down, 0);
    // The good files still give their three names: Acme, Bolt and Cogs.
    ComputeMovers(DataPaths[KindCompanies], "31Mar05", "24Mar05", result);
    EXPECT_EQ(result.Rows.Count(), 3);
}

} // namespace
