#pragma once

// A real HTTP server for the download tests, on 127.0.0.1 and a free port, in a thread of its
// own. Routes are added before Start; every request is noted before it is answered. A handler
// may stall until the server is stopped (or Release is called), as a server that stops
// answering would.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <openssl/types.h>

namespace httplib {
class Server;
}

class TTestCertificate;

class TTestHttpServer {
public:
    struct TSeen {
        std::string Target;        // as the request line gave it
        std::string Authorization; // the header, empty when none came
    };

    TTestHttpServer();
    // Over a server of the test's own making (one speaking TLS, say).
    explicit TTestHttpServer(std::unique_ptr<httplib::Server> server);
    ~TTestHttpServer();
    TTestHttpServer(const TTestHttpServer&) = delete;
    TTestHttpServer& operator=(const TTestHttpServer&) = delete;

    httplib::Server& Server() { return *server_; }
    void Start();
    int Port() const { return port_; }
    // "http://127.0.0.1:port" followed by the path.
    std::string Url(const std::string& path = "") const;
    // The same with "https://".
    std::string SecureUrl(const std::string& path = "") const;

    std::vector<TSeen> Seen() const;
    // True once a request for the target (or ending in it) came.
    bool SawTarget(const std::string& tail) const;

    // Blocks a handler until Release (or the server's end).
    void Stall();
    void Release();

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool releasedFlag_ = false;
    std::vector<TSeen> seen_;
};

// A server that speaks no HTTP of its own, for answers no HTTP library sends: it answers every
// connection with the head given, then sends filler a block at a time (pausing between blocks
// when asked) until the client stops reading or the limit is sent, and closes. It counts the
// filler it sent. Over TLS it closes with TLS's close notice, or, as a network that cuts the
// connection would, with a bare TCP close.
class TRawAnswerServer {
public:
    struct TPace {
        size_t BlockBytes = 64 * 1024;
        int PauseMs = 0;
        std::uint64_t Limit = std::uint64_t{1} << 30;
        // What the filler repeats: a letter, or whole heads of interim answers (a block holds
        // whole repeats, at least BlockBytes).
        std::string Filler = "x";
    };
    struct TTls {
        const TTestCertificate* Certificate = nullptr; // none: plain TCP
        bool CloseNotify = true;
    };

    TRawAnswerServer(std::string head, TPace pace);
    TRawAnswerServer(std::string head, TPace pace, TTls tls);
    ~TRawAnswerServer();
    TRawAnswerServer(const TRawAnswerServer&) = delete;
    TRawAnswerServer& operator=(const TRawAnswerServer&) = delete;

    // "http://127.0.0.1:port" (or "https://" over TLS) followed by the path.
    std::string Url(const std::string& path = "") const;
    std::uint64_t Sent() const { return sent_; }

private:
    class TConnection;
    void Serve(TConnection& connection);

    std::string head_;
    TPace pace_;
    bool closeNotify_ = true;
    SSL_CTX* tls_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<std::uint64_t> sent_{0};
    std::thread thread_;
};
