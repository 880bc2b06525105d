/*
 * Drives TDialupDlg through whole downloads and dial-ups, with a test web server, a scripted
 * dial-up and an in-memory secret store in place of the real ones. The settings it works on are
 * globals (MasterFiles, ActiveConnection, InternetConnection1), so the fixture saves them, sets up
 * one web source and restores them after each test. A download or Connect call may stop at a modal
 * prompt, so each test queues its answers before making the call. Results are then read from the
 * facade's flags, the globals and the files on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "DataSources.h"
#include "DialupFacade.h"
#include "DialupScripted.h"
#include "DownloadServers.h"
#include "DownloadSettings.h"
#include "Fixtures.h"
#include "Folders.h"
#include "IniFile.h"
#include "InternetConnectDialog.h"
#include "ModalDialogs.h"
#include "NamePasswordDialog.h"
#include "ScriptedMessageBox.h"
#include "SecretStoreMemory.h"
#include "TempHome.h"

namespace {

namespace fs = std::filesystem;

// Types a name and password into the next prompt, with "Save password" as given.
void TypeAtPrompt(const std::string& name, const std::string& password, bool save) {
    // The lambda captures by value because it runs after this function has returned, when strings
    // made from literals such as "bob" are already gone.
    WhenModal<TRasPasswordDlg>([=](TRasPasswordDlg* prompt) {
        prompt->findChild<QLineEdit*>("NameEdit")->setText(QString::fromStdString(name));
        prompt->findChild<QLineEdit*>("PassEdit")->setText(QString::fromStdString(password));
        prompt->findChild<QCheckBox*>("SavePasswordBox")->setChecked(save);
        prompt->findChild<QPushButton*>("OKBtn")->click();
    });
}

class DialupFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A proxy set in the environment could route the requests away from the test server.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        WriteFixture(home_.Sub("served/240105.c"), "AAA,1\r\n");
        servers_ = std::make_unique<TDownloadServers>(home_.Sub("served"));
        fs::create_directories(home_.Sub("down"));
        // Copied before the edits below, which go through a reference into the global itself.
        savedSources_ = MasterFiles;
        savedConnection_ = ActiveConnection;
        savedConnection1_ = InternetConnection1;
        TMasterFile& source = MasterFiles.Source(1);
        TMasterFiles::ClearSource(source);
        source.Name = "Test prices";
        source.Method = MethodInternet;
        source.Folder = home_.Sub("down");
        source.WebSite = servers_->Site.Url();
        source.LoginLocation = "[URL]/secure/login";
        source.PricesLocation = "[URL]/secure";
        source.User = SiteUser;
        // Empty and marked missing, so a download has to prompt for the password.
        source.Password = {.Text = "", .Missing = true};
        MasterFiles.SourceCount = 1;
        ActiveConnection = TOptInternet{};
    }
    void TearDown() override {
        MasterFiles = savedSources_;
        ActiveConnection = savedConnection_;
        InternetConnection1 = savedConnection1_;
    }

    // Declared first and so destroyed last: the server, which is given a folder in it, goes before
    // it.
    TTempHome home_;
    TMemorySecretStore secrets_;
    std::unique_ptr<TDownloadServers> servers_;
    TMasterFiles savedSources_;
    TOptInternet savedConnection_, savedConnection1_;
};

TEST_F(DialupFacadeTest, ATypedWebPasswordIsKeptOnlyAfterEveryFileArrived) {
    TypeAtPrompt(SiteUser, SitePassword, true);
    TDialupDlg facade;
    facade.DownloadPriceFile(1, "240105.c");
    EXPECT_FALSE(facade.Failed);
    EXPECT_TRUE(facade.SettingsChanged);
    EXPECT_EQ(facade.Downloaded, std::vector<std::string>{"240105.c"});
    EXPECT_EQ(MasterFiles.Source(1).Password.Text, SitePassword);
    EXPECT_FALSE(MasterFiles.Source(1).Password.Missing);
    EXPECT_EQ(ReadFixture(home_.Sub("down/240105.c")), "AAA,1\r\n");

    // Marked missing again so the second run prompts too. Reusing the facade shows that Failed and
    // SettingsChanged describe the latest run: they go from false and true to true and false.
    MasterFiles.Source(1).Password = {.Text = "", .Missing = true};
    TypeAtPrompt("someone", "wrong", true);
    TScriptedMessageBox box({mrNo});
    CloseDownloadWindowWhenEnded();
    facade.DownloadPriceFiles(1, {"240105.c"});
    EXPECT_TRUE(facade.Failed);
    EXPECT_FALSE(facade.SettingsChanged);
    // The rejected "someone" must not replace the stored user, even though saving was ticked.
    EXPECT_EQ(MasterFiles.Source(1).User, SiteUser);
    EXPECT_TRUE(MasterFiles.Source(1).Password.Missing);
    EXPECT_EQ(box.Last().Heading, "Login Failed");
}

TEST_F(DialupFacadeTest, ASavedWebPasswordNoKeyringTakesIsSaidAndKeptForThisRun) {
    // The store refuses, so the tick in the prompt cannot be honoured. The download must still
    // succeed, with one message that gives the store's reason but not the password.
    secrets_.Answers = false;
    TypeAtPrompt(SiteUser, SitePassword, true);
    TScriptedMessageBox box({mrOk});
    TDialupDlg facade;
    facade.DownloadPriceFile(1, "240105.c");
    EXPECT_FALSE(facade.Failed);
    ASSERT_EQ(box.Headings(), std::vector<std::string>{"Cannot Keep Password"});
    EXPECT_NE(box.Last().Message.find(secrets_.Why), std::string::npos);
    EXPECT_EQ(box.Last().Message.find(SitePassword), std::string::npos);

    // The settings written and read again in this run still have it, and hold no clear text.
    TIniFile ini;
    WriteDownSetup(ini);
    EXPECT_EQ(ini.Text().find(SitePassword), std::string::npos);
    ReadDownSetup(ini);
    EXPECT_EQ((TStoredPassword{SitePassword, false}), MasterFiles.Source(1).Password);
}

TEST_F(DialupFacadeTest, NothingToFetchDoesNothing) {
    TDialupDlg facade;
    facade.DownloadPriceFiles(1, {});
    EXPECT_FALSE(facade.Failed);
    // With an empty list not even the log is begun in the source's folder.
    EXPECT_FALSE(fs::exists(home_.Sub("down/download.log")));
}

TEST_F(DialupFacadeTest, ConnectUsesAConnectionThatIsUpWithoutAWindow) {
    TScriptedDialup dialup;
    dialup.EntryNames = {"Mobile"};
    dialup.Active = {{"Mobile", "m-1"}};
    TDialupDlg facade;
    facade.Connect();
    EXPECT_TRUE(facade.AlreadyConnected);
    EXPECT_FALSE(facade.Failed);
    // HangUp ends the connection by its handle "m-1", although Connect found it already up and did
    // not dial it.
    facade.HangUp();
    EXPECT_EQ(dialup.HangUps, std::vector<std::string>{"m-1"});
}

TEST_F(DialupFacadeTest, ConnectDialsAndKeepsTheTypedUserName) {
    TScriptedDialup dialup;
    dialup.EntryNames = {"Mobile"};
    ActiveConnection.DialupName = "Mobile";
    ActiveConnection.NeverDial = false;
    InternetConnection1 = ActiveConnection;
    // The last data path is pointed into the temporary home so that connect.log lands there. The
    // fixture does not save DataPaths, so the test puts it back itself.
    const std::string misc = DataPaths[FolderKindCount - 1];
    DataPaths[FolderKindCount - 1] = home_.Sub("misc");
    fs::create_directories(home_.Sub("misc"));
    TypeAtPrompt("bob", "pin", false);
    TDialupDlg facade;
    facade.Connect();
    EXPECT_FALSE(facade.Failed);
    EXPECT_FALSE(facade.AlreadyConnected);
    ASSERT_EQ(dialup.DialCalls.size(), 1u);
    EXPECT_EQ(dialup.DialCalls[0].User, "bob");
    EXPECT_TRUE(facade.SettingsChanged);
    // The user name is kept even with the save box unticked; only the password depends on the
    // tick.
    EXPECT_EQ(InternetConnection1.UserName, "bob");
    EXPECT_EQ(InternetConnection1.Password.Text, "") << "not saved without the tick";
    EXPECT_TRUE(dialup.HangUps.empty()) << "the connection stays up";
    EXPECT_TRUE(FixtureExists(home_.Sub("misc/connect.log")));
    DataPaths[FolderKindCount - 1] = misc;
}

} // namespace
