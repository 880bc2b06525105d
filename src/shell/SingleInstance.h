#pragma once

// The program runs as one copy per user and edition. The running copy listens on a local socket
// in a folder of the user's own (mode 0700); a second copy started with parameters hands them
// over in one block (the parameters, each ended by NUL, then one more NUL), and only when the
// running copy took them asks it to come forward and ends. A second copy without parameters only
// brings the running copy forward.
//
// Messages on the socket: a 32-bit message number, a 32-bit word and a 32-bit length, then as
// many bytes; each is answered by a 32-bit result. 0x004A hands over a block (the word is the
// data tag), 0x0111 is a command (the word is its identifier), RestoreMessage brings the window
// forward.
//
// The running copy answers a hand-over or a command as soon as it has checked it and carries it
// out afterwards, from its event loop: the work may ask questions, and the second copy neither
// waits on them nor is written to after it has gone. A second copy waits for an answer at most
// AnswerTimeoutMs and then says that the running copy does not answer.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QObject>

class QLocalServer;
class QLocalSocket;

constexpr uint32_t RunOnlyOnceTag = 0xDE1F1DAB;
constexpr uint32_t CopyDataMessage = 0x004A;
constexpr uint32_t CommandMessage = 0x0111;
// "RunOnlyOnce: EnsureRestore".
constexpr uint32_t RestoreMessage = 0xC000;
// The private command that maximises the main window and shows File Open for a portfolio.
constexpr uint32_t OpenPortfolioCommandId = 641234;
// The longest path a local socket's address holds.
constexpr size_t MaxSocketPath = 107;
// No command line says more than this; a longer block is refused unread.
constexpr uint32_t MaxHandOverBlock = 32768;

// The block for the parameters: each followed by NUL, then one more NUL.
QByteArray MakeHandOverBlock(const std::vector<std::string>& params);
// The parameters of a block, read inside its length: texts up to the first empty one. Refused
// (nullopt) when the block is empty, longer than MaxHandOverBlock, or its last text runs to the
// block's end without its NUL.
std::optional<std::vector<std::string>> ParseHandOverBlock(const QByteArray& block);

class TRunOnlyOnce : public QObject {
    Q_OBJECT
public:
    TRunOnlyOnce();
    ~TRunOnlyOnce() override;

    // The program's guard, made on first use.
    static TRunOnlyOnce& Instance();

    virtual std::string WindowClassName() const;
    virtual uint32_t DataTag() const;

    // The socket the running copy listens on.
    std::string SocketPath() const;
    // The name the socket is reached by. A socket's path holds at most MaxSocketPath bytes: a
    // longer one is reached through a handle on its folder ("/proc/self/fd/<n>/<name>"), so
    // that the guard holds whatever the length of the folder's path. Empty when there is no
    // folder, or when a long one cannot be reached so.
    std::string SocketAddress();
    // True when this copy shall run: no running copy answers, or it did not take the
    // parameters. A running copy that takes the connection but gives no answer in time is
    // reported to the user, and this copy does not run.
    bool CheckAndHandOver(const std::vector<std::string>& params);
    // True when the running copy at the other end took over.
    bool HandOver(QLocalSocket& runningCopy, const std::vector<std::string>& params);
    bool SendParameters(QLocalSocket& runningCopy, const std::vector<std::string>& params);
    // Starts answering second copies: the main window calls it when it is created. A socket
    // that another copy answers on is left alone (false); one that nobody answers on is left
    // over from a copy that ended, and is replaced. Without a folder for the socket, or when it
    // cannot be made, the user is told that a second start will run a second copy.
    bool CreateParams();

    // The answer to a handed-over block: 0 for another tag or a refused block, else 1; the
    // parameters go to OnParameters afterwards, from the event loop.
    uint32_t CopyDataReceived(uint32_t tag, const QByteArray& block);
    void RestoreMainWindow();

    // While held, the work that second copies handed over waits, in order: the program holds
    // it through its start-up, until the password has been given. Releasing carries it out.
    void HoldWork(bool hold);
    // Forgets the work that waits (the main window is going).
    void DropHeldWork();

    // How long a second copy waits for each answer of the running copy.
    int AnswerTimeoutMs = 10000;

    std::function<void(const std::vector<std::string>&)> OnParameters;
    std::function<void()> OnRestore;
    // The private command OpenPortfolioCommandId.
    std::function<void()> OnOpenPortfolioCommand;

private:
    std::optional<uint32_t> Send(QLocalSocket& socket, uint32_t message, uint32_t word,
                                 const QByteArray& data);
    bool Listen(QLocalServer& server, const std::string& path);
    void NewConnection();
    void ReadMessages(QLocalSocket* socket);
    uint32_t HandleMessage(uint32_t message, uint32_t word, const QByteArray& data);
    void Later(std::function<void()> work);

    QLocalServer* server_ = nullptr;
    // The handle on the socket's folder that a long path is reached through (-1: none).
    int folderHandle_ = -1;
    bool unanswered_ = false;
    bool holding_ = false;
    std::deque<std::function<void()>> held_;
};

// This program's guard: the window class name "Cannot run " + the edition's full title +
// " twice" (at most 63 characters) and the data tag RunOnlyOnceTag.
class TRunThisOnlyOnce : public TRunOnlyOnce {
    Q_OBJECT
public:
    std::string WindowClassName() const override;
    uint32_t DataTag() const override { return RunOnlyOnceTag; }
};

std::string GuardWindowClassName();
