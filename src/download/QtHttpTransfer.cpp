#include "QtHttpTransfer.h"

#include <new>

#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include "OutsideText.h"
#include "TextCompare.h"
#include "Win1252.h"

namespace {

constexpr int MaxRedirects = 5;
// What the socket keeps of an answer before it is read: beyond it nothing more is taken from
// the server until this side has read it.
constexpr qint64 ReadBufferBytes = 256 * 1024;
// The most read from the socket at a time.
constexpr qint64 BlockBytes = 64 * 1024;
const char* const UserAgent = "Mozilla/4.0 (compatible; ICS)";
const char* const AcceptTypes = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";

QString Text(const std::string& text) {
    return QString::fromStdString(Win1252ToUtf8(text));
}

std::string ProgramText(const QString& text) {
    return Utf8ToWin1252(text.toStdString());
}

bool Secure(const QUrl& url) {
    return url.scheme().compare("https", Qt::CaseInsensitive) == 0;
}

bool OnTheWeb(const QUrl& url) {
    return Secure(url) || url.scheme().compare("http", Qt::CaseInsensitive) == 0;
}

quint16 PortOf(const QUrl& url) {
    return static_cast<quint16>(url.port(Secure(url) ? 443 : 80));
}

bool SameSite(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && PortOf(a) == PortOf(b);
}

bool Unreachable(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::HostNotFoundError:
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::NetworkError:
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::ProxyConnectionRefusedError:
    case QAbstractSocket::ProxyConnectionClosedError:
    case QAbstractSocket::ProxyNotFoundError:
        return true;
    default:
        return false;
    }
}

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The host as the request's Host header names it: an IPv6 address in brackets, a port other
// than the scheme's own after it.
std::string HostHeader(const QUrl& url) {
    QString host = url.host(QUrl::FullyEncoded);
    if (host.contains(':')) host = '[' + host + ']';
    if (url.port() >= 0 && PortOf(url) != (Secure(url) ? 443 : 80))
        host += ':' + QString::number(url.port());
    return host.toStdString();
}

// Where a request goes: straight to the server (perhaps through a proxy the socket speaks to),
// or, for http through an HTTP proxy, to the proxy with the whole address in the request line.
struct TRoute {
    QNetworkProxy SocketProxy{QNetworkProxy::NoProxy};
    QString Host;
    quint16 Port = 0;
    bool WholeAddress = false;
    std::string ProxyAuthorization;
    QNetworkProxy Via{QNetworkProxy::NoProxy}; // the proxy on the way; NoProxy for none
};

// The proxy of the options, else the desktop's own settings for the address.
QNetworkProxy ProxyFor(const QUrl& url, const THttpRequest& request) {
    if (!request.ProxyAddress.empty()) {
        bool ok = false;
        const quint16 port = QString::fromStdString(request.ProxyPort).trimmed().toUShort(&ok);
        return QNetworkProxy(QNetworkProxy::HttpProxy, Text(request.ProxyAddress), ok ? port : 0);
    }
    const QList<QNetworkProxy> found =
        QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    return found.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : found.first();
}

TRoute RouteFor(const QUrl& url, const THttpRequest& request) {
    TRoute route;
    route.Host = url.host();
    route.Port = PortOf(url);
    const QNetworkProxy proxy = ProxyFor(url, request);
    switch (proxy.type()) {
    case QNetworkProxy::HttpProxy:
    case QNetworkProxy::HttpCachingProxy:
        route.Via = proxy;
        if (Secure(url)) {
            // The socket asks the proxy for a tunnel to the server.
            route.SocketProxy = QNetworkProxy(QNetworkProxy::HttpProxy, proxy.hostName(),
                                              proxy.port(), proxy.user(), proxy.password());
            break;
        }
        route.Host = proxy.hostName();
        route.Port = proxy.port();
        route.WholeAddress = true;
        if (!proxy.user().isEmpty())
            route.ProxyAuthorization =
                (proxy.user() + ':' + proxy.password()).toUtf8().toBase64().toStdString();
        break;
    case QNetworkProxy::Socks5Proxy:
        route.Via = proxy;
        route.SocketProxy = proxy;
        break;
    default:
        break;
    }
    return route;
}

// "host:port" of the proxy on the way; empty for none. Never its user name or password.
std::string ProxyName(const QNetworkProxy& proxy) {
    if (proxy.type() == QNetworkProxy::NoProxy) return "";
    return ProgramText(proxy.hostName()) + ":" + std::to_string(proxy.port());
}

