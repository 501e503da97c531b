#pragma once
// Ports on 127.0.0.1 for a service that cannot be reached or never answers.
#include <QString>

namespace zt {

// A port with nothing listening on it (bound and released at once): a service that
// cannot be reached, or a free port for a helper server.
int closed_port();

// A socket that takes connections into its queue but never answers: a service that
// hangs after the connection.
class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    int port() const { return port_; }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path); }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace zt
