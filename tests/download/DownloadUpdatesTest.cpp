// The update commands of the download list window end to end: price files fetched from a real
// local HTTP server, read into the list, and passed on into companies and portfolio files, which
// are read back afterwards.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>

#include "Clock.h"
#include "Companies.h"
#include "CompaniesTestKit.h"
#include "DataSources.h"
#include "Dates.h"
#include "DaysToUpdateDialog.h"
#include "DownloadList.h"
#include "DownloadListWindow.h"
#include "DownloadNameDialog.h"
#include "DownloadServers.h"
#include "DownloadSettings.h"
#include "DownloadSwitch.h"
#include "Fixtures.h"
#include "DownloadTestKit.h"
#include "Folders.h"
#include "Globals.h"
#include "InputFile.h"
#include "MdiWindows.h"
#include "ModalDialogs.h"
#include "Portfolio.h"
#include "PriceFilesDialog.h"
#include "PriceUpdate.h"
#include "CompaniesUpdate.h"
#include "SafeFile.h"
#include "ScriptedMessageBox.h"

namespace {

namespace fs = std::filesystem;

// Wednesday 10 January 2024 at 20:00: the day's file is out, so the newest is 240110.c.
TDateTime Evening() {
    return DMYToDay(10, 1, 124) + 2 + 20.0 / 24;
}

// The list as each day of the served files leaves it, whole: its date and every code's close.
const std::map<std::string, std::vector<std::string>> ListOfDay = {
    {"08Jan24", {"08Jan24", "ACM 100.0", "BOL 50.00"}},
    {"09Jan24", {"09Jan24", "ACM 101.0", "BOL 51.00"}},
    {"10Jan24", {"10Jan24", "ACM 102.0", "BOL 0.000"}}};

// Thrown by the save seam at the step where a run is cut short.
struct TCutShort {};

// A window the switch opened goes as the user's closing would take it.
void Release(int tag) {
    ReleaseMdiWindow(FindOpenWindow(tag));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class DownloadUpdatesTest : public TCompaniesTest {
protected:
    DownloadUpdatesTest() {
        for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        clock_.Set(Evening());
        SetClock(&clock_);
        savedSources_ = MasterFiles;
        savedConnection_ = ActiveConnection;
        savedPortfolioPath_ = DataPaths[KindPortfolio];
        ResetDocuments();
        DataPaths[KindPortfolio] = home.Sub("Portfolio");
        fs::create_directories(DataPaths[KindPortfolio]);
        fs::create_directories(home.Sub("down"));
        WriteFixture(home.Sub("served/240109.c"), "ACM,101\r\nBOL,51\r\n");
        WriteFixture(home.Sub("served/240110.c"), "ACM,102\r\nZZZ,7\r\n");
        servers_ = std::make_unique<TDownloadServers>(home.Sub("served"));
        MasterFiles = TMasterFiles{};
        MasterFiles.SourceCount = 1;
        TMasterFile& source = MasterFiles.Source(1);
        TMasterFiles::PresetCorvantaClose(source);
        source.Folder = home.Sub("down");
        source.ListFile = "list";
        source.WebSite = servers_->Site.Url();
        source.LoginLocation.clear();
        source.PricesLocation = "[URL]/files";
        ActiveConnection = TOptInternet{};
        // The program runs in the background: the updates work without the windows of the
        // files they update.
        genSwitch.Automatic = true;
        MakeFile("shares", {"Acme", "Bolt"}, {"08Jan24"});
        MakePortfolio("fund");
        WriteList("08Jan24");
    }
    ~DownloadUpdatesTest() override {
        window_.reset();
        DownloadList.Deselect();
        ResetDocuments();
        SetClock(nullptr);
        MasterFiles = savedSources_;
        ActiveConnection = savedConnection_;
        DataPaths[KindPortfolio] = savedPortfolioPath_;
    }

    void WriteList(const std::string& date) {
        WriteFixture(home.Sub("down/list.ms3"), ListRecord(date, "F", 1) +
                                                    ListRecord("ACM", "Acme", 100) +
                                                    ListRecord("BOL", "Bolt", 50));
    }
    // A portfolio file holding ten Acme at 100 on 08Jan24.
    void MakePortfolio(const std::string& name) {
        SecondPortfolio.InitEmpty();
        TSecurities& s = *SecondPortfolio.Securities;
        s.InsertEntry(1);
        s.Records[1].Name = "Acme";
        s.Records[1].Price = 100;
        s.Records[1].NumberHeld = 10;
        SecondPortfolio.PriceDate = "08Jan24";
        ASSERT_EQ(0, SecondPortfolio.SaveToFile(PortfolioPath(name)));
    }
    std::string PortfolioPath(const std::string& name) const {
        return DataPaths[KindPortfolio] + "/" + name + ".ac7";
    }
    // Acme's price and the price date of the portfolio file as saved.
    std::pair<double, std::string> Saved(const std::string& name) {
        EXPECT_TRUE(SecondPortfolio.LoadFromFile(PortfolioPath(name)));
        return {SecondPortfolio.Securities->Records[1].Price, SecondPortfolio.PriceDate.Str()};
    }
    TEnterMaster& OpenList(int method = MethodInternet) {
        MasterFiles.Source(1).Method = method;
        window_ = ShowListWindow(1);
        return *window_;
    }
    // Code, close of the list of source 1 and its date.
    std::vector<std::string> List() {
        TDownloadList list;
        list.SelectList(1);
        std::vector<std::string> rows = {list.GetListDate()};
        for (int n = 1; n <= list.EntryCount(); ++n)
            rows.push_back(list.GetCode(n) + " " + std::to_string(list.GetClose(n)).substr(0, 5));
        list.CloseFile();
        return rows;
    }

    // What a program started afresh finds: the list and the files at 08Jan24, two companies
    // files, nothing downloaded.
    void StartAfresh() {
        window_.reset();
        DownloadList.Deselect();
        ResetDocuments();
        for (const char* file : {"240109.c", "240110.c", "download.log"})
            fs::remove(home.Sub("down/" + std::string(file)));
        WriteList("08Jan24");
        MakeFile("shares", {"Acme", "Bolt"}, {"08Jan24"});
        MakeFile("more", {"Bolt", "Acme"}, {"08Jan24"});
        MakePortfolio("fund");
        Companies.NewFile();
    }
    // The complete update of the command-line run, cut short before the k-th step of its saves
    // of the list, the companies files and the portfolio files (never when k is 0): from that
    // step on nothing reaches the disc, and the program ends. The number of steps it took.
    int RunCutShortAt(int k, bool& cut) {
        const std::string list = home.Sub("down/list.ms3");
        // The download window's own steps are left to the download's tests: nothing may be
        // thrown through its event loop.
        const auto updates = [&](const std::string& path) {
            return QApplication::activeModalWidget() == nullptr &&
                   (path.rfind(list, 0) == 0 || path.rfind(DataPaths[KindCompanies], 0) == 0 ||
                    path.rfind(DataPaths[KindPortfolio], 0) == 0);
        };
        TEnterMaster& window = OpenList();
        window.Automatic = true;
        int steps = 0;
        bool dead = false;
        // A sync or the removal of a temporary file changes nothing a killed program leaves,
        // and both run in destructors, which nothing may leave by an exception.
        SetSaveFault([&](TSaveStep step, const std::string& path) {
            if (dead) return EIO;
            if (step == TSaveStep::Sync || step == TSaveStep::Remove) return 0;
            if (!updates(path) || ++steps != k) return 0;
            dead = true;
            throw TCutShort{};
        });
        cut = false;
        try {
            window.Edit_UpdateAllClick();
        } catch (const TCutShort&) {
            cut = true;
        }
        window_.reset();
        DownloadList.Deselect();
        ResetDocuments();
        SetSaveFault(nullptr);
        return steps;
    }

    TFixedClock clock_{0};
    std::unique_ptr<TDownloadServers> servers_;
    std::unique_ptr<TEnterMaster> window_;

private:
    TMasterFiles savedSources_;
    TOptInternet savedConnection_;
    std::string savedPortfolioPath_;
};

} // namespace

// Each missing day in turn: fetched, read into the list (a code the day's file lacks is 0 on
// that day), and passed on into the companies and portfolio files before the next day is read.
TEST_F(DownloadUpdatesTest, CompleteUpdateCatchesUpDayByDay) {
    TEnterMaster& window = OpenList();
    window.Edit_UpdateAllClick();
    EXPECT_TRUE(fs::exists(home.Sub("down/240109.c")));
    EXPECT_TRUE(fs::exists(home.Sub("down/240110.c")));
    EXPECT_EQ(List(), (std::vector<std::string>{"10Jan24", "ACM 102.0", "BOL 0.000"}));
    Open("shares");
    EXPECT_EQ(Companies.Prices.DateCount, 3);
    EXPECT_DOUBLE_EQ(Close("Acme", "09Jan24"), 101);
    EXPECT_DOUBLE_EQ(Close("Bolt", "09Jan24"), 51);
    EXPECT_DOUBLE_EQ(Close("Acme", "10Jan24"), 102);
    EXPECT_EQ(Saved("fund"), (std::pair<double, std::string>{102, "10Jan24"}));

    // Up to date: the question; No ends the command.
    TScriptedMessageBox box({mrNo});
    window.Edit_UpdateAllClick();
    EXPECT_EQ(box.Last().Heading, "Download List");
}

// A run cut short at any step of its update, the next run ends as if it had never been cut: every
// price of every day in the list and in every companies file, as an uncut run leaves them (a day
// read twice changes nothing), and the portfolio at the last day. At the cut the list is always
// one whole day, never half of one and half of another.
TEST_F(DownloadUpdatesTest, ARunCutShortAtAnyStepLosesNoPriceOnTheNextRun) {
    TScriptedMessageBox box;
    StartAfresh();
    bool cut = false;
    const int steps = RunCutShortAt(0, cut);
    ASSERT_FALSE(cut);
    ASSERT_GT(steps, 20);
    ASSERT_EQ(List(), ListOfDay.at("10Jan24"));
    const std::string shares = ReadFixture(CompaniesPath("shares"));
    const std::string more = ReadFixture(CompaniesPath("more"));
    Open("more");
    ASSERT_DOUBLE_EQ(Close("Bolt", "09Jan24"), 51);
    ASSERT_DOUBLE_EQ(Close("Acme", "10Jan24"), 102);
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE("cut before step " + std::to_string(k) + " of " + std::to_string(steps));
        StartAfresh();
        RunCutShortAt(k, cut);
        ASSERT_TRUE(cut);
        const std::vector<std::string> left = List();
        EXPECT_TRUE(ListOfDay.contains(left.front()) && ListOfDay.at(left.front()) == left)
            << left.front() << " " << left[1] << " " << left[2];
        RunCutShortAt(0, cut);
        EXPECT_EQ(List(), ListOfDay.at("10Jan24"));
        EXPECT_EQ(ReadFixture(CompaniesPath("shares")), shares);
        EXPECT_EQ(ReadFixture(CompaniesPath("more")), more);
        EXPECT_EQ(Saved("fund"), (std::pair<double, std::string>{102, "10Jan24"}));
    }
    EXPECT_EQ(box.Count(), 0u);
}

