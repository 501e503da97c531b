/*
 * A small HTTP server on a loopback port that records each request and then answers it, answers it
 * slowly, or closes the connection without an answer. One thread accepts connections and starts a
 * worker for each; a worker reads requests in turn and asks the pickers what to do with them.
 * lock_ guards the recorded requests and the calls to the pickers. Waiting threads also poll the
 * stop pipe, which the destructor uses to end them.
 */
#include "dropping_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zt {
namespace {

// Waits for `fd` to be readable; false when the relay is stopping or the wait fails.
bool readable(int fd, int stopFd) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    if (::poll(fds, 2, -1) <= 0) return false;
    // Stopping wins when both descriptors are ready. A hang-up on `fd` also counts as readable, so
    // that recv() then reports the end.
    return (fds[1].revents & POLLIN) == 0;
}

// More bytes of the connection into `buffer`; false at its end.
bool receive(int fd, int stopFd, std::string& buffer) {
    if (!readable(fd, stopFd)) return false;
    char chunk[16384];
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<size_t>(n));
    return true;
}

std::string headerValue(const std::string& head, const char* name) {
    // Starting at the first line break skips the request line. The last header has no line break
    // after it, because readRequest() cuts the head there, and so runs to the end of the string.
    size_t pos = head.find("\r\n");
    const size_t len = std::char_traits<char>::length(name);
    while (pos != std::string::npos && pos + 2 < head.size()) {
        const size_t start = pos + 2;
        const size_t end = head.find("\r\n", start);
        const std::string line = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The colon must follow the name directly, so a longer header name with the same beginning
        // does not match; case is ignored.
        if (line.size() > len && ::strncasecmp(line.c_str(), name, len) == 0 && line[len] == ':') {
            const size_t v = line.find_first_not_of(' ', len + 1);
            return v == std::string::npos ? std::string() : line.substr(v);
        }
        pos = end;
    }
    return {};
}

// The next whole request of the connection (Content-Length bodies only); false at its end.
bool readRequest(int fd, int stopFd, std::string& buffer, RawRequest& request) {
    size_t headEnd;
    while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos)
        if (!receive(fd, stopFd, buffer)) return false;
    const std::string head = buffer.substr(0, headEnd);
    // The leading "0" makes a missing header read as length 0, where stoul() would throw on an
    // empty string; "42" becomes "042", still decimal 42.
    const size_t length = std::stoul("0" + headerValue(head, "Content-Length"));
    while (buffer.size() < headEnd + 4 + length)
        if (!receive(fd, stopFd, buffer)) return false;
    const size_t sp1 = head.find(' ');
    const size_t sp2 = head.find(' ', sp1 + 1);
    request.method = head.substr(0, sp1);
    request.path = head.substr(sp1 + 1, sp2 - sp1 - 1);
    request.contentType = headerValue(head, "Content-Type");
    request.body = buffer.substr(headEnd + 4, length);
    // Removes just this request. Bytes of a following one that arrived with it stay in the buffer
    // for the next call.
    buffer.erase(0, headEnd + 4 + length);
    return true;
}

bool sendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // send() may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a connection
        // closed by the peer into an error instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Sleeps `ms`; false when the relay is stopping.
bool pause(int stopFd, int ms) {
    pollfd fds[1] = {{stopFd, POLLIN, 0}};
    // poll() gives 0 only when the time runs out; a byte in the stop pipe ends the sleep early.
    return ::poll(fds, 1, ms) == 0;
}

bool isUpload(const RawRequest& r) { return r.method == "POST" && r.path.rfind("/soap/", 0) == 0; }

std::string response(const RawAnswer& a) {
    return "HTTP/1.1 " + std::to_string(a.status) + " X\r\nContent-Type: " + a.contentType +
           "\r\nContent-Length: " + std::to_string(a.body.size()) + "\r\nConnection: keep-alive\r\n\r\n" + a.body;
}

}  // namespace

