#pragma once

// The download runs' HTTP transfer over Qt's sockets: HTTP/1.0 requests, asynchronous (the event
// loop runs on while a file arrives), through the proxy of the options or else the desktop's,
// following up to five redirects (never from https to http, never off the web), TLS with the
// system's certificates. A site's user name and password are given only when that site (its
// scheme, host and port) asks for them, never to a host a redirect leads to.
//
// The answer is read here, a socket's buffer at a time, rather than by Qt's HTTP client, which
// holds a chunk of an answer whole before it hands any of it on: what an answer may hold is
// bounded as it arrives, whatever its framing. An answer that comes slower than the request's
// least rate is given up; interim answers ("100 Continue") are no progress towards it. Over TLS an
// answer that runs to the close is whole only when the server closed TLS itself: a bare TCP close
// may be the network's, cutting the file.

#include <string>

#include <QPointer>
#include <QUrl>

#include "HttpAnswer.h"
#include "HttpTransfer.h"

class QObject;
class QTcpSocket;
class QTimer;

class TQtHttpTransfer : public THttpTransfer {
public:
    TQtHttpTransfer();
    // Stops a request under way without reporting it.
    ~TQtHttpTransfer() override;
    TQtHttpTransfer(const TQtHttpTransfer&) = delete;
    TQtHttpTransfer& operator=(const TQtHttpTransfer&) = delete;

    void Get(const THttpRequest& request, THttpReceiver& receiver) override;
    THttpProxy ProxyOf(const THttpRequest& request) const override;
    void Abort() override;

private:
    template <typename Step> void Guarded(Step step);
    void Connect(const QUrl& url);
    void SendRequest();
    void ReadAnswer();
    bool TakeHead();
    void FollowRedirect(const std::string& location);
    bool AnswerLogin();
    void Closed();
    void SocketFailed();
    void CheckRate();
    void GiveUp(bool& reason);
    void Refuse(const std::string& why);
    void Finish(const THttpOutcome& outcome);
    THttpOutcome Outcome() const;
    void DropSocket();

    QObject* context_;
    QTimer* stallTimer_;
    QTimer* rateTimer_;
    QPointer<QTcpSocket> socket_;
    THttpReceiver* receiver_ = nullptr;
    THttpRequest request_;
    THttpAnswerReader reader_;
    QUrl url_;                  // the address asked for now, after redirects
    std::string proxy_;         // the proxy it goes through, "host:port"; empty for none
    bool proxyAnswers_ = false; // that proxy answers the request itself (http through it)
    bool tlsClosed_ = false;    // the server closed TLS itself (its close notice came)
    std::string head_;          // the request as it is sent there
    std::string authorization_; // the site's credentials, once it asked for them
    int redirects_ = 0;
    bool connected_ = false;
    bool answered_ = false;
    bool writeFailed_ = false;
    bool tooLarge_ = false;
    bool timedOut_ = false;
    bool noMemory_ = false;
    bool tooSlow_ = false;
    bool unreachable_ = false;
    bool unsupported_ = false;
    bool proxyLogin_ = false;
    long long windowBytes_ = 0; // what came in the present window of the least rate
    std::string errorText_;     // what went wrong on the way, when anything did
};
