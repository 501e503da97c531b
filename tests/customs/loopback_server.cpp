/*
 * Runs an httplib server on its own thread and keeps a copy of the requests that its canned routes
 * receive. start() binds before it launches the listening thread, so port() and url() are usable
 * once it returns. Handlers append to seen_ under mutex_, and seen() gives the test a copy taken
 * under the same lock.
 */
#include "loopback_server.h"

#include <stdexcept>

namespace ct {

std::string Seen::header(const std::string& name) const {
    const auto it = headers.find(name);
    // An absent header and one sent empty both give an empty string; has() tells them apart.
    return it == headers.end() ? std::string() : it->second;
}

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {}

LoopbackServer::LoopbackServer(const QString& certFile, const QString& keyFile)
    : server_(std::make_unique<httplib::SSLServer>(certFile.toLocal8Bit().constData(),
                                                   keyFile.toLocal8Bit().constData())) {}

LoopbackServer::~LoopbackServer() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void LoopbackServer::start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind the test server");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

QString LoopbackServer::url(const QString& path, const QString& scheme) const {
    return scheme + QStringLiteral("://127.0.0.1:") + QString::number(port_) + path;
}

void LoopbackServer::record(const httplib::Request& req) {
    std::lock_guard guard(mutex_);
    seen_.push_back({req.method, req.path, req.headers, req.body});
}

void LoopbackServer::answer(const std::string& path, int status, const std::string& body) {
    const auto handler = [this, status, body](const httplib::Request& req, httplib::Response& res) {
        // Recorded before the answer goes out, so a client holding its response already finds the
        // request in seen().
        record(req);
        res.status = status;
        res.set_content(body, "text/xml");
    };
    server_->Get(path, handler);
    server_->Post(path, handler);
    server_->Put(path, handler);
}

std::vector<Seen> LoopbackServer::seen() const {
    std::lock_guard guard(mutex_);
    return seen_;
}

}  // namespace ct