// The day files a run cut short left whole in the download folder are read by the next run
// even when the site no longer gives them, as far as the days have files: no day is passed over.
TEST_F(DownloadUpdatesTest, DayFilesLeftByARunCutShortAreReadWhenTheyCannotBeFetchedAgain) {
    TScriptedMessageBox box;
    StartAfresh();
    bool cut = false;
    RunCutShortAt(1, cut);
    ASSERT_TRUE(cut);
    ASSERT_TRUE(fs::exists(home.Sub("down/240110.c")));
    ASSERT_EQ(List(), ListOfDay.at("08Jan24"));
    servers_.reset();
    RunCutShortAt(0, cut);
    EXPECT_EQ(List(), ListOfDay.at("10Jan24"));
    Open("shares");
    EXPECT_DOUBLE_EQ(Close("Bolt", "09Jan24"), 51);
    EXPECT_DOUBLE_EQ(Close("Acme", "10Jan24"), 102);
    EXPECT_EQ(Saved("fund"), (std::pair<double, std::string>{102, "10Jan24"}));

    StartAfresh();
    fs::copy_file(home.Sub("served/240109.c"), home.Sub("down/240109.c"));
    RunCutShortAt(0, cut);
    EXPECT_EQ(List(), ListOfDay.at("09Jan24"));
    Open("shares");
    EXPECT_DOUBLE_EQ(Close("Bolt", "09Jan24"), 51);
    EXPECT_EQ(Close("Acme", "10Jan24"), -1);
    EXPECT_EQ(box.Count(), 0u);
}

