#pragma once
// A libcurl handle kept for the life of one client, so that the cookies a
// server sets and the open connection serve the client's later requests.
#include "envio_http.h"
#include "http_request.h"

#include <QByteArray>
#include <atomic>
#include <memory>
#include <optional>

namespace zarpel {

// What one request came to: the status of an exchange that completed, and how far
// the request got (its address and wait are the client's to fill).
struct Intercambio {
    std::optional<long> status;
    EnvioHttp envio;
};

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
    // about a second, as a failure.
    Intercambio perform(const HttpRequest& request, const TransportSettings& settings, QByteArray& sink,
                                const std::atomic<bool>* cancelled = nullptr);
    // Whether the last request failed because its body went past the settings' bound.
    bool bodyTooLarge() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace zarpel
