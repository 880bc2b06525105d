/*
 * Checks dialling through nmcli with a shell script put in its place. The script writes each
 * command line to a file and answers by fixed patterns, so a test sees both what was asked and
 * what was made of the answer. Dial returns once the attempt has started, and the outcome arrives
 * later from another thread through TProgressLog. Tests must therefore wait for the end before
 * they read what the script left behind.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "DialupNmcli.h"
#include "Fixtures.h"
#include "Folders.h"
#include "TempHome.h"

namespace {

namespace fs = std::filesystem;

// A stand-in for nmcli: notes every command line and answers as NetworkManager would with a
// mobile broadband and a VPN profile beside the wired one, the VPN up.
const char* const FakeNmcli = R"(#!/bin/sh
echo "$*" >> "@DIR@/calls"
case "$*" in
"--version") echo "nmcli tool, version 1.42.4" ;;
"-t -f NAME,TYPE connection show")
    printf 'Wired connection 1:802-3-ethernet\nMy\\:Mobile:gsm\nOffice VPN:vpn\n' ;;
"-t -f NAME,TYPE connection show --active")
    printf 'Wired connection 1:802-3-ethernet\nOffice VPN:vpn\n' ;;
"-g gsm.username connection show id My:Mobile") echo old ;;
"--wait 90 connection up id My:Mobile passwd-file "*)
    for last; do :; done
    cp "$last" "@DIR@/passwd.copy"
    echo "$last" > "@DIR@/passwd.path" ;;
"--wait 90 connection up id Office VPN")
    echo "Error: Connection activation failed: Secrets were required, but not provided." >&2
    exit 4 ;;
esac
exit 0
)";

// Collects the progress a dial reports from its own thread.
class TProgressLog {
public:
    // The returned function keeps a pointer to this log, so the log has to outlive the dial. The
    // lock is needed because the calls come from the dial's thread.
    TDialProgress Sink() {
        return [this](int state, int error, const std::string& text) {
            std::lock_guard lock(mutex_);
            events_.emplace_back(state, error, text);
            changed_.notify_all();
        };
    }
    // Waits (at most a few seconds) until the dial has ended.
    std::vector<std::tuple<int, int, std::string>> WaitForEnd() {
        std::unique_lock lock(mutex_);
        // The dial has ended when its last event is something other than dialling. If the time
        // runs out, the events so far are returned, and the caller's check of their number fails.
        changed_.wait_for(lock, std::chrono::seconds(10), [this] {
            return !events_.empty() && std::get<0>(events_.back()) != DialStateDialling;
        });
        return events_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::tuple<int, int, std::string>> events_;
};

class DialupNmcliTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = home_.Sub("nm");
        fs::create_directories(folder_);
        std::string script = FakeNmcli;
        // Puts the real folder in place of each mark, one at a time, until none is left.
        for (size_t at; (at = script.find("@DIR@")) != std::string::npos;)
            script.replace(at, 5, folder_);
        WriteFixture(folder_ + "/nmcli", script);
        // The script must be executable, since it is started as a program.
        fs::permissions(folder_ + "/nmcli", fs::perms::owner_all);
        // Points the runtime folder into the temporary home, so password files are written there.
        setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    }
    std::vector<std::string> Calls() const { return ReadLines(folder_ + "/calls"); }

    TTempHome home_;
    std::string folder_;
};

TEST_F(DialupNmcliTest, TheDialledKindsOfProfileAreThePhonebook) {
    TNmcliDialup nm(folder_ + "/nmcli");
    EXPECT_TRUE(nm.Available());
    // The script prints the first name as "My\:Mobile", because a colon separates the fields; the
    // backslash must be gone here. The wired profile is left out because of its type.
    EXPECT_EQ(nm.Entries(), (std::vector<std::string>{"My:Mobile", "Office VPN"}));
    const std::vector<TActiveDialup> active = nm.ActiveConnections();
    // The wired connection is active too, but it is not a dialled kind.
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].Entry, "Office VPN");
    std::string text;
    EXPECT_EQ(nm.ConnectionStatus("Office VPN", text), 0);
    // A known profile that is not up counts as an invalid handle.
    EXPECT_EQ(nm.ConnectionStatus("My:Mobile", text), DialErrorInvalidHandle);
}

TEST_F(DialupNmcliTest, ADialBringsTheProfileUpWithThePasswordInAPrivateFile) {
    TNmcliDialup nm(folder_ + "/nmcli");
    TProgressLog progress;
    std::string handle, text;
    // The result 0 says only that the dial has begun; success or failure comes through the
    // progress events.
    ASSERT_EQ(nm.Dial("My:Mobile", "ann", "pw:1", progress.Sink(), handle, text), 0) << text;
    EXPECT_EQ(handle, "My:Mobile");
    const auto events = progress.WaitForEnd();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::get<0>(events[0]), DialStateDialling);
    EXPECT_EQ(std::get<0>(events[1]), DialStateConnected);
    // The script copied the file while the dial was running. The colon inside the password is
    // written as it is.
    EXPECT_EQ(ReadFixture(folder_ + "/passwd.copy"), "gsm.password:pw:1\n");
    const std::vector<std::string> calls = Calls();
    // The profile holds the user name "old", so it is changed to the one given.
    EXPECT_NE(
        std::find(calls.begin(), calls.end(), "connection modify id My:Mobile gsm.username ann"),
        calls.end());
    const std::string path = ReadLines(folder_ + "/passwd.path").at(0);
    EXPECT_EQ(fs::path(path).parent_path(), RuntimeFolder());
    // The script noted the path, which makes it possible to check that the file is gone once the
    // dial has ended.
    EXPECT_FALSE(fs::exists(path)) << "the password file is removed";

    nm.HangUp(handle);
    EXPECT_EQ(Calls().back(), "connection down id My:Mobile");
}

// Sets an environment variable for a test and puts back what it was.
class TEnvironmentValue {
public:
    TEnvironmentValue(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        // The old value is copied at once, since a later setenv may invalidate the pointer from
        // getenv.
        if (old != nullptr) old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~TEnvironmentValue() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name has to outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(DialupNmcliTest, WithoutARuntimeFolderThePasswordFileIsNotInTheSharedTemporaryFolder) {
    const std::string temp = home_.Sub("tmp");
    fs::create_directories(temp);
    // Undoes what SetUp set, for this test alone.
    TEnvironmentValue noRuntime("XDG_RUNTIME_DIR", nullptr);
    TEnvironmentValue sharedTemp("TMPDIR", temp.c_str());
    TNmcliDialup nm(folder_ + "/nmcli");
    TProgressLog progress;
    std::string handle, text;
    ASSERT_EQ(nm.Dial("My:Mobile", "", "pw", progress.Sink(), handle, text), 0) << text;
    // The script writes passwd.path during the dial, so it can be read only after the end.
    progress.WaitForEnd();
    const fs::path path = ReadLines(folder_ + "/passwd.path").at(0);
    EXPECT_EQ(path.parent_path(), temp + "/corvanta-" + std::to_string(getuid()));
    // Only the user may enter the folder; group and others have no rights at all.
    EXPECT_EQ(fs::status(path.parent_path()).permissions(), fs::perms::owner_all);
}

TEST_F(DialupNmcliTest, PasswordFilesAKilledCopyLeftGoAtTheNextStartAndThoseOfARunningDialStay) {
    const std::string temp = home_.Sub("tmp");
    fs::create_directories(temp);
    TEnvironmentValue sharedTemp("TMPDIR", temp.c_str());
    // One file for each of three places: the runtime folder, the folder in XDG_RUNTIME_DIR and the
    // temporary folder.
    const std::vector<std::string> leftovers = {RuntimeFolder() + "/quintrel-dial-Ab12Cd",
                                                folder_ + "/quintrel-dial-Ef34Gh",
                                                temp + "/quintrel-dial-Ij56Kl"};
    for (const std::string& path : leftovers)
        WriteFixture(path, "gsm.password:secret\n");
    const std::string running = RuntimeFolder() + "/quintrel-dial-Mn78Op";
    const std::string other = RuntimeFolder() + "/notes.txt";
    WriteFixture(running, "gsm.password:secret\n");
    WriteFixture(other, "");
    const int held = open(running.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // A lock on the file marks its dial as still running. Such a lock belongs to the opened file
    // and not to the process, so it also holds against a second opening in this same test.
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    // The constructor does the clearing, so the lock must be held until it has returned.
    TNmcliDialup nm(folder_ + "/nmcli");
    close(held);
    for (const std::string& path : leftovers)
        EXPECT_FALSE(fs::exists(path)) << path;
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(other));
}

TEST_F(DialupNmcliTest, ARefusedActivationIsAnAccessDeniedAndOtherFailuresSayWhy) {
    TNmcliDialup nm(folder_ + "/nmcli");
    TProgressLog progress;
    std::string handle, text;
    // The dial starts and then fails: the script exits with 4 and asks for secrets, which becomes
    // access denied. The message loses its leading "Error: ".
    ASSERT_EQ(nm.Dial("Office VPN", "", "", progress.Sink(), handle, text), 0);
    const auto events = progress.WaitForEnd();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::get<0>(events[1]), DialStateDisconnected);
    EXPECT_EQ(std::get<1>(events[1]), DialErrorAccessDenied);
    EXPECT_EQ(std::get<2>(events[1]),
              "Connection activation failed: Secrets were required, but not provided.");

    // These two are refused by Dial itself: the wired profile is not a dialled kind, and a line
    // break would split the password's line in the file.
    EXPECT_EQ(nm.Dial("Wired connection 1", "", "", progress.Sink(), handle, text),
              DialErrorNotAnEntry);
    EXPECT_EQ(nm.Dial("My:Mobile", "", "a\nb", progress.Sink(), handle, text),
              DialErrorAccessDenied);
    // Exit code 10 means there is no such profile. Other failures give 1000 plus the exit code, so
    // 4 without a word about secrets becomes 1004.
    EXPECT_EQ(TNmcliDialup::DialError(10, "no such connection"), DialErrorNotAnEntry);
    EXPECT_EQ(TNmcliDialup::DialError(4, "Activation failed"), 1004);
}

TEST_F(DialupNmcliTest, WithoutNetworkManagerThereIsNothingToDial) {
    TNmcliDialup nm(folder_ + "/missing-nmcli");
    EXPECT_FALSE(nm.Available());
    EXPECT_TRUE(nm.Entries().empty());
    EXPECT_TRUE(nm.ActiveConnections().empty());
    TProgressLog progress;
    std::string handle, text;
    EXPECT_EQ(nm.Dial("Mobile", "", "", progress.Sink(), handle, text), DialErrorNoService);
    EXPECT_FALSE(text.empty());
    // A colon after a backslash belongs to the text, a double backslash stands for one, and the
    // colon at the end leaves an empty last field.
    EXPECT_EQ(TNmcliDialup::SplitTerseLine(R"(a\:b:c\\d:)"),
              (std::vector<std::string>{"a:b", "c\\d", ""}));
}

} // namespace
