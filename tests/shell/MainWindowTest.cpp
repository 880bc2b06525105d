#include "MainWindow.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "BankSwitch.h"
#include "CGTReportWindow.h"
#include "CompanySwitch.h"
#include "DataSources.h"
#include "DownloadList.h"
#include "DownloadSettings.h"
#include "DownloadSwitch.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "ListReports.h"
#include "ModalDialogs.h"
#include "MdiWindows.h"
#include "OperationSettings.h"
#include "PasswordDialogs.h"
#include "Portfolio.h"
#include "PortfolioSwitch.h"
#include "PriceIndexes.h"
#include "ProgramPassword.h"
#include "ScriptedMessageBox.h"
#include "SetupFile.h"
#include "SingleInstance.h"
#include "SwitchServices.h"
#include "Splash.h"

namespace fs = std::filesystem;

namespace {

// A fresh start of the program: globals reset, no file open, the splash without its wait.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        VarGloStartUp();
        // The windows reach the main window through the general switch, as in the program.
        SetGenSwitch(&TGenSwitch::Instance());
        TLogoWindow::MinimumShowMs = 0;
        // The welcome wizard, shown at start-up, is a test of its own.
        TGenSwitch::Instance().WelcomeWanted = false;
        fs::remove_all(IniFilePath());
        fs::create_directories(IniFilePath());
        fs::remove_all(PortfolioDataPath());
        ClearLastFiles();
        CurrentPortfolio.InitEmpty();
        FileOpen[KindPortfolio] = false;
    }
    void TearDown() override {
        if (form) {
            TGenSwitch::Instance().Closing = true;
            delete form;
        }
        TGenSwitch::Instance().Closing = false;
        TGenSwitch::Instance().AutoRun = false;
        TGenSwitch::Instance().Unattended = false;
        DownloadList.Deselect();
        MasterFiles = savedSources_;
        MiscDown = savedMiscDown_;
        ActiveConnection = savedConnection_;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetGenSwitch(nullptr);
    }

    TMainForm* Start(const std::vector<std::string>& params = {}) {
        std::vector<const char*> argv{"quintrel"};
        for (const std::string& p : params)
            argv.push_back(p.c_str());
        form = new TMainForm();
        CmdParams.ReadParams(static_cast<int>(argv.size()), argv.data());
        form->show();
        return form;
    }
    void FirstIdlePass() {
        bool done = true;
        form->AppIdle(done);
    }
    // The program started from a folder of the user's; it works in its own folder from then on.
    void StartIn(const fs::path& folder, const std::vector<std::string>& params = {}) {
        fs::current_path(folder);
        VarGloStartUp();
        Start(params);
        FirstIdlePass();
    }
    void Stop() {
        TGenSwitch::Instance().Closing = true;
        delete form;
        form = nullptr;
        TGenSwitch::Instance().Closing = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A portfolio of one security in the portfolio data folder, saved and closed again.
    std::string WritePortfolio(const std::string& name) {
        CurrentPortfolio.InitEmpty();
        FileOpen[KindPortfolio] = true;
        CurrentPortfolio.AddSecurity("Acme plc", "ACM");
        const std::string path = AddBackslash(PortfolioDataPath()) + name + ".ac7";
        EXPECT_EQ(CurrentPortfolio.SaveToFile(path), 0);
        CurrentPortfolio.InitEmpty();
        FileOpen[KindPortfolio] = false;
        FileShortName[KindPortfolio] = "-";
        return path;
    }

    TMainForm* form = nullptr;

private:
    TMasterFiles savedSources_ = MasterFiles;
    TOptMiscDown savedMiscDown_ = MiscDown;
    TOptInternet savedConnection_ = ActiveConnection;
};

} // namespace

