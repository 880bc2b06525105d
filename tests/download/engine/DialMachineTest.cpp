#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>

#include "ConnectRun.h"
#include "DialupScripted.h"
#include "DownloadRun.h"
#include "FakeRunView.h"
#include "Fixtures.h"
#include "ScriptedMessageBox.h"
#include "SecretStoreMemory.h"
#include "TempHome.h"

namespace {

// Answers every request at once with the next scripted status and body.
class TScriptedTransfer : public THttpTransfer {
public:
    // The defaults make a successful download, so a test that scripts no answers gets the body
    // "prices" for each file.
    struct TAnswer {
        int Status = 200;
        std::string Body = "prices";
    };
    // The receiver is called back before Get returns, data first and the finish after it, so a run
    // may ask for its next file while still inside this call.
    void Get(const THttpRequest& request, THttpReceiver& receiver) override {
        Requests.push_back(request);
        // The request is already recorded, so the hook sees 1 for the first one. It runs before
        // any data is handed over, which lets a test change the world between the asking and the
        // answer.
        if (BeforeAnswer) BeforeAnswer(Requests.size());
        TAnswer answer;
        if (!Answers.empty()) {
            answer = Answers.front();
            Answers.pop_front();
        }
        const long long size = static_cast<long long>(answer.Body.size());
        receiver.ReceiveData(answer.Body.data(), size);
        THttpOutcome outcome;
        outcome.Status = answer.Status;
        outcome.Reason = answer.Status == 200 ? "OK" : "Not Found";
        // Both lengths are the body's size, so an answer does not look cut short.
        outcome.Received = outcome.ContentLength = size;
        receiver.RequestFinished(outcome);
    }
    // The options' proxy when they name one, else the desktop's.
    THttpProxy ProxyOf(const THttpRequest& request) const override {
        // The last value tells whether the proxy is the desktop's, which the log adds in brackets.
        // An address in the request wins over the desktop's.
        if (!request.ProxyAddress.empty()) return {request.ProxyAddress, request.ProxyPort, false};
        return Desktop;
    }
    // There is nothing to stop: a request has finished by the time Get returns.
    void Abort() override {}
    THttpProxy Desktop; // the desktop's proxy settings: none unless a test sets one
    std::deque<TAnswer> Answers;
    std::vector<THttpRequest> Requests;
    std::function<void(size_t request)> BeforeAnswer;
};

// A connection to dial with dialling allowed; a default TDialSettings, used in other tests, goes
// online without dialling. The delay is in seconds.
TDialSettings DialUp(int attempts = 3, int delay = 2) {
    TDialSettings dial;
    dial.ConnectionName = "Mobile";
    dial.NeverDial = false;
    dial.Attempts = attempts;
    dial.Delay = delay;
    return dial;
}

class DialMachineTest : public ::testing::Test {
protected:
    // The phonebook has two entries, so a connection that is up can be another than the one in the
    // settings.
    void SetUp() override {
        dialup_.EntryNames = {"Mobile", "Office VPN"};
        std::filesystem::create_directories(home_.Sub("down"));
    }

    // Two files, so a full run makes two requests, and one that cannot start reports two failures.
    TDownloadJob Job(TDialSettings dial) {
        TDownloadJob job;
        job.Dial = std::move(dial);
        job.WebSite = "http://data.example";
        job.FileLocation = "[URL]/close";
        job.DownloadFolder = home_.Sub("down");
        job.Files = {"240105.c", "240108.c"};
        return job;
    }
    // Shows the window and lets the run go until it waits on nothing but its timers.
    template <typename Run> void Start(Run& run) { Start(run, view_); }
    template <typename Run> void Start(Run& run, TFakeRunView& view) {
        // The order matters: Activate sets the shown run going, and Deliver then hands it the
        // messages that were queued meanwhile, such as the progress of a dial.
        run.Show("12/01/2024", "10:00:00");
        run.Activate();
        view.Deliver(run);
    }

