#pragma once

// The download runs' HTTP transfer through Qt Network: asynchronous (the event loop runs on
// while a file arrives), through the proxy of the options or else the desktop's, following up
// to five redirects (never from https to http), TLS with the system's certificates. A site's
// user name and password are given only when that site (its scheme, host and port) asks for
// them, never to a host a redirect leads to. What an answer may hold is bounded: Qt buffers
// little of it at a time, and an answer longer than the request allows is cut off and refused.

#include <QPointer>

#include "HttpTransfer.h"

class QNetworkAccessManager;
class QNetworkReply;
class QAuthenticator;

class TQtHttpTransfer : public THttpTransfer {
public:
    TQtHttpTransfer();
    // Stops a request under way without reporting it.
    ~TQtHttpTransfer() override;
    TQtHttpTransfer(const TQtHttpTransfer&) = delete;
    TQtHttpTransfer& operator=(const TQtHttpTransfer&) = delete;

    void Get(const THttpRequest& request, THttpReceiver& receiver) override;
    void Abort() override;

private:
    void UseProxy(const THttpRequest& request);
    template <typename Step> void Guarded(Step step);
    void GiveUp(bool& reason);
    void CheckLength();
    void ReadBody();
    void Answer(QNetworkReply* reply, QAuthenticator* authenticator);
    void Finish();
    THttpOutcome Outcome() const;
    void Report(const THttpOutcome& outcome);

    QNetworkAccessManager* manager_;
    QPointer<QNetworkReply> reply_;
    THttpReceiver* receiver_ = nullptr;
    THttpRequest request_;
    std::string proxy_;
    bool proxySet_ = false;
    bool answered_ = false;
    bool writeFailed_ = false;
    bool tooLarge_ = false;
    bool noMemory_ = false;
    long long received_ = 0;
};
