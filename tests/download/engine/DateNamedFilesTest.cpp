/*
 * Pins the clock and checks which date-named price files a source is taken to have out, and how a
 * day becomes a file name. The tests that ask for the newest file set the time first, then build
 * the settings, then compare names and dates as text. The clock is shared through a global pointer
 * to a fixture member, so teardown has to take it back before the fixture goes.
 */
#include <gtest/gtest.h>

#include "Clock.h"
#include "DataSources.h"
#include "DateNamedFiles.h"
#include "Dates.h"
#include "Fixtures.h"
#include "TempHome.h"

namespace {

// The moment day/month/year hh:mm as the clock gives it (2024 written 124).
TDateTime At(int day, int month, int yearSince1900, int hours, int minutes) {
    // The clock's day number runs 2 ahead of DMYToDay's. The time is a fraction of a day, so 18:30
    // adds 1110 / 1440.0 = 0.7708; dividing by an integer 1440 would lose it.
    return DMYToDay(day, month, yearSince1900) + 2 + (hours * 60 + minutes) / 1440.0;
}

class DateNamedFilesTest : public ::testing::Test {
protected:
    void TearDown() override { SetClock(nullptr); }
    void Now(TDateTime at) {
        clock_.Set(at);
        SetClock(&clock_);
    }
    // DaysAvailable keeps its default here, so a test that counts files sets it itself. Style 6
    // writes year, month and day in full, as in 20240108.csv.
    TDateNamedFiles Files(int dayReady, const char* timeReady, int style = 6) {
        TDateNamedFiles files;
        files.DayReady = dayReady;
        files.TimeReady = TextToTime(timeReady);
        files.DateStyle = style;
        files.Extension = "csv";
        return files;
    }

private:
    TFixedClock clock_{0};
};

// January 2024: Monday 8th to Sunday 14th.
TEST_F(DateNamedFilesTest, TheNewestDailyFileFollowsTheDayAndTheTimeItIsReady) {
    struct {
        TDateTime Now;
        const char* TimeReady;
        const char* Availability;
        const char* Newest;
    } cases[] = {
        {At(9, 1, 124, 10, 0), "00:00", "09Jan24", "20240108.csv"},  // Tuesday: Monday's
        {At(8, 1, 124, 10, 0), "00:00", "08Jan24", "20240105.csv"},  // Monday: Friday's
        {At(14, 1, 124, 10, 0), "00:00", "14Jan24", "20240112.csv"}, // Sunday: Friday's
        {At(10, 1, 124, 9, 0), "18:30", "09Jan24", "20240108.csv"},  // Wednesday morning
        {At(10, 1, 124, 19, 0), "18:30", "10Jan24", "20240109.csv"}, // Wednesday evening
    };
    for (const auto& c : cases) {
        Now(c.Now);
        // With DayReady 1 the file is that of the business day before the availability date.
        // Wednesday 09:00 is before 18:30, so availability falls back to the 9th and the file to
        // the 8th. On Sunday availability stays the 14th; the file alone skips the weekend.
        const TDateNamedFiles files = Files(1, c.TimeReady);
        EXPECT_EQ(DayToText(files.AvailabilityDate(1)), c.Availability) << c.Newest;
        EXPECT_EQ(files.LatestFileName(), c.Newest);
    }
}

TEST_F(DateNamedFilesTest, AWeeklySourceOffersItsFridaysOnly) {
    Now(At(10, 1, 124, 0, 30)); // Wednesday, just after midnight
    TDateNamedFiles files = Files(0, "00:00");
    files.DaysAvailable = 20;
    EXPECT_EQ(DayToText(files.AvailabilityDate(WeeklyFrequency)), "06Jan24");
    EXPECT_EQ(files.LatestFileName(WeeklyFrequency), "20240105.csv");
    EXPECT_EQ(files.LatestDateText(WeeklyFrequency), "05Jan24");
    const std::vector<std::string> weekly{"20240105.csv", "20231229.csv", "20231222.csv"};
    EXPECT_EQ(files.OfferedFiles(WeeklyFrequency), weekly);
    // A list date of question marks holds nothing back, so the whole offer comes out, turned
    // round: OfferedFiles runs newest first, BuildFileList oldest first.
    EXPECT_EQ(files.BuildFileList("???????", WeeklyFrequency),
              std::vector<std::string>(weekly.rbegin(), weekly.rend()));
    // A daily source on the same day offers business days.
    EXPECT_EQ(files.OfferedFiles(1).front(), "20240110.csv");
    EXPECT_EQ(files.OfferedFiles(1).size(), 20u);
}

TEST_F(DateNamedFilesTest, DateStylesSpellTheYearTheirWay) {
    TDateNamedFiles files = Files(1, "00:00");
    files.Extension = "c";
    // DMYToDay also takes two-digit years: 98 is 1998 and 9 is 2009.
    const double in1998 = DMYToDay(6, 4, 98), in2009 = DMYToDay(6, 4, 9);
    const char* expected[][2] = {
        {"", ""},
        {"060498.c", "060409.c"},
        {"0604098.c", "0604109.c"},
        {"06041998.c", "06042009.c"},
        {"980406.c", "090406.c"},
        {"0980406.c", "1090406.c"},
        {"19980406.c", "20090406.c"},
    };
    // The style is the row of the table. Style 0 gives no name; styles 2 and 5 write the years
    // since 1900 in three digits, 098 and 109.
    for (int style = 0; style <= 6; ++style) {
        files.DateStyle = style;
        EXPECT_EQ(files.FileNameOfDay(in1998), expected[style][0]) << style;
        EXPECT_EQ(files.FileNameOfDay(in2009), expected[style][1]) << style;
    }
}

TEST_F(DateNamedFilesTest, TheListHoldsTheFilesNewerThanTheListsDateOldestFirst) {
    Now(At(12, 1, 124, 10, 0)); // Friday: the newest file is Thursday's
    TDateNamedFiles files = Files(1, "00:00");
    files.DaysAvailable = 5;
    EXPECT_EQ(files.BuildFileList("???????", 1),
              (std::vector<std::string>{"20240105.csv", "20240108.csv", "20240109.csv",
                                        "20240110.csv", "20240111.csv"}));
    // The list's own date is excluded: the file of the 9th is already in it.
    EXPECT_EQ(files.BuildFileList("09Jan24", 1),
              (std::vector<std::string>{"20240110.csv", "20240111.csv"}));
    EXPECT_TRUE(files.BuildFileList(files.LatestDateText(1), 1).empty());
}

TEST_F(DateNamedFilesTest, ASourcesTimingAndFrequencyComeFromItsSettings) {
    TMasterFile source;
    TMasterFiles::PresetCorvantaClose(source);
    source.SaveInterval = WeeklyFrequency;
    TDateNamedFiles files;
    files.TakeSource(source);
    EXPECT_EQ(files.DaysAvailable, 30);
    EXPECT_EQ(files.DateStyle, 4);
    EXPECT_EQ(files.Extension, "c");
    EXPECT_EQ(TDateNamedFiles::SourceFrequency(source), WeeklyFrequency);
    // For this method the weekly SaveInterval still set above is passed over and the frequency is
    // 1.
    source.Method = MethodIndependent;
    EXPECT_EQ(TDateNamedFiles::SourceFrequency(source), 1);

    TTempHome home;
    const std::string folder = home.Sub("down");
    files.DownloadFolder = folder;
    WriteFixture(folder + "/240105.c", "x");
    EXPECT_FALSE(files.IsMissing("240105.c"));
    EXPECT_TRUE(files.IsMissing("240108.c"));
}

} // namespace
