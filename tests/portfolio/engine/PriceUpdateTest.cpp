/*
 * Checks how new prices reach a portfolio, from the arithmetic for one security and typed prices
 * up to whole updates from a download list or the companies files. The update engine is one shared
 * object with flags and pointers, so PriceUpdateTest attaches a recording host, sets the flags and
 * undoes both afterwards. A test makes its securities and then its price source, runs the update
 * and compares prices, dates, message boxes and the calls recorded. PriceBatchTest adds three
 * files on disc and runs the same engine over them without a window.
 */
#include "PriceUpdate.h"
#include "PriceEntry.h"

#include <string>
#include <vector>

#include "Companies.h"
#include "CompaniesPrice.h"
#include "DataSources.h"
#include "DownloadList.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "NameIndex.h"
#include "OperationSettings.h"
#include "PortfolioTestKit.h"
#include "PresentationSettings.h"
#include "PriceDataList.h"
#include "ScriptedMessageBox.h"

namespace {

// Records what the engine asks of the window and the program.
class TRecordingHost : public TPriceUpdateHost, public TPriceUpdateWindow {
public:
    // The answer given to AskSaveOpenPortfolio; false stops a batch before it loads a file.
    bool AnswerSave = true;
    // Number of the ProcessMessages call that cancels the run. The counter is raised before it is
    // compared, so 0 never matches.
    int CancelAtMessage = 0;
    std::vector<std::string> Calls;
    // Kept apart from Calls, so the order of the other calls can be compared without the progress
    // lines.
    std::vector<std::string> FileCounters;
    bool Automatic = false;
    // The mode as it was at the latest file progress. The engine switches it back at the end, so a
    // test could not see it from Automatic.
    bool AutomaticDuringRun = false;

    void ViewRebuilt() override {}
    void RefreshWindow() override {}
    void PrepareForBatch() override {}
    void RepaintWindow() override {}
    void NewPriceDateBegun() override { Calls.push_back("begun"); }
    // The date is read at the moment of the call, so the record also shows that the portfolio
    // already had its new date when the window was told.
    void ShowPriceDate() override { Calls.push_back("date " + CurrentPortfolio.PriceDate.Str()); }
    void FollowSecurity(int n, int count) override {
        Calls.push_back("follow " + std::to_string(n) + "/" + std::to_string(count));
    }
    void FinishFollowing(int count) override { Calls.push_back("finish " + std::to_string(count)); }
    void ProcessMessages() override {
        if (++messages_ == CancelAtMessage) UpdateCancelled = true;
    }
    bool SetAutomaticMode(bool on) override {
        // The mode before the call is returned, so that the caller can put it back.
        const bool was = Automatic;
        Automatic = on;
        return was;
    }
    void ShowFileProgress(const std::string& counter, const std::string& fileName) override {
        AutomaticDuringRun = Automatic;
        FileCounters.push_back(counter + " " + fileName);
    }
    bool AskSaveOpenPortfolio() override {
        Calls.push_back("ask save");
        return AnswerSave;
    }
    void ShowSourceWindow(int source) override {
        Calls.push_back("source " + std::to_string(source));
    }

private:
    int messages_ = 0;
};

// One TRecordingHost serves as both host and window. The defaults are those of a user's own update
// from the window, in which questions may be asked.
class PriceUpdateTest : public TPortfolioTest {
protected:
    PriceUpdateTest() {
        engine.SetHost(&host);
        engine.SetWindow(&host);
        engine.OnWindow = true;
        engine.ManualUpdate = true;
        engine.ShowAll = false;
        UpdateCancelled = false;
        MiscPres.AllSecurities = false;
        MiscDown.UpdateByCode = false;
        PortStop.Cancel = false;
        // Starts as saved, so that a test can see an update mark the portfolio as changed.
        FileSaved[KindPortfolio] = true;
    }
    ~PriceUpdateTest() override {
        // The engine outlives the fixture while the host is a member of it, so both pointers are
        // withdrawn here.
        engine.SetHost(nullptr);
        engine.SetWindow(nullptr);
        engine.OnWindow = false;
        engine.ManualUpdate = false;
        UpdateCancelled = false;
        MiscPres = savedPres;
        MiscDown = savedDown;
        PortStop = savedStop;
        MasterFiles = savedSources;
        CompanyNameIndex.Clear();
        // The list a test selected, and the names it loaded, must not reach the next test.
        DownloadList.Deselect();
        PriceIndex.Clear();
        LatestPriceDate.clear();
        FileLocked[KindPortfolio] = false;
    }