TEST_F(MainWindowTest, ShowsTheMainWindowWithItsClientAreaAndStatusBar) {
    Start();
    EXPECT_EQ(form->objectName(), "TMainForm");
    EXPECT_EQ(form->windowTitle(), "Brandlewick Quintrel 4");
    ASSERT_NE(form->findChild<QMdiArea*>("MDIClient"), nullptr);
    EXPECT_EQ(form->centralWidget(), form->MdiArea());
    EXPECT_NE(form->findChild<QStatusBar*>("StatusBar"), nullptr);
    for (int n = 0; n < 7; ++n)
        EXPECT_NE(form->findChild<QLabel*>(QString("StatusPanel%1").arg(n)), nullptr) << n;
    EXPECT_EQ(MainMdiArea(), form->MdiArea());
    EXPECT_EQ(form->findChild<QAction*>("Help_About")->text(), "&About Brandlewick Quintrel 4...");
}

TEST_F(MainWindowTest, ShowingLoadsSettingsPlacesTheWindowAndReadsTheIndexTables) {
    TIniFile ini;
    ini.WriteInteger("Main Form", "Form left", 30);
    ini.WriteInteger("Main Form", "Form top", 40);
    ini.WriteInteger("Main Form", "Form height", 500);
    ini.WriteInteger("Main Form", "Form width", 700);
    ini.WriteBool("Main Form", "Form max", false);
    ASSERT_TRUE(ini.SaveToFile(AddBackslash(IniFilePath()) + "qnt4_oper.ini"));
    SetupFile.LoadAllSetupParts(); // the Index data folder as the settings give it
    RpiData.Clear();
    RpiData.Values[1][1] = 79.4;
    fs::create_directories(fs::path(IndexFilePath(1)).parent_path());
    ASSERT_EQ(WriteIndexFile(1), 0);
    RpiData.Clear();
    IndexLoaded[1] = false;

    Start();
    EXPECT_EQ(form->geometry().size(), QSize(700, 500));
    EXPECT_EQ(MainFormWidth, 700);
    EXPECT_TRUE(IndexLoaded[1]);
    EXPECT_EQ(RpiData.Values[1][1], 79.4);
    EXPECT_TRUE(TGenSwitch::Instance().StartingUp);
    EXPECT_NE(TGenSwitch::Instance().LogoWindow(), nullptr);
}

