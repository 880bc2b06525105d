#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

#include "DataSources.h"
#include "Dates.h"
#include "DownloadJobSettings.h"
#include "DownloadedFiles.h"
#include "DownloadServers.h"
#include "Fixtures.h"
#include "InternetDownloadDialog.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "QtHttpTransfer.h"
#include "SafeFile.h"
#include "SmallScreen.h"
#include "ScriptedMessageBox.h"
#include "TempHome.h"

namespace {

namespace fs = std::filesystem;

const char* const Prices[] = {"AAA,101.5\r\nBBB,7.25\r\n", "AAA,102\r\nBBB,7.5\r\n",
                              "AAA,99.75\r\nBBB,8\r\n"};
const char* const Names[] = {"240105.c", "240108.c", "240109.c"};

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool HasPrefix(const std::vector<std::string>& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

// The lines of a text as a reader that breaks lines at CR as well as at LF sees them (the
// message boxes do, and so do many viewers of a log).
std::vector<std::string> LinesAtAnyBreak(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text)
        if (c == '\r' || c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    return lines;
}

// No line of the text is one a server wrote for it, and every line is plain and bounded.
void ExpectNoForgedLine(const std::string& text) {
    for (const std::string& line : LinesAtAnyBreak(text)) {
        EXPECT_NE(line, "Web: Download successful");
        EXPECT_NE(line.rfind("File saved", 0), 0u) << line;
        EXPECT_LT(line.size(), 300u) << line.substr(0, 80);
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20;
        })) << line;
    }
}

class DownloadWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The desktop's proxy settings must not reach the local servers.
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY",
                                 "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
            unsetenv(name);
        folder_ = home_.Sub("down");
        fs::create_directories(folder_);
        for (int i = 0; i < 3; ++i)
            WriteFixture(home_.Sub("served/") + Names[i], Prices[i]);
        WriteFixture(home_.Sub("served/bad.c"), "should never be served");
        servers_ = std::make_unique<TDownloadServers>(home_.Sub("served"));
    }
    void TearDown() override { SetSaveFault({}); }

    TDownloadJob Job(const std::string& location, std::vector<std::string> files) {
        TDownloadJob job;
        job.WebSite = servers_->Site.Url();
        job.FileLocation = "[URL]/" + location;
        job.DownloadFolder = folder_;
        job.Files = std::move(files);
        // Long enough for a busy test machine; the stalling route shortens it.
        job.StallTimeoutMs = 10000;
        job.MaxFileBytes = MaxAnswerBytes(DownloadPrices);
        job.FileKind = AnswerKindName(DownloadPrices);
        return job;
    }
    // Runs the window until its run ends, then closes it as the user would.
    TDownloadOutcome Run(const TDownloadJob& job,
                         const std::function<void(TRasDownDlg&)>& during = {}) {
        TRasDownDlg window(nullptr, job);
        QSignalSpy ended(&window, &TRunWindow::RunFinished);
        window.show();
        if (during) during(window);
        if (ended.isEmpty()) {
            EXPECT_TRUE(ended.wait(30000));
        }
        closedItself_ = !window.isVisible();
        if (window.isVisible()) window.reject();
        return window.Outcome();
    }
    std::string Saved(const std::string& name) const { return ReadFixture(folder_ + "/" + name); }
    std::vector<std::string> Log() const { return ReadLines(folder_ + "/download.log"); }
    // Only the files a test expects lie in the folder: no temporary file is left behind.
    void ExpectFolderHolds(std::vector<std::string> names) const {
        names.push_back("download.log");
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder_))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(found, names);
    }

    TTempHome home_;
    std::string folder_;
    std::unique_ptr<TDownloadServers> servers_;
    bool closedItself_ = false;
};

TEST_F(DownloadWindowTest, EveryFileArrivesWithTheLogAndTheWindowCloses) {
    const TDownloadOutcome outcome = Run(Job("files", {Names[0], Names[1], Names[2]}));
    EXPECT_TRUE(closedItself_);
    EXPECT_TRUE(outcome.AllDownloaded);
    EXPECT_TRUE(outcome.Failures.empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Saved(Names[i]), Prices[i]);
    ExpectFolderHolds({Names[0], Names[1], Names[2]});
    const std::vector<std::string> log = Log();
    ASSERT_GT(log.size(), 20u);
    EXPECT_EQ(log[0].rfind("Date: ", 0), 0u);
    EXPECT_EQ(log[4], "Web site : " + servers_->Site.Url());
    EXPECT_EQ(log[5], "Save in : " + folder_);
    EXPECT_EQ(log[7], "Never dial: True");
    EXPECT_EQ(log[14], "Number of files: 3");
    EXPECT_EQ(log[16], "File   1: 240105.c");
    EXPECT_TRUE(Has(log, "START LOG:"));
    EXPECT_TRUE(Has(log, "Never dial. Assume already connected."));
    EXPECT_TRUE(Has(log, "Web: Not using proxy"));
    EXPECT_TRUE(Has(log, "Web: " + servers_->Site.Url("/files/240108.c")));
    EXPECT_TRUE(Has(log, "Web: Download file 2: 240108.c"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "Web: Download successful"), 3);
    EXPECT_EQ(log.back(), "END LOG:");
}