    // Data source 1's download list of that date with the entries, selected and loaded.
    void MakeList(const std::string& date, const std::string& entries) {
        MasterFiles.SourceCount = 1;
        MasterFiles.CurrentSource = 1;
        MasterFiles.Source(1).Name = "Feed";
        MasterFiles.Source(1).Folder = home.Sub("source");
        MasterFiles.Source(1).ListFile = "list1";
        // The first record carries the date of the list and the entries follow. With no entries
        // the list has a date and nothing else.
        WriteFixture(home.Sub("source/list1.ms3"), ListRecord(date, "F", 1.0) + entries);
        // The source must be described before it is selected, and the list opened before the price
        // index is loaded from it.
        DownloadList.SelectList(1);
        DownloadList.OpenList(1);
        DownloadList.LoadPriceIndex();
    }
    // Three securities: Acme (held), Bolt (held), Cogs (not held).
    void ThreeSecurities() {
        acme = Security("Acme", 100);
        bolt = Security("Bolt", 50);
        cogs = Security("Cogs", 10);
        // Prices are in pence: 1000 at 100 are worth 1000, and 200 at 50 are worth 100, so the
        // portfolio starts at 1100.
        Sec(acme).NumberHeld = 1000;
        Sec(bolt).NumberHeld = 200;
        CurrentPortfolio.PriceDate = "04Mar24";
        int current = 0;
        // The view holds security numbers, so it is built after the securities are added and their
        // holdings set.
        engine.BuildView(current);
    }

