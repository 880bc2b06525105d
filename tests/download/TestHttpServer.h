#pragma once

// A real HTTP server for the download tests, on 127.0.0.1 and a free port, in a thread of its
// own. Routes are added before Start; every request is noted before it is answered. A handler
// may stall until the server is stopped (or Release is called), as a server that stops
// answering would.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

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
