// The update commands of the download list window end to end: price files fetched from a real
// local HTTP server, read into the list, and passed on into companies and portfolio files, which
// are read back afterwards.

#include "DownloadUpdatesKit.h"

using namespace updates_kit;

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
    const TUncutRun uncut = UncutRunFiles();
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
        ExpectAsAnUncutRun(uncut);
    }
    EXPECT_EQ(box.Count(), 0u);
}

// A run that stops at a day file that is not the whole day (here the tenth's, which gives a price
// for neither code that had one on the ninth), cut short at any step of its saves: at the cut
// the list is one whole day before the tenth, and once the whole file is served the next run
// ends as an uncut run does, with nothing of the refused file left.
TEST_F(DownloadUpdatesTest, ARunThatRefusesADayCutShortAtAnyStepLosesNoPriceOnTheNextRun) {
    TScriptedMessageBox box;
    const std::string served = home.Sub("served/240110.c");
    const std::string real = ReadFixture(served);
    const std::string kept = home.Sub("down/240110.c.not-prices");
    StartAfresh();
    bool cut = false;
    RunCutShortAt(0, cut);
    const TUncutRun uncut = UncutRunFiles();
    WriteFixture(served, "ZZZ,7\r\n");
    StartAfresh();
    const int steps = RunCutShortAt(0, cut);
    ASSERT_FALSE(cut);
    ASSERT_GT(steps, 5);
    ASSERT_EQ(List(), ListOfDay.at("09Jan24"));
    ASSERT_TRUE(fs::exists(kept));
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE("cut before step " + std::to_string(k) + " of " + std::to_string(steps));
        StartAfresh();
        fs::remove(kept);
        WriteFixture(served, "ZZZ,7\r\n");
        RunCutShortAt(k, cut);
        ASSERT_TRUE(cut);
        const std::vector<std::string> left = List();
        EXPECT_TRUE(left.front() != "10Jan24" && ListOfDay.contains(left.front()) &&
                    ListOfDay.at(left.front()) == left)
            << left.front() << " " << left[1] << " " << left[2];
        WriteFixture(served, real);
        RunCutShortAt(0, cut);
        ExpectAsAnUncutRun(uncut);
        EXPECT_FALSE(fs::exists(kept));
    }
    EXPECT_EQ(box.Count(), 0u);
}

// The run that reads the whole file of a day refused before, cut short at any step of its saves:
// the next run ends as an uncut run does, and what was kept of the refused answer is gone even
// when the cut came after the list had taken the day.
TEST_F(DownloadUpdatesTest, ARunThatReadsARefusedDayCutShortAtAnyStepLeavesNothingOfTheRefusal) {
    TScriptedMessageBox box;
    const std::string served = home.Sub("served/240110.c");
    const std::string real = ReadFixture(served);
    const std::string kept = home.Sub("down/240110.c.not-prices");
    const auto refuseTheTenth = [&] {
        StartAfresh();
        WriteFixture(served, "ZZZ,7\r\n");
        bool cut = false;
        RunCutShortAt(0, cut);
        ASSERT_EQ(List(), ListOfDay.at("09Jan24"));
        ASSERT_TRUE(fs::exists(kept));
        WriteFixture(served, real);
    };
    refuseTheTenth();
    bool cut = false;
    const int steps = RunCutShortAt(0, cut);
    ASSERT_FALSE(cut);
    ASSERT_EQ(List(), ListOfDay.at("10Jan24"));
    const TUncutRun uncut = UncutRunFiles();
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE("cut before step " + std::to_string(k) + " of " + std::to_string(steps));
        refuseTheTenth();
        RunCutShortAt(k, cut);
        ASSERT_TRUE(cut);
        // A list that took the day has nothing more to ask for: the refusal is gone already.
        if (List() == ListOfDay.at("10Jan24")) {
            EXPECT_FALSE(fs::exists(kept));
        }
        RunCutShortAt(0, cut);
        ExpectAsAnUncutRun(uncut);
        EXPECT_FALSE(fs::exists(kept));
    }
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

