#include "CompaniesUpdate.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "Companies.h"
#include "CompaniesTestKit.h"
#include "DataSources.h"
#include "DownloadList.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "Portfolio.h"
#include "ScriptedMessageBox.h"

namespace {

// The run's window and host in one, recording what they are asked.
class TRecordingRun : public TCompaniesUpdateHost, public TCompaniesUpdateWindow {
public:
    std::vector<std::string> Calls;
    bool TypedFlag = false;
    // The Cancel of the progress box is pressed at this turn of the message loop (0 never).
    int CancelAt = 0;
    int Turns = 0;

    void ProcessMessages() override {
        if (++Turns == CancelAt) UpdateCancelled = true;
    }
    void ShowProgress(const std::string& caption) override { Calls.push_back(caption); }
    void ShowFileProgress(const std::string& counter, const std::string& name) override {
        Calls.push_back(counter + " " + name);
    }
    void RefreshCompaniesWindows() override { Calls.push_back("refresh"); }
    void ShowSourceWindow(int source) override {
        Calls.push_back("source " + std::to_string(source));
    }
    void PrepareForRun() override { Calls.push_back("prepare"); }
    void ReloadForRun() override {}
    int BeginUpdateColumn(const std::string& date) override {
        Calls.push_back("column " + date);
        return Companies.Prices.AddDate(date);
    }
    void FollowName(int, bool) override {}
    bool Typed() const override { return TypedFlag; }
};

class CompaniesUpdateTest : public TCompaniesTest {
protected:
    CompaniesUpdateTest() {
        engine.SetHost(&run);
        engine.SetWindow(&run);
        engine.UseWindow = false;
    }
    ~CompaniesUpdateTest() override {
        engine.SetHost(nullptr);
        engine.SetWindow(nullptr);
        engine.UseWindow = false;
        engine.UpdateSource = 0;
        MasterFiles = savedSources;
        CurrentPortfolio.InitEmpty();
    }
    // Data source 1's download list of that date, in the price layout.
    void MakeList(int layout, const std::string& date, const std::string& entries) {
        MasterFiles.SourceCount = 1;
        MasterFiles.CurrentSource = 1;
        MasterFiles.Source(1).Name = "Feed";
        MasterFiles.Source(1).Folder = home.Sub("source");
        MasterFiles.Source(1).ListFile = "list1";
        MasterFiles.Source(1).DataFeed = layout;
        WriteFixture(home.Sub("source/list1.ms3"), ListRecord(date, "F", 1.0) + entries);
        DownloadList.SelectList(1);
        DownloadList.OpenList(1);
        DownloadList.LoadPriceIndex();
        engine.UpdateSource = 1;
    }
    std::string Entries() {
        return ListRecord("ACM", "Acme", 80, 79, 82, 78, 5000) + ListRecord("BOL", "Bolt", 0, 3);
    }

    TUpdateCompPrices& engine = UpdateCompPrices();
    TRecordingRun run;
    TMasterFiles savedSources = MasterFiles;
};

} // namespace

// Each price layout stores its values on the list's date; a close of 0 leaves the file's value
// as it was, and a date the file has takes the values without a second column.
TEST_F(CompaniesUpdateTest, TheDownloadListsLayoutDecidesTheValuesStored) {
    const struct {
        int layout;
        int stored;
        double volume;
        double open;
    } cases[] = {{FeedClose, 1, 0, 0}, {FeedCloseVolume, 2, 5000, 0}, {FeedOCHLV, 6, 5000, 79}};
    for (const auto& c : cases) {
        MakeFile("mine", {"Acme", "Bolt"}, {"06Apr98", "13Apr98"});
        Open("mine");
        MakeList(c.layout, "13Apr98", Entries());
        EXPECT_EQ(engine.UpdateFromDownloadList(), c.stored) << c.layout;
        EXPECT_EQ(Companies.Prices.DateCount, 2);
        EXPECT_DOUBLE_EQ(Close("Acme", "13Apr98"), 80);
        EXPECT_DOUBLE_EQ(Close("Bolt", "13Apr98"), 22);
        EXPECT_DOUBLE_EQ(Companies.Prices.GetPrice(SeriesVolume, 1, 2), c.volume);
        EXPECT_DOUBLE_EQ(Companies.Prices.GetPrice(SeriesOpen, 1, 2), c.open);
    }
}

// Without the prices window the run makes the list's date itself: the prices go on that date.
TEST_F(CompaniesUpdateTest, WithoutTheWindowTheListsDateIsAddedByTheRun) {
    MakeFile("mine", {"Acme", "Bolt"}, {"06Apr98"});
    Open("mine");
    MakeList(FeedClose, "20Apr98", Entries());
    EXPECT_EQ(engine.UpdateFromDownloadList(), 1);
    EXPECT_EQ(Companies.Prices.DateCount, 2);
    EXPECT_DOUBLE_EQ(Close("Acme", "20Apr98"), 80);
    EXPECT_TRUE(run.Calls.empty());

    // On the window its new column takes the date; a list without date or entries stops the
    // run, saying so only when the user started it from the window.
    engine.UseWindow = true;
    MakeList(FeedClose, "27Apr98", Entries());
    engine.UpdateFromDownloadList();
    EXPECT_EQ(run.Calls, std::vector<std::string>{"column 27Apr98"});
    run.TypedFlag = true;
    TScriptedMessageBox box({mrOk});
    MakeList(FeedClose, "???????", Entries());
    EXPECT_EQ(engine.UpdateFromDownloadList(), 0);
    EXPECT_EQ(box.Last().Heading, "No Download List Date");
    EXPECT_TRUE(UpdateCancelled);
}

