/*
 * Runs an HTTP server on its own thread for the object's lifetime. The constructor adds the
 * routes, binds a port and returns once the server is running, so callers can connect at once.
 */
#include "sandbox_server.h"

#include <httplib.h>

#include <stdexcept>
#include <thread>

struct SandboxServer::Running {
    httplib::Server server;
    int port = -1;
    std::thread thread;
};

SandboxServer::SandboxServer(const std::function<void(httplib::Server&)>& wire) : running_(std::make_unique<Running>()) {
    httplib::Server& server = running_->server;
    wire(server);
    // One request per connection: a kept-alive connection would hold the stop back.
    server.set_keep_alive_max_count(1);
    server.set_tcp_nodelay(true);
    // Binding before the thread starts makes the port known, and its failure throwable, in the
    // constructor.
    running_->port = server.bind_to_any_port("127.0.0.1");
    if (running_->port < 0) throw std::runtime_error("no loopback port for the sandbox");
    running_->thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

SandboxServer::~SandboxServer() {
    // Stopping makes the listen call return; without it the join would wait forever.
    running_->server.stop();
    running_->thread.join();
}

int SandboxServer::port() const { return running_->port; }
