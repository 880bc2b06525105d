/*
 * Checks how a second copy of the program passes its parameters to the one already running and
 * then gives way. The block tests pin the byte layout by itself. The socket tests turn one guard
 * into the running copy with CreateParams, then let another guard, or frames built by hand, talk
 * to it from a second thread. The test thread has to keep its event loop turning meanwhile, which
 * is the task of RunBeside. What arrives is recorded by the OnParameters and OnRestore callbacks,
 * checked once the events have been run.
 */
#include "SingleInstance.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QtEndian>

#include "Fixtures.h"
#include "ScriptedMessageBox.h"
#include "TempHome.h"

namespace fs = std::filesystem;

namespace {

using TParams = std::vector<std::string>;

// The size is given because the blocks hold NULs inside: a QByteArray made from the pointer alone
// would end at the first one. The literal's own closing NUL is not counted, so "abc\0\0" is 5
// bytes.
QByteArray Bytes(const char* data, size_t size) {
    return QByteArray(data, static_cast<qsizetype>(size));
}

// A guard of another program, so that a test's socket never meets a running copy's.
class TTestGuard : public TRunOnlyOnce {
public:
    std::string WindowClassName() const override { return "Quintrel test guard"; }
    uint32_t DataTag() const override { return RunOnlyOnceTag; }
};

// Runs the second copy's side on a thread of its own while this one answers as the running copy.
template <typename Work> void RunBeside(Work work) {
    // Written by the second thread and read by this one, hence atomic.
    std::atomic<bool> finished{false};
    std::thread second([&] {
        work();
        finished = true;
    });
    // A plain join here would stop the event loop, and the second copy would wait for an answer
    // this thread could not give.
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // After the join, what the work wrote through its references can be read without a lock.
    second.join();
    // The work the running copy took on is carried out from its event loop.
    QCoreApplication::processEvents();
}

// Three 32-bit little-endian words, then the data, so 5 bytes of data make a frame of 17. The
// length is a parameter of its own, not taken from the data, so that a test can announce a size it
// does not send.
QByteArray Frame(uint32_t message, uint32_t word, uint32_t length, const QByteArray& data) {
    QByteArray bytes;
    for (uint32_t value : {message, word, length}) {
        const uint32_t le = qToLittleEndian(value);
        bytes.append(reinterpret_cast<const char*>(&le), 4);
    }
    return bytes + data;
}

// Sends raw bytes to the guard's socket and returns the first answer word (0 when none came).
uint32_t SendRaw(const std::string& path, const QByteArray& bytes) {
    uint32_t answer = 0;
    RunBeside([&] {
        // Made inside the work so that the socket belongs to the thread that uses it; its blocking
        // waits need no event loop there.
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(path));
        if (!socket.waitForConnected(2000)) return;
        socket.write(bytes);
        socket.waitForBytesWritten(2000);
        // A stream may bring the answer in pieces, so it is read only once all 4 bytes are there.
        while (socket.bytesAvailable() < 4)
            if (!socket.waitForReadyRead(2000)) return;
        const QByteArray reply = socket.read(4);
        answer = qFromLittleEndian<uint32_t>(reply.constData());
    });
    return answer;
}

} // namespace

// For "a" and "bc" the block is 1+1 bytes, 2+1 bytes and the closing NUL, 6 in all. An empty list
// is the closing NUL alone.
TEST(HandOverBlockTest, ParametersEndEachWithNulAndTheBlockWithOneMore) {
    EXPECT_EQ(MakeHandOverBlock({"abc"}), Bytes("abc\0\0", 5));
    EXPECT_EQ(MakeHandOverBlock({"a", "bc"}), Bytes("a\0bc\0\0", 6));
    EXPECT_EQ(MakeHandOverBlock({}), Bytes("\0", 1));
}

