// The program itself, started as a user or a scheduler starts it, with runtime folders whose
// paths are short or longer than a socket's path holds.

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <stdlib.h>

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace fs = std::filesystem;

namespace {

// Used both for a run to end and for the first copy to begin listening, so it is an upper limit
// and not an expected duration.
constexpr int RunEndsWithinMs = 90000;

// A home and a runtime folder of its own, whose path is the given number of bytes long.
class TStartPlace {
public:
    // Pads the path with folder names of at most 60 characters, far below the usual 255-byte limit
    // for one name. The base with its slash is 19 bytes: for 40, 21 letters are added; for 100, 60
    // letters and a slash give 80, then 20 letters; for 200, 60, 60 and 59 letters with two
    // slashes between them. A length under 19 would leave the path at 19.
    explicit TStartPlace(size_t runtimeLength) {
        char base[] = "/tmp/q4startXXXXXX";
        top_ = mkdtemp(base);
        runtime_ = top_ + "/";
        while (runtime_.size() < runtimeLength) {
            runtime_ += std::string(std::min<size_t>(runtimeLength - runtime_.size(), 60), 'r');
            if (runtime_.size() < runtimeLength) runtime_ += "/";
        }
        fs::create_directories(runtime_);
        // A runtime folder must belong to its user with access for nobody else, as the XDG rules
        // ask, whatever the umask of the test run.
        fs::permissions(runtime_, fs::perms::owner_all);
        fs::create_directories(top_ + "/home");
        fs::permissions(top_, fs::perms::owner_all);
    }
    ~TStartPlace() {
        std::error_code ignored;
        // The overload with an error code does not throw on a failed removal, which a destructor
        // must not do.
        fs::remove_all(top_, ignored);
    }
    // The destructor removes the folder tree, so a copy would take it away from under the other
    // object.
    TStartPlace(const TStartPlace&) = delete;
    TStartPlace& operator=(const TStartPlace&) = delete;

    const std::string& Runtime() const { return runtime_; }

    void Start(QProcess& program, const QStringList& arguments) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString home = QString::fromStdString(top_ + "/home");
        environment.insert("HOME", home);
        environment.insert("XDG_CONFIG_HOME", home + "/.config");
        environment.insert("XDG_DATA_HOME", home + "/.local/share");
        environment.insert("XDG_CACHE_HOME", home + "/.cache");
        // Both copies of a test get the same runtime folder through this variable, which is what
        // lets the second find the first; another TStartPlace has another folder.
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime_));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // No desktop session: nothing to ask for passwords or to open pages.
        environment.remove("DBUS_SESSION_BUS_ADDRESS");
        program.setProcessEnvironment(environment);
        // The program's error output goes straight to the test's own, so its messages appear in
        // the test log.
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(Q4_PROGRAM_FILE), arguments);
    }

    // True once a copy listens in the runtime folder.
    bool Listening() const {
        const fs::path folder = fs::path(runtime_) / "Corvanta";
        std::error_code error;
        // With the error code, a folder that does not exist yet gives an empty loop and so false,
        // where the plain constructor would throw. The caller polls from the moment of the start,
        // when this is to be expected.
        for (const auto& entry : fs::directory_iterator(folder, error))
            if (entry.is_socket()) return true;
        return false;
    }

private:
    std::string top_;
    std::string runtime_;
};

// The condition is tested before the clock, so it is tried at least once and once more after the
// last sleep. The steady clock keeps the limit right when the system time is changed.
bool WaitUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

} // namespace

TEST(StartGuardProgramTest, TheAutomaticRunEndsByItselfWhateverTheRuntimeFolder) {
    // A Linux socket address holds 108 bytes. A 40-byte folder leaves room for the socket's name,
    // 100 bytes fit alone but reach 109 once "/Corvanta" is added, and 200 are too long by
    // themselves.
    for (const size_t length : {40u, 100u, 200u}) {
        // Declared before the process, so it is destroyed after it and the folders outlast the
        // program.
        const TStartPlace place(length);
        QProcess run;
        place.Start(run, {"/a", "Nightly", "5"});
        const bool ended = run.waitForFinished(RunEndsWithinMs);
        EXPECT_TRUE(ended) << length << " bytes";
        if (!ended) {
            // A run that hangs is killed and waited for, so that it does not go on into the next
            // length.
            run.kill();
            run.waitForFinished();
        }
    }
}

TEST(StartGuardProgramTest, ASecondStartHandsOverToTheFirstWhateverTheRuntimeFolder) {
    for (const size_t length : {40u, 100u, 200u}) {
        const TStartPlace place(length);
        QProcess first;
        place.Start(first, {});
        ASSERT_TRUE(first.waitForStarted()) << length << " bytes";
        // The second copy may start only when the first is listening; otherwise both could come up
        // as the first and the test would depend on timing.
        ASSERT_TRUE(WaitUntil([&] { return place.Listening(); }, RunEndsWithinMs))
            << length << " bytes";

        QProcess second;
        place.Start(second, {});
        EXPECT_TRUE(second.waitForFinished(RunEndsWithinMs)) << length << " bytes";
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit) << length << " bytes";
        EXPECT_EQ(second.exitCode(), 0) << length << " bytes";
        // The first copy goes on: it does not end within a moment.
        EXPECT_FALSE(first.waitForFinished(500)) << length << " bytes";
        // The first copy would run on with its window open, so it is ended here before its folders
        // are removed.
        first.kill();
        first.waitForFinished();
    }
}
