/*
 * Downloads a file over TLS into a folder that already holds an older copy, and checks when the
 * new content may replace it. Run shows the real download window, waits for its run to end and
 * returns the outcome, which the tests compare with the file on disk. One test varies whether the
 * server's certificate is trusted, the other how the server ends the connection.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <httplib.h>

#include <QSignalSpy>

#include "Fixtures.h"
#include "InternetDownloadDialog.h"
#include "ScriptedMessageBox.h"
#include "TempHome.h"
#include "TestCertificate.h"
#include "TestHttpServer.h"

namespace {

namespace fs = std::filesystem;

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class SecureDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"})
            unsetenv(name);
        fs::create_directories(folder_);
        // The old text doubles as the sign that a failed transfer left the file alone.
        WriteFixture(folder_ + "/240105.c", "yesterday");
    }
    TDownloadJob Job(const std::string& site) const {
        TDownloadJob job;
        job.WebSite = site;
        job.FileLocation = "[URL]/files";
        job.DownloadFolder = folder_;
        job.Files = {"240105.c"};
        return job;
    }
    // Runs the window until its run ends, then closes it as the user would.
    static TDownloadOutcome Run(const TDownloadJob& job) {
        TRasDownDlg window(nullptr, job);
        // The spy is attached before show() so that a run ending while the window is being shown
        // is still recorded. wait() reacts just to signals emitted after it is called, so it is
        // skipped when one has already come.
        QSignalSpy ended(&window, &TRunWindow::RunFinished);
        window.show();
        if (ended.isEmpty()) {
            EXPECT_TRUE(ended.wait(30000));
        }
        if (window.isVisible()) window.reject();
        return window.Outcome();
    }
    std::string Saved() const { return ReadFixture(folder_ + "/240105.c"); }

    TTempHome home_;
    // Built from home_, which must stay declared above it: members are initialised in declaration
    // order.
    const std::string folder_ = home_.Sub("down");
    TTestCertificate certificate_;
};

TEST_F(SecureDownloadTest, ACertificateNobodyTrustsIsRefusedAndATrustedOneIsUsed) {
    const TTestCertificate& certificate = certificate_;
    TTestHttpServer server(
        std::make_unique<httplib::SSLServer>(certificate.Cert(), certificate.Key()));
    server.Server().Get("/files/240105.c", [](const httplib::Request&, httplib::Response& r) {
        r.set_content("over TLS", "text/plain");
    });
    server.Start();
    const TDownloadJob job = Job(server.SecureUrl());
    {
        TScriptedMessageBox box({mrOk});
        const TDownloadOutcome refused = Run(job);
        EXPECT_FALSE(refused.AllDownloaded);
        ASSERT_EQ(refused.Failures.size(), 1u);
        EXPECT_FALSE(refused.Failures[0].Reason.empty());
        EXPECT_EQ(Saved(), "yesterday");
        EXPECT_TRUE(server.Seen().empty()) << "no request passes the refused handshake";
    }

    // The server and the job are those of the refused run, so the trust added here is what changes
    // the result.
    const TTrustedCertificate trust(certificate);
    const TDownloadOutcome trusted = Run(job);
    EXPECT_TRUE(trusted.AllDownloaded);
    EXPECT_EQ(Saved(), "over TLS");
}

// An answer that runs to the close is whole only when the server closed TLS itself: a bare TCP
// close may be the network's, cutting the file, and then the file counts as cut, as one whose
// length or chunks were cut does.
TEST_F(SecureDownloadTest, AnAnswerToTheCloseIsWholeOnlyWhenTheServerClosedTls) {
    const TTrustedCertificate trust(certificate_);
    for (const bool closeNotify : {true, false}) {
        SCOPED_TRACE(closeNotify ? "TLS close" : "bare TCP close");
        // The first round replaces the file with its 3000 bytes, so the old text is put back
        // before the next.
        WriteFixture(folder_ + "/240105.c", "yesterday");
        // The answer gives neither a length nor chunks, so its body ends where the connection
        // does: 3000 bytes arrive in both rounds, and the way of closing decides.
        TRawAnswerServer server("HTTP/1.0 200 OK\r\n\r\n", {.BlockBytes = 1000, .Limit = 3000},
                                {.Certificate = &certificate_, .CloseNotify = closeNotify});
        TScriptedMessageBox box({mrOk});
        const TDownloadOutcome outcome = Run(Job(server.Url()));
        if (closeNotify) {
            EXPECT_TRUE(outcome.AllDownloaded);
            EXPECT_EQ(Saved(), std::string(3000, 'x'));
            EXPECT_EQ(box.Count(), 0u);
            continue;
        }
        EXPECT_FALSE(outcome.AllDownloaded);
        EXPECT_EQ(Saved(), "yesterday");
        const std::string reason =
            "The transfer broke off after 3000 bytes (The secure connection ended without the "
            "server's TLS close, so the answer may be cut short)";
        ASSERT_EQ(outcome.Failures.size(), 1u);
        EXPECT_EQ(outcome.Failures[0].Reason, reason);
        ASSERT_EQ(box.Count(), 1u);
        // Compares the start of the message alone, so text after the reason does not matter.
        EXPECT_EQ(box.Last().Message.rfind("File:     240105.c\rError:   " + reason, 0), 0u);
        EXPECT_TRUE(
            HasLine(ReadLines(folder_ + "/download.log"), "Web: Download failed: " + reason));
    }
}

} // namespace