DroppingRelay::Picker DroppingRelay::uploadsAfter(int answered) {
    // The counter is shared because copies of a Picker must count together. It moves only on
    // uploads: with answered = 2, the first two give false and the third and later ones give true.
    auto seen = std::make_shared<int>(0);
    return [seen, answered](const RawRequest& r) { return isUpload(r) && ++*seen > answered; };
}

DroppingRelay::Picker DroppingRelay::duaRequests() {
    return [](const RawRequest& r) { return r.path.find("datosdua") != std::string::npos; };
}

DroppingRelay::Picker DroppingRelay::none() {
    return [](const RawRequest&) { return false; };
}

void DroppingRelay::slowDown(Picker which, int delayMs, int bytesPerSecond) {
    std::lock_guard guard(lock_);
    slow_ = std::move(which);
    delayMs_ = delayMs;
    bytesPerSecond_ = bytesPerSecond;
}

void DroppingRelay::sendSlowly(int fd, const std::string& bytes) {
    if (!pause(stopPipe_[0], delayMs_)) return;
    if (bytesPerSecond_ <= 0) {
        sendAll(fd, bytes);
        return;
    }
    // One piece a second: 2500 bytes at 1000 per second go out as 1000, 1000 and 500, with a pause
    // after each, the last included.
    for (size_t at = 0; at < bytes.size(); at += static_cast<size_t>(bytesPerSecond_)) {
        if (!sendAll(fd, bytes.substr(at, static_cast<size_t>(bytesPerSecond_))) || !pause(stopPipe_[0], 1000)) return;
    }
}

DroppingRelay::DroppingRelay(Answerer answer, Picker lost) : answer_(std::move(answer)), lost_(std::move(lost)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The address has port 0, so the system picks a free port and getsockname() reads it back. The
    // pipe must exist before the acceptor thread starts, because that thread polls it at once.
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        ::pipe2(stopPipe_, O_CLOEXEC) != 0)
        throw std::runtime_error("no loopback port for the dropping relay");
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

DroppingRelay::~DroppingRelay() {
    (void)!::write(stopPipe_[1], "x", 1);
    // The byte in the stop pipe is not read, so it wakes all the threads that poll it. The
    // acceptor is joined first because it adds to workers_; the descriptors are closed once no
    // thread uses them.
    acceptor_.join();
    for (std::thread& w : workers_) w.join();
    ::close(listenFd_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
}

// Returns a copy made under the lock, so a test can look at it while workers go on recording.
std::vector<RawRequest> DroppingRelay::requests() const {
    std::lock_guard guard(lock_);
    return requests_;
}

std::vector<RawRequest> DroppingRelay::uploads() const {
    std::vector<RawRequest> out;
    for (const RawRequest& r : requests())
        if (isUpload(r)) out.push_back(r);
    return out;
}

void DroppingRelay::acceptLoop() {
    while (readable(listenFd_, stopPipe_[0])) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++connections_;
        std::lock_guard guard(lock_);
        workers_.emplace_back([this, fd] { serve(fd); });
    }
}

void DroppingRelay::serve(int fd) {
    std::string buffer;
    RawRequest request;
    while (readRequest(fd, stopPipe_[0], buffer, request)) {
        bool slow = false;
        {
            std::lock_guard guard(lock_);
            // Recorded before the pickers are asked, so requests() also lists the ones that get no
            // answer. A lost request does not reach slow_ or answer_.
            requests_.push_back(request);
            if (lost_(request)) break;  // the connection closes without an answer
            slow = slow_ && slow_(request);
        }
        if (slow) {
            sendSlowly(fd, response(answer_(request)));
            break;  // a slow answer is the connection's last
        }
        // answer_ runs outside the lock, so workers of different connections may call it at the
        // same time.
        if (!sendAll(fd, response(answer_(request)))) break;
    }
    ::close(fd);
}

}  // namespace zt
