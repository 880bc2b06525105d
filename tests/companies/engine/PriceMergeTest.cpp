#include "PriceMerge.h"

#include <gtest/gtest.h>

#include "Companies.h"
#include "CompaniesTestKit.h"
#include "Dates.h"
#include "Fixtures.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ScriptedMessageBox.h"

namespace {

// Rows of the import buffer: a date, its open and its close.
void BufferRows(const std::vector<std::tuple<std::string, double, double>>& rows) {
    TPriceImport& buffer = Companies.Import;
    buffer.Clear();
    int n = 0;
    for (const auto& [date, open, close] : rows) {
        TCopyDatePrice& row = buffer.Row[static_cast<size_t>(++n)];
        row.Date = date;
        row.Day = TextToDay(date);
        row.Values = {open, close, 0, 0, 0};
    }
    buffer.ImportRowCount = n;
}

// Rows of the import buffer: a date, its close and its volume.
void BufferDays(const std::vector<std::tuple<std::string, double, double>>& rows) {
    BufferRows({});
    TPriceImport& buffer = Companies.Import;
    for (const auto& [date, close, volume] : rows) {
        TCopyDatePrice& row = buffer.Row[static_cast<size_t>(++buffer.ImportRowCount)];
        row.Date = date;
        row.Day = TextToDay(date);
        row.Values = {0, close, 0, 0, volume};
    }
}

class PriceMergeTest : public TCompaniesTest {
protected:
    // "Acme" with closes 11 and 21 on the 6th and the 13th, the 20th without a price.
    PriceMergeTest() {
        MakeFile("mine", {"Acme", "Bolt"}, {"06Apr98", "13Apr98", "20Apr98"});
        Open("mine");
        double none = 0;
        Companies.Prices.SetPrice(SeriesClose, 1, none, 3);
        FileSaved[KindCompanies] = true;
        // A row before the file's dates, one on each date, one after them.
        BufferRows({{"30Mar98", 0, 5}, {"13Apr98", 0, 7}, {"20Apr98", 0, 8}, {"27Apr98", 0, 9}});
        merge.SeriesKind = MergeClose;
        merge.LoadSourceFromBuffer("Acme");
        merge.SetTarget("Acme");
    }

    TPriceMerge merge;
};

} // namespace

TEST_F(PriceMergeTest, WithNeitherBoxOnlyTheEmptyDatesOfTheFileAreFilled) {
    const TMergeCounts counts = merge.Count();
    EXPECT_EQ(counts.Replacing, 1);
    EXPECT_EQ(counts.ForEmptyDates, 1);
    EXPECT_EQ(counts.NewDates, 2);
    EXPECT_EQ(counts.ExistingDates, 3);
    EXPECT_EQ(counts.ExistingPrices, 2);
    EXPECT_EQ(merge.Merge(), TMergeResult::Merged);
    EXPECT_DOUBLE_EQ(Close("Acme", "13Apr98"), 21);
    EXPECT_DOUBLE_EQ(Close("Acme", "20Apr98"), 8);
    EXPECT_EQ(Companies.Prices.DateCount, 3);
    EXPECT_EQ(genSwitch.Calls, std::vector<std::string>{"changed"});
}

TEST_F(PriceMergeTest, AddingAndOverwritingPutsEveryRowOnItsDate) {
    merge.AddDates = merge.Overwrite = true;
    merge.Merge();
    ASSERT_EQ(Companies.Prices.DateCount, 5);
    EXPECT_EQ(Companies.Prices.GetDateText(1), "30Mar98");
    EXPECT_EQ(Companies.Prices.GetDateText(5), "27Apr98");
    EXPECT_DOUBLE_EQ(Close("Acme", "30Mar98"), 5);
    EXPECT_DOUBLE_EQ(Close("Acme", "06Apr98"), 11);
    EXPECT_DOUBLE_EQ(Close("Acme", "13Apr98"), 7);
    EXPECT_DOUBLE_EQ(Close("Acme", "27Apr98"), 9);
    // The other name has no price on the new dates.
    EXPECT_DOUBLE_EQ(Close("Bolt", "30Mar98"), 0);
    EXPECT_DOUBLE_EQ(Close("Bolt", "13Apr98"), 22);
}

