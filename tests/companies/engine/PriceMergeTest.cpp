#include "PriceMerge.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "Companies.h"
#include "CompaniesTestKit.h"
#include "Dates.h"
#include "Fixtures.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ScriptedMessageBox.h"

namespace {

// A day's open, close, high, low and volume, as the import buffer holds them.
using TDayValues = std::array<double, 5>;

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

// A day goes in only when each value it stores is below the bound of its range: 64,000 over 10
// to the range's decimals, plus 0.0001. Values of no day (zero, below zero) store as 0 and fit;
// a value that is no number, or too large for any range, never does.
TEST_F(PriceMergeTest, ADayIsTakenExactlyWhenEachValueIsBelowTheBoundOfItsRange) {
    // The day 27Apr98 (after the file's dates) with its open, close, high, low and volume, merged
    // into Acme under the decimals: true when its date was added.
    const auto taken = [this](int priceDecimals, int volumeDecimals, TDayValues values) {
        Open("mine");
        TCompanyRec& rec = Companies.Prices.Company[1];
        rec.PriceDecimals = priceDecimals;
        rec.PriceScale = PowerOfTen(priceDecimals);
        rec.VolumeDecimals = volumeDecimals;
        rec.VolumeScale = PowerOfTen(volumeDecimals);
        BufferRows({});
        TCopyDatePrice& row = Companies.Import.Row[1];
        row.Date = "27Apr98";
        row.Day = TextToDay(row.Date);
        row.Values = values;
        Companies.Import.ImportRowCount = 1;
        merge.SeriesKind = MergeOCHLV;
        merge.SetTarget("Acme");
        merge.AddDates = merge.Overwrite = true;
        merge.Merge();
        return Companies.Prices.DateCount == 4;
    };
    const double huge = std::numeric_limits<double>::max();
    const double infinite = std::numeric_limits<double>::infinity();
    const double noNumber = std::numeric_limits<double>::quiet_NaN();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const struct {
        int priceDecimals, volumeDecimals;
        TDayValues values;
        bool taken;
    } cases[] = {
        {1, -2, {0, 6400, 0, 0, 0}, true},
        {1, -2, {0, 6400.00009, 0, 0, 0}, true},
        {1, -2, {0, 6400.0002, 0, 0, 0}, false},
        {3, 0, {0, 64.00009, 0, 0, 64000}, true},
        {3, 0, {0, 64.0002, 0, 0, 0}, false},
        {3, 0, {0, 1, 0, 0, 64000.001}, false},
        {0, 0, {64000, 64000, 64000, 64000, 64000}, true},
        {0, 0, {0, 1, 64000.001, 0, 0}, false},
        {0, 0, {0, 1, 0, 64000.001, 0}, false},
        {0, 0, {64000.001, 1, 0, 0, 0}, false},
        {-4, -4, {0, 640000000, 0, 0, 640000000}, true},
        {-4, -4, {0, 640000001, 0, 0, 0}, false},
        {-2, -2, {0, 6400000, 0, 0, 6400000}, true},
        {-2, -2, {0, 1, 0, 0, 6400001}, false},
        // The smallest and the largest values, and values of no day.
        {3, 3, {tiny, tiny, tiny, tiny, tiny}, true},
        {3, 3, {-1, 1, -huge, -infinite, -5}, true},
        {3, 3, {0, 1, 0, 0, 0}, true},
        {-4, -4, {0, huge, 0, 0, 0}, false},
        {-4, -4, {0, 1, 0, 0, huge}, false},
        {-4, -4, {0, infinite, 0, 0, 0}, false},
        {-4, -4, {0, 1, 0, 0, noNumber}, false},
        {-4, -4, {noNumber, 1, 0, 0, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(taken(c.priceDecimals, c.volumeDecimals, c.values), c.taken)
            << c.priceDecimals << " " << c.volumeDecimals << " close " << c.values[1] << " volume "
            << c.values[4];
    // At the bound itself a value is refused, and the double below it is taken, for every range
    // of prices and of volumes.
    for (int decimals = -4; decimals <= 3; ++decimals) {
        const double bound = 64000 / std::pow(10.0, decimals) + 0.0001;
        const double below = std::nextafter(bound, 0.0);
        EXPECT_FALSE(taken(decimals, 0, {0, bound, 0, 0, 0})) << decimals;
        EXPECT_TRUE(taken(decimals, 0, {below, below, below, below, 0})) << decimals;
        EXPECT_FALSE(taken(0, decimals, {0, 1, 0, 0, bound})) << decimals;
        EXPECT_TRUE(taken(0, decimals, {0, 1, 0, 0, below})) << decimals;
    }
}

// A file may hold a volume scale finer than its decimals say (10 for no decimals): storing a
// volume the scale cannot hold then widens the range (to -1, up to 640,000), and the days after
// it are judged by the range as it then stands.
TEST_F(PriceMergeTest, TheDaysAfterOneThatWidenedTheRangeAreJudgedByTheWiderRange) {
    TCompanyRec& rec = Companies.Prices.Company[1];
    rec.VolumeDecimals = 0;
    rec.VolumeScale = 10;
    BufferDays({{"27Apr98", 1, 10000}, {"04May98", 1, 300000}});
    merge.SeriesKind = MergeCloseVolume;
    merge.AddDates = merge.Overwrite = true;
    merge.Merge();
    EXPECT_EQ(rec.VolumeDecimals, -1);
    ASSERT_EQ(Companies.Prices.DateCount, 5);
    EXPECT_DOUBLE_EQ(Companies.Prices.GetPrice(SeriesVolume, 1, 4), 10000);
    EXPECT_DOUBLE_EQ(Companies.Prices.GetPrice(SeriesVolume, 1, 5), 300000);
}