// The digits of the five-parameter case stand in separate literals because "\0" followed by a
// digit would be read as one longer octal escape. The oversized block is all NULs, which would
// pass for an empty list if its size were not checked.
TEST(HandOverBlockTest, ReceiverReadsOnlyInsideTheBlock) {
    const struct {
        const char* what;
        QByteArray block;
        // No value means the block is refused; an empty list is a valid block that carries no
        // parameters.
        std::optional<TParams> params;
    } cases[] = {
        {"one parameter", Bytes("abc\0\0", 5), TParams{"abc"}},
        {"five parameters all reach the receiver",
         Bytes("1\0"
               "2\0"
               "3\0"
               "4\0"
               "5\0\0",
               11),
         TParams{"1", "2", "3", "4", "5"}},
        {"an empty parameter ends the list", Bytes("a\0\0b\0\0", 6), TParams{"a"}},
        {"no parameters", Bytes("\0", 1), TParams{}},
        {"no terminators at all", Bytes("abc", 3), std::nullopt},
        {"the last text runs to the end", Bytes("a\0bc", 4), std::nullopt},
        {"an empty block", QByteArray(), std::nullopt},
        {"longer than any command line", QByteArray(MaxHandOverBlock + 1, '\0'), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHandOverBlock(c.block), c.params) << c.what;
}

TEST(HandOverBlockTest, OtherTagsAndRefusedBlocksAreAnsweredZeroWithoutParameters) {
    TTestGuard guard;
    int calls = 0;
    guard.OnParameters = [&](const TParams&) { ++calls; };
    EXPECT_EQ(guard.CopyDataReceived(0, MakeHandOverBlock({"x"})), 0u);
    EXPECT_EQ(guard.CopyDataReceived(RunOnlyOnceTag, Bytes("x", 1)), 0u);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(guard.CopyDataReceived(RunOnlyOnceTag, MakeHandOverBlock({"x"})), 1u);
    // A block answered with 1 is acted on from the event loop, so events are run before the calls
    // are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
}

TEST(SingleInstanceTest, GuardNameCarriesTheEditionTitleCutTo63) {
    TRunThisOnlyOnce guard;
    EXPECT_EQ(guard.WindowClassName(), GuardWindowClassName());
    EXPECT_LE(guard.WindowClassName().size(), 63u);
    // Both copies have to agree on this number, since a block under another tag is answered 0.
    EXPECT_EQ(guard.DataTag(), 0xDE1F1DABu);
    EXPECT_EQ(TRunOnlyOnce().WindowClassName(), "RunOnlyOnce.MainWdw");
    EXPECT_EQ(TRunOnlyOnce().DataTag(), 0u);
}

TEST(SingleInstanceTest, SecondCopyHandsOverItsParametersAndBringsTheFirstForward) {
    TTestGuard running;
    ASSERT_TRUE(running.CreateParams());
    TParams received;
    int restores = 0;
    running.OnParameters = [&](const TParams& params) { received = params; };
    running.OnRestore = [&] { ++restores; };

    bool secondRuns = true;
    // Starts from true, so the false checked below can only come from the call. False tells the
    // second copy not to go on as the program.
    RunBeside([&] { secondRuns = TTestGuard().CheckAndHandOver({"holdings.ac7", "x"}); });
    EXPECT_FALSE(secondRuns);
    EXPECT_EQ(received, (TParams{"holdings.ac7", "x"}));
    EXPECT_EQ(restores, 1);

    // Without parameters the first copy only comes forward.
    RunBeside([&] { secondRuns = TTestGuard().CheckAndHandOver({}); });
    EXPECT_FALSE(secondRuns);
    EXPECT_EQ(restores, 2);
}

TEST(SingleInstanceTest, WithoutARunningCopyTheProgramRuns) {
    TTestGuard alone;
    // A socket file left by a copy that ended answers nobody.
    EXPECT_TRUE(alone.CheckAndHandOver({"a"}));
}

TEST(SingleInstanceTest, RunningCopyRefusesBadBlocksOnItsSocket) {
    TTestGuard running;
    ASSERT_TRUE(running.CreateParams());
    int calls = 0;
    running.OnParameters = [&](const TParams&) { ++calls; };
    const std::string path = running.SocketPath();

    EXPECT_EQ(SendRaw(path, Frame(CopyDataMessage, RunOnlyOnceTag, 3, "abc")), 0u);
    // Announces one byte more than the limit and sends no data at all.
    EXPECT_EQ(SendRaw(path, Frame(CopyDataMessage, RunOnlyOnceTag, MaxHandOverBlock + 1, "")), 0u);
    EXPECT_EQ(SendRaw(path, Frame(CopyDataMessage, 0x1234, 5, Bytes("abc\0\0", 5))), 0u);
    EXPECT_EQ(calls, 0);
    // SendRaw also gives 0 when no answer comes, so this good frame shows that the socket still
    // answers after the refusals.
    EXPECT_EQ(SendRaw(path, Frame(CopyDataMessage, RunOnlyOnceTag, 5, Bytes("abc\0\0", 5))), 1u);
    EXPECT_EQ(calls, 1);
}

TEST(SingleInstanceTest, TheRunningCopySurvivesASecondCopyThatGoesWhileItsWorkAsksAQuestion) {
    TTestGuard running;
    ASSERT_TRUE(running.CreateParams());
    TParams received;
    running.OnParameters = [&](const TParams& params) {
        received = params;
        // A question shown while the second copy goes away: its socket goes with it.
        QPointer<QLocalSocket> socket = running.findChild<QLocalSocket*>();
        // The nested loop lets the running copy handle the disconnection while it is still inside
        // this callback, so its code after the callback goes on with the socket already gone.
        QEventLoop question;
        int polls = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The QPointer turns null when the socket object is deleted. The count ends the
            // question after about a second (200 polls of 5 ms) if that never happens.
            if (!socket || ++polls > 200) question.quit();
        });
        poll.start(5);
        question.exec();
    };
    const std::string path = running.SocketPath();
    RunBeside([&] {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(path));
        if (!socket.waitForConnected(2000)) return;
        socket.write(Frame(CopyDataMessage, RunOnlyOnceTag, 5, Bytes("abc\0\0", 5)));
        socket.waitForBytesWritten(2000);
        socket.abort();
    });
    // The second copy left without waiting for an answer, so its frame may still be unhandled
    // here. The limit on rounds makes a lost frame fail the test rather than hang it.
    for (int round = 0; round < 100 && received.empty(); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(received, TParams{"abc"});
}