// After Easter, with a day in the middle of the week missing as well: the days the service has
// no file for, before a day whose file came, are days without prices. The files that came are
// read oldest first into the list and the files; the log names the missing days; and the list
// having gone on past them, the next run does not ask for them again.
TEST_F(DownloadDaysTest, DaysWithoutAFileBeforeALaterDayAreSkippedAndNotAskedForAgain) {
    TScriptedMessageBox box;
    RunUnattended();
    EXPECT_EQ(List(), (std::vector<std::string>{"04Apr24", "ACM 104.0", "BOL 504.0"}));
    Open("shares");
    EXPECT_EQ(Companies.Prices.DateCount, 5);
    for (const char* day : {"27Mar24", "28Mar24", "02Apr24", "04Apr24"}) {
        EXPECT_DOUBLE_EQ(Close("Acme", day), 100 + std::stoi(std::string(day).substr(0, 2))) << day;
        EXPECT_DOUBLE_EQ(Close("Bolt", day), 500 + std::stoi(std::string(day).substr(0, 2))) << day;
    }
    for (const char* day : {"29Mar24", "01Apr24", "03Apr24"})
        EXPECT_EQ(Close("Acme", day), -1) << day;
    EXPECT_EQ(Saved("fund"), (std::pair<double, std::string>{104, "04Apr24"}));
    const std::string log = Log();
    EXPECT_NE(log.find("\r\nDays Without Prices\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\r\n29Mar24   240329.c\r\n01Apr24   240401.c\r\n03Apr24   240403.c\r\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Unsuccessful"), std::string::npos) << log;
    EXPECT_EQ(box.Count(), 0u);

    SetDay(5, 4);
    Serve("240405");
    RunUnattended();
    EXPECT_EQ(List(), (std::vector<std::string>{"05Apr24", "ACM 105.0", "BOL 505.0"}));
    for (const char* file : {"240329.c", "240401.c", "240403.c", "240404.c", "240405.c"})
        EXPECT_EQ(Asked(file), 1) << file;
    EXPECT_EQ(box.Count(), 0u);
}

