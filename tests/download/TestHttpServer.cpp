#include "TestHttpServer.h"

#include <cerrno>
#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/time.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

TTestHttpServer::TTestHttpServer() : TTestHttpServer(std::make_unique<httplib::Server>()) {}

TTestHttpServer::TTestHttpServer(std::unique_ptr<httplib::Server> server)
    : server_(std::move(server)) {
    port_ = server_->bind_to_any_port("127.0.0.1");
    server_->set_keep_alive_max_count(100);
    server_->set_tcp_nodelay(true);
    server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        std::lock_guard lock(mutex_);
        seen_.push_back({request.target, request.get_header_value("Authorization")});
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

TTestHttpServer::~TTestHttpServer() {
    Release();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void TTestHttpServer::Start() {
    thread_ = std::thread([this] { server_->listen_after_bind(); });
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
    std::lock_guard lock(mutex_);
    return seen_;
}

bool TTestHttpServer::SawTarget(const std::string& tail) const {
    std::lock_guard lock(mutex_);
    for (const TSeen& seen : seen_)
        if (seen.Target.size() >= tail.size() &&
            seen.Target.compare(seen.Target.size() - tail.size(), tail.size(), tail) == 0)
            return true;
    return false;
}

void TTestHttpServer::Stall() {
    std::unique_lock lock(mutex_);
    released_.wait(lock, [this] { return releasedFlag_; });
}

void TTestHttpServer::Release() {
    std::lock_guard lock(mutex_);
    releasedFlag_ = true;
    released_.notify_all();
}

TRawAnswerServer::TRawAnswerServer(std::string head, TPace pace)
    : head_(std::move(head)), pace_(pace), listener_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 8);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (poll(&waiting, 1, 50) <= 0) continue;
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            Serve(connection);
            close(connection);
        }
    });
}

TRawAnswerServer::~TRawAnswerServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
}

std::string TRawAnswerServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Reads the request's head, then answers until the client goes, the limit is sent or the
// server stops.
void TRawAnswerServer::Serve(int connection) {
    std::string request;
    char byte = 0;
    while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
        pollfd waiting{connection, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0) continue;
        if (recv(connection, &byte, 1, 0) != 1) return;
        request += byte;
    }
    // A client that stops reading without going never holds the server past its stop.
    const timeval wait{0, 100 * 1000};
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    if (send(connection, head_.data(), head_.size(), MSG_NOSIGNAL) < 0) return;
    const std::string block(pace_.BlockBytes, 'x');
    for (std::uint64_t sent = 0; sent < pace_.Limit && !stop_;) {
        const size_t size =
            static_cast<size_t>(std::min<std::uint64_t>(block.size(), pace_.Limit - sent));
        const ssize_t written = send(connection, block.data(), size, MSG_NOSIGNAL);
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (written <= 0) return;
        sent += static_cast<std::uint64_t>(written);
        sent_ += static_cast<std::uint64_t>(written);
        for (int waited = 0; waited < pace_.PauseMs && !stop_; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
