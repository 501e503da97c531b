#pragma once
// The sandbox's services run inside the test process on a free loopback port,
// over real HTTP, for as long as the object lives. The HTTP library stays in
// sandbox_server.cpp and in the tests that wire routes of their own.
#include <QString>

#include <functional>
#include <memory>

namespace httplib {
class Server;
}

class SandboxServer {
public:
    // `wire` adds the routes (the sandbox's add_..._service functions, or a test's own).
    explicit SandboxServer(const std::function<void(httplib::Server&)>& wire);
    ~SandboxServer();
    SandboxServer(const SandboxServer&) = delete;
    SandboxServer& operator=(const SandboxServer&) = delete;

    int port() const;
    QString url() const { return "http://127.0.0.1:" + QString::number(port()); }

private:
    struct Running;
    std::unique_ptr<Running> running_;
};