// Cancel at "Add New Date" keeps what was merged before it, and the file counts as changed.
TEST_F(PriceMergeTest, CancelAtAddNewDateKeepsWhatWasMergedAndMarksTheFileChanged) {
    merge.AddDates = merge.AskAdd = merge.Overwrite = true;
    std::vector<std::string> asked;
    const TMergeResult result = merge.Merge([&asked](const std::string& date) {
        asked.push_back(date);
        return asked.size() == 1 ? mrYes : mrCancel;
    });
    EXPECT_EQ(result, TMergeResult::Cancelled);
    EXPECT_EQ(asked, (std::vector<std::string>{"30Mar98", "27Apr98"}));
    EXPECT_DOUBLE_EQ(Close("Acme", "30Mar98"), 5);
    EXPECT_DOUBLE_EQ(Close("Acme", "20Apr98"), 8);
    EXPECT_EQ(Companies.Prices.DateCount, 4);
    EXPECT_FALSE(FileSaved[KindCompanies]);
    EXPECT_EQ(genSwitch.Calls, std::vector<std::string>{"changed"});
}

TEST_F(PriceMergeTest, ANewNameTakesTheSourcesCodeAndRangesUnlessTheFileIsFull) {
    // The file's names are unique whatever their case.
    merge.SetTarget("  acme");
    EXPECT_EQ(merge.Target, 1);
    merge.Source.Code = "NEW";
    merge.NewPriceDecimals = 3;
    merge.LoadSourceFromBuffer("Newco");
    merge.SetTarget("Newco");
    EXPECT_EQ(merge.Target, 0);
    EXPECT_EQ(merge.Count().ForEmptyDates, 2);
    merge.Merge();
    ASSERT_EQ(Companies.IndexOfName("Newco"), 3);
    EXPECT_EQ(Companies.Prices.Company[3].PriceDecimals, 3);
    EXPECT_DOUBLE_EQ(Close("Newco", "20Apr98"), 8);

    while (Companies.Prices.CompanyCount < MaxCompanies)
        Companies.InsertEntry(Companies.Prices.CompanyCount + 1);
    genSwitch.Calls.clear();
    merge.SetTarget("Another");
    TScriptedMessageBox box({mrOk});
    EXPECT_EQ(merge.Merge(), TMergeResult::FileFull);
    EXPECT_EQ(box.Last().Heading, "Companies File Full");
    EXPECT_EQ(Companies.IndexOfName("Another"), 0);
    EXPECT_TRUE(genSwitch.Calls.empty());
}

TEST_F(PriceMergeTest, OnlyRowsWithACloseAreCopiedAndTheDialogCopiesEverySeries) {
    BufferRows({{"06Apr98", 4, 0}, {"13Apr98", 6, 7}});
    merge.SeriesKind = MergeOCHLV;
    merge.Overwrite = true;
    EXPECT_EQ(merge.Count().Replacing, 1);
    merge.Merge();
    EXPECT_DOUBLE_EQ(Close("Acme", "06Apr98"), 11);
    EXPECT_DOUBLE_EQ(Companies.Prices.GetPrice(SeriesOpen, 1, 1), 0);
    EXPECT_DOUBLE_EQ(Close("Acme", "13Apr98"), 7);
    EXPECT_DOUBLE_EQ(Companies.Prices.GetPrice(SeriesOpen, 1, 2), 6);
}

// Without the dialog a name of another file merges its closes into the name of the same name,
// new when the open file lacks it.
TEST_F(PriceMergeTest, ANameOfAnotherFileMergesItsClosesIntoTheSameName) {
    const std::string other = MakeFile("other", {"Cedar", "Bolt"}, {"13Apr98", "04May98"});
    TPriceMerge run;
    run.RunMergeList(other, {"Bolt", "Cedar"});
    EXPECT_DOUBLE_EQ(Close("Bolt", "13Apr98"), 12);
    EXPECT_DOUBLE_EQ(Close("Bolt", "04May98"), 22);
    EXPECT_DOUBLE_EQ(Close("Bolt", "06Apr98"), 12);
    ASSERT_EQ(Companies.IndexOfName("Cedar"), 3);
    EXPECT_EQ(Companies.Prices.Company[3].Code, "CED");
    EXPECT_DOUBLE_EQ(Close("Cedar", "04May98"), 21);
}

