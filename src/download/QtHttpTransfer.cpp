#include "QtHttpTransfer.h"

#include <new>

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "Win1252.h"

namespace {

constexpr int MaxRedirects = 5;
// What Qt keeps of an answer before it is read: beyond it Qt stops reading from the server.
constexpr qint64 ReadBufferBytes = 256 * 1024;
const char* const UserAgent = "Mozilla/4.0 (compatible; ICS)";
const char* const AcceptTypes = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";

// The desktop's own proxy settings, asked for each request.
class TDesktopProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        return QNetworkProxyFactory::systemProxyForQuery(query);
    }
};

QString Text(const std::string& text) {
    return QString::fromStdString(Win1252ToUtf8(text));
}

std::string ProgramText(const QString& text) {
    return Utf8ToWin1252(text.toStdString());
}

bool Unreachable(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return true;
    default:
        return false;
    }
}

bool SameSite(const QUrl& a, const QUrl& b) {
    const int defaultPort = a.scheme().compare("https", Qt::CaseInsensitive) == 0 ? 443 : 80;
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort) == b.port(defaultPort);
}

} // namespace

TQtHttpTransfer::TQtHttpTransfer() : manager_(new QNetworkAccessManager) {
    manager_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QObject::connect(manager_, &QNetworkAccessManager::authenticationRequired, manager_,
                     [this](QNetworkReply* reply, QAuthenticator* authenticator) {
                         Answer(reply, authenticator);
                     });
}

TQtHttpTransfer::~TQtHttpTransfer() {
    receiver_ = nullptr;
    if (reply_) {
        reply_->disconnect();
        reply_->abort();
    }
    delete manager_;
}

void TQtHttpTransfer::UseProxy(const THttpRequest& request) {
    // Kept connections belong to a proxy: it changes only when the choice does.
    const std::string proxy = request.ProxyAddress + ":" + request.ProxyPort;
    if (proxySet_ && proxy == proxy_) return;
    proxySet_ = true;
    proxy_ = proxy;
    if (request.ProxyAddress.empty()) {
        manager_->setProxyFactory(new TDesktopProxyFactory);
        return;
    }
    bool ok = false;
    const quint16 port = QString::fromStdString(request.ProxyPort).trimmed().toUShort(&ok);
    manager_->setProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, Text(request.ProxyAddress), ok ? port : 0));
}

void TQtHttpTransfer::Get(const THttpRequest& request, THttpReceiver& receiver) {
    request_ = request;
    receiver_ = &receiver;
    answered_ = writeFailed_ = tooLarge_ = noMemory_ = false;
    received_ = 0;
    UseProxy(request);
    QNetworkRequest get(QUrl(Text(request.Url), QUrl::TolerantMode));
    get.setMaximumRedirectsAllowed(MaxRedirects);
    get.setTransferTimeout(request.StallTimeoutMs);
    get.setHeader(QNetworkRequest::UserAgentHeader, UserAgent);
    get.setRawHeader("Accept", AcceptTypes);
    get.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = manager_->get(get);
    reply_ = reply;
    reply->setReadBufferSize(ReadBufferBytes);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, manager_,
                     [this] { Guarded([this] { CheckLength(); }); });
    QObject::connect(reply, &QNetworkReply::readyRead, manager_,
                     [this] { Guarded([this] { ReadBody(); }); });
    QObject::connect(reply, &QNetworkReply::downloadProgress, manager_,
                     [this](qint64 received, qint64 total) {
                         Guarded([&] {
                             if (receiver_ != nullptr) receiver_->ReceiveProgress(received, total);
                         });
                     });
    QObject::connect(reply, &QNetworkReply::finished, manager_,
                     [this] { Guarded([this] { Finish(); }); });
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

// Ends the request under way for the reason set; its end is reported as for any request.
void TQtHttpTransfer::GiveUp(bool& reason) {
    reason = true;
    QNetworkReply* reply = reply_.data();
    if (reply == nullptr) return;
    // Aborting normally finishes the request at once, through Finish, and the receiver may
    // have asked for the next one already.
    reply->abort();
    if (reply_.data() != reply) return;
    reply_ = nullptr;
    reply->disconnect();
    reply->deleteLater();
    THttpOutcome outcome;
    outcome.TooLarge = tooLarge_;
    outcome.NoMemory = noMemory_;
    outcome.Received = received_;
    Report(outcome);
}

