#include "TestHttpServer.h"

#include <chrono>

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