    TUpdatePortPrices& engine = UpdatePortPrices();
    TRecordingHost host;
    TScriptedMessageBox box;
    // These copies are made before the constructor body changes the settings, and the destructor
    // writes them back.
    TOptMiscPres savedPres = MiscPres;
    TOptMiscDown savedDown = MiscDown;
    TOptPortStop savedStop = PortStop;
    TMasterFiles savedSources = MasterFiles;
    // Stay 0 until ThreeSecurities() is called; security numbers start at 1.
    int acme = 0, bolt = 0, cogs = 0;
};

struct TNewPriceCase {
    double Old, PE, Yield, StopMax, MaxPrice, New;
    double WantPE, WantYield, WantStopMax, WantMax;
};

TEST(TakeNewPrice, RescalesRatiosAndRaisesMaxima) {
    // PE is multiplied by new/old and yield by old/new. In the first case 100 becomes 200, so PE
    // 10 gives 20 and yield 4 gives 2. In the fourth, 1 * 2 / 0.000001 is 2000000, above the
    // limit, so PE becomes 0. In the fifth, yield 999999 * 2 / 1 is also too large.
    const TNewPriceCase cases[] = {
        // PE follows the price, yield falls as the price rises; both maxima raised.
        {100, 10, 4, 90, 110, 200, 20, 2, 200, 200},
        // No old price: the PE ratio is kept (no division).
        {0, 10, 4, 0, 0, 50, 10, 0, 50, 50},
        // A new price of 0: PE 0, yield kept.
        {100, 10, 4, 120, 130, 0, 0, 4, 120, 130},
        // Ratios beyond 999999.9 become 0.
        {0.000001, 1, 1, 0, 0, 2, 0, 0.0000005, 2, 2},
        {2, 1, 999999, 0, 0, 1, 0.5, 0, 1, 1},
        // A price equal to a maximum leaves it; the maxima move apart.
        {100, 0, 0, 150, 120, 120, 0, 0, 150, 120},
    };
    for (const auto& c : cases) {
        TSecurityRec rec;
        rec.Price = c.Old;
        // A value found nowhere in the table, so any write to the previous price would show.
        rec.PrevPrice = 7;
        rec.PERatio = c.PE;
        rec.Yield = c.Yield;
        rec.StopMaximum = c.StopMax;
        rec.MaxPrice = c.MaxPrice;
        TakeNewPrice(rec, c.New);
        SCOPED_TRACE(c.Old);
        EXPECT_EQ(rec.Price, c.New);
        EXPECT_EQ(rec.PrevPrice, 7);
        EXPECT_TRUE(rec.PriceUpdated);
        EXPECT_DOUBLE_EQ(rec.PERatio, c.WantPE);
        EXPECT_DOUBLE_EQ(rec.Yield, c.WantYield);
        EXPECT_EQ(rec.StopMaximum, c.WantStopMax);
        EXPECT_EQ(rec.MaxPrice, c.WantMax);
    }
}

TEST(ChangePercent, IsHeldWithin999Point9) {
    // The change is taken against the previous price: 2000 after 100 is 1900% and is cut to 999.9.
    // With a previous price of 0 nothing can be divided, so a positive price gives 999.9 and a
    // zero or negative one gives 0.
    const struct {
        double Current, Previous, Want;
    } cases[] = {
        {110, 100, 10},     {90, 100, -10},       {1099.9, 100, 999.9},
        {2000, 100, 999.9}, {-1000, 100, -999.9}, {5, 0, 999.9},
        {0, 0, 0},          {-5, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ChangePercent(c.Current, c.Previous), c.Want, 1e-9) << c.Current;
}

TEST_F(PriceUpdateTest, ATypedPriceIsTakenAsAnUpdateTakesOne) {
    ThreeSecurities();
    MiscOper.BellPercentage = 10;
    Sec(acme).PERatio = 10;
    // The target lies between the old price of 100 and the typed 112, so this price is the one
    // that passes it.
    Sec(acme).TargetPrice = 105;
    // 112 is 12% above the previous 100: a beep, and another for the target newly passed.
    TTypedPrice typed = TypeInPrice(acme, 112, true);
    EXPECT_TRUE(typed.Changed);
    EXPECT_EQ(typed.Beeps, 2);
    EXPECT_TRUE(CurrentPortfolio.PricesChanged);
    // The ratio follows the price: 10 * 112 / 100.
    EXPECT_DOUBLE_EQ(Sec(acme).PERatio, 11.2);
    EXPECT_EQ(Sec(acme).MaxPrice, 112);
    EXPECT_EQ(Sec(acme).TargetState, 1);
    EXPECT_DOUBLE_EQ(CurrentPortfolio.TotalValue, 1120 + 100);
    // The same price again: no change, but updated all the same; no beeps when not by hand.
    CurrentPortfolio.PricesChanged = false;
    // Both flags are cleared first, so the checks below show which of them the second call sets.
    Sec(acme).PriceUpdated = false;
    typed = TypeInPrice(acme, 112, false);
    EXPECT_FALSE(typed.Changed);
    EXPECT_EQ(typed.Beeps, 0);
    EXPECT_TRUE(Sec(acme).PriceUpdated);
    EXPECT_FALSE(CurrentPortfolio.PricesChanged);
}

TEST_F(PriceUpdateTest, TheViewFollowsTheOrderAndLeavesOutWhatIsNotHeld) {
    ThreeSecurities();
    // Positions count from 1 and element 0 is a filler. Cogs is missing because none are held.
    EXPECT_EQ(engine.View, (std::vector<int>{0, acme, bolt}));
    // The Portfolio Update order, reversed by hand.
    auto& order = CurrentPortfolio.Securities->Order[2];
    // Swapping the first and third places gives Cogs, Bolt, Acme.
    std::swap(order[1], order[3]);
    // BuildView takes a position in the old view and changes it to where the same security stands
    // in the new one: Bolt moves from 2 to 1.
    int current = 2; // Bolt
    engine.BuildView(current);
    EXPECT_EQ(engine.View, (std::vector<int>{0, bolt, acme}));
    EXPECT_EQ(current, 1);
    engine.ShowAll = true;
    current = 2; // Acme
    engine.BuildView(current);
    EXPECT_EQ(engine.View, (std::vector<int>{0, cogs, bolt, acme}));
    EXPECT_EQ(current, 3);
    MiscPres.AllSecurities = false;
    // ShowAll was on, so this takes the option's value into the engine and builds the view again
    // without Cogs.
    engine.ApplyShowAllOption();
    EXPECT_EQ(engine.ViewCount(), 2);
    // Position 0 means that the security is not in the view.
    EXPECT_EQ(engine.ViewPosition(cogs), 0);
}

TEST_F(PriceUpdateTest, ANewPriceDateKeepsTheCurrentValuesAsPrevious) {
    ThreeSecurities();
    Sec(acme).PriceUpdated = true;
    Sec(acme).StopKind = 1;
    // The fixed stop of 120 is above the price of 100, so the alarm condition already holds before
    // the new date begins.
    Sec(acme).FixedStop = 120;
    CurrentPortfolio.TotalValue = 1100;
    engine.BeginNewPriceDate();
    EXPECT_EQ(CurrentPortfolio.PrevPriceDate, "04Mar24");
    EXPECT_EQ(CurrentPortfolio.PrevTotalValue, 1100);
    EXPECT_EQ(Sec(acme).PrevPrice, 100);
    // Cogs is not in the view, yet its price is kept as previous too: this step covers the
    // securities that are not shown.
    EXPECT_EQ(Sec(cogs).PrevPrice, 10);
    EXPECT_FALSE(Sec(acme).PriceUpdated);
    // Below the stop at the previous price too: an old alarm.
    EXPECT_EQ(Sec(acme).StopState, 2);
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"begun"}));
}