    TTempHome home_;
    TMemorySecretStore secrets_;
    // The runs work on these very objects, not on copies: clearing Active in the middle of a run
    // is how a test drops the line. They have to outlive the runs, which are locals of the tests.
    TScriptedDialup dialup_;
    TFakeRunView view_;
    TScriptedTransfer http_;
};

TEST_F(DialMachineTest, AConnectionAlreadyUpIsUsedAsItIsAndLeftUp) {
    // The active name differs in case from the phonebook's "Office VPN" and is not the "Mobile" of
    // the settings. It is matched all the same and logged in the phonebook's spelling.
    dialup_.Active = {{"office vpn", "vpn-1"}};
    TDialSettings dial = DialUp();
    dial.UseProxy = true;
    dial.ProxyAddress = "proxy.example";
    dial.ProxyPort = "8080";
    TDownloadRun run(Job(dial), view_, http_, dialup_);
    Start(run);
    EXPECT_TRUE(view_.Logged("Already connected. Do not use proxy"));
    EXPECT_TRUE(view_.Logged("Already connected to Office VPN"));
    EXPECT_TRUE(dialup_.DialCalls.empty());
    ASSERT_EQ(http_.Requests.size(), 2u);
    EXPECT_EQ(http_.Requests[0].ProxyAddress, "") << "a dial-up connection goes direct";
    // Closed holds the result the window closed with: 1 after success, 0 for a run that ended
    // without it, and -1 while the window stays open.
    EXPECT_EQ(view_.Closed, 1);
    // The hang-up is decided in Hide, so the checks on it have to come after this call.
    run.Hide();
    EXPECT_TRUE(view_.Logged("Connection was already active; do not disconnect"));
    EXPECT_TRUE(dialup_.HangUps.empty());
    EXPECT_FALSE(run.Outcome().DialledByUs);
    EXPECT_TRUE(run.Outcome().AllDownloaded);
    // Nothing was typed, so nothing is written over what the phonebook keeps.
    EXPECT_TRUE(secrets_.Secrets.empty());
    EXPECT_EQ(ReadFixture(home_.Sub("down/240108.c")), "prices");
}

TEST_F(DialMachineTest, WithAProxyOrNeverDialNothingIsDialledOrHungUp) {
    TDialSettings dial = DialUp();
    dial.UseProxy = true;
    dial.ProxyAddress = "proxy.example";
    dial.ProxyPort = "3128";
    // DialUp allows dialling, so it is the proxy alone that holds the dial back here. A proxy
    // counts as being connected, and the window closes with 1 as after a dial.
    TConnectRun run(dial, home_.Path(), view_, dialup_);
    Start(run);
    EXPECT_TRUE(view_.Logged("Connected to proxy server proxy.example:3128"));
    EXPECT_TRUE(run.IsConnected());
    EXPECT_EQ(view_.Closed, 1);
    EXPECT_TRUE(dialup_.DialCalls.empty());
    run.Hide();
    // A connect run logs to connect.log in the folder it was given; a download run logs to
    // download.log in its download folder.
    EXPECT_TRUE(FixtureExists(home_.Sub("connect.log")));
}

// The log names the proxy the requests went through: the options' one, else the desktop's (said
// to be the desktop's), else none; after an active dial-up connection set the options' proxy
// aside, the line before the files names where they went instead.
TEST_F(DialMachineTest, TheLogNamesTheProxyTheRequestsGoThrough) {
    struct TCase {
        const char* What;
        bool OptionsProxy;
        bool DesktopProxy;
        bool DialUpActive;
        // The header's lines after "Use proxy server: ", "Address: " and "Port: ".
        std::string UseProxy, Address, Port;
        std::string WebLine;
    };
    const std::string desktop = " (the desktop's proxy settings)";
    for (const TCase& c : {
             TCase{"none", false, false, false, "False", "", "", "Web: Not using proxy"},
             TCase{"the options'", true, true, false, "True", "proxy.example", "8080",
                   "Web: Using proxy: proxy.example:8080"},
             TCase{"the desktop's", false, true, false, "True" + desktop, "desk.example", "3128",
                   "Web: Using proxy: desk.example:3128" + desktop},
             TCase{"set aside", true, true, true, "True", "proxy.example", "8080",
                   "Web: Using proxy: desk.example:3128" + desktop},
         }) {
        SCOPED_TRACE(c.What);
        // The scripted phone line is shared by the cases, so a connection of an earlier case must
        // not stay up.
        dialup_.Active.clear();
        if (c.DialUpActive) dialup_.Active = {{"office vpn", "vpn-1"}};
        TDialSettings dial;
        if (c.OptionsProxy) {
            dial.UseProxy = true;
            dial.ProxyAddress = "proxy.example";
            dial.ProxyPort = "8080";
        }
        TScriptedTransfer http;
        if (c.DesktopProxy) http.Desktop = {"desk.example", "3128", true};
        // A new view for each case, as the header lines are read by their position in the log.
        TFakeRunView view;
        TDownloadRun run(Job(dial), view, http, dialup_);
        Start(run, view);
        // Stops the test before the log is read at 10 to 12, which would be out of range in a
        // short log.
        ASSERT_GT(view.Log.size(), 12u);
        EXPECT_EQ(view.Log[10], "Use proxy server: " + c.UseProxy);
        EXPECT_EQ(view.Log[11], "Address: " + c.Address);
        EXPECT_EQ(view.Log[12], "Port: " + c.Port);
        // In the set-aside case the header still names proxy.example, but the requests carry no
        // proxy address, so ProxyOf falls back to the desktop's and this line says
        // desk.example:3128.
        EXPECT_TRUE(view.Logged(c.WebLine));
        EXPECT_TRUE(run.Outcome().AllDownloaded);
        run.Hide();
    }
}

TEST_F(DialMachineTest, KeptCredentialsDialWithoutAskingAndTheRunHangsUpAfterwards) {
    // The keys are a fixed prefix and the connection's name, so each connection has its own name
    // and password.
    secrets_.Secrets = {{"Dial-up user: Mobile", "ann"}, {"Dial-up password: Mobile", "pw"}};
    // A copy from before the run, to show at the end that credentials which were not typed are
    // left as they were.
    const auto kept = secrets_.Secrets;
    TDownloadRun run(Job(DialUp()), view_, http_, dialup_);
    Start(run);
    ASSERT_EQ(dialup_.DialCalls.size(), 1u);
    EXPECT_EQ(dialup_.DialCalls[0].User, "ann");
    EXPECT_EQ(dialup_.DialCalls[0].Password, "pw");
    EXPECT_TRUE(view_.Prompts.empty());
    EXPECT_TRUE(view_.Logged("Dialling attempt 1 of 3"));
    EXPECT_TRUE(view_.Logged("Dialling 'Mobile'"));
    EXPECT_TRUE(view_.Logged("Con: Connected"));
    EXPECT_EQ(view_.Closed, 1);
    run.Hide();
    EXPECT_TRUE(view_.Logged("Disconnecting"));
    EXPECT_EQ(dialup_.HangUps, std::vector<std::string>{"Mobile#1"});
    EXPECT_TRUE(run.Outcome().DialledByUs);
    EXPECT_EQ(secrets_.Secrets, kept);
}

TEST_F(DialMachineTest, TypedCredentialsAreKeptOnlyAfterTheirDialConnected) {
    for (const bool save : {false, true}) {
        // Without this the second pass would find the name and password kept by the first and
        // might not ask.
        secrets_.Secrets.clear();
        TFakeRunView view;
        view.Answers = {{.Ok = true, .Name = "bob", .Password = "secret", .SavePassword = save}};
        TConnectRun run(DialUp(), home_.Path(), view, dialup_);
        run.Show("d", "t");
        run.Activate(); // asks at once; the dial's progress waits in the window's queue
        ASSERT_EQ(view.Prompts.size(), 1u);
        EXPECT_EQ(view.Prompts[0].PlaceLabel, "Connection:");
        EXPECT_EQ(view.Prompts[0].Place, "Mobile");
        EXPECT_EQ(view.Prompts[0].TimeOutMinutes, 0);
        EXPECT_TRUE(secrets_.Secrets.empty()) << "nothing is kept before the dial connected";
        view.Deliver(run);
        // The connect run writes "Dialing" here where the download run writes "Dialling"; the
        // texts are compared as they stand.
        EXPECT_TRUE(view.Logged("Dialing attempt 1 of 3"));
        EXPECT_EQ(secrets_.Secrets["Dial-up user: Mobile"], "bob");
        // Counted rather than read with [], which would add the missing entry. The name is kept in
        // both passes; the password only when the user ticked it.
        EXPECT_EQ(secrets_.Secrets.count("Dial-up password: Mobile"), save ? 1u : 0u);
        EXPECT_EQ(run.Settings().ConnectionUser, "bob");
        EXPECT_EQ(run.SaveConnectionPassword(), save);
        run.Hide();
        // A connection still up would be used as it is, and the second pass would neither ask nor
        // dial.
        dialup_.Active.clear();
    }
}

TEST_F(DialMachineTest, ARefusedPasswordAsksAgainAndStartsAFreshSeries) {
    secrets_.Secrets = {{"Dial-up user: Mobile", "ann"}, {"Dial-up password: Mobile", "old"}};
    // One scripted dial: it starts, passes states 0 and 2, logged as opening the port and
    // dialling, and then fails with access denied. The second dial has no script and connects.
    dialup_.Dials = {{.StartError = 0,
                      .States = {0, 2},
                      .Error = DialErrorAccessDenied,
                      .ErrorText = "Refused"}};
    view_.Answers = {{.Ok = true, .Name = "ann", .Password = "new"}};
    TScriptedMessageBox box({mrOk});
    TDownloadRun run(Job(DialUp()), view_, http_, dialup_);
    Start(run);
    EXPECT_TRUE(view_.Logged("Con: Opening port"));
    EXPECT_TRUE(view_.Logged("Con: Dialling..."));
    EXPECT_TRUE(view_.Logged("Refused"));
    EXPECT_TRUE(view_.Logged("Cannot connect to Mobile"));
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Access Denied");
    EXPECT_EQ(box.Last().Message, "Access to Mobile denied:\r\rCheck user name and/or password.");
    // The refusal costs one message and one question, not the wait of a redial: the second call
    // follows within the same Start and carries the typed password.
    ASSERT_EQ(dialup_.DialCalls.size(), 2u);
    EXPECT_EQ(dialup_.DialCalls[1].Password, "new");
    EXPECT_EQ(view_.Closed, 1);
    EXPECT_EQ(run.Outcome().ConnectionPassword, "new");
}

TEST_F(DialMachineTest, OtherErrorsRedialAfterTheDelayUntilTheAttemptsAreUsed) {
    for (const bool automatic : {false, true}) {
        // A phone line of its own for each pass, so that DialCalls counts from zero.
        TScriptedDialup dialup;
        dialup.EntryNames = {"Mobile"};
        // One failure for each of the three attempts, since a dial without a script would connect.
        for (int i = 0; i < 3; ++i)
            dialup.Dials.push_back(
                {.StartError = 0, .States = {}, .Error = 1004, .ErrorText = "Busy"});
        secrets_.Secrets = {{"Dial-up user: Mobile", "a"}, {"Dial-up password: Mobile", "b"}};
        TFakeRunView view;
        // An automatic run has no box answer scripted, as it must not show one.
        TScriptedMessageBox box(automatic ? std::initializer_list<int>{}
                                          : std::initializer_list<int>{mrOk});
        TDialSettings dial = DialUp(3, 2);
        dial.Automatic = automatic;
        TDownloadRun run(Job(dial), view, http_, dialup);
        Start(run, view);
        // The timer ticks once a second, so a delay of 2 takes two ticks. For attempt 2 the first
        // tick leaves one dial call and the second makes it two.
        for (int attempt = 2; attempt <= 3; ++attempt) {
            ASSERT_TRUE(view.Running.count(TRunTimer::Redial)) << attempt;
            EXPECT_EQ(view.Intervals[TRunTimer::Redial], 1000);
            run.TimerFired(TRunTimer::Redial);
            EXPECT_EQ(dialup.DialCalls.size(), static_cast<size_t>(attempt - 1));
            run.TimerFired(TRunTimer::Redial);
            // Hands over the failure of the dial just made, which starts the timer for the next
            // attempt or, after the third, ends the run.
            view.Deliver(run);
            EXPECT_EQ(dialup.DialCalls.size(), static_cast<size_t>(attempt));
        }
        EXPECT_TRUE(view.Logged("Waiting for 2 seconds... 2"));
        EXPECT_TRUE(view.Logged("Dialling attempt 3 of 3"));
        EXPECT_FALSE(view.Running.count(TRunTimer::Redial));
        EXPECT_TRUE(view.Ended);
        EXPECT_TRUE(http_.Requests.empty());
        if (automatic) {
            EXPECT_EQ(box.Count(), 0u);
            EXPECT_EQ(view.Closed, 0) << "an automatic run always ends";
        } else {
            ASSERT_EQ(box.Count(), 1u);
            EXPECT_EQ(box.Last().Heading, "Cannot Connect");
            EXPECT_EQ(box.Last().Message, "Could not connect to Mobile\r\r[After 3 attempts]");
            EXPECT_EQ(view.Closed, -1);
        }
    }
}

TEST_F(DialMachineTest, AConnectionThatDropsIsNoticedAndAFileReceivedAfterIsNotKept) {
    secrets_.Secrets = {{"Dial-up user: Mobile", "a"}, {"Dial-up password: Mobile", "b"}};
    TConnectRun connect(DialUp(), home_.Path(), view_, dialup_);
    Start(connect);
    EXPECT_TRUE(view_.Running.count(TRunTimer::Check));
    // The line drops without a word to the run; it is the next tick of the check timer that finds
    // it gone.
    dialup_.Active.clear();
    connect.TimerFired(TRunTimer::Check);
    EXPECT_TRUE(view_.Logged("Connection closed"));
    EXPECT_TRUE(view_.Logged("Disconnected"));

    // An older copy of the second file, which has to survive the download that fails.
    WriteFixture(home_.Sub("down/240108.c"), "good");
    TFakeRunView view;
    TScriptedMessageBox box({mrOk});
    // The line drops after the second request is made and before its data comes. The answer is
    // still a full 200, yet the run must not put it over the good file.
    http_.BeforeAnswer = [this](size_t request) {
        if (request == 2) dialup_.Active.clear();
    };
    TDownloadRun run(Job(DialUp()), view, http_, dialup_);
    Start(run, view);
    EXPECT_EQ(run.Outcome().Downloaded, std::vector<std::string>{"240105.c"});
    ASSERT_EQ(run.Outcome().Failures.size(), 1u);
    EXPECT_EQ(run.Outcome().Failures[0].File, "240108.c");
    EXPECT_EQ(run.Outcome().Failures[0].Reason,
              "The connection was lost before the file could be kept");
    EXPECT_EQ(ReadFixture(home_.Sub("down/240108.c")), "good");
    EXPECT_EQ(box.Last().Heading, "Download Partially Unsuccessful");
    EXPECT_TRUE(view.LogShown);
    EXPECT_EQ(view.Closed, -1) << "the window stays with its log";
}

TEST_F(DialMachineTest, ARunWithoutAWebSiteLogsReportsAndCloses) {
    for (const bool automatic : {false, true}) {
        TFakeRunView view;
        TScriptedMessageBox box(automatic ? std::initializer_list<int>{}
                                          : std::initializer_list<int>{mrOk});
        TDialSettings dial;
        dial.Automatic = automatic;
        TDownloadJob job = Job(dial);
        // With no site there is nothing to ask, yet both files of the job are reported as
        // failures.
        job.WebSite.clear();
        TDownloadRun run(job, view, http_, dialup_);
        Start(run, view);
        run.Hide();
        EXPECT_TRUE(view.Logged("Web: The data source has no web site to download from"));
        EXPECT_TRUE(view.Logged("Files:    all 2 files of the list"));
        EXPECT_EQ(view.Closed, 0);
        EXPECT_EQ(box.Count(), automatic ? 0u : 1u);
        EXPECT_FALSE(run.Outcome().AllDownloaded);
        EXPECT_EQ(run.Outcome().Failures.size(), 2u);
        // Read after Hide, when the log file has its closing line.
        const std::vector<std::string> log = ReadLines(home_.Sub("down/download.log"));
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), "END LOG:");
    }
}

