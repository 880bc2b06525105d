/*
 * Runs two kinds of local server, each on its own thread and on a port the system picks. One wraps
 * httplib and notes requests under a mutex that its stalling handlers also use. The other drives
 * sockets itself, one connection at a time: it reads a request's head, sends a fixed head and then
 * paced filler. Its stop flag is looked at between short waits, so that its destructor can join
 * the thread soon.
 */
#include "TestHttpServer.h"

#include <cerrno>
#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/time.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/ssl.h>

#include <httplib.h>

#include "TestCertificate.h"

TTestHttpServer::TTestHttpServer() : TTestHttpServer(std::make_unique<httplib::Server>()) {}

TTestHttpServer::TTestHttpServer(std::unique_ptr<httplib::Server> server)
    : server_(std::move(server)) {
    // Binding here rather than in Start makes the port known early, so Url can be used while
    // routes are still being added.
    port_ = server_->bind_to_any_port("127.0.0.1");
    server_->set_keep_alive_max_count(100);
    server_->set_tcp_nodelay(true);
    // Handlers run on httplib's worker threads, hence the lock. Unhandled passes the request on to
    // the ordinary routes.
    server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        std::lock_guard lock(mutex_);
        seen_.push_back({request.target, request.get_header_value("Authorization")});
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

// Release comes first: httplib waits for its running handlers before listening ends, so one still
// in Stall would block the join. The thread is not joinable if Start was never called.
TTestHttpServer::~TTestHttpServer() {
    Release();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void TTestHttpServer::Start() {
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits for the listening loop, because httplib's stop does nothing on a server that is not
    // yet running, and the destructor's join would then hang.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string TTestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string TTestHttpServer::SecureUrl(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<TTestHttpServer::TSeen> TTestHttpServer::Seen() const {
    // The caller gets a copy, which stays steady while further requests are noted.
    std::lock_guard lock(mutex_);
    return seen_;
}

bool TTestHttpServer::SawTarget(const std::string& tail) const {
    std::lock_guard lock(mutex_);
    // The size check keeps the subtraction from wrapping below zero. With the tail "/b.zip" (6)
    // and the target "/a/b.zip" (8), the comparison starts at 2. An empty tail matches any noted
    // request.
    for (const TSeen& seen : seen_)
        if (seen.Target.size() >= tail.size() &&
            seen.Target.compare(seen.Target.size() - tail.size(), tail.size(), tail) == 0)
            return true;
    return false;
}

void TTestHttpServer::Stall() {
    std::unique_lock lock(mutex_);
    // The wait frees the mutex, so other requests can still be noted. The flag is never cleared:
    // after one Release, later calls return at once.
    released_.wait(lock, [this] { return releasedFlag_; });
}

void TTestHttpServer::Release() {
    std::lock_guard lock(mutex_);
    releasedFlag_ = true;
    released_.notify_all();
}

// One connection of the raw server, plain or over TLS. Reads and sends wait at most a tenth of a
// second at a time, so that a client that neither sends nor reads never holds the server past
// its stop.
class TRawAnswerServer::TConnection {
public:
    TConnection(int socket, SSL_CTX* tls, const std::atomic<bool>& stop)
        : socket_(socket), stop_(stop) {
        // The second field is in microseconds. A wait that runs out fails with EAGAIN, which gives
        // the loops below their chance to look at stop_.
        const timeval wait{0, 100 * 1000};
        setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        if (tls == nullptr) return;
        ssl_ = SSL_new(tls);
        SSL_set_fd(ssl_, socket_);
        // Partial writes let SSL_write report what has gone before the whole buffer is sent, which
        // Serve needs to count progress. The other mode allows a retry from a different address,
        // though the bytes must be the same.
        SSL_set_mode(ssl_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    }
    // SSL_set_fd leaves the socket's ownership here, so SSL_free does not close it.
    ~TConnection() {
        if (ssl_ != nullptr) SSL_free(ssl_);
        close(socket_);
    }
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;

    // The TLS handshake; nothing to do over plain TCP.
    bool Open() {
        if (ssl_ == nullptr) return true;
        for (;;) {
            const int done = SSL_accept(ssl_);
            if (done == 1) return true;
            if (!Waiting(done)) return false;
        }
    }
    // False once the client went (or the server stops).
    bool ReadByte(char& byte) {
        for (;;) {
            const long got =
                ssl_ != nullptr ? SSL_read(ssl_, &byte, 1) : recv(socket_, &byte, 1, 0);
            if (got == 1) return true;
            if (ssl_ != nullptr ? !Waiting(static_cast<int>(got)) : !Retry(got)) return false;
        }
    }
    // Sends what it can of the bytes: how many went, 0 when none could go yet (the same bytes
    // are then given again), -1 when the client went.
    long Send(const char* bytes, size_t size) {
        if (ssl_ != nullptr) {
            const int sent = SSL_write(ssl_, bytes, static_cast<int>(size));
            if (sent > 0) return sent;
            return Waiting(sent) ? 0 : -1;
        }
        // Without MSG_NOSIGNAL, sending to a client that has gone could raise SIGPIPE and end the
        // whole test program.
        const long sent = send(socket_, bytes, size, MSG_NOSIGNAL);
        if (sent >= 0) return sent;
        return Retry(sent) ? 0 : -1;
    }
    bool SendAll(const std::string& bytes) {
        for (size_t at = 0; at < bytes.size();) {
            // A result of 0 leaves the position as it was, so the same bytes are offered again.
            // Once the server stops, a blocked send gives -1 and ends the loop.
            const long sent = Send(bytes.data() + at, bytes.size() - at);
            if (sent < 0) return false;
            at += static_cast<size_t>(sent);
        }
        return true;
    }
    // Over TLS, the server's own close comes first when asked for.
    void End(bool closeNotify) {
        // Called once: the notice is sent without waiting for the client's own.
        if (ssl_ != nullptr && closeNotify) SSL_shutdown(ssl_);
    }

private:
    // A result of 0 from recv means that the client closed, and errno says nothing then, so only
    // negative results are retried.
    bool Retry(long result) const {
        return result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && !stop_;
    }
    // A socket timeout shows up here as a wish to read or write, since OpenSSL treats EAGAIN as a
    // call to repeat.
    bool Waiting(int result) const {
        const int error = SSL_get_error(ssl_, result);
        return (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) && !stop_;
    }

    int socket_;
    SSL* ssl_ = nullptr;
    const std::atomic<bool>& stop_;
};

TRawAnswerServer::TRawAnswerServer(std::string head, TPace pace)
    : TRawAnswerServer(std::move(head), std::move(pace), TTls{}) {}

TRawAnswerServer::TRawAnswerServer(std::string head, TPace pace, TTls tls)
    : head_(std::move(head)), pace_(std::move(pace)), closeNotify_(tls.CloseNotify),
      listener_(socket(AF_INET, SOCK_STREAM, 0)) {
    // The context takes its own references to the certificate and key, so the TTestCertificate
    // need not outlive this constructor.
    if (tls.Certificate != nullptr) {
        tls_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(tls_, tls.Certificate->Cert());
        SSL_CTX_use_PrivateKey(tls_, tls.Certificate->Key());
    }
    // The port stays zero, which asks the system for a free one; getsockname then tells which it
    // chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 8);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, as the thread uses the listener and the TLS context. While one client is
    // served, others wait in the listen queue. The 50 ms poll bounds how long an idle server takes
    // to see stop_.
    thread_ = std::thread([this] {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (poll(&waiting, 1, 50) <= 0) continue;
            const int socket = accept(listener_, nullptr, nullptr);
            if (socket < 0) continue;
            TConnection connection(socket, tls_, stop_);
            Serve(connection);
        }
    });
}

TRawAnswerServer::~TRawAnswerServer() {
    // The thread must be joined before the listener and the context go, since it uses both.
    stop_ = true;
    thread_.join();
    close(listener_);
    if (tls_ != nullptr) SSL_CTX_free(tls_);
}

std::string TRawAnswerServer::Url(const std::string& path) const {
    return (tls_ != nullptr ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) +
           path;
}

// Reads the request's head, then answers until the client goes, the limit is sent or the
// server stops.
void TRawAnswerServer::Serve(TConnection& connection) {
    if (!connection.Open()) return;
    std::string request;
    char byte = 0;
    // Reading byte by byte stops exactly at the blank line; a request body would stay unread.
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (!connection.ReadByte(byte)) return;
        request += byte;
    }
    if (!connection.SendAll(head_)) return;
    std::string block;
    // Whole repeats may pass BlockBytes: 10 with the filler "abcd" gives 12 bytes. Filler must not
    // be empty, or this never ends, and BlockBytes must be above 0, as the block's size is a
    // divisor below.
    while (block.size() < pace_.BlockBytes)
        block += pace_.Filler;
    for (std::uint64_t sent = 0; sent < pace_.Limit && !stop_;) {
        // A block goes whole, from where a partial send stopped, and then the pause.
        const auto at = static_cast<size_t>(sent % block.size());
        // With a 12-byte block and a limit of 30, full sends are 12, 12 and 6 bytes. If the first
        // took only 5, the next would offer 7 bytes from position 5.
        const auto size =
            static_cast<size_t>(std::min<std::uint64_t>(block.size() - at, pace_.Limit - sent));
        const long written = connection.Send(block.data() + at, size);
        if (written < 0) return;
        sent += static_cast<std::uint64_t>(written);
        // Unlike the local count, this one adds up over all connections, and the test's thread may
        // read it meanwhile.
        sent_ += static_cast<std::uint64_t>(written);
        // A send of 0 bytes has already waited out the socket's timeout, and it must not count as
        // a finished block.
        if (written == 0 || sent % block.size() != 0) continue;
        // Sleeps in 10 ms slices to notice a stop, so a pause of 25 becomes three slices.
        for (int waited = 0; waited < pace_.PauseMs && !stop_; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    connection.End(closeNotify_);
}
