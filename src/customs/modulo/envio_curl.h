#pragma once
// What a finished libcurl transfer tells about how far its request got: the
// library's result code says what failed, its counters say whether the body had
// been written whole by then.
#include "envio_http.h"

#include <curl/curl.h>

#include <optional>

namespace zarpel {

// The state and cause of the transfer just performed on `curl` with result `code`.
// `direccion` and `segundos` are left for the caller, who knows the address and the wait.
EnvioHttp clasifico_envio_curl(CURL* curl, CURLcode code, bool demasiadoGrande);

}  // namespace zarpel