TEST(SingleInstanceTest, ASecondCopyWaitsForASilentCopyOnlySoLongAndSaysSo) {
    TTestGuard second;
    second.AnswerTimeoutMs = 100;
    // Takes connections and never answers.
    QLocalServer silent;
    // A socket file left at this path would make listen fail.
    QLocalServer::removeServer(QString::fromStdString(second.SocketPath()));
    ASSERT_TRUE(silent.listen(QString::fromStdString(second.SocketPath())));
    TScriptedMessageBox box({mrOk});
    bool secondRuns = true;
    RunBeside([&] { secondRuns = second.CheckAndHandOver({"holdings.ac7"}); });
    // A copy that accepts the connection but stays silent still counts as running, unlike a socket
    // file with nobody behind it.
    EXPECT_FALSE(secondRuns);
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Quintrel 4 Does Not Answer");
}

TEST(SingleInstanceTest, ACopyStartedAtTheSameMomentLeavesTheFirstOnesSocket) {
    TTestGuard first;
    ASSERT_TRUE(first.CreateParams());
    TParams received;
    first.OnParameters = [&](const TParams& params) { received = params; };
    TTestGuard same;
    EXPECT_FALSE(same.CreateParams());
    bool secondRuns = true;
    // The hand-over reaches the first guard, which shows that the refused CreateParams did not
    // remove or replace its socket.
    RunBeside([&] { secondRuns = TTestGuard().CheckAndHandOver({"holdings.ac7"}); });
    EXPECT_FALSE(secondRuns);
    EXPECT_EQ(received, TParams{"holdings.ac7"});
}

