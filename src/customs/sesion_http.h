#pragma once
// What the HTTP module (libzarpel_http.so, over libcurl) answers to the customs layer:
// one session per client, made by the module's factory.
#include "envio_http.h"
#include "http_request.h"

#include <QByteArray>
#include <atomic>
#include <optional>

namespace zarpel {

// What one request came to: the status of an exchange that completed, and how far
// the request got (its address and wait are the client's to fill).
struct Intercambio {
    std::optional<long> status;
    EnvioHttp envio;
};

class SesionHttp {
public:
    virtual ~SesionHttp() = default;
    // As CurlSession::perform (curl_session.h).
    virtual Intercambio perform(const HttpRequest& request, const TransportSettings& settings, QByteArray& sink,
                                const std::atomic<bool>* cancelled) = 0;
    virtual bool bodyTooLarge() const = 0;
};

inline constexpr const char* kFabricaSesionHttp = "zarpel_sesion_http_nueva";
using FabricaSesionHttp = SesionHttp* (*)();

}  // namespace zarpel