// An answer that says it is longer than allowed is refused before its body comes.
void TQtHttpTransfer::CheckLength() {
    if (!reply_) return;
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > 0 &&
        static_cast<std::uint64_t>(length.toLongLong()) > request_.MaxBytes)
        GiveUp(tooLarge_);
}

void TQtHttpTransfer::ReadBody() {
    if (!reply_ || receiver_ == nullptr || writeFailed_ || tooLarge_ || noMemory_ ||
        !reply_->isReadable())
        return;
    const QByteArray block = reply_->readAll();
    if (block.isEmpty()) return;
    received_ += block.size();
    if (static_cast<std::uint64_t>(received_) > request_.MaxBytes) return GiveUp(tooLarge_);
    if (receiver_->ReceiveData(block.constData(), block.size())) return;
    GiveUp(writeFailed_);
}

// Only the site the credentials belong to gets them, and only once a request: a second ask
// means they were refused, and the answer is then the site's refusal.
void TQtHttpTransfer::Answer(QNetworkReply* reply, QAuthenticator* authenticator) {
    if (reply != reply_ || answered_ || request_.User.empty()) return;
    if (!SameSite(reply->url(), QUrl(Text(request_.CredentialsSite), QUrl::TolerantMode))) return;
    answered_ = true;
    authenticator->setUser(Text(request_.User));
    authenticator->setPassword(Text(request_.Password));
}

THttpOutcome TQtHttpTransfer::Outcome() const {
    THttpOutcome outcome;
    QNetworkReply* reply = reply_.data();
    outcome.Received = received_;
    outcome.WriteFailed = writeFailed_;
    outcome.TooLarge = tooLarge_;
    outcome.NoMemory = noMemory_;
    outcome.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    outcome.Reason =
        ProgramText(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    const QNetworkReply::NetworkError error = reply->error();
    // A redirect that is not followed is no answer: what went wrong is said by the error.
    if (error == QNetworkReply::TooManyRedirectsError ||
        error == QNetworkReply::InsecureRedirectError ||
        error == QNetworkReply::ProtocolUnknownError)
        outcome.Status = 0;
    // The transfer's own time-out ends a request as cancelled; this side never cancels one
    // without saying so (Abort reports itself).
    outcome.TimedOut =
        !writeFailed_ && !tooLarge_ && !noMemory_ &&
        (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError);
    outcome.NetworkError = error != QNetworkReply::NoError && outcome.Status == 0;
    // A body cut short after a good answer line is a network error with a 2xx status.
    if (error != QNetworkReply::NoError && outcome.Status >= 200 && outcome.Status < 300)
        outcome.NetworkError = true;
    outcome.ErrorText = ProgramText(reply->errorString());
    // Decoded bodies are longer than the length the server sent.
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && (encoding.isEmpty() || encoding == "identity"))
        outcome.ContentLength = length.toLongLong();
    outcome.Unreachable = Unreachable(error);
    return outcome;
}

void TQtHttpTransfer::Finish() {
    QNetworkReply* reply = reply_.data();
    if (reply == nullptr) return;
    ReadBody();
    // The last of the body may have ended the request already (and the next one begun).
    if (reply_.data() != reply) return;
    const THttpOutcome outcome = Outcome();
    reply_->deleteLater();
    reply_ = nullptr;
    Report(outcome);
}

void TQtHttpTransfer::Abort() {
    if (!reply_) return;
    QNetworkReply* reply = reply_.data();
    reply_ = nullptr;
    reply->disconnect();
    reply->abort();
    reply->deleteLater();
    THttpOutcome outcome;
    outcome.Aborted = true;
    outcome.Received = received_;
    Report(outcome);
}

void TQtHttpTransfer::Report(const THttpOutcome& outcome) {
    THttpReceiver* receiver = receiver_;
    receiver_ = nullptr;
    if (receiver != nullptr) receiver->RequestFinished(outcome);
}
