/*
 * Delays loading the HTTP module until a session makes its first request, then passes requests to
 * the object the module builds. The loaded module is shared by the whole process behind a mutex,
 * while each CurlSession owns its own inner session.
 */
#include "curl_session.h"

#include "modulo_programa.h"

#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <stdexcept>

namespace zarpel {
namespace {

struct ModuloHttp {
    QMutex cerrojo;
    bool intentado = false;
    ModuloCargado cargado;
};

ModuloHttp& modulo_http() {
    static ModuloHttp m;
    return m;
}

FabricaSesionHttp fabrica() {
    ModuloHttp& m = modulo_http();
    QMutexLocker bloqueo(&m.cerrojo);
    if (!m.intentado) {
        // Marked before loading, so a failed load is not tried again in this process: later calls
        // get the same null factory.
        m.intentado = true;
        m.cargado = cargo_modulo(QStringLiteral("libzarpel_http.so"), kFabricaSesionHttp, QStringLiteral("de comunicaciones"));
    }
    return reinterpret_cast<FabricaSesionHttp>(m.cargado.simbolo);
}

}  // namespace

CurlSession::CurlSession() = default;
CurlSession::~CurlSession() = default;

Intercambio CurlSession::perform(const HttpRequest& request, const TransportSettings& settings, QByteArray& sink,
                                 const std::atomic<bool>* cancelled) {
    if (!sesion_) {
        const FabricaSesionHttp f = fabrica();
        if (!f) throw std::runtime_error(("No se puede conectar: " + modulo_http().cargado.error).toStdString());
        sesion_.reset(f());
    }
    return sesion_->perform(request, settings, sink, cancelled);
}

// False before the first request, when there is no inner session to ask.
bool CurlSession::bodyTooLarge() const { return sesion_ && sesion_->bodyTooLarge(); }

// Looks at the shared state without starting a load, so asking does not change the answer.
bool modulo_http_cargado() {
    ModuloHttp& m = modulo_http();
    QMutexLocker bloqueo(&m.cerrojo);
    return m.cargado.simbolo != nullptr;
}

}  // namespace zarpel
