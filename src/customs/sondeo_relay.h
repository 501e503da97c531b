#pragma once
// Whether the relay host takes connections again, asked without sending any trip: a
// plain GET of its base address, given up after a couple of seconds. The outbox asks
// it between its tries, so that trips waiting through a long outage go within a
// minute of the relay's return however far the tries have backed off.
#include "envio_http.h"

namespace zarpel {

// How the GET went; `enviado()` means something took the connection and the request.
EnvioHttp sondeo_relay(int esperaMs = 2000);

}  // namespace zarpel
