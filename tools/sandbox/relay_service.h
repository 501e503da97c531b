#pragma once
// The customs relay: one POST route per exchange path (and its "/desa" twin).
// It unzips the uploaded message, checks its signature and its structure and
// answers as the customs authority would.
#include "dae_respuesta.h"
#include "sandbox_options.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <optional>

namespace httplib {
class Server;
}

namespace sandbox {

class RelayService {
public:
    explicit RelayService(QString trustedCa) : trustedCa_(std::move(trustedCa)) {}

    // The answer to the file part "userfile" of an upload (none when it was missing).
    Answer answer(const QString& code, const std::optional<QByteArray>& upload);

private:
    std::optional<Answer> contentProblem(const QString& code, const QByteArray& upload) const;
    Answer acceptance(const QString& code);

    QString trustedCa_;
    std::atomic<qint64> nextMovement_{4501};
};

void add_relay_service(httplib::Server& server, const Options& options);

}  // namespace sandbox