// Only a missing day before a day that came is a day without prices: a missing newest day (it
// may not be out yet), a server error or a cut transfer stops the reading as before, holidays
// or not; the list and the files stay as they were.
TEST_F(DownloadDaysTest, AMissingNewestDayOrAnyOtherFailureStillStopsTheReading) {
    const struct {
        const char* What;
        const char* File;
        std::optional<TFault> Fault;
    } cases[] = {
        {"the newest day missing", "240404.c", std::nullopt},
        {"a server error", "240403.c", TFault::ServerError},
        {"a cut transfer", "240402.c", TFault::Cut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Serve("240403");
        Fail(c.File, c.Fault);
        if (!c.Fault) fs::remove(home.Sub("served/" + std::string(c.File)));
        TScriptedMessageBox box;
        RunUnattended();
        EXPECT_EQ(List(), (std::vector<std::string>{"26Mar24", "ACM 100.0", "BOL 50.00"}));
        Open("shares");
        EXPECT_EQ(Companies.Prices.DateCount, 1);
        EXPECT_EQ(Saved("fund"), (std::pair<double, std::string>{100, "08Jan24"}));
        const std::string log = Log();
        EXPECT_NE(log.find("Download Partially Unsuccessful"), std::string::npos) << log;
        EXPECT_EQ(log.find("Days Without Prices"), std::string::npos) << log;
        EXPECT_NE(log.find(c.File), std::string::npos);
        EXPECT_EQ(box.Count(), 0u);
        Fail(c.File, std::nullopt);
        Serve("240404");
    }
}

// A day's answer that holds no prices (bytes of nothing, a maintenance page) is refused: nothing
// of the run is read, the list and the files stay as they were, the log says why, what came is
// kept beside under a name of its own, and the next run asks for that day again.
TEST_F(DownloadDaysTest, AnAnswerWithoutPricesIsRefusedAndTheDayIsAskedForAgain) {
    std::mt19937 random(83);
    std::string noise(7000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random() & 0xFF);
    const struct {
        const char* What;
        std::string Bytes;
        const char* ListDate; // the run asks for the days after it
        const char* Day;
    } cases[] = {
        {"random bytes", noise, "03Apr24", "240404"},
        {"a maintenance page",
         "<html><head><title>Maintenance</title></head>\r\n"
         "<body><h1>Down for maintenance</h1><p>Back at 6pm, 10 minutes</p></body></html>\r\n",
         "01Apr24", "240402"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string file = std::string(c.Day) + ".c";
        WriteList(c.ListDate);
        WriteFixture(home.Sub("served/" + file), c.Bytes);
        const std::string list = ReadFixture(home.Sub("down/list.ms3"));
        const std::string shares = ReadFixture(CompaniesPath("shares"));
        const std::string fund = ReadFixture(PortfolioPath("fund"));
        TScriptedMessageBox box;
        RunUnattended();
        EXPECT_TRUE(ReadFixture(home.Sub("down/list.ms3")) == list) << "the list is unchanged";
        EXPECT_TRUE(ReadFixture(CompaniesPath("shares")) == shares) << "the files are unchanged";
        EXPECT_TRUE(ReadFixture(PortfolioPath("fund")) == fund);
        EXPECT_FALSE(fs::exists(home.Sub("down/" + file)));
        EXPECT_TRUE(ReadFixture(home.Sub("down/" + file + ".not-prices")) == c.Bytes);
        const std::string log = Log();
        EXPECT_NE(log.find("File:     " + file +
                           "\r\nError:   Refused: the file holds no prices "
                           "in the data source's layout (kept as " +
                           file + ".not-prices)"),
                  std::string::npos)
            << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
        EXPECT_EQ(box.Count(), 0u);

        // The service puts the day right: the next run fetches it again and reads it.
        Serve(c.Day);
        RunUnattended();
        EXPECT_EQ(Asked(file), 2);
        EXPECT_EQ(List().front(), "04Apr24");
        Open("shares");
        EXPECT_DOUBLE_EQ(Close("Acme", std::string(c.Day).substr(4) + "Apr24"),
                         100 + std::stoi(std::string(c.Day).substr(4)));
        // What was kept of the refused answer goes once the day's own file was read.
        EXPECT_FALSE(fs::exists(home.Sub("down/" + file + ".not-prices")));
        // The next case starts from the files as they were.
        WriteFixture(CompaniesPath("shares"), shares);
        WriteFixture(PortfolioPath("fund"), fund);
    }
}

namespace {

// The day-by-day runs over a list of ten codes, each with its price on the list's day, whose
// files give code, name and close: a service's error answer written in that layout has a close
// that reads as a number, and so passes for a price line.
class DownloadTenCodesTest : public DownloadDaysTest {
protected:
    DownloadTenCodesTest() {
        TMasterDetails& layout = MasterFiles.Source(1).PriceFile;
        layout.PriceFrom = layout.PriceTo = 3;
        for (const char* day : {"240327", "240328", "240402", "240403", "240404"})
            WriteFixture(home.Sub("served/" + std::string(day) + ".c"),
                         Feed(std::stoi(std::string(day).substr(4)), 10));
        WriteTenCodes("03Apr24", 3);
    }

    // The first lines of the day's file of April (March from day 27 on): Acme at 100 + the day,
    // Bolt at 500 + the day, and Cnn (Name nn) at nn * 10 + the day.
    static std::string Feed(int day, int lines) {
        std::string text;
        for (int n = 1; n <= lines; ++n) {
            const std::string nn = (n < 10 ? "0" : "") + std::to_string(n);
            const std::string line =
                n == 1   ? "ACM,Acme," + std::to_string(100 + day)
                : n == 2 ? "BOL,Bolt," + std::to_string(500 + day)
                         : "C" + nn + ",Name " + nn + "," + std::to_string(n * 10 + day);
            text += line + "\r\n";
        }
        return text;
    }
    // The list of the ten codes at the day's prices, dated as given.
    void WriteTenCodes(const std::string& date, int day) {
        std::string records = ListRecord(date, "F", 1);
        std::istringstream lines(Feed(day, 10));
        for (std::string line; std::getline(lines, line);) {
            const size_t comma = line.find(','), second = line.find(',', comma + 1);
            records += ListRecord(line.substr(0, comma), line.substr(comma + 1, second - comma - 1),
                                  std::stod(line.substr(second + 1)));
        }
        WriteFixture(home.Sub("down/list.ms3"), records);
    }
    // The list's date and every code's close, as the day's file gives them.
    std::vector<std::string> TenCodes() {
        TDownloadList list;
        list.SelectList(1);
        std::vector<std::string> rows = {list.GetListDate()};
        for (int n = 1; n <= list.EntryCount(); ++n)
            rows.push_back(list.GetCode(n) + "," + list.GetName(n) + "," +
                           std::to_string(static_cast<int>(list.GetClose(n))));
        list.CloseFile();
        return rows;
    }
    static std::vector<std::string> TenCodesOf(const std::string& date, int day) {
        std::vector<std::string> rows = {date};
        std::istringstream lines(Feed(day, 10));
        for (std::string line; std::getline(lines, line);)
            rows.push_back(line.substr(0, line.size() - 1));
        return rows;
    }
    // The list, the companies file and the portfolio file as saved.
    std::vector<std::string> Files() {
        return {ReadFixture(home.Sub("down/list.ms3")), ReadFixture(CompaniesPath("shares")),
                ReadFixture(PortfolioPath("fund"))};
    }
};

} // namespace

// A day's file that is not the whole day (the real file cut after its first lines while the
// service was still writing it, a one-line error answer, a line of some other code) is refused
// as it is read, like an answer without prices: nothing of it is read, the list and the files
// stay as they were, the log says why, the file is kept beside, and the next run asks for the
// day again. Once the service has the whole file, the next run reads it, every stored price is
// the feed's, and what was kept beside goes.
TEST_F(DownloadTenCodesTest, ADayFileThatIsNotTheWholeDayIsRefusedUntilTheWholeOneComes) {
    const struct {
        const char* What;
        std::string Bytes;
        int Given;
    } cases[] = {
        {"cut after its first lines", Feed(4, 3), 3},
        {"an error answer", "Error,No data for this date,20120327\r\n", 0},
        {"a line of another code", "X,a,1\r\n", 0},
    };
    const std::vector<std::string> before = Files();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        WriteFixture(home.Sub("served/240404.c"), c.Bytes);
        TScriptedMessageBox box;
        RunUnattended();
        EXPECT_TRUE(Files() == before) << "the list and the files are unchanged";
        EXPECT_FALSE(fs::exists(home.Sub("down/240404.c")));
        EXPECT_TRUE(ReadFixture(home.Sub("down/240404.c.not-prices")) == c.Bytes);
        const std::string log = Log();
        EXPECT_NE(log.find("\r\nNot a Day's Prices: "), std::string::npos) << log;
        EXPECT_NE(log.find("File:     240404.c\r\nError:   Refused: the file gives prices for " +
                           std::to_string(c.Given) + " of the 10 names priced on 03Apr24\r\n"),
                  std::string::npos)
            << log;
        EXPECT_EQ(box.Count(), 0u);

        WriteFixture(home.Sub("served/240404.c"), Feed(4, 10));
        RunUnattended();
        EXPECT_EQ(TenCodes(), TenCodesOf("04Apr24", 4));
        Open("shares");
        EXPECT_DOUBLE_EQ(Close("Acme", "04Apr24"), 104);
        EXPECT_DOUBLE_EQ(Close("Bolt", "04Apr24"), 504);
        EXPECT_EQ(Saved("fund"), (std::pair<double, std::string>{104, "04Apr24"}));
        EXPECT_FALSE(fs::exists(home.Sub("down/240404.c.not-prices")));
        EXPECT_EQ(box.Count(), 0u);
        // The next case starts from the files as they were.
        WriteTenCodes("03Apr24", 3);
        WriteFixture(CompaniesPath("shares"), before[1]);
        WriteFixture(PortfolioPath("fund"), before[2]);
        fs::remove(home.Sub("down/240404.c"));
    }
}

// A file of the folder read by Update list and files, or a file handed to the program, is judged
// the same way, and the user asked whether to read it as it is. No to Update list and files keeps
// it beside; a file handed to the program stays where it is; nothing changes.
TEST_F(DownloadTenCodesTest, TheRoadsFromTheFolderAndFromOutsideRefuseItToo) {
    const std::vector<std::string> before = Files();
    WriteFixture(home.Sub("down/240404.c"), Feed(4, 4));
    TEnterMaster& window = OpenList();
    TScriptedMessageBox box({mrNo, mrNo});
    WhenModal<TDaysToUpdateDlg>(
        [](TDaysToUpdateDlg* dialog) { dialog->findChild<QPushButton*>("OKBtn")->click(); });
    window.Edit_UpdateListFilesClick();
    EXPECT_TRUE(Files() == before);
    EXPECT_FALSE(fs::exists(home.Sub("down/240404.c")));
    EXPECT_TRUE(ReadFixture(home.Sub("down/240404.c.not-prices")) == Feed(4, 4));
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Not a Day's Prices");
    EXPECT_EQ(box.Last().Message.substr(0, box.Last().Message.find("\r\r")),
              "File:     240404.c\rError:   The file gives prices for 4 of the 10 names priced "
              "on 03Apr24");
    EXPECT_NE(box.Last().Message.find("it is kept as 240404.c.not-prices"), std::string::npos);

    const std::string handed = home.Sub("handed/240404.c");
    WriteFixture(handed, Feed(4, 4));
    const std::string log = Log();
    window.UpdateFromPriceFile(handed);
    EXPECT_TRUE(Files() == before);
    EXPECT_TRUE(ReadFixture(handed) == Feed(4, 4));
    EXPECT_FALSE(fs::exists(handed + ".not-prices"));
    EXPECT_EQ(Log(), log);
    ASSERT_EQ(box.Count(), 2u);
    EXPECT_EQ(box.Last().Heading, "Not a Day's Prices");
    EXPECT_EQ(box.Last().Message.find("kept as"), std::string::npos);
}

// The advice of "Days Without Prices" followed: the file of a holiday appears later, Load prices
// fetches it and Update list/files reads it. The companies files take that day in its place; the
// list and the portfolio files keep their later day and prices, so every file ends at the newest
// day. A file of such a day handed to the program goes the same way.
TEST_F(DownloadDaysTest, ADayReadAfterALaterDayGoesIntoTheCompaniesFilesAlone) {
    TScriptedMessageBox box;
    RunUnattended();
    EXPECT_NE(Log().find("Load prices fetches it and Update list/files reads it"),
              std::string::npos);
    const std::string list = ReadFixture(home.Sub("down/list.ms3"));
    const std::string fund = ReadFixture(PortfolioPath("fund"));

    Serve("240329");
    fs::copy_file(home.Sub("served/240329.c"), home.Sub("down/240329.c"));
    TEnterMaster& window = OpenList();
    WhenModal<TDaysToUpdateDlg>([](TDaysToUpdateDlg* dialog) {
        for (const char* name : {"LastFileBox", "FirstFileBox"}) {
            auto* box = dialog->findChild<QComboBox*>(name);
            box->setCurrentIndex(box->findText("240329.c"));
            emit box->activated(box->currentIndex());
        }
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    window.Edit_UpdateListFilesClick();
    EXPECT_FALSE(UpdateCancelled);
    EXPECT_TRUE(ReadFixture(home.Sub("down/list.ms3")) == list) << "the list stays at 04Apr24";
    EXPECT_TRUE(ReadFixture(PortfolioPath("fund")) == fund) << "the portfolio stays at 04Apr24";
    Open("shares");
    EXPECT_DOUBLE_EQ(Close("Acme", "29Mar24"), 129);
    EXPECT_DOUBLE_EQ(Close("Bolt", "29Mar24"), 529);
    EXPECT_DOUBLE_EQ(Close("Acme", "04Apr24"), 104);

    Serve("240401");
    const std::string handed = home.Sub("handed/240401.c");
    fs::create_directories(home.Sub("handed"));
    fs::copy_file(home.Sub("served/240401.c"), handed);
    window.UpdateFromPriceFile(handed);
    EXPECT_TRUE(ReadFixture(home.Sub("down/list.ms3")) == list);
    EXPECT_TRUE(ReadFixture(PortfolioPath("fund")) == fund);
    Open("shares");
    EXPECT_DOUBLE_EQ(Close("Acme", "01Apr24"), 101);
    EXPECT_EQ(Companies.Prices.DateCount, 7);
    EXPECT_EQ(box.Count(), 0u);
}