TEST_F(DownloadWindowTest, AFailedFileLeavesTheEarlierCopyAndTheReportSaysWhy) {
    struct {
        const char* Route;
        const char* Reason;
    } cases[] = {
        {"missing", "404 Not Found"},
        {"broken", "500 Internal Server Error"},
        {"cut", "The transfer broke off after 400 of 1000 bytes"},
        {"stall", "The server stopped answering"},
        {"moved", "401 Unauthorized"}, // the other host asks, and is told nothing
        {"endless", "Refused: the answer is larger than a price file can be (more than 13336576 "
                    "bytes)"},
        {"huge", "Refused: the answer is larger than a price file can be"},
        {"silent", "The server stopped answering"},
        {"loop", "Too many redirects"},
        {"hops/0", "Too many redirects"},        // the good files come through five redirects
        {"local", "Unknown protocol specified"}, // a redirect to a file of this computer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Route);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        WriteFixture(folder_ + "/bad.c", "yesterday's good prices");
        TScriptedMessageBox box({mrOk});
        TDownloadJob job = Job(c.Route, {Names[0], "bad.c", Names[1]});
        if (std::string(c.Route) == "stall" || std::string(c.Route) == "silent")
            job.StallTimeoutMs = 1500;
        const TDownloadOutcome outcome = Run(job);
        EXPECT_FALSE(closedItself_) << "the window stays with its log";
        EXPECT_FALSE(outcome.AllDownloaded);
        EXPECT_EQ(Saved("bad.c"), "yesterday's good prices");
        ExpectFolderHolds({Names[0], "bad.c", Names[1]});
        ASSERT_EQ(outcome.Failures.size(), 1u);
        EXPECT_EQ(outcome.Failures[0].File, "bad.c");
        EXPECT_EQ(outcome.Failures[0].Reason.rfind(c.Reason, 0), 0u) << outcome.Failures[0].Reason;
        ASSERT_EQ(box.Count(), 1u);
        EXPECT_EQ(box.Last().Heading, "Download Partially Unsuccessful");
        EXPECT_EQ(box.Last().Message.rfind(std::string("File:     bad.c\rError:   ") + c.Reason, 0),
                  0u);
        EXPECT_NE(box.Last().Message.find("1 of the 3 files has not been successfully"),
                  std::string::npos);
        const std::vector<std::string> log = Log();
        EXPECT_TRUE(HasPrefix(log, std::string("Web: Download failed: ") + c.Reason));
        EXPECT_TRUE(Has(log, "Download Partially Unsuccessful"));
        EXPECT_EQ(std::count(log.begin(), log.end(), "Web: Download successful"), 2);
    }
}

// An answer is bounded as it arrives, whatever its framing: one chunk of a gigabyte, or an answer
// without a length that never ends, is refused once it passes what a price file can hold, and
// no more of it than that (and what the connection holds on the way) is ever taken in.
TEST_F(DownloadWindowTest, AnAnswerIsBoundedAsItArrivesWhateverItsFraming) {
    const std::uint64_t bound = MaxAnswerBytes(DownloadPrices);
    // What the sockets at both ends may hold beyond what the program read.
    const std::uint64_t margin = std::uint64_t{32} << 20;
    const struct {
        const char* Case;
        const char* Head;
    } cases[] = {
        {"one chunk of a gigabyte", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                    "40000000\r\n"},
        {"no length, without end", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TRawAnswerServer server(c.Head, {});
        WriteFixture(folder_ + "/bad.c", "yesterday's good prices");
        TDownloadJob job = Job("files", {"bad.c"});
        job.WebSite = server.Url();
        TScriptedMessageBox box({mrOk});
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        const TDownloadOutcome outcome = Run(job);
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        EXPECT_LT(server.Sent(), bound + margin);
        // Far from the gigabyte, with room for the memory checker's keeping of freed blocks.
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256 * 1024) << "the answer is not held";
        ASSERT_EQ(outcome.Failures.size(), 1u);
        const std::string reason =
            "Refused: the answer is larger than a price file can be (more than " +
            std::to_string(bound) + " bytes)";
        EXPECT_EQ(outcome.Failures[0].Reason, reason);
        EXPECT_EQ(box.Last().Message.rfind("File:     bad.c\rError:   " + reason, 0), 0u);
        EXPECT_TRUE(Has(Log(), "Web: Download failed: " + reason));
        EXPECT_EQ(Saved("bad.c"), "yesterday's good prices");
        ExpectFolderHolds({"bad.c"});
    }
}

