#pragma once
// A relay host on 127.0.0.1 that loses answers: a request that `lost` picks is read
// to its last byte and answered by closing the connection. Every other request is
// answered by `answer` on a kept-alive connection, so that a client's next request
// may ride the same connection, as it would with the real host (the DUA service and
// the relay share it). It can also be slow: the requests `slowDown` picks are answered
// after a delay, and their answer may then come a few bytes a second.
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zt {

struct RawRequest {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
};

struct RawAnswer {
    int status = 200;
    std::string contentType = "text/xml";
    std::string body;
};

class DroppingRelay {
public:
    using Answerer = std::function<RawAnswer(const RawRequest&)>;
    using Picker = std::function<bool(const RawRequest&)>;  // called one request at a time

    // The uploads (POST under /soap/) after the first `answered` ones.
    static Picker uploadsAfter(int answered);
    // The DUA service's requests.
    static Picker duaRequests();
    static Picker none();

    // The requests `which` picks wait `delayMs` before their answer, which then goes out
    // at `bytesPerSecond` (0: all at once). A client that gives up closes the connection
    // and the relay stops sending.
    void slowDown(Picker which, int delayMs, int bytesPerSecond = 0);

    DroppingRelay(Answerer answer, Picker lost);
    ~DroppingRelay();
    DroppingRelay(const DroppingRelay&) = delete;
    DroppingRelay& operator=(const DroppingRelay&) = delete;

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    // Every request read in full, answered or not, in order.
    std::vector<RawRequest> requests() const;
    // The uploads among them: each one a trip that reached the relay.
    std::vector<RawRequest> uploads() const;
    // Connections accepted so far.
    int connections() const { return connections_; }

private:
    void acceptLoop();
    void serve(int fd);

    void sendSlowly(int fd, const std::string& bytes);

    Answerer answer_;
    Picker lost_;
    Picker slow_;
    int delayMs_ = 0;
    int bytesPerSecond_ = 0;
    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<int> connections_{0};
    std::thread acceptor_;
    mutable std::mutex lock_;
    std::vector<RawRequest> requests_;
    std::vector<std::thread> workers_;
};

}  // namespace zt
