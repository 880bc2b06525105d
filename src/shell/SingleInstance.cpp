#include "SingleInstance.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QtEndian>

#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "SafeFile.h"

namespace {

constexpr int HeaderSize = 12;
constexpr int ConnectMs = 1000;
constexpr size_t MaxClassName = 63;

void AppendWord(QByteArray& bytes, uint32_t word) {
    const uint32_t le = qToLittleEndian(word);
    bytes.append(reinterpret_cast<const char*>(&le), sizeof le);
}

uint32_t WordAt(const QByteArray& bytes, int at) {
    uint32_t le = 0;
    std::memcpy(&le, bytes.constData() + at, sizeof le);
    return qFromLittleEndian(le);
}

QByteArray Message(uint32_t message, uint32_t word, const QByteArray& data) {
    QByteArray bytes;
    AppendWord(bytes, message);
    AppendWord(bytes, word);
    AppendWord(bytes, static_cast<uint32_t>(data.size()));
    return bytes + data;
}

bool PeerIsThisUser(const QLocalSocket* socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer,
                   &size) != 0)
        return false;
    return peer.uid == getuid();
}

// Holds the lock of a socket name while it is looked at and taken, so that two copies starting
// at the same moment take turns; the folder is the user's own, so nobody else can hold it. The
// first copy makes the lock file, the others open it.
class TSocketLock {
public:
    explicit TSocketLock(const std::string& path) : fd_(OpenLockFile(path + ".lock")) {
        if (fd_ >= 0) flock(fd_, LOCK_EX);
    }
    ~TSocketLock() {
        if (fd_ >= 0) close(fd_);
    }
    TSocketLock(const TSocketLock&) = delete;
    TSocketLock& operator=(const TSocketLock&) = delete;

private:
    // A lock file removed between the two tries is made again.
    static int OpenLockFile(const std::string& path) {
        int fd = -1;
        for (int tries = 0; tries < 3 && fd < 0; ++tries) {
            fd = CreateNewFile(path, 0600, true);
            if (fd < 0 && errno != EEXIST) break;
            if (fd < 0) fd = OpenFileForWriting(path);
            if (fd < 0 && errno != ENOENT) break;
        }
        return fd;
    }
    int fd_;
};

// True when a copy listens on the socket.
bool SomeoneAnswers(const QString& path) {
    QLocalSocket probe;
    probe.connectToServer(path);
    return probe.waitForConnected(ConnectMs);
}

// The remedy is named only where the user can apply it.
void ReportNoGuard(const std::string& reason, const std::string& remedy) {
    ShowTaskMessage("Started Without the Single-Copy Guard",
                    ApplicationTitle() + " " + reason +
                        ", so starting it again will run a second copy beside this one." +
                        (remedy.empty() ? "" : " " + remedy),
                    false, mbOK, mtWarning);
}

// Qt's listening socket is first made in a temporary folder beside its name, whose path is
// longer: a path is used as it stands only with room for that.
constexpr size_t ListenRoom = 24;

std::string SocketFileName(const std::string& className) {
    std::string name = className;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
    return name;
}

} // namespace

QByteArray MakeHandOverBlock(const std::vector<std::string>& params) {
    QByteArray block;
    for (const std::string& param : params) {
        block.append(param.data(), static_cast<qsizetype>(param.size()));
        block.append('\0');
    }
    block.append('\0');
    return block;
}

std::optional<std::vector<std::string>> ParseHandOverBlock(const QByteArray& block) {
    if (block.isEmpty() || static_cast<uint32_t>(block.size()) > MaxHandOverBlock) return {};
    // Every text of the block ends inside it.
    if (block.back() != '\0') return {};
    std::vector<std::string> params;
    qsizetype at = 0;
    while (at < block.size()) {
        const qsizetype end = block.indexOf('\0', at);
        if (end == at) break;
        params.emplace_back(block.constData() + at, static_cast<size_t>(end - at));
        at = end + 1;
    }
    return params;
}

std::string GuardWindowClassName() {
    return ("Cannot run " + EditionTitle + " twice").substr(0, MaxClassName);
}