// A Cancel at a save question keeps the user's changes and stops the run before anything is
// fetched: a fetched file would not be read.
TEST_F(DownloadUpdatesTest, CompleteUpdateStopsBeforeTheDownloadWhenTheUserKeepsChanges) {
    TEnterMaster& window = OpenList();
    FileSaved[KindPortfolio] = false;
    genSwitch.AskAnswer = false;
    window.Edit_UpdateAllClick();
    FileSaved[KindPortfolio] = true;
    EXPECT_TRUE(UpdateCancelled);
    EXPECT_FALSE(fs::exists(home.Sub("down/240109.c")));
    EXPECT_FALSE(fs::exists(home.Sub("down/download.log")));
    EXPECT_EQ(List().front(), "08Jan24");
}

// The command line's run asks nothing: an internet source catches up in full, a source whose
// files the user fetches reads the newest given number of files, oldest first.
TEST_F(DownloadUpdatesTest, TheAutomaticRunUpdatesListAndFilesWithoutAQuestion) {
    QMainWindow main;
    main.setCentralWidget(new QMdiArea);
    main.show();
    TScriptedMessageBox box;
    TDownSwitch::Instance().RunAutomaticDownload(1, 1);
    EXPECT_EQ(List(), (std::vector<std::string>{"10Jan24", "ACM 102.0", "BOL 0.000"}));
    Open("shares");
    EXPECT_DOUBLE_EQ(Close("Bolt", "09Jan24"), 51);
    EXPECT_EQ(Saved("fund").first, 102);
    Release(DownloadListTagBase + 1);

    WriteList("08Jan24");
    MasterFiles.Source(1).Method = MethodIndependent;
    for (const char* day : {"240111", "240112", "240115"})
        WriteFixture(home.Sub("down/" + std::string(day) + ".c"),
                     "ACM," + std::string(day).substr(4) + "\r\n");
    TDownSwitch::Instance().RunAutomaticDownload(1, 2);
    EXPECT_EQ(List(), (std::vector<std::string>{"15Jan24", "ACM 15.00", "BOL 0.000"}));
    Open("shares");
    EXPECT_DOUBLE_EQ(Close("Acme", "12Jan24"), 12);
    EXPECT_DOUBLE_EQ(Close("Acme", "15Jan24"), 15);
    EXPECT_EQ(Close("Acme", "11Jan24"), -1);
    EXPECT_EQ(Saved("fund"), (std::pair<double, std::string>{15, "15Jan24"}));
    Release(DownloadListTagBase + 1);
    EXPECT_EQ(box.Count(), 0u);
}

