/*
 * Tests whether a server accepts a TCP connection and words the reason when it does not. An
 * address is checked for scheme and host and reduced to host and port; the name is then resolved
 * and its addresses are tried in turn until one connects. Each socket is closed as soon as its
 * result is known.
 */
#include "conexion_tcp.h"

#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zarpel {
namespace {

// One address tried without blocking past `ms`: 0 when it connected, else the errno.
int intento(const addrinfo* a, int ms) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0) return errno;
    // On a non-blocking socket connect usually returns at once with EINPROGRESS, and poll then
    // waits for the outcome; other errors are final.
    int err = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0 ? 0 : errno;
    if (err == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        const int n = ::poll(&p, 1, ms);
        if (n == 0) err = ETIMEDOUT;
        else {
            // A socket also turns writable when its connection fails, so the real result is read
            // from SO_ERROR: 0 when connected, otherwise the errno.
            socklen_t len = sizeof err;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
        }
    }
    ::close(fd);
    return err;
}

}  // namespace

QString pruebo_conexion(const QString& host, int port, int ms) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const QByteArray h = host.toUtf8();
    const QByteArray p = QByteArray::number(port);
    if (const int rc = ::getaddrinfo(h.constData(), p.constData(), &hints, &found); rc != 0)
        return QString("no se encuentra el nombre %1 (%2)").arg(host, QString::fromLocal8Bit(gai_strerror(rc)));
    // Stands if the list has no address to try; after that it holds the latest attempt's result,
    // so the reason given is that of the last address.
    int err = ENOTCONN;
    // The limit applies to each address: two silent ones at 3000 ms take about 6 s.
    for (const addrinfo* a = found; a; a = a->ai_next)
        if ((err = intento(a, ms)) == 0) break;
    ::freeaddrinfo(found);
    if (err == 0) return {};
    if (err == ECONNREFUSED) return QStringLiteral("conexion rechazada (nada atiende en el puerto %1)").arg(port);
    // Rounds up to whole seconds: 2500 ms gives 3499 / 1000 = 3, and 500 ms reads as 1 rather than
    // 0.
    if (err == ETIMEDOUT) return QStringLiteral("sin respuesta en %1 s").arg((ms + 999) / 1000);
    return QString::fromLocal8Bit(std::strerror(err));
}

QString pruebo_direccion(const QString& url, int ms) {
    const QUrl u(url);
    if (u.scheme() != "http" && u.scheme() != "https")
        return QString("la direccion \"%1\" no empieza con http:// ni https://").arg(url);
    if (u.host().isEmpty()) return QString("la direccion \"%1\" no nombra un servidor").arg(url);
    // A port written in the address wins; otherwise the scheme's default is used.
    return pruebo_conexion(u.host(), u.port(u.scheme() == "https" ? 443 : 80), ms);
}

}  // namespace zarpel
