#pragma once
// An HTTP (or HTTPS) server on 127.0.0.1 with a free port, running in its own
// thread for the life of the object. Tests add routes before start().
#include <httplib.h>

#include <QString>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ct {

// What one request looked like on the server side.
struct Seen {
    std::string method;
    std::string path;
    httplib::Headers headers;
    std::string body;
    std::string header(const std::string& name) const;
    bool has(const std::string& name) const { return headers.count(name) > 0; }
};

class LoopbackServer {
public:
    LoopbackServer();
    // An HTTPS server with the given certificate and key files.
    LoopbackServer(const QString& certFile, const QString& keyFile);
    ~LoopbackServer();

    httplib::Server& server() { return *server_; }
    void start();
    int port() const { return port_; }
    QString url(const QString& path, const QString& scheme = QStringLiteral("http")) const;

    // Records the request and answers with `status` and `body`.
    void answer(const std::string& path, int status, const std::string& body);
    std::vector<Seen> seen() const;
    void record(const httplib::Request& req);

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
};

}  // namespace ct