TEST_F(PriceUpdateTest, TheDownloadListGivesItsClosesAndDateToTheHeldSecurities) {
    ThreeSecurities();
    Sec(bolt).PERatio = 8;
    Sec(acme).StopKind = 2;
    Sec(acme).StopPercent = 10;
    Sec(acme).StopMaximum = 100;
    // The list has the code "XBOL" for Bolt, so with UpdateByCode off the security can be found by
    // its name alone.
    MakeList("05Mar24", ListRecord("ACME", "Acme", 80) + ListRecord("XBOL", "Bolt", 0) +
                            ListRecord("COGS", "Cogs", 12));
    // Set beforehand to show that a new stop alarm clears it.
    PortStop.Cancel = true;
    engine.UpdateFromList();
    EXPECT_EQ(CurrentPortfolio.PriceDate, "05Mar24");
    EXPECT_EQ(Sec(acme).Price, 80);
    // A close of 0 is taken, and the PE ratio with it.
    EXPECT_EQ(Sec(bolt).Price, 0);
    EXPECT_EQ(Sec(bolt).PERatio, 0);
    // Not held, not in the view: left alone.
    EXPECT_EQ(Sec(cogs).Price, 10);
    // 80 is below 90 (10% below the maximum of 100): a new alarm, and the list shows again.
    EXPECT_EQ(Sec(acme).StopState, 1);
    EXPECT_FALSE(PortStop.Cancel);
    EXPECT_FALSE(FileSaved[KindPortfolio]);
    // The window is shown the date before any security is followed, and the count is that of the
    // view, so Cogs does not appear.
    EXPECT_EQ(host.Calls,
              (std::vector<std::string>{"date 05Mar24", "follow 1/2", "follow 2/2", "finish 2"}));
    // 1000 Acme at 80 pence are 800, and Bolt at 0 adds nothing.
    EXPECT_DOUBLE_EQ(CurrentPortfolio.TotalValue, 800);
    EXPECT_EQ(box.Count(), 0u);
}

TEST_F(PriceUpdateTest, ByCodeTheListFindsASecurityUnderAnotherName) {
    ThreeSecurities();
    MiscDown.UpdateByCode = true;
    // No security is called "Bolt Group", so the code must make the match, and "BOLT" finds the
    // code "Bolt" whatever the case. Acme is not in this list and keeps its price.
    MakeList("05Mar24", ListRecord("BOLT", "Bolt Group", 55));
    engine.UpdateFromList();
    EXPECT_EQ(Sec(bolt).Price, 55);
    EXPECT_EQ(Sec(acme).Price, 100);
}