// An answer that comes slower than the least rate (a byte now and then, never stalling) is ended
// with why, while a slow line that keeps well above it completes. A window of a second stands
// for the minute of a real run.
TEST_F(DownloadWindowTest, ATrickleIsEndedAndASlowLineCompletes) {
    const TLeastRate rate{.WindowMs = 1000, .Bytes = 100};
    TRawAnswerServer trickle("HTTP/1.0 200 OK\r\n\r\n", {.BlockBytes = 1, .PauseMs = 250});
    TRawAnswerServer slow("HTTP/1.0 200 OK\r\n\r\n",
                          {.BlockBytes = 512, .PauseMs = 50, .Limit = 16 * 1024});
    WriteFixture(folder_ + "/bad.c", "yesterday's good prices");
    TDownloadJob job = Job("files", {"bad.c"});
    job.WebSite = trickle.Url();
    job.LeastRate = rate;
    {
        TScriptedMessageBox box({mrOk});
        const TDownloadOutcome outcome = Run(job);
        ASSERT_EQ(outcome.Failures.size(), 1u);
        const std::string& reason = outcome.Failures[0].Reason;
        EXPECT_EQ(reason.rfind("Refused: the answer came too slowly (", 0), 0u) << reason;
        EXPECT_NE(reason.find(" bytes in 1 second, fewer than 100)"), std::string::npos) << reason;
        EXPECT_EQ(box.Last().Message.rfind("File:     bad.c\rError:   " + reason, 0), 0u);
        EXPECT_TRUE(Has(Log(), "Web: Download failed: " + reason));
        EXPECT_EQ(Saved("bad.c"), "yesterday's good prices");
    }
    job.WebSite = slow.Url();
    const TDownloadOutcome outcome = Run(job);
    EXPECT_TRUE(outcome.AllDownloaded);
    EXPECT_EQ(Saved("bad.c"), std::string(16 * 1024, 'x'));
}

// Interim answers ("100 Continue") are bounded and are no progress of the answer: a server that
// sends them without end, fast or slowly, has the request ended with why in the log and the
// report, and a run nobody attends ends by itself; a few before the answer do no harm.
TEST_F(DownloadWindowTest, InterimAnswersWithoutEndEndTheRequestWithTheirReason) {
    const struct {
        const char* Case;
        std::string Interim;
        int PauseMs;
        std::string Reason;
    } cases[] = {
        {"without end", "HTTP/1.1 100 Continue\r\n\r\n", 0,
         "Refused: more than 10 interim answers (such as \"100 Continue\") came before the "
         "answer"},
        // Far more bytes a second than the least rate asks, were they counted.
        {"slowly", "HTTP/1.1 102 Processing\r\nX-Wait: " + std::string(1000, 'w') + "\r\n\r\n", 250,
         "Refused: the answer came too slowly (0 bytes in 1 second, fewer than 100)"},
    };
    for (const auto& c : cases)
        for (const bool automatic : {false, true}) {
            SCOPED_TRACE(std::string(c.Case) + (automatic ? ", automatic" : ""));
            TRawAnswerServer server("",
                                    {.BlockBytes = 1, .PauseMs = c.PauseMs, .Filler = c.Interim});
            WriteFixture(folder_ + "/bad.c", "yesterday's good prices");
            TDownloadJob job = Job("files", {"bad.c"});
            job.WebSite = server.Url();
            job.LeastRate = {.WindowMs = 1000, .Bytes = 100};
            job.Dial.Automatic = automatic;
            TScriptedMessageBox box(automatic ? std::initializer_list<int>{}
                                              : std::initializer_list<int>{mrOk});
            const TDownloadOutcome outcome = Run(job);
            ASSERT_EQ(outcome.Failures.size(), 1u);
            EXPECT_EQ(outcome.Failures[0].Reason, c.Reason);
            const std::vector<std::string> log = Log();
            EXPECT_TRUE(Has(log, "Web: Download failed: " + c.Reason));
            EXPECT_TRUE(Has(log, "Error:   " + c.Reason)) << "the report, logged";
            EXPECT_EQ(Saved("bad.c"), "yesterday's good prices");
            if (automatic) {
                EXPECT_TRUE(closedItself_);
                EXPECT_EQ(box.Count(), 0u);
            } else {
                ASSERT_EQ(box.Count(), 1u);
                EXPECT_EQ(box.Last().Message.rfind("File:     bad.c\rError:   " + c.Reason, 0), 0u);
            }
        }
    std::string interims;
    for (int i = 0; i < 3; ++i)
        interims += "HTTP/1.1 100 Continue\r\n\r\n";
    TRawAnswerServer server(interims + "HTTP/1.0 200 OK\r\n\r\n", {.Limit = 5000});
    TDownloadJob job = Job("files", {"bad.c"});
    job.WebSite = server.Url();
    EXPECT_TRUE(Run(job).AllDownloaded);
    EXPECT_EQ(Saved("bad.c"), std::string(5000, 'x'));
}

