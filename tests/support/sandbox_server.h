#pragma once
// The sandbox's services run inside the test process on a free loopback port,
// over real HTTP, for as long as the object lives.
#include <QString>
#include <httplib.h>

#include <functional>
#include <stdexcept>
#include <thread>

class SandboxServer {
public:
    // `wire` adds the routes (the sandbox's add_..._service functions, or a test's own).
    explicit SandboxServer(const std::function<void(httplib::Server&)>& wire) {
        wire(server_);
        // One request per connection: a kept-alive connection would hold the stop back.
        server_.set_keep_alive_max_count(1);
        server_.set_tcp_nodelay(true);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ < 0) throw std::runtime_error("no loopback port for the sandbox");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~SandboxServer() {
        server_.stop();
        thread_.join();
    }
    SandboxServer(const SandboxServer&) = delete;
    SandboxServer& operator=(const SandboxServer&) = delete;

    int port() const { return port_; }
    QString url() const { return "http://127.0.0.1:" + QString::number(port_); }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
};