TEST_F(PriceUpdateTest, AListThatCannotGiveWarnsAndCancelsTheRun) {
    ThreeSecurities();
    const struct {
        const char* Date;
        std::string Entries;
        const char* Heading;
        const char* Message;
    } cases[] = {
        {"05Mar24", "", "Download List Empty", "No entries in Feed download list"},
        {"???????", ListRecord("ACME", "Acme", 80), "No Download List Date",
         "No date in Feed download list"},
    };
    for (const auto& c : cases) {
        // The previous case left the flag set, so it is cleared to show that this one sets it
        // again.
        UpdateCancelled = false;
        MakeList(c.Date, c.Entries);
        // Answers are queued before the call that opens the box.
        box.Answer({mrOk});
        engine.UpdateFromList();
        EXPECT_EQ(box.Last().Heading, c.Heading);
        EXPECT_EQ(box.Last().Message, c.Message);
        EXPECT_TRUE(UpdateCancelled);
        EXPECT_EQ(CurrentPortfolio.PriceDate, "04Mar24");
        EXPECT_EQ(Sec(acme).Price, 100);
    }
    // A batch (no manual update) is cancelled without a word.
    UpdateCancelled = false;
    engine.ManualUpdate = false;
    engine.UpdateFromList();
    EXPECT_TRUE(UpdateCancelled);
    // Still the two boxes from the loop above.
    EXPECT_EQ(box.Count(), 2u);
}

TEST_F(PriceUpdateTest, AnEarlierListIsTakenOnlyWhenTheUserAgrees) {
    ThreeSecurities();
    // Now later than the list's date, which is what brings up the question.
    CurrentPortfolio.PriceDate = "06Mar24";
    MakeList("05Mar24", ListRecord("ACME", "Acme", 80));
    box.Answer({mrNo});
    engine.UpdateFromList();
    EXPECT_EQ(box.Last().Heading, "Earlier Date");
    EXPECT_EQ(box.Last().Message,
              "Current portfolio date is 06Mar24 whereas date in Feed download list is 05Mar24."
              "\r\r Thus the download list predates the portfolio.\r\rDo you still want to copy "
              "these prices to the Portfolio?");
    // Saying no cancels the run as well as leaving the prices alone, so the flag is cleared before
    // the second try.
    EXPECT_TRUE(UpdateCancelled);
    EXPECT_EQ(Sec(acme).Price, 100);
    UpdateCancelled = false;
    box.Answer({mrYes});
    engine.UpdateFromList();
    EXPECT_EQ(Sec(acme).Price, 80);
    // Once the user agrees, the portfolio's date goes back to that of the list.
    EXPECT_EQ(CurrentPortfolio.PriceDate, "05Mar24");
}

TEST_F(PriceUpdateTest, ALockedPortfolioIsNotUpdatedFromTheWindow) {
    ThreeSecurities();
    FileLocked[KindPortfolio] = true;
    MakeList("05Mar24", ListRecord("ACME", "Acme", 80));
    // Two answers are queued, one for the list and one for the companies files, since both ways in
    // must refuse.
    box.Answer({mrOk, mrOk});
    engine.UpdateFromList();
    EXPECT_EQ(box.Last().Heading, "Portfolio File Locked");
    EXPECT_EQ(Sec(acme).Price, 100);
    engine.UpdateFromCompanies("05Mar24", SourceCompaniesFiles);
    EXPECT_EQ(box.Count(), 2u);
    EXPECT_EQ(CurrentPortfolio.PriceDate, "04Mar24");
}

TEST_F(PriceUpdateTest, TheCompaniesFilesGiveOnlyPricesAboveZero) {
    ThreeSecurities();
    for (const auto& [name, price] : {std::pair{"Acme", 90.0}, {"Bolt", 0.0}}) {
        TPriceDataEntry entry;
        entry.FileName = "shares";
        entry.Name = name;
        entry.Close = price;
        CompanyNameIndex.AddEntry(entry);
    }
    // The entries were added one by one, so the index is put in order before the update looks
    // names up in it.
    CompanyNameIndex.RestoreSort();
    LatestPriceDate = "07Mar24";
    // With an empty date the update uses LatestPriceDate, set just above.
    engine.UpdateFromCompanies("", SourceCompaniesFiles);
    EXPECT_EQ(CurrentPortfolio.PriceDate, "07Mar24");
    EXPECT_EQ(Sec(acme).Price, 90);
    // Bolt's 0 is passed over and the old price stays. The download list differs here, as it does
    // take a close of 0.
    EXPECT_EQ(Sec(bolt).Price, 50);
    // An earlier date: asked on the window's own command, refused in a batch.
    box.Answer({mrNo});
    engine.UpdateFromCompanies("01Mar24", SourceCompaniesFiles);
    EXPECT_EQ(box.Last().Heading, "Earlier Date");
    engine.ManualUpdate = false;
    engine.UpdateFromCompanies("01Mar24", SourceCompaniesFiles);
    // The count is still 1, so the batch refused the earlier date without opening a box.
    EXPECT_EQ(box.Count(), 1u);
    EXPECT_EQ(CurrentPortfolio.PriceDate, "07Mar24");
}

