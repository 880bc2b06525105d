/*
 * Checks the switch's yes-or-no answers on adding a data source and on having an internet
 * connection. Each test sets the globals MasterFiles and ActiveConnection, asks the shared
 * TDownSwitch, and compares its answer and the message box it raised. Because those globals
 * outlive a test, the fixture saves them before each one and restores them afterwards.
 */
#include <gtest/gtest.h>

#include "DataSources.h"
#include "DialupScripted.h"
#include "DownloadSettings.h"
#include "DownloadSwitch.h"
#include "ScriptedMessageBox.h"

namespace {

class DownloadSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedSources_ = MasterFiles;
        savedConnection_ = ActiveConnection;
        // The connection test's first check relies on the default dial-up name, so the settings
        // must start fresh.
        ActiveConnection = TOptInternet{};
    }
    void TearDown() override {
        MasterFiles = savedSources_;
        ActiveConnection = savedConnection_;
    }
    TDownSwitch& Down() { return TDownSwitch::Instance(); }

private:
    TMasterFiles savedSources_;
    TOptInternet savedConnection_;
};

TEST_F(DownloadSwitchTest, ASourceIsAddedOnlyWithRoomOrAfterAskingToOverwrite) {
    MasterFiles.SourceCount = 4;
    EXPECT_TRUE(Down().CanAddSource("CitiFeed", false));
    {
        TScriptedMessageBox box({mrNo});
        EXPECT_FALSE(Down().CanAddSource("CitiFeed", true));
        EXPECT_EQ(box.Last().Heading, "Data Source Already Exists");
        // rfind from position 0 can match only at the start, so 0 means the message begins with
        // this text; whatever follows is left unchecked.
        EXPECT_EQ(box.Last().Message.rfind("There is already a data source entry for CitiFeed.\r\r"
                                           "If you continue this will overwrite that entry.",
                                           0),
                  0u);
        box.Answer({mrYes});
        EXPECT_TRUE(Down().CanAddSource("CitiFeed", true));
    }
    // The fifth entry fills the table: a new source was accepted at 4 and is refused at 5.
    MasterFiles.SourceCount = 5;
    TScriptedMessageBox box({mrOk});
    EXPECT_FALSE(Down().CanAddSource("CitiFeed", false));
    EXPECT_EQ(box.Last().Heading, "Maximum Entries Reached");
    EXPECT_EQ(
        box.Last().Message.rfind("There are already the maximum of 5 data sources entered.", 0),
        0u);
}

TEST_F(DownloadSwitchTest, TheConnectionChecksFollowThePhonebookAndTheSettings) {
    TScriptedDialup dialup;
    dialup.EntryNames = {"Mobile"};
    ActiveConnection.NeverDial = false;
    EXPECT_FALSE(Down().ConnectionExists()) << "\"-\" names none";
    EXPECT_TRUE(Down().NoConnectionAvailable());
    ActiveConnection.DialupName = "mobile";
    EXPECT_FALSE(Down().ConnectionExists()) << "the name must match exactly";
    ActiveConnection.DialupName = "Mobile";
    EXPECT_TRUE(Down().ConnectionExists());
    EXPECT_FALSE(Down().NoConnectionAvailable());
    EXPECT_FALSE(Down().ConnectionDetailsMissing());

    ActiveConnection.DialupName = "Gone";
    TScriptedMessageBox box({mrYes});
    EXPECT_TRUE(Down().ConnectionDetailsMissing());
    EXPECT_EQ(box.Last().Heading, "Internet Connection");
    // "Gone" is still not in the phonebook, so the proxy alone turns this answer round.
    ActiveConnection.UseProxy = true;
    EXPECT_FALSE(Down().NoConnectionAvailable());
    ActiveConnection.NeverDial = true;
    EXPECT_FALSE(Down().ConnectionDetailsMissing());
    // Only the first ConnectionDetailsMissing call since the box was set up showed a message; the
    // later checks stayed silent.
    EXPECT_EQ(box.Count(), 1u);
}

} // namespace
