#pragma once
// What the technician reads after an exchange with one of the maker's services or the
// camera failed: where (the service's address, without credentials) and why, in the
// workstation's words, from the transport's own account of how far the request got.
#include "envio_http.h"

#include <QString>

namespace zarpel {

// "http://127.0.0.1:8642: el servicio respondio 404" — the address is the request's
// scheme, host and port; an address without a host is shown as it was written.
QString motivo_intercambio(const QString& url, const EnvioHttp& envio);

// The cause alone, for a message that names the address itself: "conexion rechazada: nada
// atiende en ese puerto".
QString causa_intercambio(const QString& url, const EnvioHttp& envio);

// The service a request goes to, by its path: "DUA", "datos", "relay", else "http".
QString servicio_de(const QString& url);

// The log's line for one exchange (bitacora.h), from the transport's account.
void registro_intercambio(const QString& url, const EnvioHttp& envio, qint64 bytes);

}  // namespace zarpel