TEST_F(PriceUpdateTest, TheOpenCompaniesFileGivesThePriceOfTheDate) {
    ThreeSecurities();
    Companies.NewFile();
    FileOpen[KindCompanies] = true;
    Companies.AddName("Acme", "ACME", 100);
    Companies.AddName("Bolt PLC", "BOLT", 100);
    TDatePrices& prices = Companies.Prices;
    const int day = prices.AddDate("06Mar24");
    // Companies are numbered in the order they were added: 1 is Acme, 2 is Bolt PLC.
    for (int company = 1; company <= 2; ++company) {
        double value = company == 1 ? 95 : 45;
        prices.SetPrice(SeriesClose, company, value, day);
    }
    // The name is matched whatever its case. The next two checks separate the failures: 0 when the
    // company has no price for that date, -1 when the company is not found.
    EXPECT_EQ(CompaniesPrice("acme", "", "06Mar24"), 95);
    EXPECT_EQ(CompaniesPrice("Acme", "", "05Mar24"), 0);
    EXPECT_EQ(CompaniesPrice("Bolt", "BOLT", "06Mar24"), -1);
    MiscDown.UpdateByCode = true;
    // "Bolt" is not the name "Bolt PLC", so the price of 45 can only come through the code.
    EXPECT_EQ(CompaniesPrice("Bolt", "bolt", "06Mar24"), 45);
    // A name matched before a code.
    EXPECT_EQ(CompaniesPrice("Acme", "BOLT", "06Mar24"), 95);

    // The open file has closes for this one date, so the portfolio is set to it before the update.
    CurrentPortfolio.PriceDate = "06Mar24";
    engine.UpdateFromCompanies("", SourceOpenCompaniesFile);
    EXPECT_EQ(Sec(acme).Price, 95);
    // Companies is global and the fixture does not reset it, so the test empties and closes it
    // itself.
    Companies.NewFile();
    FileOpen[KindCompanies] = false;
}

// Runs the engine as a batch over a folder with three saved files, of which "beta" is locked. The
// host stays attached for questions and progress, but there is no window, so no dates or followed
// securities are recorded.
class PriceBatchTest : public PriceUpdateTest {
protected:
    PriceBatchTest() {
        // The base constructor has set up an update from the window; these lines turn that into a
        // batch.
        engine.OnWindow = false;
        engine.ManualUpdate = false;
        engine.SetWindow(nullptr);
        // The files hold no transactions: their holdings are what the files say, or none once
        // recomputed on loading.
        MiscPres.AllSecurities = true;
        folder = DataPaths[KindPortfolio];
        File("alpha", false, 100);
        File("beta", true, 100);
        File("gamma", false, 200);
        MakeList("05Mar24", ListRecord("ACME", "Acme", 80));
    }
    // A portfolio file holding Acme at the price, locked or not.
    void File(const std::string& name, bool locked, double price) {
        // SecondPortfolio is used so that the open portfolio "mine" is not disturbed.
        SecondPortfolio.InitEmpty();
        TSecurities& s = *SecondPortfolio.Securities;
        s.InsertEntry(1);
        s.Records[1].Name = "Acme";
        s.Records[1].Price = price;
        s.Records[1].NumberHeld = 10;
        SecondPortfolio.PriceDate = "01Mar24";
        SecondPortfolio.FileState().Locked = locked;
        ASSERT_EQ(0, SecondPortfolio.SaveToFile(PortfolioPath(name)));
    }
    // The price and date of Acme in the file as saved.
    std::pair<double, std::string> Saved(const std::string& name) {
        // The file remains loaded in SecondPortfolio afterwards, so a test can look at its other
        // fields.
        EXPECT_TRUE(SecondPortfolio.LoadFromFile(PortfolioPath(name)));
        return {SecondPortfolio.Securities->Records[1].Price, SecondPortfolio.PriceDate.Str()};
    }

    std::string folder;
};