// The request line and headers of an HTTP/1.0 GET.
std::string RequestHead(const QUrl& url, const TRoute& route, const std::string& authorization) {
    QUrl target = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
    if (target.path().isEmpty()) target.setPath("/");
    std::string line;
    if (route.WholeAddress) {
        line = target.toEncoded().toStdString();
    } else {
        line = target.path(QUrl::FullyEncoded).toStdString();
        if (target.hasQuery()) line += "?" + target.query(QUrl::FullyEncoded).toStdString();
    }
    std::string head = "GET " + line + " HTTP/1.0\r\nHost: " + HostHeader(url) +
                       "\r\nUser-Agent: " + UserAgent + "\r\nAccept: " + AcceptTypes + "\r\n";
    if (!authorization.empty()) head += "Authorization: Basic " + authorization + "\r\n";
    if (!route.ProxyAuthorization.empty())
        head += "Proxy-Authorization: Basic " + route.ProxyAuthorization + "\r\n";
    return head + "\r\n";
}

bool OffersBasic(const THttpHead& head) {
    for (const auto& [name, value] : head.Headers)
        if (SameTextNoCase(name, "WWW-Authenticate") && SameTextNoCase(value.substr(0, 5), "basic"))
            return true;
    return false;
}

} // namespace

TQtHttpTransfer::TQtHttpTransfer()
    : context_(new QObject), stallTimer_(new QTimer(context_)), rateTimer_(new QTimer(context_)) {
    stallTimer_->setSingleShot(true);
    QObject::connect(stallTimer_, &QTimer::timeout, context_,
                     [this] { Guarded([this] { GiveUp(timedOut_); }); });
    QObject::connect(rateTimer_, &QTimer::timeout, context_,
                     [this] { Guarded([this] { CheckRate(); }); });
}

TQtHttpTransfer::~TQtHttpTransfer() {
    receiver_ = nullptr;
    DropSocket();
    delete context_;
}

void TQtHttpTransfer::Get(const THttpRequest& request, THttpReceiver& receiver) {
    request_ = request;
    receiver_ = &receiver;
    answered_ = writeFailed_ = tooLarge_ = timedOut_ = noMemory_ = tooSlow_ = false;
    redirects_ = 0;
    authorization_.clear();
    Connect(QUrl(Text(request.Url), QUrl::TolerantMode));
}

// The options' proxy as they name it; else the desktop's, when its settings send the address
// through one.
THttpProxy TQtHttpTransfer::ProxyOf(const THttpRequest& request) const {
    if (!request.ProxyAddress.empty()) return {request.ProxyAddress, request.ProxyPort, false};
    const QNetworkProxy via = RouteFor(QUrl(Text(request.Url), QUrl::TolerantMode), request).Via;
    if (via.type() == QNetworkProxy::NoProxy) return {};
    return {ProgramText(via.hostName()), std::to_string(via.port()), true};
}

// Nothing thrown while an answer is handled may reach the event loop, which would end the
// program and the user's unsaved work with it: an allocation that fails ends the request.
template <typename Step> void TQtHttpTransfer::Guarded(Step step) {
    try {
        step();
    } catch (const std::bad_alloc&) {
        GiveUp(noMemory_);
    }
}