// A message box that runs the event loop while it is up, as a modal one does, and notes what
// stood when it came.
class TLoopingBox : public TMessageBoxService {
public:
    explicit TLoopingBox(TMainForm*& form) : form_(form), previous_(MessageBoxService()) {
        SetMessageBoxService(this);
    }
    ~TLoopingBox() override { SetMessageBoxService(previous_); }
    int Show(const TTaskMessage& message) override {
        Headings.push_back(message.Heading);
        WindowShown = form_ && form_->isVisible() && form_->isEnabled();
        Size = form_ ? form_->geometry().size() : QSize();
        SplashUp = TGenSwitch::Instance().LogoWindow() != nullptr;
        for (int round = 0; round < 5; ++round) {
            QTimer::singleShot(5, [] {});
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        StartUpRanBeneath = !TGenSwitch::Instance().StartingUp &&
                            !TGenSwitch::Instance().FirstIdleRunning;
        return mrOk;
    }
    std::vector<std::string> Headings;
    bool WindowShown = false;
    bool SplashUp = true;
    bool StartUpRanBeneath = true;
    QSize Size;

private:
    TMainForm*& form_;
    TMessageBoxService* previous_;
};

// A settings file gone with its copy is recreated from presets, and the warning comes in front
// of the window standing where it was left, the splash gone, before any other step of the
// start-up: while it is up nothing else begins beneath it, and the window's place is kept.
TEST_F(MainWindowTest, AStartUpWarningComesInFrontOfThePlacedWindowBeforeTheOtherSteps) {
    TIniFile ini;
    ini.WriteInteger("Main Form", "Form left", 30);
    ini.WriteInteger("Main Form", "Form top", 40);
    ini.WriteInteger("Main Form", "Form height", 500);
    ini.WriteInteger("Main Form", "Form width", 700);
    ini.WriteBool("Main Form", "Form max", false);
    ASSERT_TRUE(ini.SaveToFile(AddBackslash(IniFilePath()) + "qnt4_oper.ini"));
    // Only the presentation file is gone.
    for (const char* other : {"qnt4_down.ini", "qnt4_cost.ini"})
        WriteFixture(AddBackslash(IniFilePath()) + other, "\r\n");
    // Not a first run: the program ran here before.
    WriteFixture(AddBackslash(IniFilePath()) + "firstdate.dt2", "01Jan21\r\n");
    ASSERT_FALSE(fs::exists(AddBackslash(IniFilePath()) + "qnt4_pres.ini"));
    TLoopingBox box(form);
    Start();
    EXPECT_TRUE(box.Headings.empty());
    FirstIdlePass();
    EXPECT_EQ(box.Headings, std::vector<std::string>{"Cannot Load Presentation Setup File"});
    EXPECT_TRUE(box.WindowShown);
    EXPECT_FALSE(box.SplashUp);
    EXPECT_EQ(box.Size, QSize(700, 500));
    EXPECT_FALSE(box.StartUpRanBeneath);
    EXPECT_FALSE(TGenSwitch::Instance().StartingUp);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(MainFormWidth, 700);
    EXPECT_EQ(MainFormHeight, 500);
}

TEST_F(MainWindowTest, FirstIdlePassFinishesStartUpAndOpensTheCommandLineFile) {
    const std::string path = WritePortfolio("holdings");
    Start({path});
    TGenSwitch& gen = TGenSwitch::Instance();
    FirstIdlePass();
    EXPECT_FALSE(gen.StartingUp);
    EXPECT_FALSE(gen.FirstIdleRunning);
    EXPECT_FALSE(gen.InIdlePass);
    EXPECT_EQ(gen.LogoWindow(), nullptr);
    EXPECT_TRUE(FileOpen[KindPortfolio]);
    EXPECT_EQ(FileShortName[KindPortfolio], "holdings");
    EXPECT_EQ(LastFiles.Portfolio[0].FileName, path);
    // Later passes leave the start-up alone.
    FileShortName[KindPortfolio] = "kept";
    FirstIdlePass();
    EXPECT_EQ(FileShortName[KindPortfolio], "kept");
}

// A file named on the command line is the file the user meant in the folder the program was
// started from, though the program works in its own folder; a bare name of a portfolio is the
// one in the portfolio data folder.
TEST_F(MainWindowTest, AFileNamedOnTheCommandLineIsTheOneInTheFolderStartedFrom) {
    const std::string inData = WritePortfolio("holdings");
    const fs::path top = fs::path(MainDataPath()).parent_path() / "Top";
    const fs::path start = top / "Start";
    fs::create_directories(start / "Documents");
    for (const fs::path& copy :
         {start / "Documents/holdings.ac7", start / "holdings.ac7", top / "holdings.ac7"})
        fs::copy_file(inData, copy, fs::copy_options::overwrite_existing);
    const struct {
        std::string given;
        fs::path opened;
    } cases[] = {
        {"Documents/holdings.ac7", start / "Documents/holdings.ac7"},
        {"./holdings.ac7", start / "holdings.ac7"},
        {"../holdings.ac7", top / "holdings.ac7"},
        {"holdings.ac7", inData},
        {(top / "holdings.ac7").string(), top / "holdings.ac7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        StartIn(start, {c.given});
        EXPECT_TRUE(FileOpen[KindPortfolio]);
        EXPECT_EQ(FilePath[KindPortfolio], c.opened.string());
        Stop();
    }
}

// A second copy started from another folder hands over the name the file has there. A relative
// name from a copy of an older build is not looked for where this copy happens to be: the user
// is told, and nothing else opens.
TEST_F(MainWindowTest, ASecondCopyHandsOverTheFileItWasStartedBesideAndNoRelativeName) {
    const std::string inData = WritePortfolio("holdings");
    const fs::path top = fs::path(MainDataPath()).parent_path() / "Top";
    for (const char* folder : {"First/Documents", "Second/Documents"})
        fs::create_directories(top / folder);
    for (const char* copy : {"First/Documents/holdings.ac7", "Second/Documents/holdings.ac7"})
        fs::copy_file(inData, top / copy, fs::copy_options::overwrite_existing);
    StartIn(top / "First");
    const auto handOver = [](const std::vector<std::string>& params) {
        TRunOnlyOnce::Instance().CopyDataReceived(RunOnlyOnceTag, MakeHandOverBlock(params));
        QCoreApplication::processEvents();
    };

    const char* argv[] = {"quintrel", "Documents/holdings.ac7"};
    handOver(CommandLineParameters(2, argv, (top / "Second").string()));
    EXPECT_EQ(FilePath[KindPortfolio], (top / "Second/Documents/holdings.ac7").string());

    TScriptedMessageBox box({mrOk});
    handOver({"Documents/holdings.ac7"});
    EXPECT_EQ(FilePath[KindPortfolio], (top / "Second/Documents/holdings.ac7").string());
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Cannot Open File");
    EXPECT_EQ(box.Last().Message.rfind("Cannot open file Documents/holdings.ac7\r\r", 0), 0u);
}

TEST_F(MainWindowTest, AFileHandedOverWhileThePasswordIsAskedWaitsForThePassword) {
    SetPasswordHashRoundsForTests(1000);
    ASSERT_EQ(SetPassword("Secret"), "");
    const std::string path = WritePortfolio("holdings");
    Start();
    bool openedBehindThePrompt = true;
    WhenModal<TEnterPasswordDlg>([&](TEnterPasswordDlg* dialog) {
        // A second start with a file name while the prompt shows.
        EXPECT_EQ(
            TRunOnlyOnce::Instance().CopyDataReceived(RunOnlyOnceTag, MakeHandOverBlock({path})),
            1u);
        QCoreApplication::processEvents();
        openedBehindThePrompt = FileOpen[KindPortfolio];
        dialog->findChild<QLineEdit*>("PasswordEdit")->setText("Secret");
        dialog->OKBtnClick();
    });
    FirstIdlePass();
    ClearPassword();
    SetPasswordHashRoundsForTests(0);
    EXPECT_FALSE(openedBehindThePrompt);
    for (int round = 0; round < 20 && !FileOpen[KindPortfolio]; ++round)
        QCoreApplication::processEvents();
    EXPECT_TRUE(FileOpen[KindPortfolio]);
    EXPECT_EQ(FileShortName[KindPortfolio], "holdings");
}

TEST_F(MainWindowTest, ASecondStartBringsAMinimisedMaximisedWindowBackMaximised) {
    Start();
    FirstIdlePass();
    form->showMaximized();
    form->setWindowState(form->windowState() | Qt::WindowMinimized);
    ASSERT_TRUE(form->isMinimized());
    TRunOnlyOnce::Instance().RestoreMainWindow();
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(form->isMaximized());
}

TEST_F(MainWindowTest, EventLoopRunsTheFirstIdlePassOnItsOwn) {
    Start();
    TGenSwitch& gen = TGenSwitch::Instance();
    for (int round = 0; round < 100 && gen.StartingUp; ++round)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_FALSE(gen.StartingUp);
    EXPECT_FALSE(gen.FirstIdleRunning);
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(MainWindowTest, TheWelcomeWizardComesOnlyAfterTheStartUpSteps) {
    // The splash's wait runs the event loop inside the first idle pass, and so further idle
    // passes; none of them may offer the wizard before the password has been asked.
    TLogoWindow::MinimumShowMs = 30;
    TGenSwitch& gen = TGenSwitch::Instance();
    gen.WelcomeWanted = true;
    Start();
    // As on a desktop, where the splash never takes the focus from the main window.
    QApplication::setActiveWindow(form);
    MiscOper.ShowWelcome = true;
    bool shown = false;
    bool duringStartUp = false;
    WhenModalShows("TWizWelcome", [&](QWidget* wizard) {
        shown = true;
        duringStartUp = gen.FirstIdleRunning;
        wizard->close();
    });
    FirstIdlePass();
    for (int round = 0; round < 200 && !shown; ++round)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(duringStartUp);
}

TEST_F(MainWindowTest, TheWelcomeWizardComesBackOnlyOnceItsActionIsDone) {
    Start();
    FirstIdlePass();
    QApplication::setActiveWindow(form);
    MiscOper.ShowWelcome = true;
    TGenSwitch::Instance().WelcomeWanted = true;
    // The wizard starts the practice portfolio wizard, whose idle passes run while it is up;
    // then it comes back and is closed.
    enum { Welcome, Practice, Again, Done } phase = Welcome;
    int practicePolls = 0;
    bool welcomeOverPractice = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (modal->inherits("TWizWelcome")) {
            if (phase == Welcome) {
                modal->findChild<QPushButton*>("GoVirtualItem")->click();
                phase = Practice;
            } else {
                welcomeOverPractice = welcomeOverPractice || phase == Practice;
                modal->close();
                if (phase == Again) phase = Done;
            }
        } else if (modal->inherits("TWizVirtual") && ++practicePolls == 20) {
            modal->close();
            phase = Again;
        }
    });
    poll.start();
    for (int round = 0; round < 1000 && phase != Done; ++round)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(phase, Done);
    EXPECT_FALSE(welcomeOverPractice);
    EXPECT_FALSE(TGenSwitch::Instance().WelcomeWanted);
}

TEST_F(MainWindowTest, TheShortCutsTypedInAReportReachTheirCommands) {
    Start();
    FirstIdlePass();
    FileOpen[KindPortfolio] = true;
    TPortSwitch::Instance().ShowTransactionsReport(nullptr);
    QWidget* report = FindOpenWindow(TagTransactionsList);
    ASSERT_NE(report, nullptr);
    // The report's menu shows the short cuts of the main window's commands, which carry them out.
    for (const Qt::Key key : {Qt::Key_F, Qt::Key_P}) {
        QApplication::setActiveWindow(form);
        report->setFocus();
        ASSERT_TRUE(report->isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == report);
        bool asked = false;
        WhenModalShows("QDialog", [&asked](QWidget* dialog) {
            asked = true;
            dialog->close();
        });
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
        EXPECT_TRUE(asked) << key;
    }
}

TEST_F(MainWindowTest, TheClientMenusShortCutsWorkWhileNoWindowIsOpen) {
    Start();
    FirstIdlePass();
    QApplication::setActiveWindow(form);
    bool asked = false;
    WhenModalShows("TNewOpenFileDlg", [&asked](QWidget* dialog) {
        asked = true;
        dialog->close();
    });
    QTest::keyClick(form, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(asked);
}

namespace {

// The only data source, as the new user set it up, with the download options at their
// defaults: its names list is due for refreshing. Its site does not answer.
std::string SetUpSourceWithNamesDue() {
    MasterFiles = TMasterFiles{};
    MasterFiles.SourceCount = 1;
    MasterFiles.CurrentSource = 1;
    TMasterFile& source = MasterFiles.Source(1);
    TMasterFiles::PresetCorvantaClose(source);
    source.Name = "Local";
    source.Folder = AddBackslash(PortfolioDataPath()) + "local";
    source.ListFile = "local";
    source.WebSite = "http://127.0.0.1:1";
    source.LoginLocation.clear();
    source.PricesLocation = "[URL]/files";
    fs::create_directories(source.Folder);
    MiscDown = TOptMiscDown{};
    ActiveConnection = TOptInternet{};
    return source.Folder;
}

} // namespace

// The automatic run asks nothing, not even the start-up question whose answer it used to wait
// for, nor about settings it cannot save: it ends, and its log says what it did not ask.
TEST_F(MainWindowTest, AnAutomaticRunAsksNothingEndsAndLogsWhatItDidNotAsk) {
    Start({"/a", "local", "1"});
    const std::string folder = SetUpSourceWithNamesDue();
    SetupFile.Changed[SetupPartOper] = true;
    const std::string settings = IniFilePath();
    fs::remove_all(settings);
    WriteFixture(settings, "not a folder");
    TModalWatch watch({"TRasDownDlg"});
    FirstIdlePass();
    fs::remove(settings);
    EXPECT_EQ(watch.Seen, std::vector<std::string>{});
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(TGenSwitch::Instance().Closing);
    const std::vector<std::string> log = ReadLines(folder + "/download.log");
    const auto has = [&log](const std::string& line) {
        return std::find(log.begin(), log.end(), line) != log.end();
    };
    EXPECT_TRUE(has("Not asked (taken as No): Download Names: The names in the Local download "
                    "list were last updated on installation."));
    EXPECT_TRUE(has("Not asked (taken as Close): Save Setup File: Cannot save the Setup files "
                    "(*.ini) in the folder " +
                    settings + "."));
    EXPECT_TRUE(has("Download Unsuccessful")) << "the site that does not answer ends the run";
}

// A refused password ends the program before the automatic run can change anything.
TEST_F(MainWindowTest, ARefusedPasswordStopsTheAutomaticRun) {
    SetPasswordHashRoundsForTests(1000);
    ASSERT_EQ(SetPassword("Secret"), "");
    Start({"/a", "local"});
    SetUpSourceWithNamesDue();
    bool asked = false;
    WhenModal<TEnterPasswordDlg>([&asked](TEnterPasswordDlg* dialog) {
        asked = true;
        dialog->reject();
    });
    TModalWatch others({"TEnterPasswordDlg"});
    FirstIdlePass();
    ClearPassword();
    SetPasswordHashRoundsForTests(0);
    EXPECT_TRUE(asked);
    EXPECT_EQ(others.Seen, std::vector<std::string>{});
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(TDownSwitch::Instance().ListWindowOpen(1));
}

TEST_F(MainWindowTest, AutomaticRunWithAnUnknownSourceEndsWithoutQuestions) {
    TScriptedMessageBox box;
    Start({"/A", "nosuchsource", "3"});
    FirstIdlePass();
    EXPECT_TRUE(TGenSwitch::Instance().AutoRun);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(box.Count(), 0u);
}

// The switches live on after the window: a dialog one of them shows later must not take the
// window that is gone as its owner.
TEST_F(MainWindowTest, NoCommandSwitchKeepsTheMainWindowOnceItIsGone) {
    const auto held = [] {
        return std::vector<const QWidget*>{
            TGenSwitch::Instance().MainWindow.data(), TPortSwitch::Instance().MainWindow,
            TCompSwitch::Instance().MainWindow, TBankSwitch::Instance().MainWindow,
            TDownSwitch::Instance().MainWindow};
    };
    Start();
    for (const QWidget* window : held())
        EXPECT_EQ(window, form);
    TGenSwitch::Instance().Closing = true;
    delete form;
    form = nullptr;
    for (const QWidget* window : held())
        EXPECT_EQ(window, nullptr);
}

TEST_F(MainWindowTest, ClosingAsksAboutAModifiedPortfolio) {
    const std::string path = WritePortfolio("holdings");
    Start({path});
    FirstIdlePass();
    TGenSwitch::Instance().FileChanged(KindPortfolio);
    ASSERT_FALSE(FileSaved[KindPortfolio]);

    TScriptedMessageBox box({mrCancel, mrNo});
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Save Current Portfolio File"});
    EXPECT_FALSE(TGenSwitch::Instance().Closing);

    EXPECT_TRUE(form->close());
    EXPECT_EQ(FileShortName[KindPortfolio], "-");
    EXPECT_TRUE(TGenSwitch::Instance().Closing);
    // The settings were saved before the question.
    EXPECT_TRUE(fs::exists(AddBackslash(IniFilePath()) + "qnt4_oper.ini"));
    EXPECT_TRUE(fs::exists(AddBackslash(IniFilePath()) + "firstdate.dt2"));
}

TEST_F(MainWindowTest, SettingsThatCannotBeSavedOfferRetryCloseAndCancel) {
    Start();
    FirstIdlePass();
    SetupFile.Changed[SetupPartOper] = true;
    // A file where the settings folder should be: nothing can be written there.
    const std::string folder = IniFilePath();
    fs::remove_all(folder);
    WriteFixture(folder, "not a folder");

    // Retry asks again while the folder stays unwritable; Cancel keeps the program open.
    TScriptedMessageBox box({mrRetry, mrCancel});
    EXPECT_FALSE(form->close());
    ASSERT_EQ(box.Count(), 2u);
    EXPECT_EQ(box.Last().Heading, "Save Setup File");
    EXPECT_EQ(box.Last().Buttons, mbRetry | mbAbort | mbCancel);
    EXPECT_NE(box.Last().Message.find(folder), std::string::npos);
    EXPECT_TRUE(form->isVisible());

    // Once the folder can be written again the program closes without a word.
    fs::remove(folder);
    fs::create_directories(folder);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(box.Count(), 2u);
    EXPECT_TRUE(fs::exists(AddBackslash(folder) + "qnt4_oper.ini"));
}

TEST_F(MainWindowTest, AFolderThatCanNeverBeWrittenStillLetsTheUserClose) {
    Start();
    FirstIdlePass();
    SetupFile.Changed[SetupPartOper] = true;
    const std::string folder = IniFilePath();
    fs::remove_all(folder);
    WriteFixture(folder, "not a folder");

    TScriptedMessageBox box({mrAbort});
    EXPECT_TRUE(form->close());
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Save Setup File"});
    EXPECT_TRUE(TGenSwitch::Instance().Closing);
    EXPECT_EQ(ReadFixture(folder), "not a folder");
    fs::remove(folder);
}

// A read-out is shown whole in every mode of the status bar: a falling trend keeps its minus.
TEST_F(MainWindowTest, StatusReadOutsAreNeverCut) {
    Start();
    const auto whole = [this](int n) {
        QLabel* panel = form->StatusPanel(n);
        return panel->contentsRect().width() >=
               panel->fontMetrics().horizontalAdvance(panel->text());
    };
    form->StatusBarChartMode();
    for (const char* text : {"-1.4 % pa", "36.6 % pa", "-12.3% [-99999.9 % pa]", "...15:15"}) {
        form->ShowStatusText(text, "");
        QApplication::processEvents();
        EXPECT_TRUE(whole(1)) << text;
    }
    form->StatusBarNormalMode();
    form->ShowRowStatus(2500, 2500, 2500);
    form->ShowSecondRowStatus(2500, 2500, 2500);
    QApplication::processEvents();
    EXPECT_TRUE(whole(1));
    EXPECT_TRUE(whole(2));
    form->StatusBarChartMode();
    QApplication::processEvents();
    EXPECT_TRUE(whole(1)) << "a new mode keeps the read-out it shows whole";
}

TEST_F(MainWindowTest, ActiveChildsMenuTakesThePlaceOfTheMainMenuOfItsGroup) {
    Start();
    FirstIdlePass();
    auto* child = new QWidget();
    QMenu* help = new QMenu("&Help", child);
    help->setObjectName("ChildHelp");
    SetMenuGroup(help, 9);
    ShowMdiWindow(child, 301);
    QMenu* mainHelp = form->findChild<QMenu*>("Help");
    EXPECT_FALSE(mainHelp->menuAction()->isVisible());
    EXPECT_TRUE(form->menuBar()->actions().contains(help->menuAction()));
    TGenSwitch::Instance().CloseAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mainHelp->menuAction()->isVisible());
}

namespace {
// A child window that records the activation changes it is told of.
class TRecordingForm : public QWidget {
public:
    std::vector<QEvent::Type> Events;
    bool event(QEvent* event) override {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
            Events.push_back(event->type());
        return QWidget::event(event);
    }
};
} // namespace

// The windows save, re-sort and renew the status bar on their activation and deactivation: a
// child brought in front of another must hear of it as when the main window itself is left.
TEST_F(MainWindowTest, AChildBroughtInFrontIsActivatedAndTheOneBehindDeactivated) {
    Start();
    FirstIdlePass();
    QApplication::setActiveWindow(form);
    auto* first = new TRecordingForm;
    auto* second = new TRecordingForm;
    ShowMdiWindow(first, 301);
    ShowMdiWindow(second, 302);
    ASSERT_EQ(ActiveMdiForm(), second);
    first->Events.clear();
    second->Events.clear();
    MdiFrameOf(first)->mdiArea()->setActiveSubWindow(MdiFrameOf(first));
    EXPECT_EQ(first->Events, std::vector<QEvent::Type>{QEvent::WindowActivate});
    EXPECT_EQ(second->Events, std::vector<QEvent::Type>{QEvent::WindowDeactivate});
    TGenSwitch::Instance().CloseAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MainWindowTest, DeletingTheOpenFileClosesItsWindowsAndGivesTheMainMenuBack) {
    Start();
    FirstIdlePass();
    QApplication::setActiveWindow(form);
    TGenSwitch& gen = TGenSwitch::Instance();
    ASSERT_TRUE(gen.CreateNewFile(KindPortfolio, "doomed", ""));
    ASSERT_TRUE(gen.SaveFile(KindPortfolio));
    TPortSwitch::Instance().OpenTransactions();
    ASSERT_FALSE(OpenMdiForms().isEmpty());
    QMenu* mainEntries = form->findChild<QMenu*>("Edit");
    ASSERT_FALSE(mainEntries->menuAction()->isVisible());

    TScriptedMessageBox box({mrYes});
    form->DeleteFileCommand(KindPortfolio);
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(OpenMdiForms().isEmpty());
    EXPECT_TRUE(mainEntries->menuAction()->isVisible());
    EXPECT_FALSE(FileOpen[KindPortfolio]);
}

TEST_F(MainWindowTest, CapitalGainsReportOpensOnceAsAChildWindow) {
    Start();
    FirstIdlePass();
    CurrentPortfolio.Securities->InsertEntry(1);
    CurrentPortfolio.Securities->Records[1].Name = "Acme Holdings";
    TTransactions& t = *CurrentPortfolio.Transactions;
    t.InsertEntry(1);
    t.At(1).SecurityNo = 1;
    t.At(1).TypeLetter = 'B';
    t.At(1).DateText = "01Jun10";
    CurrentPortfolio.SortTransactions();
    // The report is specified before it first opens: the security is chosen and OK pressed.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* security = dialog->findChild<QComboBox*>("SecurityName");
        security->setCurrentIndex(0);
        emit security->activated(0);
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    TPortSwitch::Instance().ShowCGTReport(nullptr);
    TPortSwitch::Instance().ShowCGTReport(nullptr);
    ASSERT_EQ(OpenMdiForms().size(), 1);
    QWidget* report = FindOpenWindow(CGTReportTag);
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(MdiFrameOf(report)->isMaximized());
    EXPECT_EQ(report->windowTitle(), "Individual CGT Calculation");
    // A change of the portfolio closes it: it describes a sale as it was.
    FileOpen[KindPortfolio] = true;
    TPortSwitch::Instance().RefreshAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FindOpenWindow(CGTReportTag), nullptr);
}
