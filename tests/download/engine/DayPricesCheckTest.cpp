// The one rule that says whether a day's price file is a day's prices, as every road reads a
// file through the list's price reader: over lists of 3, 30, 500 and 5,000 priced names, files
// cut short while the service wrote them, or with closes blank, are refused; a few names
// missing (shares suspended) are not.

#include <gtest/gtest.h>

#include <set>

#include "DataSources.h"
#include "DayPricesCheck.h"
#include "DownloadList.h"
#include "Fixtures.h"
#include "Globals.h"
#include "ListPriceReader.h"
#include "TempHome.h"

namespace {

std::string Code(int i) {
    const std::string digits = std::to_string(i);
    return "C" + std::string(5 - digits.size(), '0') + digits;
}

// The close of name i on the list's day and in the day's file.
double ListClose(int i) {
    return 10 + i;
}
double DayClose(int i) {
    return 1000 + i;
}

// How the day's file of n names differs from the whole day.
struct TDayFile {
    // Only the first lines, as a file cut while it was written; 0 for all of them.
    int Lines = 0;
    // Names left out, and names whose close is blank, spread over the file.
    int Missing = 0;
    int Blank = 0;
};

// The names of n that are left out or blank: every (n / count)-th from the second on.
std::set<int> Spread(int n, int count) {
    std::set<int> names;
    for (int k = 0; k < count; ++k)
        names.insert(2 + k * (n / count));
    return names;
}

class DayPricesCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = MasterFiles;
        MasterFiles = TMasterFiles{};
        MasterFiles.SourceCount = 1;
        TMasterFile& source = MasterFiles.Source(1);
        TMasterFiles::PresetCorvantaClose(source);
        source.Folder = home_.Sub("down");
        source.ListFile = "list";
        source.DateStyle = 3;
        UpdateCancelled = false;
    }
    void TearDown() override {
        list_.CloseFile();
        MasterFiles = saved_;
    }

    // A list of n names in code order dated 27Mar12, each priced.
    void MakeList(int n) {
        list_.CloseFile();
        std::string records = ListRecord("27Mar12", "F", 1);
        for (int i = 1; i <= n; ++i)
            records += ListRecord(Code(i), "Name " + std::to_string(i), ListClose(i));
        WriteFixture(home_.Sub("down/list.ms3"), records);
        list_.Deselect();
        list_.SelectList(1);
    }
    std::string WriteDay(int n, const TDayFile& day) {
        const std::set<int> missing = Spread(n, day.Missing);
        const std::set<int> blank = Spread(n, day.Blank);
        std::string text;
        const int lines = day.Lines > 0 ? day.Lines : n;
        for (int i = 1; i <= lines; ++i) {
            if (missing.contains(i)) continue;
            text += Code(i) + "," + (blank.contains(i) ? "" : std::to_string(DayClose(i))) + "\r\n";
        }
        const std::string path = home_.Sub("down/28032012.c");
        WriteFixture(path, text);
        return path;
    }

    TTempHome home_;
    TDownloadList list_;
    TListPriceView view_;

private:
    TMasterFiles saved_;
};

} // namespace

TEST_F(DayPricesCheckTest, ADayFileMayLackOnlyAFewOfTheNamesPricedOnTheListsLastDay) {
    const struct {
        int Names;
        const char* What;
        TDayFile Day;
        bool Taken;
    } cases[] = {
        // The list of the issue: 500 names priced on 27Mar12.
        {500, "cut after 260 lines", {.Lines = 260}, false},
        {500, "cut after 450 lines", {.Lines = 450}, false},
        {500, "cut after 485 lines", {.Lines = 485}, false},
        {500, "20 closes blank", {.Blank = 20}, false},
        {500, "3 names missing (suspended shares)", {.Missing = 3}, true},
        {500, "one name in fifty missing", {.Missing = 10}, true},
        {500, "one more missing", {.Missing = 11}, false},
        {500, "the whole day", {}, true},
        // A list ten times as long allows ten times as many.
        {5000, "cut after 2600 lines", {.Lines = 2600}, false},
        {5000, "cut after 4500 lines", {.Lines = 4500}, false},
        {5000, "cut after 4850 lines", {.Lines = 4850}, false},
        {5000, "200 closes blank", {.Blank = 200}, false},
        {5000, "3 names missing", {.Missing = 3}, true},
        {5000, "one name in fifty missing", {.Missing = 100}, true},
        {5000, "one more missing", {.Missing = 101}, false},
        // Short lists allow two names, and never half of them.
        {30, "cut after 15 lines", {.Lines = 15}, false},
        {30, "cut after 27 lines", {.Lines = 27}, false},
        {30, "3 names missing", {.Missing = 3}, false},
        {30, "2 names missing", {.Missing = 2}, true},
        {30, "a close blank", {.Blank = 1}, true},
        {30, "cut after 29 lines, as one share suspended", {.Lines = 29}, true},
        {3, "cut after its first line", {.Lines = 1}, false},
        {3, "2 names missing", {.Missing = 2}, false},
        {3, "one share suspended", {.Missing = 1}, true},
        {3, "a close blank", {.Blank = 1}, true},
        {3, "the whole day", {}, true},
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Names) + " names, " + c.What);
        if (made != c.Names) MakeList(made = c.Names);
        TListPriceReader reader(list_, 1);
        reader.ZeroOnNewDate = true;
        const TPriceReadResult read = reader.ReadFile(WriteDay(c.Names, c.Day), view_);
        EXPECT_EQ(read.Read, c.Taken);
        EXPECT_EQ(read.Refused, !c.Taken);
        EXPECT_EQ(read.Day.LastDay, "27Mar12");
        EXPECT_EQ(read.Day.Priced, c.Names);
        // Every priced name the file gives no price for is named.
        std::set<std::string> lacking;
        const int lines = c.Day.Lines > 0 ? c.Day.Lines : c.Names;
        const std::set<int> missing = Spread(c.Names, c.Day.Missing);
        const std::set<int> blank = Spread(c.Names, c.Day.Blank);
        for (int i = 1; i <= c.Names; ++i)
            if (i > lines || missing.contains(i) || blank.contains(i))
                lacking.insert(Code(i) + " Name " + std::to_string(i));
        EXPECT_EQ(read.Day.Given, c.Names - static_cast<int>(lacking.size()));
        EXPECT_EQ(std::set<std::string>(read.Day.Lacking.begin(), read.Day.Lacking.end()), lacking);
        // A file taken is the day: a name it lacks has 0 for it, as the service gave it none.
        // One refused leaves the list as it was.
        EXPECT_EQ(list_.GetListDate(), c.Taken ? "28Mar12" : "27Mar12");
        for (int i = 1; i <= c.Names; ++i) {
            const bool given = !lacking.contains(Code(i) + " Name " + std::to_string(i));
            const double expected = !c.Taken ? ListClose(i) : given ? DayClose(i) : 0;
            if (list_.GetClose(i) != expected) {
                ADD_FAILURE() << Code(i) << " " << list_.GetClose(i) << " for " << expected;
                break;
            }
        }
        if (c.Taken) MakeList(c.Names);
    }
}
