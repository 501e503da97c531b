/*
 * Gives the data layer a poster that runs its remote requests through one shared client. Requests
 * go one at a time, and each leaves either a failure text or an empty one beside the bytes it
 * returns.
 */
#include "web_transport.h"

#include "db_request.h"
#include "https_client.h"
#include "motivo_intercambio.h"

#include <QBuffer>
#include <memory>
#include <mutex>

namespace zarpel {
namespace {

// A statement changes the remote database: it must not go out twice. Connecting and
// opening a query only ask.
bool isStatement(const QByteArray& body) {
    static const QByteArray action = ("<Action>" + TDBRequest::action_word(DbExecSql) + "</Action>").toLatin1();
    return body.contains(action);
}

}  // namespace

void install_web_transport() {
    struct Shared {
        std::mutex lock;
        THttpsClient client;
    };
    // Held by shared pointer so that copies of the lambda use the same client and lock.
    auto shared = std::make_shared<Shared>();
    set_web_poster([shared](const QString& url, const QByteArray& body) {
        // Held until the return, since the settings, the account and the response bytes all belong
        // to the shared client.
        std::lock_guard guard(shared->lock);
        QBuffer source;
        source.setData(body);
        source.open(QIODevice::ReadOnly);
        shared->client.QueriesOnly = !isStatement(body);
        shared->client.Paso = QStringLiteral("Consultando el servicio de datos");
        shared->client.Post(url, source);
        const EnvioHttp& envio = shared->client.Envio();
        set_web_failure(envio.respondido() ? QString() : motivo_intercambio(url, envio));
        return shared->client.ResponseBytes();
    });
}

}  // namespace zarpel
