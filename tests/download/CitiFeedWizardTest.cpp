/*
 * Drives the wizard page by page through its own button handlers, and through the switch that
 * opens it, checking which page follows which, when Next is enabled and what the program's
 * settings hold afterwards. The fixture swaps the global source list and active connection for
 * known ones and puts them back after each test. Next and Back press a button and return the page
 * reached, so a route can be compared as a list of page numbers. Nothing the wizard collects is
 * expected to reach the settings.
 */
#include "CitiFeedWizard.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "DataSources.h"
#include "DialupScripted.h"
#include "DownloadSettings.h"
#include "DownloadSwitch.h"
#include "ModalDialogs.h"
#include "ScriptedMessageBox.h"
#include "SecretStoreMemory.h"
#include "TempHome.h"

namespace {

// The wizard over a program with one other source, a broadband connection and two dial-up
// entries.
class CitiFeedWizardTest : public ::testing::Test {
protected:
    // The sources and the connection are globals shared with other tests, hence the copies taken
    // before they are reset and given back in TearDown.
    void SetUp() override {
        saved_ = MasterFiles;
        savedConnection_ = ActiveConnection;
        MasterFiles = TMasterFiles{};
        MasterFiles.SourceCount = 1;
        MasterFiles.Source(1).Name = "Other";
        ActiveConnection = TOptInternet{};
        dialup_.EntryNames = {"Home", "Mobile"};
    }
    void TearDown() override {
        MasterFiles = saved_;
        ActiveConnection = savedConnection_;
    }
    template <typename T> static T* Child(TWizCitiFeed& w, const char* name) {
        T* child = w.findChild<T*>(QString::fromLatin1(name));
        // EXPECT_NE records the failure without stopping, so a misspelt name shows up in the
        // output by its name.
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static QLineEdit* Edit(TWizCitiFeed& w, const char* name) { return Child<QLineEdit>(w, name); }
    static void Check(TWizCitiFeed& w, const char* name) {
        Child<QRadioButton>(w, name)->setChecked(true);
    }
    // Next, or Back, and the page it leads to.
    static int Next(TWizCitiFeed& w) {
        w.NextBtnClick();
        return w.Page;
    }
    static int Back(TWizCitiFeed& w) {
        w.BackBtnClick();
        return w.Page;
    }
    // Subscribed, with an ID number: on to the choice of web site or bulletin board.
    static void ToWebOrBoard(TWizCitiFeed& w) {
        // The ASSERT below needs a void function and leaves only this helper; the calling test
        // would carry on from its next line.
        Check(w, "SubscribeYesBtn");
        Next(w);
        Edit(w, "CitiFeedUserNameEdit")->setText(QStringLiteral("40312"));
        ASSERT_EQ(Next(w), CitiWebOrBoard);
    }

    // These members are built before SetUp runs and destroyed after TearDown, so the temporary
    // home, the secrets and the dial-up entries are in place for the whole test.
    TTempHome home_;
    TMemorySecretStore secrets_;
    TScriptedDialup dialup_;

private:
    TMasterFiles saved_;
    TOptInternet savedConnection_;
};

TEST_F(CitiFeedWizardTest, NextWaitsForWhatEachPageNeeds) {
    TWizCitiFeed w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Download from CitiFeed"));
    EXPECT_EQ(w.property("helpContext").toInt(), 8203);
    auto* next = Child<QPushButton>(w, "NextBtn");
    auto* back = Child<QPushButton>(w, "BackBtn");
    ASSERT_EQ(w.Page, CitiSubscribe);
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(next->isEnabled()) << "not subscribed";
    Check(w, "SubscribeYesBtn");
    EXPECT_TRUE(next->isEnabled());
    ASSERT_EQ(Next(w), CitiDetails);
    EXPECT_TRUE(back->isEnabled());
    EXPECT_FALSE(next->isEnabled()) << "no ID number";
    Edit(w, "CitiFeedUserNameEdit")->setText(QStringLiteral("40312"));
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(Edit(w, "CitiFeedPasswordEdit")->echoMode(), QLineEdit::Password);
    ASSERT_EQ(Next(w), CitiWebOrBoard);
    ASSERT_EQ(Next(w), CitiConnection);
    Check(w, "ModemBtn");
    ASSERT_EQ(Next(w), CitiInternet);
    auto* entries = Child<QComboBox>(w, "ConnectBox");
    EXPECT_EQ(entries->count(), 2);
    EXPECT_FALSE(next->isEnabled()) << "no connection chosen";
    entries->setCurrentIndex(1);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is sent
    // by hand to reach the wizard's handler.
    emit entries->activated(1);
    EXPECT_FALSE(next->isEnabled()) << "no user name";
    Edit(w, "UserNameEdit")->setText(QStringLiteral("ann"));
    EXPECT_TRUE(next->isEnabled());
    ASSERT_EQ(Next(w), CitiBulletinBoard);
    EXPECT_FALSE(next->isEnabled()) << "no modem nor phone number";
    Edit(w, "ModemEdit")->setText(QStringLiteral("USB modem"));
    EXPECT_FALSE(next->isEnabled()) << "no phone number";
    Edit(w, "PhoneEdit")->setText(QStringLiteral("01632 960000"));
    EXPECT_TRUE(next->isEnabled());
    // Back from this page goes straight to the connection choice and not to the Internet page that
    // led here.
    EXPECT_EQ(Back(w), CitiConnection);
    Check(w, "ProxyBtn");
    ASSERT_EQ(Next(w), CitiProxy);
    EXPECT_FALSE(next->isEnabled()) << "no proxy address nor port";
    Edit(w, "ProxyAddressEdit")->setText(QStringLiteral("proxy.local"));
    Edit(w, "ProxyPortEdit")->setText(QStringLiteral("8080"));
    EXPECT_TRUE(next->isEnabled());
}

// Each row: how the files come and the connection chosen, then the pages Next passes through
// from the first choice to the last page, and those Back passes through on the way back.
TEST_F(CitiFeedWizardTest, TheRouteFollowsTheWayTheFilesComeAndTheConnection) {
    // Back is not the mirror of Next. With a proxy, Next goes from the connection straight to the
    // proxy page, while Back from there passes the Internet page; with a modem, Back leaves out
    // the bulletin board page; by bulletin board, Next leaves out the connection page but Back
    // stops at it.
    const struct {
        int Way;             // 0 web site, 1 bulletin board
        const char* Connect; // the connection type's button
        std::vector<int> Forward;
        std::vector<int> Backward;
    } cases[] = {
        {0,
         "BroadbandBtn",
         {CitiConnection, CitiAvailable, CitiFinished},
         {CitiAvailable, CitiConnection, CitiWebOrBoard}},
        {0,
         "ProxyBtn",
         {CitiConnection, CitiProxy, CitiAvailable, CitiFinished},
         {CitiAvailable, CitiProxy, CitiInternet, CitiConnection}},
        {0,
         "ModemBtn",
         {CitiConnection, CitiInternet, CitiBulletinBoard, CitiAvailable, CitiFinished},
         {CitiAvailable, CitiInternet, CitiConnection}},
        {1,
         "BroadbandBtn",
         {CitiBulletinBoard, CitiAvailable, CitiFinished},
         {CitiAvailable, CitiBulletinBoard, CitiConnection, CitiWebOrBoard}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Way) + c.Connect);
        TWizCitiFeed w;
        w.show();
        ToWebOrBoard(w);
        Child<QComboBox>(w, "DownBox")->setCurrentIndex(c.Way);
        // The pages' controls exist from the start, so choices on pages not yet reached can be
        // made here in advance.
        Check(w, c.Connect);
        // Every box filled, so that no page holds Next back.
        Child<QComboBox>(w, "ConnectBox")->setCurrentIndex(0);
        for (const char* box :
             {"UserNameEdit", "ModemEdit", "PhoneEdit", "ProxyAddressEdit", "ProxyPortEdit"})
            Edit(w, box)->setText(QStringLiteral("x"));
        std::vector<int> forward;
        // The longest route takes five steps; the limit of 10 ends the loop if the last page is
        // never reached, and the comparison then fails.
        while (w.Page != CitiFinished && forward.size() < 10)
            forward.push_back(Next(w));
        EXPECT_EQ(forward, c.Forward);
        std::vector<int> backward;
        // Back is pressed as many times as the row lists pages, so a row may stop before the first
        // choice.
        for (size_t i = 0; i < c.Backward.size(); ++i)
            backward.push_back(Back(w));
        EXPECT_EQ(backward, c.Backward);
    }
}

TEST_F(CitiFeedWizardTest, FinishChangesNothingAndCancelLeaves) {
    const TMasterFiles sources = MasterFiles;
    TWizCitiFeed w;
    w.show();
    ToWebOrBoard(w);
    Next(w);
    Check(w, "ProxyBtn");
    Next(w);
    Edit(w, "ProxyAddressEdit")->setText(QStringLiteral("proxy.local"));
    Edit(w, "ProxyPortEdit")->setText(QStringLiteral("8080"));
    // Leads from the proxy page to the page before the last.
    Next(w);
    ASSERT_EQ(Next(w), CitiFinished);
    // On the last page the Next button itself becomes Finish, so it is still found under its old
    // name.
    auto* finish = Child<QPushButton>(w, "NextBtn");
    EXPECT_EQ(finish->text(), QStringLiteral("&Finish"));
    EXPECT_TRUE(finish->isEnabled());
    finish->click();
    EXPECT_TRUE(w.isVisible()) << "Finish leaves the wizard open";
    EXPECT_EQ(w.Page, CitiFinished);
    EXPECT_EQ(MasterFiles.SourceCount, sources.SourceCount);
    EXPECT_EQ(ActiveConnection, TOptInternet{});
    Child<QPushButton>(w, "CancelBtn")->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(ActiveConnection, TOptInternet{});
    EXPECT_EQ(MasterFiles.SourceCount, sources.SourceCount);
}

TEST_F(CitiFeedWizardTest, TheSwitchAsksBeforeOverwritingAndOpensNoListAfterCancel) {
    EXPECT_FALSE(TWizCitiFeed::SourceExists());
    bool shown = false;
    // Set up before the call, because the modal wizard holds RunCitiFeedWizard until it is closed.
    WhenModal<TWizCitiFeed>([&shown](TWizCitiFeed* w) {
        shown = true;
        w->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
    });
    TDownSwitch::Instance().RunCitiFeedWizard();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(TDownSwitch::Instance().ListWindowOpen(1));

    MasterFiles.Source(1).Name = "citifeed";
    EXPECT_TRUE(TWizCitiFeed::SourceExists()) << "the name is compared without regard to case";
    TScriptedMessageBox box({mrNo});
    // Notes modal dialogs opened from here on; an empty list at the end shows that the wizard did
    // not follow the question.
    TModalWatch watch;
    TDownSwitch::Instance().RunCitiFeedWizard();
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Data Source Already Exists");
    // rfind with position 0 can match only at the start, so this tests how the message begins and
    // leaves the rest open.
    EXPECT_EQ(box.Last().Message.rfind("There is already a data source entry for CitiFeed.", 0),
              0u);
    EXPECT_EQ(watch.Seen, std::vector<std::string>{}) << "No keeps the wizard away";
}

} // namespace