TEST_F(PriceMergeTest, AHistoryFileIsMergedWithTheLayoutThatReadsItsDates) {
    // Dates as month, day and year: the last layout tried reads none of them.
    const std::string history = home.Sub("ACM.csv");
    WriteFixture(history, "04/13/98,15\r\n04/27/98,17\r\n");
    EXPECT_TRUE(RunMergeFromFile("mine", history, "Acme"));
    EXPECT_DOUBLE_EQ(Close("Acme", "13Apr98"), 15);
    EXPECT_DOUBLE_EQ(Close("Acme", "27Apr98"), 17);

    // A page that holds no dated line merges nothing and leaves the file as it was.
    FileSaved[KindCompanies] = true;
    WriteFixture(history, "<html>Not found</html>\r\n");
    EXPECT_FALSE(RunMergeFromFile("mine", history, "Acme"));
    EXPECT_TRUE(FileSaved[KindCompanies]);
    EXPECT_DOUBLE_EQ(Close("Acme", "27Apr98"), 17);
}

// Prices that the name's range would round are never lost unasked: Yes widens the range first
// (the prices it holds are kept), No stores them as the range keeps them, Cancel stores nothing.
TEST_F(PriceMergeTest, PricesFinerThanTheNamesRangeAreSettledBeforeTheyAreStored) {
    const struct {
        TDigitsChoice answer;
        bool stored;
        int decimals;
        double on6th;
        double on20th;
    } cases[] = {{TDigitsChoice::Widen, true, 2, 60.95, 0.01},
                 {TDigitsChoice::Keep, true, 1, 61.0, 0},
                 {TDigitsChoice::Stop, false, 1, 11, 31}};
    for (const auto& c : cases) {
        Open("mine");
        BufferRows({{"06Apr98", 0, 60.95}, {"13Apr98", 0, 21.5}, {"20Apr98", 0, 0.01}});
        merge.SetTarget("Acme");
        merge.Overwrite = true;
        int asked = 0;
        const bool stored = merge.SettleDigits([&](const TDigitsReport& report) {
            ++asked;
            EXPECT_EQ(report.Lost(), 2); // 21.5 keeps its digits
            EXPECT_EQ(report.Names.front().WiderDecimals(), 2);
            return c.answer;
        });
        ASSERT_EQ(stored, c.stored);
        if (stored) merge.Merge();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(Companies.Prices.Company[1].PriceDecimals, c.decimals);
        EXPECT_DOUBLE_EQ(Close("Acme", "06Apr98"), c.on6th);
        EXPECT_DOUBLE_EQ(Close("Acme", "20Apr98"), c.on20th);
    }
}

// When no finer range holds the name's largest price, no answer could keep the digits: the
// prices are stored as the range keeps them, unasked.
TEST_F(PriceMergeTest, WithoutAFinerRangeForTheNameNothingIsAsked) {
    Open("mine");
    double large = 5000;
    Companies.Prices.SetPrice(SeriesClose, 1, large, 1);
    BufferRows({{"13Apr98", 0, 60.95}});
    merge.SetTarget("Acme");
    merge.Overwrite = true;
    int asked = 0;
    EXPECT_TRUE(merge.SettleDigits([&asked](const TDigitsReport&) {
        ++asked;
        return TDigitsChoice::Stop;
    }));
    merge.Merge();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Companies.Prices.Company[1].PriceDecimals, 1);
    EXPECT_DOUBLE_EQ(Close("Acme", "13Apr98"), 61.0);
}

// The runs without the dialog ask once for all their names; without a question they widen the
// ranges, which loses nothing, also the one an import suggests for a new name.
TEST_F(PriceMergeTest, RunsWithoutTheDialogAskOnceAndOtherwiseWiden) {
    const std::string other = MakeFile("other", {"Acme", "Bolt"}, {"06Apr98"});
    Open("other");
    for (int record : {1, 2}) {
        TCompanyRec& rec = Companies.Prices.Company[static_cast<size_t>(record)];
        rec.PriceDecimals = 2;
        rec.PriceScale = 100;
        double price = 12.34 * record;
        Companies.Prices.SetPrice(SeriesClose, record, price, 1);
    }
    ASSERT_EQ(Companies.SaveToFile(other), 0);
    Open("mine");
    std::vector<size_t> asked;
    TPriceMerge run;
    run.RunMergeList(other, {"Acme", "Bolt"}, [&asked](const TDigitsReport& report) {
        asked.push_back(report.Names.size());
        return TDigitsChoice::Widen;
    });
    EXPECT_EQ(asked, std::vector<size_t>{2});
    EXPECT_DOUBLE_EQ(Close("Acme", "06Apr98"), 12.34);
    EXPECT_DOUBLE_EQ(Close("Bolt", "06Apr98"), 24.68);
    EXPECT_DOUBLE_EQ(Close("Bolt", "13Apr98"), 22);

    // An import suggests one decimal for closes above 10.
    BufferRows({{"06Apr98", 0, 60.95}, {"13Apr98", 0, 0.5}});
    EXPECT_EQ(run.RunMergeToName("Newco"), TMergeResult::Merged);
    EXPECT_DOUBLE_EQ(Close("Newco", "06Apr98"), 60.95);
    EXPECT_DOUBLE_EQ(Close("Newco", "13Apr98"), 0.5);
}

