#include "SingleInstance.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

#include "Globals.h"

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

// Sends one message and waits for its answer; 0 when none comes.
uint32_t Send(QLocalSocket& socket, uint32_t message, uint32_t word, const QByteArray& data) {
    socket.write(Message(message, word, data));
    if (!socket.waitForBytesWritten(-1)) return 0;
    // The running copy answers once it has dealt with the message, which may take questions.
    while (socket.bytesAvailable() < 4)
        if (!socket.waitForReadyRead(-1)) return 0;
    return WordAt(socket.read(4), 0);
}

// A folder the user owns, closed to everyone else; made when missing.
bool PrivateFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return false;
    if ((info.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0) return false;
    return true;
}

bool PeerIsThisUser(const QLocalSocket* socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer,
                   &size) != 0)
        return false;
    return peer.uid == getuid();
}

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

std::string SocketFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/') {
        const std::string folder = std::string(runtime) + "/Corvanta";
        if (PrivateFolder(folder)) return folder;
    }
    const char* temp = std::getenv("TMPDIR");
    const std::string base = temp && *temp == '/' ? temp : "/tmp";
    const std::string folder = base + "/corvanta-" + std::to_string(getuid());
    return PrivateFolder(folder) ? folder : "";
}

std::string GuardWindowClassName() {
    return ("Cannot run " + EditionTitle + " twice").substr(0, MaxClassName);
}

TRunOnlyOnce::TRunOnlyOnce() = default;
TRunOnlyOnce::~TRunOnlyOnce() = default;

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
    const std::string folder = SocketFolder();
    if (folder.empty()) return "";
    return folder + "/" + SocketFileName(WindowClassName().substr(0, MaxClassName));
}

bool TRunOnlyOnce::CheckAndHandOver(const std::vector<std::string>& params) {
    const std::string path = SocketPath();
    if (path.empty()) return true;
    QLocalSocket runningCopy;
    runningCopy.connectToServer(QString::fromStdString(path));
    if (!runningCopy.waitForConnected(ConnectMs)) return true;
    return !HandOver(runningCopy, params);
}

bool TRunOnlyOnce::HandOver(QLocalSocket& runningCopy, const std::vector<std::string>& params) {
    const bool accepted = params.empty() || SendParameters(runningCopy, params);
    if (accepted) Send(runningCopy, RestoreMessage, 0, {});
    return accepted;
}

bool TRunOnlyOnce::SendParameters(QLocalSocket& runningCopy,
                                  const std::vector<std::string>& params) {
    return Send(runningCopy, CopyDataMessage, DataTag(), MakeHandOverBlock(params)) == 1;
}

bool TRunOnlyOnce::CreateParams() {
    const std::string path = SocketPath();
    if (path.empty() || server_) return server_ != nullptr;
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = QString::fromStdString(path);
    // A socket left by a copy that ended without closing it answers nobody.
    QLocalServer::removeServer(name);
    if (!server->listen(name)) {
        delete server;
        return false;
    }
    server_ = server;
    connect(server_, &QLocalServer::newConnection, this, &TRunOnlyOnce::NewConnection);
    return true;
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
    // A message is taken whole; its length is checked before its data is waited for.
    while (socket->bytesAvailable() >= HeaderSize) {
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
        OnOpenPortfolioCommand();
        return 1;
    default:
        return 0;
    }
}

uint32_t TRunOnlyOnce::CopyDataReceived(uint32_t tag, const QByteArray& block) {
    if (tag != DataTag()) return 0;
    const std::optional<std::vector<std::string>> params = ParseHandOverBlock(block);
    if (!params) return 0;
    if (OnParameters) OnParameters(*params);
    return 1;
}

void TRunOnlyOnce::RestoreMainWindow() {
    if (OnRestore) OnRestore();
}