// Every companies file of the folder but the inflation files and locked files is updated and
// saved; the user's modified file is offered for saving first and is open again at the end.
TEST_F(CompaniesUpdateTest, AllFilesOfTheFolderAreUpdatedAndTheUsersFileReturns) {
    for (const char* file : {"alpha", "beta", "rpi", "cpi"})
        MakeFile(file, {"Acme"}, {"06Apr98"});
    MakeFile("locked", {"Acme"}, {"06Apr98"});
    Open("locked");
    FileLocked[KindCompanies] = true;
    Companies.SaveToFile(CompaniesPath("locked"));
    Open("alpha");
    double typed = 55;
    Companies.Prices.SetPrice(SeriesClose, 1, typed, 1);
    FileSaved[KindCompanies] = false;
    MakeList(FeedClose, "13Apr98", Entries());
    // An earlier run left the cancel flag set: this run clears it.
    UpdateCancelled = true;
    engine.UpdateFiles(1, DataPaths[KindCompanies], true, "");
    EXPECT_EQ(genSwitch.Calls, (std::vector<std::string>{"ask", "open alpha"}));
    EXPECT_EQ(FileShortName[KindCompanies], "alpha");
    EXPECT_EQ(engine.FilesUpdated, 2);
    EXPECT_DOUBLE_EQ(Close("Acme", "13Apr98"), 80);
    for (const char* file : {"beta", "rpi", "locked"}) {
        Open(file);
        EXPECT_EQ(Close("Acme", "13Apr98"), std::string(file) == "beta" ? 80 : -1) << file;
    }
    EXPECT_EQ(run.Calls.front(), "Update Companies files");
    EXPECT_EQ(run.Calls.back(), "source 1");
}

TEST_F(CompaniesUpdateTest, CancelStopsAfterTheCurrentFileAndWhatWasDoneStaysSaved) {
    for (const char* file : {"alpha", "beta", "gamma"})
        MakeFile(file, {"Acme"}, {"06Apr98"});
    MakeList(FeedClose, "13Apr98", Entries());
    // The loop turns once for each file and once for each name: the second file's turn.
    run.CancelAt = 3;
    engine.UpdateFiles(1, DataPaths[KindCompanies], true, "");
    EXPECT_EQ(engine.FilesUpdated, 1);
    Open("alpha");
    EXPECT_DOUBLE_EQ(Close("Acme", "13Apr98"), 80);
    Open("beta");
    EXPECT_EQ(Close("Acme", "13Apr98"), -1);
}

// The portfolio's prices of its price date go into the open file, marked changed, not saved; a
// name without a price in the portfolio is left without one.
TEST_F(CompaniesUpdateTest, ThePortfoliosPricesGoIntoTheOpenFileUnsaved) {
    MakeFile("mine", {"Acme", "Bolt"}, {"06Apr98"});
    Open("mine");
    CurrentPortfolio.InitEmpty();
    TSecurities& s = *CurrentPortfolio.Securities;
    s.InsertEntry(1);
    s.Records[1].Name = "Acme";
    s.Records[1].Price = 123.5;
    CurrentPortfolio.PriceDate = "17Apr98";
    engine.UpdateFiles(SourceOpenPortfolio, DataPaths[KindCompanies], false, "mine.oc1");
    EXPECT_DOUBLE_EQ(Close("Acme", "17Apr98"), 123.5);
    EXPECT_DOUBLE_EQ(Close("Bolt", "17Apr98"), 0);
    EXPECT_EQ(genSwitch.Calls, std::vector<std::string>{"changed"});
    EXPECT_FALSE(FileSaved[KindCompanies]);
    EXPECT_EQ(run.Calls.back(), "source -1");
}

// Names made from downloaded prices keep one decimal above 10 while the feed gives two: a run over
// files stores each price as its name's range keeps it, asking nothing, with or without the prices
// window, and counts the prices rounded, name by name in each file, for the note at its end.
TEST_F(CompaniesUpdateTest, ARunOverFilesStoresPricesAsTheRangesKeepThemAndCountsThoseRounded) {
    for (bool window : {false, true}) {
        for (const char* file : {"alpha", "beta"})
            MakeFile(file, {"Acme", "Bolt"}, {"06Apr98"});
        MakeList(FeedCloseVolume, "13Apr98",
                 ListRecord("ACM", "Acme", 245.35, 0, 0, 0, 1234) + ListRecord("BOL", "Bolt", 30));
        engine.UseWindow = window;
        TScriptedMessageBox box;
        engine.UpdateFiles(1, DataPaths[KindCompanies], true, "");
        EXPECT_EQ(box.Count(), 0u) << window;
        EXPECT_EQ(engine.FilesUpdated, 2);
        for (const char* file : {"alpha", "beta"}) {
            Open(file);
            EXPECT_EQ(Companies.Prices.Company[1].PriceDecimals, 1);
            EXPECT_DOUBLE_EQ(Close("Acme", "13Apr98"), 245.4) << file;
            EXPECT_DOUBLE_EQ(Close("Bolt", "13Apr98"), 30) << file;
        }
        // The volume, rounded to hundreds, is no price.
        EXPECT_EQ(engine.Rounded.NoteLines(),
                  (std::vector<std::string>{
                      "2 prices rounded to the price ranges of their names, in 2 names:",
                      "alpha: Acme (1)", "beta: Acme (1)"}));
    }
}