// What a server says (its reason phrase, a header the program quotes) reaches the log and the
// messages as one bounded line: both break lines at CR as well as LF, and a failing server must
// not write lines of its choosing ("Web: Download successful" for a file that failed).
TEST_F(DownloadWindowTest, AServersTextReachesTheLogAndTheMessagesAsOneBoundedLine) {
    using namespace std::string_literals;
    const std::string saved = folder_ + "/bad.c";
    const std::string forged = "\rWeb: Download successful\rFile saved: " + saved + "\r";
    const struct {
        const char* Case;
        std::string Head;
        std::string Reason;
    } cases[] = {
        {"line breaks in the reason", "HTTP/1.1 500 Oops" + forged + "\r\n\r\n",
         "500 Oops Web: Download successful File saved: " + saved + " "},
        {"other control characters", "HTTP/1.1 503 A\0B\x1b[2J\x07\x7f\x81\tC\r\r\n\r\n"s,
         "503 A B [2J    C "},
        {"a reason of 60000 characters", "HTTP/1.1 502 " + std::string(60000, 'R') + "\r\n\r\n",
         "502 " + std::string(197, 'R') + "..."},
        {"a transfer coding",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip" + forged +
             ", chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
         "Refused: the answer is sent in a transfer coding the program does not read (gzip Web: "
         "Download successful File saved: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TRawAnswerServer server(c.Head, {.Limit = 0});
        WriteFixture(saved, "yesterday's good prices");
        TDownloadJob job = Job("files", {"bad.c"});
        job.WebSite = server.Url();
        TScriptedMessageBox box({mrOk});
        // The window keeps its buttons on the screen whatever its status line says.
        ::testing::AssertionResult fits = ::testing::AssertionFailure() << "the run never ended";
        const TDownloadOutcome outcome = Run(job, [&fits](TRasDownDlg& window) {
            QObject::connect(&window, &TRunWindow::RunFinished, &window,
                             [&fits, &window] { fits = FitsSmallScreen(window); });
        });
        EXPECT_TRUE(fits);
        ASSERT_EQ(outcome.Failures.size(), 1u);
        EXPECT_EQ(outcome.Failures[0].Reason.rfind(c.Reason, 0), 0u) << outcome.Failures[0].Reason;
        EXPECT_EQ(Saved("bad.c"), "yesterday's good prices");
        ASSERT_EQ(box.Count(), 1u);
        EXPECT_EQ(box.Last().Message.rfind("File:     bad.c\rError:   " + c.Reason, 0), 0u);
        ExpectNoForgedLine(box.Last().Message);
        ExpectNoForgedLine(ReadFixture(folder_ + "/download.log"));
        EXPECT_TRUE(HasPrefix(Log(), "Web: Download failed: " + c.Reason));
    }
}

// A proxy that asks for a login stands in the way of every request, and the program has no
// login to give it: the proxy is named as the problem, never the site's user name and password,
// and no retry is offered that cannot succeed. Over http the proxy answers itself; over https it
// refuses the tunnel.
TEST_F(DownloadWindowTest, AProxyThatAsksForALoginIsNamedWithoutARetry) {
    TRawAnswerServer proxy(
        "HTTP/1.1 407 Proxy Authentication Required\r\n"
        "Proxy-Authenticate: Basic realm=\"office\"\r\nContent-Length: 0\r\n\r\n",
        {.Limit = 0});
    const std::string port = proxy.Url().substr(proxy.Url().rfind(':') + 1);
    const std::string cause = "The proxy server 127.0.0.1:" + port + " asks for a login";
    for (const char* site : {"http://prices.example.invalid", "https://prices.example.invalid"}) {
        SCOPED_TRACE(site);
        TDownloadJob job = Job("secure", {Names[0]});
        job.WebSite = site;
        job.Dial.UseProxy = true;
        job.Dial.ProxyAddress = "127.0.0.1";
        job.Dial.ProxyPort = port;
        job.LoginLocation = "[URL]/secure/login";
        job.SourceUser = SiteUser;
        job.SourcePassword = SitePassword;
        {
            TScriptedMessageBox box({mrOk});
            const TDownloadOutcome outcome = Run(job);
            EXPECT_FALSE(outcome.AllDownloaded);
            ASSERT_EQ(box.Count(), 1u);
            EXPECT_EQ(box.Last().Heading, "Login Failed");
            EXPECT_EQ(box.Last().Buttons, mbOK);
            EXPECT_EQ(box.Last().Message,
                      "Login to " + job.WebSite + " failed.\r\r" + cause +
                          ".\r\rThe program cannot log in to a proxy server. Choose one that needs "
                          "no login (Options | Download | Internet, or the desktop's proxy "
                          "settings), or ask whoever runs the proxy to let the program through.");
            EXPECT_TRUE(Has(Log(), "Web: Login failed: " + cause));
        }
        job.LoginLocation.clear();
        TScriptedMessageBox box({mrOk});
        const TDownloadOutcome outcome = Run(job);
        ASSERT_EQ(outcome.Failures.size(), 1u);
        EXPECT_EQ(outcome.Failures[0].Reason, cause);
    }
}

TEST_F(DownloadWindowTest, TheLoginIsCheckedAndItsCredentialsGoToTheSiteAlone) {
    TDownloadJob job = Job("moved", {Names[0]});
    job.LoginLocation = "../secure/login";
    job.SourceUser = SiteUser;
    job.SourcePassword = SitePassword;
    TDownloadOutcome outcome = Run(job);
    EXPECT_TRUE(outcome.AllDownloaded);
    EXPECT_EQ(Saved(Names[0]), std::string("moved ") + Prices[0]);
    EXPECT_TRUE(Has(Log(), "Web: Name/password OK"));
    EXPECT_TRUE(servers_->Site.SawTarget("/secure/login"));
    for (const TTestHttpServer::TSeen& seen : servers_->Other.Seen())
        EXPECT_EQ(seen.Authorization, "") << seen.Target;

    job.FileLocation = "[URL]/secure";
    job.Files = {Names[1]};
    outcome = Run(job);
    EXPECT_TRUE(outcome.AllDownloaded);
    EXPECT_EQ(Saved(Names[1]), Prices[1]);
}

TEST_F(DownloadWindowTest, ARefusedLoginFetchesNothingAndAsksToTryAgain) {
    struct {
        const char* Login;
        const char* Reason;
    } cases[] = {
        {"[URL]/secure/login", "401 Unauthorized"},
        {"[URL]/endless/badlogin",
         "Refused: the answer is larger than a login page can be (more than 4194304 bytes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Login);
        WriteFixture(folder_ + "/" + Names[0], "earlier");
        TDownloadJob job = Job("secure", {Names[0]});
        job.LoginLocation = c.Login;
        job.SourceUser = SiteUser;
        job.SourcePassword = "wrong";
        TScriptedMessageBox box({mrNo});
        const TDownloadOutcome outcome = Run(job);
        EXPECT_FALSE(outcome.AllDownloaded);
        ASSERT_EQ(box.Count(), 1u);
        EXPECT_EQ(box.Last().Heading, "Login Failed");
        if (std::string(c.Reason) == "401 Unauthorized") {
            EXPECT_EQ(box.Last().Message, "Login to " + job.WebSite +
                                              " failed.\r\rCheck your user name and/or password.\r\r"
                                              "Check that your subscription has not expired.\r\r"
                                              "Do you want to try again?");
        }
        EXPECT_FALSE(servers_->Site.SawTarget(std::string("/secure/") + Names[0]));
        EXPECT_EQ(Saved(Names[0]), "earlier");
        const std::vector<std::string> log = Log();
        EXPECT_TRUE(Has(log, std::string("Web: Login failed: ") + c.Reason));
        EXPECT_EQ(outcome.SourcePassword, "") << "a refused password is forgotten";
    }
}

// An allocation that fails while an answer is handled ends that request as failed, with why;
// it never reaches the event loop, which would end the program and the user's unsaved work.
TEST_F(DownloadWindowTest, AnAllocationThatFailsEndsTheRequestAndNotTheProgram) {
    class TStarved : public THttpReceiver {
    public:
        bool ReceiveData(const char*, long long) override { throw std::bad_alloc(); }
        void ReceiveProgress(long long, long long) override {}
        void RequestFinished(const THttpOutcome& outcome) override {
            Outcome = outcome;
            Done = true;
        }
        THttpOutcome Outcome;
        bool Done = false;
    } starved;
    TQtHttpTransfer http;
    THttpRequest request;
    request.Url = servers_->Site.Url("/files/") + Names[0];
    http.Get(request, starved);
    QElapsedTimer waited;
    waited.start();
    while (!starved.Done && waited.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_TRUE(starved.Done);
    EXPECT_FALSE(TransferSucceeded(starved.Outcome));
    EXPECT_EQ(TransferFailureText(starved.Outcome), "There was not enough memory for the answer");
}

TEST_F(DownloadWindowTest, ALoginThatReachesNoHostSaysSoAndBlamesNoPassword) {
    std::string closed;
    {
        TTestHttpServer gone;
        gone.Start();
        closed = gone.Url();
    }
    TDownloadJob job = Job("secure", {Names[0]});
    job.WebSite = closed;
    job.LoginLocation = "[URL]/secure/login";
    job.SourceUser = SiteUser;
    job.SourcePassword = SitePassword;
    TScriptedMessageBox box({mrNo});
    const TDownloadOutcome outcome = Run(job);
    EXPECT_FALSE(outcome.AllDownloaded);
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Login Failed");
    const std::string& message = box.Last().Message;
    EXPECT_EQ(
        message.rfind("Login to " + closed + " failed.\r\rThe host could not be reached (", 0), 0u)
        << message;
    EXPECT_EQ(message.find("password"), std::string::npos) << message;
    EXPECT_TRUE(HasPrefix(Log(), "Web: Login failed: The host could not be reached ("));
}

TEST_F(DownloadWindowTest, NamesThatWouldLeaveTheFolderAreRefusedWithoutARequest) {
    TScriptedMessageBox box({mrOk});
    const TDownloadOutcome outcome =
        Run(Job("files", {"../escape.c", "sub/x.c", "a\\b.c", Names[0]}));
    EXPECT_EQ(outcome.Downloaded, std::vector<std::string>{Names[0]});
    ASSERT_EQ(outcome.Failures.size(), 3u);
    for (const TFileFailure& failure : outcome.Failures)
        EXPECT_EQ(failure.Reason, "Refused: the name is not a plain file name");
    EXPECT_EQ(servers_->Site.Seen().size(), 1u);
    EXPECT_FALSE(fs::exists(home_.Sub("escape.c")));
}

TEST_F(DownloadWindowTest, CancelStopsTheTransferAndTheReportNamesWhatWasNotFetched) {
    WriteFixture(folder_ + "/bad.c", "kept");
    TScriptedMessageBox box({mrOk});
    TDownloadJob job = Job("stall", {"bad.c", Names[0]});
    job.StallTimeoutMs = 60000;
    const TDownloadOutcome outcome = Run(job, [this](TRasDownDlg& window) {
        while (!servers_->Site.SawTarget("/stall/bad.c"))
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        QTimer::singleShot(50, &window, [&window] { window.reject(); });
    });
    EXPECT_FALSE(outcome.AllDownloaded);
    EXPECT_EQ(Saved("bad.c"), "kept");
    ASSERT_EQ(outcome.Failures.size(), 2u);
    EXPECT_EQ(outcome.Failures[0].Reason, "Connection aborted on request");
    EXPECT_EQ(outcome.Failures[1].File, Names[0]);
    EXPECT_EQ(outcome.Failures[1].Reason, "Not fetched: the download was cancelled");
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Download Unsuccessful");
    const std::vector<std::string> log = Log();
    EXPECT_TRUE(Has(log, "Web: Cancel button clicked"));
    EXPECT_EQ(log.back(), "END LOG:");
    ExpectFolderHolds({"bad.c"});
}

TEST_F(DownloadWindowTest, TheProxyOfTheOptionsCarriesTheRequests) {
    TDownloadJob job = Job("files", {Names[0]});
    job.WebSite = "http://prices.example.invalid";
    job.Dial.UseProxy = true;
    job.Dial.ProxyAddress = "127.0.0.1";
    job.Dial.ProxyPort = std::to_string(servers_->Proxy.Port());
    const TDownloadOutcome outcome = Run(job);
    EXPECT_TRUE(outcome.AllDownloaded);
    EXPECT_EQ(Saved(Names[0]), "via proxy http://prices.example.invalid/files/240105.c");
    EXPECT_TRUE(Has(Log(), "Web: Using proxy: 127.0.0.1:" + job.Dial.ProxyPort));
}

// The log names the proxy the requests went through, whether the options name it or the
// desktop's settings do, and says none when they went straight to the server.
TEST_F(DownloadWindowTest, TheLogNamesTheProxyTheRequestsWentThrough) {
    const std::string proxyPort = std::to_string(servers_->Proxy.Port());
    const std::string proxyUrl = "http://127.0.0.1:" + proxyPort;
    const std::string elsewhere = "http://prices.example.invalid";
    const std::string viaProxy = "via proxy " + elsewhere + "/files/240105.c";
    const std::string desktop = " (the desktop's proxy settings)";
    struct TCase {
        const char* What;
        std::string DesktopProxy; // http_proxy; empty for none
        std::string NoProxy;      // no_proxy
        bool OptionsProxy;
        bool Elsewhere; // the site only the proxy knows
        std::string Saved;
        // The header's lines after "Use proxy server: ", "Address: " and "Port: ".
        std::string UseProxy, Address, Port;
        std::string WebLine;
    };
    for (const TCase& c : {
             TCase{"none", "", "", false, false, Prices[0], "False", "", "",
                   "Web: Not using proxy"},
             TCase{"the desktop's", proxyUrl, "", false, true, viaProxy, "True" + desktop,
                   "127.0.0.1", proxyPort, "Web: Using proxy: 127.0.0.1:" + proxyPort + desktop},
             // The options' proxy goes first; the desktop's here leads nowhere.
             TCase{"the options'", "http://127.0.0.1:1", "", true, true, viaProxy, "True",
                   "127.0.0.1", proxyPort, "Web: Using proxy: 127.0.0.1:" + proxyPort},
             TCase{"a site the desktop's settings leave out", proxyUrl, "127.0.0.1", false, false,
                   Prices[0], "False", "", "", "Web: Not using proxy"},
         }) {
        SCOPED_TRACE(c.What);
        if (!c.DesktopProxy.empty()) setenv("http_proxy", c.DesktopProxy.c_str(), 1);
        if (!c.NoProxy.empty()) setenv("no_proxy", c.NoProxy.c_str(), 1);
        TDownloadJob job = Job("files", {Names[0]});
        if (c.Elsewhere) job.WebSite = elsewhere;
        if (c.OptionsProxy) {
            job.Dial.UseProxy = true;
            job.Dial.ProxyAddress = "127.0.0.1";
            job.Dial.ProxyPort = proxyPort;
        }
        const TDownloadOutcome outcome = Run(job);
        unsetenv("http_proxy");
        unsetenv("no_proxy");
        EXPECT_TRUE(outcome.AllDownloaded);
        EXPECT_EQ(Saved(Names[0]), c.Saved);
        const std::vector<std::string> log = Log();
        ASSERT_GT(log.size(), 12u);
        EXPECT_EQ(log[10], "Use proxy server: " + c.UseProxy);
        EXPECT_EQ(log[11], "Address: " + c.Address);
        EXPECT_EQ(log[12], "Port: " + c.Port);
        EXPECT_TRUE(Has(log, c.WebLine));
    }
}

TEST_F(DownloadWindowTest, AFixedLocalNameKeepsTheLastGoodFile) {
    TScriptedMessageBox box({mrOk});
    TDownloadJob job = Job("missing", {Names[0], "bad.c"});
    job.FixedLocalName = "today.c";
    const TDownloadOutcome outcome = Run(job);
    EXPECT_FALSE(outcome.AllDownloaded);
    EXPECT_EQ(Saved("today.c"), Prices[0]);
    ExpectFolderHolds({"today.c"});
}

TEST_F(DownloadWindowTest, AFileThatCannotBeWrittenFailsAndTheOldOneStays) {
    WriteFixture(folder_ + "/" + Names[0], "old");
    SetSaveFault(
        [](TSaveStep step, const std::string&) { return step == TSaveStep::Write ? ENOSPC : 0; });
    TScriptedMessageBox box({mrOk});
    const TDownloadOutcome outcome = Run(Job("files", {Names[0]}));
    SetSaveFault({});
    ASSERT_EQ(outcome.Failures.size(), 1u);
    EXPECT_EQ(outcome.Failures[0].Reason,
              "Disc full: Cannot save the file " + folder_ + "/" + Names[0]);
    EXPECT_EQ(Saved(Names[0]), "old");
}

// Date-named price files: a day the server has no file for, before a day whose file came, is a
// day without prices (a bank holiday), when the user has prices of a day before it. The run
// succeeds with the files that came and names those days; a newest day that is missing, or any
// failure of another kind, still fails the run.
TEST_F(DownloadWindowTest, DaysWithoutAFileBeforeALaterDaysFileAreDaysWithoutPrices) {
    TScriptedMessageBox box({mrOk});
    TDownloadJob job = Job("files", {"240104.c", Names[0], "240107.c", Names[2]});
    job.DateStyle = 4;
    job.FirstKnownDay = DMYToDay(3, 1, 124);
    TDownloadOutcome outcome = Run(job);
    EXPECT_TRUE(closedItself_);
    EXPECT_TRUE(outcome.AllDownloaded);
    EXPECT_TRUE(outcome.Failures.empty());
    EXPECT_EQ(outcome.Downloaded, (std::vector<std::string>{Names[0], Names[2]}));
    EXPECT_EQ(outcome.NoPriceDays, (std::vector<std::string>{"240104.c", "240107.c"}));
    ExpectFolderHolds({Names[0], Names[2]});
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Days Without Prices");
    EXPECT_EQ(box.Last().Kind, mtInformation);
    EXPECT_NE(box.Last().Message.find(":\r\r04Jan24   240104.c\r07Jan24   240107.c\r\r"),
              std::string::npos)
        << box.Last().Message;
    const std::vector<std::string> log = Log();
    EXPECT_TRUE(Has(log, "Days Without Prices"));
    EXPECT_TRUE(Has(log, "04Jan24   240104.c"));
    EXPECT_TRUE(Has(log, "07Jan24   240107.c"));

    // Without a day the user has prices of, the run's first day lies before the first file the
    // service has: it is no day without prices, and no failure either; the log notes it.
    TScriptedMessageBox firstBox({mrOk});
    job.FirstKnownDay = 0;
    outcome = Run(job);
    EXPECT_TRUE(outcome.AllDownloaded);
    EXPECT_EQ(outcome.NoPriceDays, std::vector<std::string>{"240107.c"});
    EXPECT_EQ(outcome.BeforeFirstFile, std::vector<std::string>{"240104.c"});
    EXPECT_EQ(firstBox.Last().Message.find("240104.c"), std::string::npos);
    EXPECT_TRUE(Has(Log(), "Not on the web site, being older than its first file: 1 day"));
    EXPECT_TRUE(Has(Log(), "04Jan24   240104.c"));

    const struct {
        const char* What;
        const char* Location;
        std::vector<std::string> Files;
        std::vector<std::string> Failed;
    } failing[] = {
        {"the newest day missing", "files", {Names[0], "240107.c"}, {"240107.c"}},
        {"a server error beside", "broken", {"240104.c", "bad.c", Names[0]}, {"240104.c", "bad.c"}},
        {"a cut transfer beside", "cut", {"240104.c", Names[0], "bad.c"}, {"240104.c", "bad.c"}},
    };
    for (const auto& c : failing) {
        SCOPED_TRACE(c.What);
        TScriptedMessageBox failedBox({mrOk});
        job = Job(c.Location, c.Files);
        job.DateStyle = 4;
        outcome = Run(job);
        EXPECT_FALSE(outcome.AllDownloaded);
        EXPECT_TRUE(outcome.NoPriceDays.empty());
        std::vector<std::string> failed;
        for (const TFileFailure& f : outcome.Failures)
            failed.push_back(f.File);
        EXPECT_EQ(failed, c.Failed);
        EXPECT_EQ(failedBox.Last().Heading, "Download Partially Unsuccessful");
        EXPECT_FALSE(Has(Log(), "Days Without Prices"));
    }
}

// An answer that holds no price line of the source's layout (a service's maintenance page,
// bytes of nothing) is no day of prices: the day's name is left as it was, and what came is
// kept beside it under a name that says so and that no list of the source's files takes.
TEST_F(DownloadWindowTest, AFileWithoutAPriceLineIsRefusedAndKeptBesideIt) {
    const std::string page = "<html><head><title>Maintenance</title></head>\r\n"
                             "<body><p>Back at 6pm, 10 minutes</p></body></html>\r\n";
    WriteFixture(home_.Sub("served/240110.c"), page);
    TMasterFile source;
    TMasterFiles::PresetCorvantaClose(source);
    for (const char* before : {"", "ACM,99\r\n"}) {
        SCOPED_TRACE(before);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        if (*before != '\0') WriteFixture(folder_ + "/240110.c", before);
        TScriptedMessageBox box({mrOk});
        TDownloadJob job = Job("files", {Names[0], "240110.c"});
        job.ContentLine = [layout = source.PriceFile](std::string_view line) {
            return IsPriceLine(layout, FileOfClose, line);
        };
        const TDownloadOutcome outcome = Run(job);
        EXPECT_FALSE(outcome.AllDownloaded);
        EXPECT_EQ(outcome.Downloaded, std::vector<std::string>{Names[0]});
        ASSERT_EQ(outcome.Failures.size(), 1u);
        const std::string reason = "Refused: the file holds no prices in the data source's "
                                   "layout (kept as 240110.c.not-prices)";
        EXPECT_EQ(outcome.Failures[0].Reason, reason);
        EXPECT_EQ(Saved("240110.c.not-prices"), page);
        EXPECT_EQ(Saved(Names[0]), Prices[0]);
        if (*before != '\0') {
            EXPECT_EQ(Saved("240110.c"), before) << "a good file is never replaced";
            ExpectFolderHolds({Names[0], "240110.c", "240110.c.not-prices"});
        } else {
            ExpectFolderHolds({Names[0], "240110.c.not-prices"});
        }
        EXPECT_EQ(box.Last().Message.rfind("File:     240110.c\rError:   " + reason, 0), 0u);
        EXPECT_TRUE(Has(Log(), "Web: Download failed: " + reason));
    }
}

// Nobody is at an automatic run: whatever the server does, the run shows nothing, asks nothing,
// closes its window by itself and leaves the reason in the log.
TEST_F(DownloadWindowTest, AnAutomaticRunEndsByItselfWhateverTheServerDoes) {
    const struct {
        const char* location;
        const char* login;
        const char* password;
        const char* logged;
    } cases[] = {
        {"broken", "", "", "Error:   500 Internal Server Error"},
        {"missing", "", "", "Error:   404 Not Found"},
        {"secure", "[URL]/secure/login", "", "Web: Name/password not asked: automatic run"},
        {"secure", "[URL]/secure/login", "wrong", "Web: Login failed: 401 Unauthorized"},
    };
    for (const auto& c : cases) {
        TDownloadJob job = Job(c.location, {"bad.c"});
        job.Dial.Automatic = true;
        job.LoginLocation = c.login;
        job.SourceUser = *c.password != '\0' ? SiteUser : "";
        job.SourcePassword = c.password;
        TScriptedMessageBox box;
        TModalWatch watch;
        const TDownloadOutcome outcome = Run(job);
        EXPECT_TRUE(closedItself_) << c.logged;
        EXPECT_FALSE(outcome.AllDownloaded);
        EXPECT_EQ(box.Count(), 0u);
        EXPECT_EQ(watch.Seen, std::vector<std::string>{}) << c.logged;
        EXPECT_TRUE(Has(Log(), c.logged)) << c.logged;
    }
}

} // namespace
