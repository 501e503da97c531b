/*
 * Gets ports on the loopback address from the kernel by binding to port 0 and reading back the
 * number chosen. One function gives the port up again at once, while the listener holds its socket
 * for as long as it lives.
 */
#include "closed_port.h"

#include <arpa/inet.h>
#include <stdexcept>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zt {

int closed_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the kernel picks a free one.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    // The port is held in network byte order.
    return ntohs(addr.sin_port);
}

// The kernel completes each connection on the listening socket, which nobody accepts.
SilentListener::SilentListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("no loopback port for a silent listener");
    port_ = ntohs(addr.sin_port);
}

// Closing the socket also ends the connections still waiting in its queue.
SilentListener::~SilentListener() { ::close(fd_); }

}  // namespace zt
