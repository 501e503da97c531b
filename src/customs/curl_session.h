#pragma once
// One client's HTTP session, kept for the life of the client, so that the cookies a
// server sets and the open connection serve the client's later requests. libcurl and
// what it pulls in live in the HTTP module (libzarpel_http.so, sesion_http.h), loaded
// at the first request: the window starts without them.
#include "sesion_http.h"

#include <memory>

namespace zarpel {

class CurlSession {
public:
    CurlSession();
    ~CurlSession();
    CurlSession(const CurlSession&) = delete;
    CurlSession& operator=(const CurlSession&) = delete;

    // Sends the request and appends the response body to `sink`. Answers the
    // status code when the exchange completed, nothing on any failure (the
    // part of the body that arrived stays in `sink`), and in both cases whether
    // the body went out. When `cancelled` turns true the transfer stops within
    // about a second, as a failure. Raises when the HTTP module is missing:
    // nothing left then.
    Intercambio perform(const HttpRequest& request, const TransportSettings& settings, QByteArray& sink,
                        const std::atomic<bool>* cancelled = nullptr);
    // Whether the last request failed because its body went past the settings' bound.
    bool bodyTooLarge() const;

private:
    std::unique_ptr<SesionHttp> sesion_;  // made at the first request
};

// Whether the HTTP module was loaded in this process (the start-up test asks it).
bool modulo_http_cargado();

}  // namespace zarpel