// Opens a connection for the address (the one asked for, or where a redirect led) and sends the
// request once it stands.
void TQtHttpTransfer::Connect(const QUrl& url) {
    DropSocket();
    url_ = url;
    connected_ = unreachable_ = unsupported_ = proxyLogin_ = tlsClosed_ = false;
    proxy_.clear();
    errorText_.clear();
    reader_.Reset(request_.MaxBytes);
    if (!OnTheWeb(url)) return Refuse("Unknown protocol specified");
    if (url.host().isEmpty()) return Refuse("The address names no host");
    const TRoute route = RouteFor(url, request_);
    proxy_ = ProxyName(route.Via);
    proxyAnswers_ = route.WholeAddress;
    head_ = RequestHead(url, route, authorization_);
    QSslSocket* secure = Secure(url) ? new QSslSocket(context_) : nullptr;
    QTcpSocket* socket = secure != nullptr ? secure : new QTcpSocket(context_);
    socket_ = socket;
    socket->setProxy(route.SocketProxy);
    socket->setReadBufferSize(ReadBufferBytes);
    QObject::connect(socket, &QTcpSocket::connected, context_, [this] {
        connected_ = true;
        if (stallTimer_->isActive()) stallTimer_->start();
    });
    if (secure != nullptr) {
        QObject::connect(secure, &QSslSocket::encrypted, context_,
                         [this] { Guarded([this] { SendRequest(); }); });
        // The server's close notice comes as an alert, before the socket reports the close.
        QObject::connect(secure, &QSslSocket::alertReceived, context_,
                         [this](QSsl::AlertLevel, QSsl::AlertType type, const QString&) {
                             if (type == QSsl::AlertType::CloseNotify) tlsClosed_ = true;
                         });
    } else {
        QObject::connect(socket, &QTcpSocket::connected, context_,
                         [this] { Guarded([this] { SendRequest(); }); });
    }
    QObject::connect(socket, &QTcpSocket::readyRead, context_,
                     [this] { Guarded([this] { ReadAnswer(); }); });
    QObject::connect(socket, &QTcpSocket::disconnected, context_,
                     [this] { Guarded([this] { Closed(); }); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, context_,
                     [this] { Guarded([this] { SocketFailed(); }); });
    if (request_.StallTimeoutMs > 0) stallTimer_->start(request_.StallTimeoutMs);
    if (secure != nullptr)
        secure->connectToHostEncrypted(route.Host, route.Port);
    else
        socket->connectToHost(route.Host, route.Port);
}

void TQtHttpTransfer::SendRequest() {
    if (!socket_) return;
    socket_->write(head_.data(), static_cast<qint64>(head_.size()));
}

// Takes what the socket holds, a block at a time: the head first, then the body, handed on as
// it comes within the request's bound.
void TQtHttpTransfer::ReadAnswer() {
    QTcpSocket* socket = socket_.data();
    while (socket != nullptr && socket_ == socket && socket->bytesAvailable() > 0) {
        const QByteArray block = socket->read(BlockBytes);
        if (block.isEmpty()) return;
        if (stallTimer_->isActive()) stallTimer_->start();
        // The windows of the least rate run from the answer's first byte, interim answers
        // included; only the answer itself counts towards the rate.
        if (!rateTimer_->isActive() && request_.LeastRate.WindowMs > 0)
            rateTimer_->start(request_.LeastRate.WindowMs);
        const std::uint64_t counted = reader_.AnswerBytes();
        const auto size = static_cast<size_t>(block.size());
        size_t used = 0;
        std::string body;
        while (used < size && socket_ == socket) {
            const bool head = reader_.Stage() == THttpAnswerReader::TStage::Head;
            used += reader_.Take(block.constData() + used, size - used, body);
            // A head that is no HTTP has no status to go by: it only fails.
            if (head && reader_.Stage() != THttpAnswerReader::TStage::Head &&
                reader_.Head().Status > 0 && !TakeHead())
                return;
            if (reader_.Stage() == THttpAnswerReader::TStage::Failed) {
                if (reader_.Fault() == THttpAnswerFault::TooLarge) return GiveUp(tooLarge_);
                unsupported_ = reader_.Fault() == THttpAnswerFault::Unsupported;
                return Refuse(reader_.FaultText());
            }
            if (reader_.Stage() == THttpAnswerReader::TStage::Done) break;
        }
        windowBytes_ += static_cast<long long>(reader_.AnswerBytes() - counted);
        if (!body.empty()) {
            if (!receiver_->ReceiveData(body.data(), static_cast<long long>(body.size())))
                return GiveUp(writeFailed_);
            if (socket_ != socket) return;
            receiver_->ReceiveProgress(static_cast<long long>(reader_.BodyReceived()),
                                       reader_.ContentLength());
            if (socket_ != socket) return;
        }
        if (reader_.Stage() == THttpAnswerReader::TStage::Done) return Finish(Outcome());
    }
}

// The head of an answer is whole: a redirect is followed, a site asking for the user name and
// password given them, any answer but a success ended at once. False when the request goes on
// elsewhere or has ended.
bool TQtHttpTransfer::TakeHead() {
    const THttpHead& head = reader_.Head();
    const std::string location = head.Header("Location");
    if (IsRedirect(head.Status) && !location.empty()) {
        FollowRedirect(location);
        return false;
    }
    if (head.Status == 401 && AnswerLogin()) return false;
    // A proxy that answers for the server wants a login of its own.
    proxyLogin_ = head.Status == 407 && proxyAnswers_;
    if (head.Status < 200 || head.Status >= 300) {
        Finish(Outcome());
        return false;
    }
    return true;
}

void TQtHttpTransfer::FollowRedirect(const std::string& location) {
    const QUrl next = url_.resolved(QUrl(QString::fromLatin1(location), QUrl::TolerantMode));
    if (redirects_ >= MaxRedirects) return Refuse("Too many redirects");
    if (!OnTheWeb(next)) return Refuse("Unknown protocol specified");
    if (Secure(url_) && !Secure(next)) return Refuse("Insecure redirect");
    ++redirects_;
    // Credentials the site took go on with its own addresses alone.
    if (!SameSite(url_, next)) authorization_.clear();
    Connect(next);
}

// Only the site the credentials belong to gets them, and only once a request: a second ask
// means they were refused, and the answer is then the site's refusal.
bool TQtHttpTransfer::AnswerLogin() {
    if (answered_ || request_.User.empty() || !OffersBasic(reader_.Head())) return false;
    if (!SameSite(url_, QUrl(Text(request_.CredentialsSite), QUrl::TolerantMode))) return false;
    answered_ = true;
    authorization_ =
        QByteArray::fromStdString(request_.User + ":" + request_.Password).toBase64().toStdString();
    Connect(url_);
    return true;
}

// The server closed the connection: the end of an answer that runs to the close, or one cut.
void TQtHttpTransfer::Closed() {
    QTcpSocket* socket = socket_.data();
    if (socket == nullptr) return;
    ReadAnswer();
    if (socket_ != socket) return;
    reader_.Closed(!Secure(url_) || tlsClosed_);
    if (reader_.Stage() == THttpAnswerReader::TStage::Failed) return Refuse(reader_.FaultText());
    Finish(Outcome());
}

void TQtHttpTransfer::SocketFailed() {
    if (!socket_) return;
    const QAbstractSocket::SocketError error = socket_->error();
    if (error == QAbstractSocket::RemoteHostClosedError) return Closed();
    unreachable_ = !connected_ && Unreachable(error);
    proxyLogin_ = error == QAbstractSocket::ProxyAuthenticationRequiredError;
    Refuse(ProgramText(socket_->errorString()));
}

// At the end of each window of the least rate: an answer that brought less in it is given up.
void TQtHttpTransfer::CheckRate() {
    if (windowBytes_ < request_.LeastRate.Bytes) return GiveUp(tooSlow_);
    windowBytes_ = 0;
}

// Ends the request under way for the reason set; its end is reported as for any request.
void TQtHttpTransfer::GiveUp(bool& reason) {
    reason = true;
    if (receiver_ != nullptr) Finish(Outcome());
}

// Ends the request for what went wrong on the way, said in the words given.
void TQtHttpTransfer::Refuse(const std::string& why) {
    errorText_ = why;
    Finish(Outcome());
}

THttpOutcome TQtHttpTransfer::Outcome() const {
    THttpOutcome outcome;
    outcome.Received = static_cast<long long>(reader_.BodyReceived());
    outcome.WriteFailed = writeFailed_;
    outcome.TooLarge = tooLarge_;
    outcome.NoMemory = noMemory_;
    outcome.TimedOut = timedOut_;
    outcome.TooSlow = tooSlow_;
    if (tooSlow_) outcome.WindowBytes = windowBytes_;
    // A redirect that is not followed is no answer: what went wrong is said by the error.
    const THttpHead& head = reader_.Head();
    const bool answered = reader_.Stage() != THttpAnswerReader::TStage::Head &&
                          !(IsRedirect(head.Status) && !head.Header("Location").empty());
    if (answered) {
        outcome.Status = head.Status;
        outcome.Reason = OutsideTextLine(head.Reason);
        outcome.ContentLength = reader_.ContentLength();
    }
    outcome.NetworkError = !errorText_.empty();
    outcome.ErrorText = OutsideTextLine(errorText_);
    outcome.Unsupported = unsupported_;
    outcome.Unreachable = unreachable_;
    outcome.ProxyLogin = proxyLogin_;
    if (proxyLogin_) outcome.Proxy = OutsideTextLine(proxy_);
    return outcome;
}

// Reports the end of the request; the transfer is free for the next one, which the receiver
// may ask for at once.
void TQtHttpTransfer::Finish(const THttpOutcome& outcome) {
    DropSocket();
    THttpReceiver* receiver = receiver_;
    receiver_ = nullptr;
    if (receiver != nullptr) receiver->RequestFinished(outcome);
}

void TQtHttpTransfer::Abort() {
    if (receiver_ == nullptr) return;
    THttpOutcome outcome = Outcome();
    outcome.Aborted = true;
    Finish(outcome);
}

void TQtHttpTransfer::DropSocket() {
    stallTimer_->stop();
    rateTimer_->stop();
    windowBytes_ = 0;
    QTcpSocket* socket = socket_.data();
    socket_ = nullptr;
    if (socket == nullptr) return;
    socket->disconnect(context_);
    socket->abort();
    socket->deleteLater();
}