// Nobody watches an automatic run: a site that answers a byte at a time is given up at the run's
// time limit, and nothing of it is read.
TEST_F(DownloadUpdatesTest, AnAutomaticRunStopsAtItsTimeLimit) {
    QMainWindow main;
    main.setCentralWidget(new QMdiArea);
    main.show();
    MasterFiles.Source(1).PricesLocation = "[URL]/drip";
    // Not even a day file that lies whole in the folder is read.
    fs::copy_file(home.Sub("served/240109.c"), home.Sub("down/240109.c"));
    TDownSwitch& down = TDownSwitch::Instance();
    const int limit = down.AutomaticRunLimitMs;
    down.AutomaticRunLimitMs = 1000;
    TScriptedMessageBox box;
    const bool finished = down.RunAutomaticDownload(1, 1);
    down.AutomaticRunLimitMs = limit;
    EXPECT_FALSE(finished);
    EXPECT_TRUE(UpdateCancelled);
    EXPECT_EQ(List().front(), "08Jan24");
    Open("shares");
    EXPECT_EQ(Companies.Prices.DateCount, 1);
    EXPECT_EQ(box.Count(), 0u);
    Release(DownloadListTagBase + 1);
}

// Nor does it ask about prices that the names' ranges round (names made from downloaded prices
// keep one decimal above 10): they are stored as the ranges keep them, and the download log
// names them once, after every day of the run.
TEST_F(DownloadUpdatesTest, TheRunStoresPricesAsTheRangesKeepThemAndLogsThoseRoundedOnce) {
    WriteFixture(home.Sub("served/240109.c"), "ACM,101.56\r\nBOL,51.06\r\n");
    WriteFixture(home.Sub("served/240110.c"), "ACM,102.56\r\nZZZ,7\r\n");
    MakeFile("more", {"Acme"}, {"08Jan24"});
    QMainWindow main;
    main.setCentralWidget(new QMdiArea);
    main.show();
    TScriptedMessageBox box;
    TDownSwitch::Instance().RunAutomaticDownload(1, 1);
    Release(DownloadListTagBase + 1);
    EXPECT_EQ(box.Count(), 0u);
    Open("shares");
    EXPECT_EQ(Companies.Prices.Company[1].PriceDecimals, 1);
    EXPECT_DOUBLE_EQ(Close("Acme", "09Jan24"), 101.6);
    EXPECT_DOUBLE_EQ(Close("Acme", "10Jan24"), 102.6);
    std::string log;
    ASSERT_TRUE(ReadWholeFile(home.Sub("down/download.log"), log, 1 << 20));
    const size_t note = log.find("\r\nCompanies files updated: 10Jan24  Time: 20:00\r\n"
                                 "5 prices rounded to the price ranges of their names, in 3 "
                                 "names:\r\nmore: Acme (2)\r\nshares: Acme (2), Bolt (1)\r\n");
    EXPECT_NE(note, std::string::npos) << log;
    EXPECT_EQ(log.find("rounded", note + 60), std::string::npos) << log;
}