TEST_F(PriceBatchTest, EveryUnlockedFileOfTheFolderIsUpdatedAndSaved) {
    // The third argument asks for the whole folder, so no file name is given.
    engine.UpdateFiles(1, "", true, "", folder);
    EXPECT_EQ(Saved("alpha"), (std::pair<double, std::string>{80, "05Mar24"}));
    // The locked file is visited and counted in the progress but keeps its old price and date.
    EXPECT_EQ(Saved("beta"), (std::pair<double, std::string>{100, "01Mar24"}));
    EXPECT_EQ(Saved("gamma"), (std::pair<double, std::string>{80, "05Mar24"}));
    // Files in name order, twice: prices, then totals; without questions meanwhile.
    EXPECT_EQ(host.FileCounters, (std::vector<std::string>{"1 of 3 alpha.ac7", "2 of 3 beta.ac7",
                                                           "3 of 3 gamma.ac7", "1 of 3 alpha.ac7",
                                                           "2 of 3 beta.ac7", "3 of 3 gamma.ac7"}));
    EXPECT_TRUE(host.AutomaticDuringRun);
    EXPECT_FALSE(host.Automatic);
    // The last file stays open, saved.
    EXPECT_EQ(FileShortName[KindPortfolio], "gamma");
    EXPECT_TRUE(FileSaved[KindPortfolio]);
    // The price that was in gamma's own file before the run.
    EXPECT_EQ(CurrentPortfolio.Securities->Records[1].PrevPrice, 200);
    EXPECT_EQ(MasterFiles.CurrentSource, 1);
    // The question on the open portfolio comes once, before the first file, and not again for each
    // file.
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"ask save", "source 1"}));
}

// A run cut short after some files took the day is run again: those files take the same prices
// and keep the day before as their previous prices.
TEST_F(PriceBatchTest, TakingTheSameDayAgainKeepsThePreviousPrices) {
    engine.UpdateFiles(1, "", true, "", folder);
    // The files already carry the date of the list, so their price of 80 must not be moved into
    // the previous price.
    engine.UpdateFiles(1, "", true, "", folder);
    EXPECT_EQ(Saved("gamma"), (std::pair<double, std::string>{80, "05Mar24"}));
    // Reads gamma, which the call to Saved() just above left in SecondPortfolio.
    EXPECT_EQ(SecondPortfolio.Securities->Records[1].PrevPrice, 200);
    EXPECT_EQ(SecondPortfolio.PrevPriceDate, "01Mar24");
}

TEST_F(PriceBatchTest, ACancelStopsTheBatchAfterTheFilesDone) {
    // The first message run is before the first file, the second before its security.
    host.CancelAtMessage = 3;
    engine.UpdateFiles(1, "", true, "", folder);
    EXPECT_EQ(Saved("alpha").first, 80);
    EXPECT_EQ(Saved("gamma").first, 200);
    EXPECT_EQ(host.FileCounters.size(), 1u);
}

TEST_F(PriceBatchTest, NoFileIsLoadedOverUnsavedChangesTheUserWantsToKeep) {
    // A security that exists in memory alone; it would be lost if a file were loaded over the open
    // portfolio.
    Security("Mine", 5);
    FileSaved[KindPortfolio] = false;
    host.AnswerSave = false;
    engine.UpdateFiles(1, "", true, "", folder);
    // The run ends at the question, before the source window is shown.
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"ask save"}));
    EXPECT_EQ(FileShortName[KindPortfolio], "mine");
    EXPECT_EQ(CurrentPortfolio.Securities->Count, 1);
    EXPECT_EQ(Saved("alpha").first, 100);
}

TEST_F(PriceBatchTest, TheOpenFileByNameIsReportedChangedNotSaved) {
    ThreeSecurities();
    // With the third argument false just the named file is updated. It is the open one and is not
    // on disc, so the update has to work on the portfolio in memory.
    engine.UpdateFiles(1, "", false, "mine.ac7", folder);
    EXPECT_EQ(Sec(acme).Price, 80);
    EXPECT_EQ(Sec(acme).PrevPrice, 100);
    EXPECT_FALSE(FileSaved[KindPortfolio]);
    // Nothing was written: the new prices stay in memory, marked as unsaved.
    EXPECT_FALSE(FixtureExists(PortfolioPath("mine")));
    EXPECT_EQ(host.FileCounters, (std::vector<std::string>{"1 of 1 mine.ac7"}));
}

} // namespace