TRunOnlyOnce::TRunOnlyOnce() = default;

TRunOnlyOnce::~TRunOnlyOnce() {
    // The server closes its socket through the folder's handle.
    delete server_;
    server_ = nullptr;
    if (folderHandle_ >= 0) close(folderHandle_);
}

TRunOnlyOnce& TRunOnlyOnce::Instance() {
    static TRunThisOnlyOnce instance;
    return instance;
}

std::string TRunOnlyOnce::WindowClassName() const {
    return "RunOnlyOnce.MainWdw";
}

uint32_t TRunOnlyOnce::DataTag() const {
    return 0;
}

std::string TRunThisOnlyOnce::WindowClassName() const {
    return GuardWindowClassName();
}

std::string TRunOnlyOnce::SocketPath() const {
    const std::string folder = RuntimeFolder();
    if (folder.empty()) return "";
    return folder + "/" + SocketFileName(WindowClassName().substr(0, MaxClassName));
}

std::string TRunOnlyOnce::SocketAddress() {
    const std::string path = SocketPath();
    if (path.empty() || path.size() + ListenRoom <= MaxSocketPath) return path;
    if (folderHandle_ < 0) {
        const std::string folder = path.substr(0, path.rfind('/'));
        folderHandle_ = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folderHandle_ < 0) return "";
    }
    return "/proc/self/fd/" + std::to_string(folderHandle_) + path.substr(path.rfind('/'));
}

bool TRunOnlyOnce::CheckAndHandOver(const std::vector<std::string>& params) {
    const std::string path = SocketAddress();
    if (path.empty()) return true;
    QLocalSocket runningCopy;
    runningCopy.connectToServer(QString::fromStdString(path));
    if (!runningCopy.waitForConnected(ConnectMs)) return true;
    unanswered_ = false;
    const bool tookOver = HandOver(runningCopy, params);
    if (!unanswered_) return !tookOver;
    // A copy that holds the socket but never answers may hold the user's unsaved work: a second
    // copy beside it is no remedy.
    ShowTaskMessage(ApplicationTitle() + " Does Not Answer",
                    "A copy of " + ApplicationTitle() +
                        " is already running but did not answer in " +
                        std::to_string(AnswerTimeoutMs / 1000) +
                        " seconds. Wait until it has finished what it is doing, or close it, "
                        "then start again.",
                    false, mbOK, mtWarning);
    return false;
}

bool TRunOnlyOnce::HandOver(QLocalSocket& runningCopy, const std::vector<std::string>& params) {
    const bool accepted = params.empty() || SendParameters(runningCopy, params);
    if (accepted) Send(runningCopy, RestoreMessage, 0, {});
    return accepted;
}

bool TRunOnlyOnce::SendParameters(QLocalSocket& runningCopy,
                                  const std::vector<std::string>& params) {
    return Send(runningCopy, CopyDataMessage, DataTag(), MakeHandOverBlock(params)) == 1u;
}

// Sends one message and waits for its answer; nothing when none comes in time.
std::optional<uint32_t> TRunOnlyOnce::Send(QLocalSocket& socket, uint32_t message, uint32_t word,
                                           const QByteArray& data) {
    if (unanswered_) return {};
    const QDeadlineTimer deadline(AnswerTimeoutMs);
    socket.write(Message(message, word, data));
    bool waiting = true;
    while (waiting && socket.bytesToWrite() > 0)
        waiting = socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
    while (waiting && socket.bytesAvailable() < 4)
        waiting = socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    if (waiting) return WordAt(socket.read(4), 0);
    // A copy that ended meanwhile has not taken the message; one still there is silent.
    unanswered_ = socket.state() == QLocalSocket::ConnectedState;
    return {};
}

