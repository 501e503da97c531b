/*
 * Makes a fresh client for each probe, so its account is returned by value before the client goes.
 */
#include "sondeo_relay.h"

#include "https_client.h"
#include "relay_paths.h"

namespace zarpel {

EnvioHttp sondeo_relay(int esperaMs) {
    THttpsClient cliente;
    cliente.SocketTimeout = esperaMs;
    cliente.Paso = QStringLiteral("Probando la conexion con DNA");
    cliente.Get(relay_host() + "/");
    return cliente.Envio();
}

}  // namespace zarpel
