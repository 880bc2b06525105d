#include "HelpTopic.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include "DesktopOpener.h"
#include "Fixtures.h"
#include "Folders.h"
#include "OpenedPages.h"
#include "ScriptedMessageBox.h"

namespace fs = std::filesystem;

namespace {

// The program as if installed in a folder of the test's home, for as long as it lives.
class TInstalledProgram {
public:
    TInstalledProgram() { SetProgramFolder(std::string(std::getenv("HOME")) + "/prog/quintrel"); }
    ~TInstalledProgram() { SetProgramFolder(""); }
    TInstalledProgram(const TInstalledProgram&) = delete;
    TInstalledProgram& operator=(const TInstalledProgram&) = delete;
};

// A desktop whose xdg-open ends with the given status after the given seconds, as xdg-open ends
// with 3 when no program is set up to open a page, and stays as long as a browser it runs
// itself; the program's own xdg opener, with the given look-up time, is in use while it lives.
class TDesktopWithXdgOpen {
public:
    explicit TDesktopWithXdgOpen(int status, int seconds = 0,
                                 std::chrono::milliseconds lookUpTime = TXdgOpener::LookUpTime)
        : path_(std::getenv("PATH")), opener_(lookUpTime) {
        const std::string bin = std::string(std::getenv("HOME")) + "/bin";
        opened_ = bin + "/opened";
        fs::remove(opened_);
        WriteFixture(bin + "/xdg-open", "#!/bin/sh\necho \"$1\" >> \"" + opened_ + "\"\nsleep " +
                                            std::to_string(seconds) + "\nexit " +
                                            std::to_string(status) + "\n");
        fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
        setenv("PATH", (bin + ":" + path_).c_str(), 1);
        SetDesktopOpener(&opener_);
    }
    ~TDesktopWithXdgOpen() {
        SetDesktopOpener(nullptr);
        setenv("PATH", path_.c_str(), 1);
    }
    TDesktopWithXdgOpen(const TDesktopWithXdgOpen&) = delete;
    TDesktopWithXdgOpen& operator=(const TDesktopWithXdgOpen&) = delete;

    // What xdg-open was asked to open, once every xdg-open started has ended and been heard.
    std::vector<std::string> Opened() {
        const auto running = [this] {
            for (const QProcess* process : opener_.findChildren<QProcess*>())
                if (process->state() != QProcess::NotRunning) return true;
            return false;
        };
        for (int round = 0; round < 1000 && running(); ++round)
            QTest::qWait(10);
        QCoreApplication::processEvents();
        return ReadLines(opened_);
    }

private:
    std::string path_;
    std::string opened_;
    TXdgOpener opener_;
};

} // namespace

TEST(HelpTopic, OpensTheProgramsOwnPageOfTheContextAndSaysWhenItIsMissing) {
    TInstalledProgram installed;
    TOpenedPages opened;
    const std::string page = AddBackslash(HelpPath()) + "1065.htm";
    WriteFixture(page, "<html></html>");
    TScriptedMessageBox box({mrOk});

    ShowHelpTopic(1065);
    ASSERT_EQ(opened.Pages.size(), 1u);
    EXPECT_EQ(opened.Pages[0], QUrl::fromLocalFile(QString::fromStdString(page)));
    EXPECT_EQ(box.Count(), 0u);

    // No topic of its own: the contents.
    const std::string contents = AddBackslash(HelpPath()) + "index.htm";
    WriteFixture(contents, "<html></html>");
    ShowHelpTopic(0);
    ASSERT_EQ(opened.Pages.size(), 2u);
    EXPECT_EQ(opened.Pages[1], QUrl::fromLocalFile(QString::fromStdString(contents)));

    ShowHelpTopic(8815);
    EXPECT_EQ(opened.Pages.size(), 2u);
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Help Not Installed"});
    EXPECT_NE(box.Last().Message.find(HelpPath()), std::string::npos);
}

// Where the desktop has no browser, xdg-open fails after looking: the user is told what is
// missing and which page could not be shown.
TEST(HelpTopic, APageNoProgramCanShowIsNamedWithTheMissingBrowser) {
    TInstalledProgram installed;
    const std::string topic = AddBackslash(HelpPath()) + "3121.htm";
    WriteFixture(topic, "<html></html>");
    TDesktopWithXdgOpen desktop(3);
    TScriptedMessageBox box({mrOk});

    ShowHelpTopic(3121);
    EXPECT_EQ(desktop.Opened(), std::vector<std::string>{topic});
    ASSERT_EQ(box.Headings(), std::vector<std::string>{"Cannot Open Help"});
    const std::string& message = box.Last().Message;
    EXPECT_NE(message.find("\r            " + topic + "\r"), std::string::npos) << message;
    EXPECT_NE(message.find("web browser"), std::string::npos);
}

// A page the desktop's program took says nothing.
TEST(HelpTopic, APageXdgOpenTookSaysNothing) {
    TInstalledProgram installed;
    const std::string topic = AddBackslash(HelpPath()) + "3121.htm";
    WriteFixture(topic, "<html></html>");
    TDesktopWithXdgOpen desktop(0);
    TScriptedMessageBox box({mrOk});

    ShowHelpTopic(3121);
    EXPECT_EQ(desktop.Opened(), std::vector<std::string>{topic});
    EXPECT_EQ(box.Count(), 0u);
}

// Where xdg-open runs the browser itself it ends with the browser's failure: a browser that
// showed the page and was killed later is no missing browser. A browser that could not start
// ends xdg-open at once, and that is said.
TEST(HelpTopic, OnlyAViewerThatCouldNotStartIsSaidToBeMissing) {
    using namespace std::chrono_literals;
    TInstalledProgram installed;
    const std::string topic = AddBackslash(HelpPath()) + "3121.htm";
    WriteFixture(topic, "<html></html>");
    for (const auto& [seconds, said] : {std::pair{0, true}, std::pair{3, false}}) {
        TDesktopWithXdgOpen desktop(4, seconds, 2s);
        TScriptedMessageBox box({mrOk});

        ShowHelpTopic(3121);
        EXPECT_EQ(desktop.Opened(), std::vector<std::string>{topic});
        EXPECT_EQ(box.Headings(),
                  said ? std::vector<std::string>{"Cannot Open Help"} : std::vector<std::string>{})
            << "xdg-open ending after " << seconds << " s";
    }
}
