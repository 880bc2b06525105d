// The start-up questions: when the names of a source's download list are due again, and when new
// price files are out since the list's date and the user has not said "Don't ask again" for them.

#include <gtest/gtest.h>

#include "Clock.h"
#include "DataSources.h"
#include "Dates.h"
#include "DownloadPrompt.h"

namespace {

class DownloadPromptTest : public ::testing::Test {
protected:
    DownloadPromptTest() {
        // Wednesday 10 January 2024 at 20:00: that day's file is out.
        clock_.Set(DMYToDay(10, 1, 124) + 2 + 20.0 / 24);
        SetClock(&clock_);
        TMasterFiles::PresetCorvantaClose(source_);
    }
    ~DownloadPromptTest() override { SetClock(nullptr); }

    TFixedClock clock_{0};
    TMasterFile source_;
};

} // namespace

TEST_F(DownloadPromptTest, NamesAreDueOnceTheirPeriodHasPassed) {
    const double today = DMYToDay(10, 1, 124);
    struct {
        const char* LastUpdate;
        int Period;
        bool Due;
    } cases[] = {
        {"05Jan24", 2, false}, // a week: due on the 12th
        {"03Jan24", 2, true},  // a week to the day
        {"09Jan24", 1, true},  // a day
        {"", 8, true},         // never updated
        {"", 0, false},        // no reminder set
        {"01Jan23", 99, true}, // beyond a year counts as a year
    };
    for (const auto& c : cases)
        EXPECT_EQ(NamesQuestion(source_, c.LastUpdate, c.Period, today).Due, c.Due)
            << c.LastUpdate << " " << c.Period;

    const TNamesQuestion due = NamesQuestion(source_, "03Jan24", 2, today);
    EXPECT_EQ(due.Hint,
              "Do not ask again for 1 week [Set period in Options + Download + Miscellaneous]");
    EXPECT_NE(due.Text.find("last updated on 03Jan24."), std::string::npos);
    EXPECT_NE(NamesQuestion(source_, "", 8, today).Text.find("updated on installation."),
              std::string::npos);

    // A source whose files the user fetches himself publishes no names to refresh.
    source_.Method = MethodIndependent;
    EXPECT_FALSE(NamesQuestion(source_, "", 8, today).Due);
}

TEST_F(DownloadPromptTest, PricesAreAskedForUntilTheUserSaysNotForTheseFiles) {
    const TPricesQuestion question = PricesQuestion(source_, "08Jan24", 0, "", false);
    EXPECT_TRUE(question.Ask);
    EXPECT_TRUE(question.OfferDontAsk);
    EXPECT_EQ(question.FileCount, 2);
    EXPECT_EQ(question.LatestDate, "10Jan24");
    EXPECT_EQ(question.Text, "Last download from CorvantaClose was on 08Jan24.\r\rPrices should "
                             "be available to 10Jan24.\r\rDo you want to update prices now?");

    // "Don't ask again" stored the newest date: quiet until a newer file is out, unless the
    // user asks for prices himself.
    EXPECT_FALSE(PricesQuestion(source_, "08Jan24", 2, "10Jan24", false).Ask);
    const TPricesQuestion asked = PricesQuestion(source_, "08Jan24", 2, "10Jan24", true);
    EXPECT_TRUE(asked.Ask);
    EXPECT_FALSE(asked.OfferDontAsk);
    EXPECT_TRUE(PricesQuestion(source_, "08Jan24", 2, "09Jan24", false).Ask);

    // Nothing newer than the list: nothing to ask, even when asked for.
    EXPECT_FALSE(PricesQuestion(source_, "10Jan24", 0, "", true).Ask);
    EXPECT_FALSE(PricesQuestion(source_, "10Jan24", 0, "", true).Expected);
}