// Nobody is at an automatic run to type a name and password: none is asked for, neither to dial
// nor to log in to the site, and the run ends with the reason in its log.
TEST_F(DialMachineTest, AnAutomaticRunAsksForNoNameOrPassword) {
    TDialSettings online;
    // The first case stops before dialling, as no credentials are kept for Mobile. The second
    // needs no dial and stops at the login, before any request. With kept credentials an automatic
    // run does dial, as the redial test shows.
    const struct {
        TDialSettings dial;
        const char* login;
        const char* logged;
    } cases[] = {
        {DialUp(), "", "Name / password not asked: automatic run"},
        {online, "[URL]/login", "Web: Name/password not asked: automatic run"},
    };
    for (const auto& c : cases) {
        TFakeRunView view;
        TDownloadJob job = Job(c.dial);
        job.Dial.Automatic = true;
        job.LoginLocation = c.login;
        TDownloadRun run(job, view, http_, dialup_);
        Start(run, view);
        EXPECT_TRUE(view.Prompts.empty()) << c.logged;
        EXPECT_TRUE(view.Logged(c.logged));
        EXPECT_EQ(view.Closed, 0);
        EXPECT_TRUE(dialup_.DialCalls.empty());
        EXPECT_TRUE(http_.Requests.empty());
        EXPECT_FALSE(run.Outcome().AllDownloaded);
        run.Hide();
    }
}

} // namespace