// A copy over prices the target's range cannot hold (Acme keeps three decimals, up to 64): each
// day goes whole or not at all, never a close of one history beside the volume of another. Yes
// widens the range to the one that holds every price, and every day counted as replaced is
// replaced; No leaves the days the range cannot hold as they were, close and volume; Cancel
// stores nothing. The price Acme keeps on the 20th is rounded only by the range the user took.
TEST_F(PriceMergeTest, ADayTheTargetsRangeCannotHoldIsCopiedWholeOrNotAtAll) {
    const struct {
        TDigitsChoice answer;
        int decimals;
        double close6th, close13th, on20th;
        double volume6th, volume13th;
    } cases[] = {{TDigitsChoice::Widen, 2, 150, 30.5, 12.35, 9000, 8000},
                 {TDigitsChoice::Keep, 3, 11, 30.5, 12.346, 0, 8000},
                 {TDigitsChoice::Stop, 3, 11, 21, 12.346, 0, 500}};
    for (const auto& c : cases) {
        Open("mine");
        TDatePrices& p = Companies.Prices;
        p.RescaleSeries(1, 1, 3);
        p.Company[1].PriceDecimals = 3;
        p.Company[1].PriceScale = 1000;
        for (auto [date, value, series] :
             {std::tuple{3, 12.346, SeriesClose}, std::tuple{2, 500.0, SeriesVolume}})
            p.SetPrice(series, 1, value, date);
        BufferDays({{"06Apr98", 150, 9000}, {"13Apr98", 30.5, 8000}});
        merge.SeriesKind = MergeOCHLV;
        merge.SetTarget("Acme");
        merge.Overwrite = true;
        const TMergeCounts counts = merge.Count();
        EXPECT_EQ(counts.Replacing, 2);
        std::vector<std::string> told;
        const bool stored = merge.SettleDigits([&](const TDigitsReport& report) {
            told.push_back(DigitsQuestionHeading(report));
            EXPECT_EQ(report.TooLarge(), 1);
            EXPECT_EQ(report.HeldRounded(), 1); // 12.346 on the 20th, kept to 0.01
            return c.answer;
        });
        EXPECT_EQ(told, std::vector<std::string>{"Prices Too Large"});
        if (stored) merge.Merge();
        EXPECT_EQ(p.Company[1].PriceDecimals, c.decimals);
        EXPECT_DOUBLE_EQ(Close("Acme", "06Apr98"), c.close6th);
        EXPECT_DOUBLE_EQ(Close("Acme", "13Apr98"), c.close13th);
        EXPECT_DOUBLE_EQ(Close("Acme", "20Apr98"), c.on20th);
        EXPECT_DOUBLE_EQ(p.GetPrice(SeriesVolume, 1, 1), c.volume6th);
        EXPECT_DOUBLE_EQ(p.GetPrice(SeriesVolume, 1, 2), c.volume13th);
    }
}

// The runs without the dialog store the close alone: a close no range holds is told, and the
// other days are stored; where a wider range holds it, the question offers that range.
TEST_F(PriceMergeTest, RunsWithoutTheDialogTellWhatTheRangeCannotHold) {
    BufferDays({{"06Apr98", 7e8, 0}, {"13Apr98", 7000, 0}, {"20Apr98", 40, 0}});
    std::vector<bool> offered;
    TPriceMerge run;
    EXPECT_EQ(run.RunMergeToName("Acme",
                                 [&offered](const TDigitsReport& report) {
                                     offered.push_back(report.CanWiden());
                                     EXPECT_EQ(report.TooLarge(), 2);
                                     EXPECT_EQ(report.TooLargeWidened(), 1);
                                     return TDigitsChoice::Widen;
                                 }),
              TMergeResult::Merged);
    EXPECT_EQ(offered, std::vector<bool>{true});
    EXPECT_EQ(Companies.Prices.Company[1].PriceDecimals, 0);
    EXPECT_DOUBLE_EQ(Close("Acme", "06Apr98"), 11);
    EXPECT_DOUBLE_EQ(Close("Acme", "13Apr98"), 7000);
    EXPECT_DOUBLE_EQ(Close("Acme", "20Apr98"), 40);
}