TEST(SingleInstanceTest, ASocketNobodyAnswersOnIsTakenOver) {
    TTestGuard guard;
    const std::string path = guard.SocketPath();
    // Bound and closed without removing, as a copy that was killed leaves it.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address is zeroed and one byte is kept back, so the path ends with a NUL. It has to fit
    // whole, or bind would create a file of another name.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_TRUE(guard.CreateParams());
}

TEST(SingleInstanceTest, HeldWorkWaitsInOrderUntilReleased) {
    TTestGuard running;
    ASSERT_TRUE(running.CreateParams());
    std::vector<TParams> received;
    running.OnParameters = [&](const TParams& params) { received.push_back(params); };
    running.HoldWork(true);
    for (const char* name : {"a.ac7", "b.ac7"}) {
        bool secondRuns = true;
        RunBeside([&] { secondRuns = TTestGuard().CheckAndHandOver({name}); });
        // Holding delays only the work: the second copy is answered and gives way at once.
        EXPECT_FALSE(secondRuns);
    }
    EXPECT_TRUE(received.empty());
    running.HoldWork(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(received, (std::vector<TParams>{{"a.ac7"}, {"b.ac7"}}));
}

namespace {

// Points XDG_RUNTIME_DIR at a folder of its own whose path is the given number of bytes long.
class TRuntimeFolderOfLength {
public:
    // The length must be at least 16, the size of the temporary folder's path with its slash; a
    // smaller one is not reached.
    explicit TRuntimeFolderOfLength(size_t length) {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // Copied at once, because the setenv below may invalidate the pointer. An optional keeps a
        // variable that was not set apart from an empty one.
        if (old != nullptr) saved_ = old;
        char base[] = "/tmp/q4rtXXXXXX";
        top_ = mkdtemp(base);
        path_ = top_ + "/";
        while (path_.size() < length) {
            // Folder names of at most 60 bytes are added until the length is met. For 100: 16 + 60
            // + a slash is 77, then 23 more. For 200: three names of 60 with their slashes reach
            // 199, then a name of 1.
            path_ += std::string(std::min<size_t>(length - path_.size(), 60), 'r');
            if (path_.size() < length) path_ += "/";
        }
        fs::create_directories(path_);
        fs::permissions(top_, fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
    ~TRuntimeFolderOfLength() {
        if (saved_)
            setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        std::error_code ignored;
        // The error code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(top_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::optional<std::string> saved_;
    std::string top_;
    std::string path_;
};

} // namespace

// A Unix socket address on Linux has room for 107 bytes of path and a NUL. A folder of 40 leaves
// plenty for the socket's name, one of 100 leaves 6 after the slash, and one of 200 is too long by
// itself.
TEST(SingleInstanceTest, TheGuardHoldsWhateverTheLengthOfTheRuntimeFolder) {
    for (const size_t length : {40u, 100u, 200u}) {
        // Declared before the guards, so it is destroyed after them and the variable and folder
        // last as long as they do.
        const TRuntimeFolderOfLength folder(length);
        ASSERT_EQ(folder.Path().size(), length);
        // With no answers scripted, the count of 0 below shows that the guard started without a
        // message.
        TScriptedMessageBox box({});
        TTestGuard running;
        ASSERT_TRUE(running.CreateParams()) << length;
        EXPECT_EQ(box.Count(), 0u) << length;
        TParams received;
        running.OnParameters = [&](const TParams& params) { received = params; };

        bool secondRuns = true;
        RunBeside([&] { secondRuns = TTestGuard().CheckAndHandOver({"holdings.ac7"}); });
        EXPECT_FALSE(secondRuns) << length;
        EXPECT_EQ(received, TParams{"holdings.ac7"}) << length;
        // One copy per user: a copy that starts now leaves the running one's socket.
        TTestGuard same;
        EXPECT_FALSE(same.CreateParams()) << length;
    }
}
