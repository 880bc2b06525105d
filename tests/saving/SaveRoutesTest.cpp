// Every save route, stopped dead at each step of its save and at random moments, on a full disc
// and in a folder that cannot be written: the file under its name is always complete, the old
// version or the new one, and a failure keeps the old one and is told.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "MessageBox.h"
#include "SafeFile.h"
#include "SafeFileTemporaries.h"
#include "SaveRoutes.h"
#include "TempHome.h"

namespace fs = std::filesystem;

namespace {

// Answers every question with its first button and keeps what was shown.
class TRecordingBox : public TMessageBoxService {
public:
    TRecordingBox() { SetMessageBoxService(this); }
    ~TRecordingBox() override { SetMessageBoxService(nullptr); }
    int Show(const TTaskMessage& message) override {
        Shown.push_back(message);
        return message.Buttons & mbYes ? mrYes : mrOk;
    }
    std::vector<TTaskMessage> Shown;
};

// The child's end: exit status, or minus the signal that ended it.
int Wait(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

template <typename Body> pid_t Start(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    return pid;
}

// The route's files start afresh: nothing under the root, then the old version on disc.
void Fresh(const std::string& root, const TSaveRoute& route) {
    for (const auto& entry : fs::directory_iterator(root))
        fs::remove_all(entry.path());
    route.Prepare();
}

bool LeftBehind(const std::string& root) {
    for (const std::string& name : FilesBelow(root))
        if (name.find(".~") != std::string::npos) return true;
    return false;
}

class SaveRoutesTest : public ::testing::Test {
protected:
    TTempHome home;
    std::string root = home.Sub("data");
    std::vector<TSaveRoute> routes = (fs::create_directories(root), SaveRoutes(root));
    TRecordingBox box;
};

TEST_F(SaveRoutesTest, AStopAtAnyPointLeavesTheOldFileOrTheNewOne) {
    std::mt19937 random(16);
    for (const TSaveRoute& route : routes) {
        SCOPED_TRACE(route.Name);
        // A save that runs to its end gives the new version and the number of its steps.
        Fresh(root, route);
        const std::string before = Content(route);
        int steps = 0;
        SetSaveFault([&](TSaveStep, const std::string&) { return ++steps, 0; });
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(route.Save());
        const auto took = std::chrono::steady_clock::now() - started;
        SetSaveFault(nullptr);
        const std::string after = Content(route);
        ASSERT_NE(before, after);
        ASSERT_TRUE(box.Shown.empty()) << box.Shown[0].Message;

        const auto check = [&](const std::string& when) {
            const std::string now = Content(route);
            EXPECT_TRUE(now == before || now == after) << when;
            // The next run's save cleans up after the one cut short.
            ForgetSweptFolders();
            EXPECT_TRUE(route.Save()) << when;
            EXPECT_FALSE(LeftBehind(root)) << when;
        };
        // Stopped before each step in turn ...
        for (int k = 1; k <= steps; ++k) {
            Fresh(root, route);
            const pid_t pid = Start([&] {
                int n = 0;
                SetSaveFault([&](TSaveStep, const std::string&) {
                    if (++n == k) ::raise(SIGKILL);
                    return 0;
                });
                route.Save();
            });
            EXPECT_EQ(Wait(pid), -SIGKILL) << k;
            check("before step " + std::to_string(k));
        }
        // ... and at a few random moments, in the middle of a step as well.
        const auto span = std::chrono::duration_cast<std::chrono::microseconds>(took).count();
        for (int trial = 0; trial < 4; ++trial) {
            Fresh(root, route);
            const pid_t pid = Start([&] { route.Save(); });
            ::usleep(static_cast<useconds_t>(random() % static_cast<unsigned>(2 * span + 1)));
            ::kill(pid, SIGKILL);
            Wait(pid);
            check("at random");
        }
        ASSERT_TRUE(box.Shown.empty()) << box.Shown[0].Message;
    }
}

// A save under hard conditions either is made whole, and not reported as failed, or keeps the
// old file, leaves nothing behind and says so. mustFail tells, from the size of the new
// version, whether the conditions leave no room for success. Problems are returned as text, so
// that a child process can hand them back.
std::string SaveProblems(const std::string& root, const TSaveRoute& route,
                         const std::function<void()>& block, const std::function<void()>& free,
                         const std::function<bool(std::size_t)>& mustFail, bool discFull) {
    Fresh(root, route);
    route.Save();
    const std::string after = Content(route);
    Fresh(root, route);
    const std::string before = Content(route);
    TRecordingBox box;
    block();
    const bool saved = route.Save();
    free();
    const std::string now = Content(route);
    std::string problems;
    const auto problem = [&](const std::string& text) {
        problems += route.Name + ": " + text + "\n";
    };
    if (LeftBehind(root)) problem("files left behind");
    if (now == after) {
        if (mustFail(after.size())) problem("saved without room");
        if (!saved || !box.Shown.empty()) problem("saved but reported as failed");
        return problems;
    }
    if (now != before) problem("the file is neither the old nor the new one");
    if (!route.Reports && saved) problem("reported as saved");
    if (route.Reports && box.Shown.empty()) problem("no message");
    if (route.Reports && !box.Shown.empty() && discFull && route.SaysDiscFull &&
        box.Shown.back().Message.rfind("Disc Full: ", 0) != 0)
        problem("the message does not say the disc is full: " + box.Shown.back().Message);
    return problems;
}

TEST_F(SaveRoutesTest, AFullDiscOrAFolderThatCannotBeWrittenKeepsTheOldFile) {
    const auto failing = [](int error) {
        return [error] {
            // A full disc still takes new empty files; a folder that cannot be written does not.
            SetSaveFault([error](TSaveStep step, const std::string&) {
                return step == TSaveStep::Write || (step == TSaveStep::Create && error != ENOSPC)
                           ? error
                           : 0;
            });
        };
    };
    const auto none = [] { SetSaveFault(nullptr); };
    const auto always = [](std::size_t) { return true; };
    for (const TSaveRoute& route : routes) {
        EXPECT_EQ(SaveProblems(root, route, failing(ENOSPC), none, always, true), "");
        EXPECT_EQ(SaveProblems(root, route, failing(EACCES), none, always, false), "");
    }
}

// A real file system of its own: a small one in memory, in a mount namespace of the child
// process. False when the system does not let this process have one.
bool MountSmallDisc(const std::string& folder) {
    if (::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("q4disc", folder.c_str(), "tmpfs", 0, "size=1m") == 0;
}

// Fills the disc but for the bytes given.
void Fill(const std::string& filler, std::size_t leave) {
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
    if (leave > 0) ::truncate(filler.c_str(), std::max<off_t>(0, fs::file_size(filler) - leave));
}

TEST_F(SaveRoutesTest, OnARealFullOrReadOnlyDiscTheOldFileStays) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = Start([&] {
        ::close(fds[0]);
        if (!MountSmallDisc(root)) ::_exit(77);
        std::string problems;
        const std::string filler = home.Sub("data/filler");
        const auto removeFiller = [&] { fs::remove(filler); };
        const auto readOnly = [&] {
            ::mount(nullptr, root.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
        };
        const auto writable = [&] { ::mount(nullptr, root.c_str(), nullptr, MS_REMOUNT, nullptr); };
        for (const TSaveRoute& route : routes) {
            const auto needsRoom = [&](std::size_t) { return route.NeedsRoom; };
            // Full to the last page, and full but for one page, so that the writers' own test
            // of the free space passes and the drive fills during the write of a larger file.
            const auto largerThanThePage = [&](std::size_t size) {
                return route.NeedsRoom && size > 3 * 4096;
            };
            problems += SaveProblems(
                root, route, [&] { Fill(filler, 0); }, removeFiller, needsRoom, true);
            problems += SaveProblems(
                root, route, [&] { Fill(filler, 4096); }, removeFiller, largerThanThePage, true);
            problems += SaveProblems(
                root, route, readOnly, writable, [](std::size_t) { return true; }, false);
        }
        ::write(fds[1], problems.data(), problems.size());
        ::_exit(0);
    });
    ::close(fds[1]);
    std::string problems;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        problems.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    const int status = Wait(pid);
    if (status == 77) GTEST_SKIP() << "no file system of its own can be mounted here";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(problems, "");
}

} // namespace
