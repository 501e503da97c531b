#pragma once
// The XML signature engine (xmlsec1 over OpenSSL and libxml2), started once per process.
#include <string>

namespace zarpel {

// Starts the engine the first time; throws SigningError when it cannot start.
void ensure_xmlsec_started();

// What the engine reported since the last call, and forgets it.
std::string take_xmlsec_errors();

// Throws SigningError with `what` and what the engine reported since the last call.
[[noreturn]] void throw_signing_error(const std::string& what);

}  // namespace zarpel