// "Update list and files" offers the files after the list's date; OK reads them into the list
// and the files.
TEST_F(DownloadUpdatesTest, UpdateListAndFilesReadsTheChosenDays) {
    for (const char* day : {"240109", "240110"})
        fs::copy_file(home.Sub("served/" + std::string(day) + ".c"),
                      home.Sub("down/" + std::string(day) + ".c"));
    TEnterMaster& window = OpenList();
    std::vector<std::string> chosen;
    WhenModal<TDaysToUpdateDlg>([&](TDaysToUpdateDlg* dialog) {
        const auto* first = dialog->findChild<QComboBox*>("FirstFileBox");
        const auto* last = dialog->findChild<QComboBox*>("LastFileBox");
        chosen = {first->currentText().toStdString(), last->currentText().toStdString()};
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    window.Edit_UpdateListFilesClick();
    EXPECT_EQ(chosen, (std::vector<std::string>{"240109.c", "240110.c"}));
    EXPECT_EQ(List().front(), "10Jan24");
    Open("shares");
    EXPECT_DOUBLE_EQ(Close("Acme", "09Jan24"), 101);
    EXPECT_EQ(Saved("fund").first, 102);

    // Cancel reads nothing.
    WriteList("08Jan24");
    WhenModal<TDaysToUpdateDlg>([](TDaysToUpdateDlg* dialog) { dialog->reject(); });
    window.Edit_UpdateListFilesClick();
    EXPECT_TRUE(UpdateCancelled);
    EXPECT_EQ(List().front(), "08Jan24");
}

// "Update list" reads the chosen file into the list only; the files are left as they were.
TEST_F(DownloadUpdatesTest, UpdateListReadsTheNextFileIntoTheListOnly) {
    for (const char* day : {"240109", "240110"})
        fs::copy_file(home.Sub("served/" + std::string(day) + ".c"),
                      home.Sub("down/" + std::string(day) + ".c"));
    TEnterMaster& window = OpenList();
    std::string offered;
    WhenModal<TDownloadNameDlg>([&](TDownloadNameDlg* dialog) {
        offered = dialog->findChild<QComboBox*>("FileBox")->currentText().toStdString();
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    window.Edit_UpdateListClick();
    EXPECT_EQ(offered, "240109.c");
    EXPECT_EQ(List(), (std::vector<std::string>{"09Jan24", "ACM 101.0", "BOL 51.00"}));
    Open("shares");
    EXPECT_EQ(Companies.Prices.DateCount, 1);
}

// "Update list" cut short at any step of its saving leaves the list whole, at the day before or
// at the day read.
TEST_F(DownloadUpdatesTest, UpdateListCutShortLeavesTheListWhole) {
    fs::copy_file(home.Sub("served/240109.c"), home.Sub("down/240109.c"));
    const std::string list = home.Sub("down/list.ms3");
    TScriptedMessageBox box;
    bool cut = true;
    for (int k = 1; cut && k < 100; ++k) {
        SCOPED_TRACE("cut before step " + std::to_string(k));
        WriteList("08Jan24");
        TEnterMaster& window = OpenList();
        int steps = 0;
        bool dead = false;
        SetSaveFault([&](TSaveStep step, const std::string& path) {
            if (dead) return EIO;
            if (step == TSaveStep::Sync || step == TSaveStep::Remove) return 0;
            if (path.rfind(list, 0) != 0 || ++steps != k) return 0;
            dead = true;
            throw TCutShort{};
        });
        WhenModal<TDownloadNameDlg>(
            [](TDownloadNameDlg* dialog) { dialog->findChild<QPushButton*>("OKBtn")->click(); });
        cut = false;
        try {
            window.Edit_UpdateListClick();
        } catch (const TCutShort&) {
            cut = true;
        }
        window_.reset();
        DownloadList.Deselect();
        ResetDocuments();
        SetSaveFault(nullptr);
        const std::vector<std::string> left = List();
        EXPECT_TRUE(ListOfDay.contains(left.front()) && left == ListOfDay.at(left.front()) &&
                    (cut || left.front() == "09Jan24"))
            << left.front() << " " << left[1] << " " << left[2];
    }
    EXPECT_FALSE(cut);
    EXPECT_EQ(box.Count(), 0u);
}

// Day-first names do not sort as dates: the next file is found by its date.
TEST_F(DownloadUpdatesTest, TheNextFileOfADayFirstSourceIsFoundByDate) {
    MasterFiles.Source(1).DateStyle = 1;
    for (const char* name : {"300124.c", "310124.c", "010224.c", "020224.c"})
        WriteFixture(home.Sub("down/" + std::string(name)), "ACM,1\r\n");
    WriteList("31Jan24");
    TEnterMaster& window = OpenList();
    TDownloadNameDlg dialog;
    dialog.Mode = TDownloadNameDlg::ModeUpdateList;
    dialog.Source = 1;
    dialog.ListDate = window.List().GetListDate();
    dialog.Prepare();
    EXPECT_EQ(dialog.File, "010224.c");
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("NextBtn")->isChecked());
    dialog.findChild<QRadioButton*>("LatestBtn")->click();
    EXPECT_EQ(dialog.File, "020224.c");
}

// Both sets of files: a Cancel at the portfolio's save question updates neither set.
TEST_F(DownloadUpdatesTest, UpdateFilesStopsAtAKeptChangeAndOtherwiseUpdatesBothSets) {
    WriteList("09Jan24");
    TEnterMaster& window = OpenList();
    const auto chooseBoth = [] {
        WhenModal<TDownloadNameDlg>([](TDownloadNameDlg* dialog) {
            dialog->findChild<QRadioButton*>("BothBtn")->click();
            dialog->findChild<QPushButton*>("OKBtn")->click();
        });
    };
    FileSaved[KindPortfolio] = false;
    genSwitch.AskAnswer = false;
    chooseBoth();
    window.Edit_UpdateFilesClick();
    FileSaved[KindPortfolio] = true;
    EXPECT_EQ(genSwitch.Calls, std::vector<std::string>{"ask"});
    EXPECT_EQ(Saved("fund").first, 100);
    Open("shares");
    EXPECT_EQ(Companies.Prices.DateCount, 1);

    chooseBoth();
    window.Edit_UpdateFilesClick();
    EXPECT_EQ(Saved("fund"), (std::pair<double, std::string>{100, "09Jan24"}));
    Open("shares");
    EXPECT_DOUBLE_EQ(Close("Bolt", "09Jan24"), 50);
}

// "Load prices" fetches the files the user picks and leaves the list as it was.
TEST_F(DownloadUpdatesTest, LoadPricesOnlyFetches) {
    MasterFiles.Source(1).DaysAvailable = 2;
    TEnterMaster& window = OpenList();
    WhenModal<TLoadDaysDlg>(
        [](TLoadDaysDlg* dialog) { dialog->findChild<QPushButton*>("OKBtn")->click(); });
    window.Edit_LoadPricesClick();
    EXPECT_TRUE(fs::exists(home.Sub("down/240110.c")));
    EXPECT_EQ(List().front(), "08Jan24");
}

// Add with the source's names file present: every name of the file the list lacks comes in,
// its name shortened to fit, in the list's order.
TEST_F(DownloadUpdatesTest, AddingAllNamesOfTheNamesFile) {
    WriteFixture(
        home.Sub("down/namelist.csv"),
        "XYZ,Xylophone Zither Consolidated Industries Holdings\r\nACM,Acme\r\nABC,Abc\r\n");
    TEnterMaster& window = OpenList();
    bool ticked = false;
    WhenModal<TDownloadNameDlg>([&](TDownloadNameDlg* dialog) {
        ticked = dialog->findChild<QCheckBox*>("AllNamesBox")->isChecked();
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    window.Edit_AddEntryClick();
    EXPECT_TRUE(ticked);
    TDownloadList& list = window.List();
    ASSERT_EQ(list.EntryCount(), 4);
    EXPECT_EQ(list.GetCode(1), "ABC");
    EXPECT_EQ(list.GetCode(4), "XYZ");
    EXPECT_LE(list.GetName(4).size(), 24u);
    EXPECT_EQ(list.GetName(4).rfind("Xyl", 0), 0u);
    EXPECT_EQ(list.GetName(2), "Acme");
}
