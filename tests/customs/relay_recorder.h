#pragma once
// A stand-in relay on loopback that keeps every multipart upload it receives.
#include "loopback_server.h"

#include <QByteArray>
#include <QString>
#include <mutex>
#include <vector>

namespace ct {

struct Upload {
    std::string path;
    std::string userAgent;
    std::string fileName;
    QByteArray file;  // content of the "userfile" part
};

class RelayRecorder {
public:
    // Answers every upload under /soap/ with `status` and `answer`.
    explicit RelayRecorder(const std::string& answer, int status = 200);
    QString base() const { return server_.url(QString()); }
    std::vector<Upload> uploads() const;

private:
    LoopbackServer server_;
    mutable std::mutex lock_;
    std::vector<Upload> uploads_;
};

}  // namespace ct