bool TRunOnlyOnce::CreateParams() {
    if (server_) return true;
    const std::string folderPath = SocketPath();
    if (folderPath.empty()) {
        ReportNoGuard("found no folder of your own for its socket",
                      "Set XDG_RUNTIME_DIR to a folder of your own to keep it to one copy.");
        return false;
    }
    const std::string path = SocketAddress();
    if (path.empty()) {
        ReportNoGuard("cannot reach its socket " + folderPath + ": the path is " +
                          std::to_string(folderPath.size()) + " bytes long, more than the " +
                          std::to_string(MaxSocketPath) +
                          " a socket's path holds, and the folder cannot be opened (" +
                          std::strerror(errno) + ")",
                      "A shorter XDG_RUNTIME_DIR keeps it to one copy.");
        return false;
    }
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!Listen(*server, path)) {
        delete server;
        return false;
    }
    server_ = server;
    connect(server_, &QLocalServer::newConnection, this, &TRunOnlyOnce::NewConnection);
    return true;
}

bool TRunOnlyOnce::Listen(QLocalServer& server, const std::string& path) {
    const TSocketLock lock(path);
    const QString name = QString::fromStdString(path);
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0) {
        // Another copy started at the same moment keeps its socket: listening would take the
        // name from it.
        if (SomeoneAnswers(name)) return false;
        // A socket left by a copy that ended without closing it answers nobody.
        QLocalServer::removeServer(name);
    }
    if (server.listen(name)) return true;
    ReportNoGuard(
        "cannot listen on " + SocketPath() + " (" + server.errorString().toStdString() + ")", "");
    return false;
}

void TRunOnlyOnce::NewConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadMessages(socket); });
        ReadMessages(socket);
    }
}

void TRunOnlyOnce::ReadMessages(QLocalSocket* socket) {
    // The socket goes when its peer does: it is not used once it has gone.
    const QPointer<QLocalSocket> alive(socket);
    // A message is taken whole; its length is checked before its data is waited for.
    while (alive && socket->bytesAvailable() >= HeaderSize) {
        const QByteArray header = socket->peek(HeaderSize);
        const uint32_t message = WordAt(header, 0);
        const uint32_t word = WordAt(header, 4);
        const uint32_t length = WordAt(header, 8);
        if (length > MaxHandOverBlock) {
            QByteArray refusal;
            AppendWord(refusal, 0);
            socket->write(refusal);
            socket->disconnectFromServer();
            return;
        }
        if (socket->bytesAvailable() < HeaderSize + static_cast<qint64>(length)) return;
        socket->read(HeaderSize);
        const QByteArray data = socket->read(length);
        const uint32_t answer = HandleMessage(message, word, data);
        if (!alive) return;
        QByteArray reply;
        AppendWord(reply, answer);
        socket->write(reply);
        socket->flush();
    }
}

uint32_t TRunOnlyOnce::HandleMessage(uint32_t message, uint32_t word, const QByteArray& data) {
    switch (message) {
    case CopyDataMessage:
        return CopyDataReceived(word, data);
    case RestoreMessage:
        RestoreMainWindow();
        return 1;
    case CommandMessage:
        if (word != OpenPortfolioCommandId || !OnOpenPortfolioCommand) return 0;
        Later([this] {
            if (OnOpenPortfolioCommand) OnOpenPortfolioCommand();
        });
        return 1;
    default:
        return 0;
    }
}

uint32_t TRunOnlyOnce::CopyDataReceived(uint32_t tag, const QByteArray& block) {
    if (tag != DataTag()) return 0;
    std::optional<std::vector<std::string>> params = ParseHandOverBlock(block);
    if (!params) return 0;
    Later([this, params = std::move(*params)] {
        if (OnParameters) OnParameters(params);
    });
    return 1;
}

void TRunOnlyOnce::RestoreMainWindow() {
    if (OnRestore) OnRestore();
}

void TRunOnlyOnce::Later(std::function<void()> work) {
    if (holding_)
        held_.push_back(std::move(work));
    else
        QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void TRunOnlyOnce::HoldWork(bool hold) {
    holding_ = hold;
    if (hold) return;
    while (!held_.empty()) {
        Later(std::move(held_.front()));
        held_.pop_front();
    }
}

void TRunOnlyOnce::DropHeldWork() {
    held_.clear();
}
