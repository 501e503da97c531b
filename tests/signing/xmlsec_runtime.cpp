/*
 * Starts xmlsec once per process and turns its error reports into exception texts. The engine's
 * callback gathers messages per thread, and throw_signing_error takes them and adds them to the
 * caller's own words. Code that uses xmlsec has to call ensure_xmlsec_started first.
 */
#include "xmlsec_runtime.h"

#include "signing_error.h"

#include <libxml/parser.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/xmlsec.h>

#include <mutex>

namespace zarpel {

namespace {

// One per thread, so a failure does not pick up messages raised by another thread.
thread_local std::string engine_errors;

// The engine would print to standard error; the messages belong in the caller's exception.
void collect_error(const char* file, int line, const char* func, const char* errorObject,
                   const char* errorSubject, int reason, const char* msg) {
    (void)file;
    (void)line;
    (void)reason;
    // Builds "func [object] subject: message", leaving out the parts that are null; several
    // reports are joined by "; ".
    std::string text = func ? func : "";
    if (errorObject) text += std::string(" [") + errorObject + "]";
    if (errorSubject) text += std::string(" ") + errorSubject;
    if (msg) text += std::string(": ") + msg;
    if (!engine_errors.empty()) engine_errors += "; ";
    engine_errors += text;
}

std::string start_engine() {
    xmlInitParser();
    if (xmlSecInit() < 0) return "xmlsec could not start";
    // 1 means a match; 0 and negative results both count as failure.
    if (xmlSecCheckVersion() != 1) return "xmlsec library version does not match its headers";
    if (xmlSecCryptoAppInit(nullptr) < 0) return "xmlsec OpenSSL back end could not start";
    if (xmlSecCryptoInit() < 0) return "xmlsec crypto could not start";
    // Set last, so errors raised by the steps above are not collected.
    xmlSecErrorsSetCallback(collect_error);
    return {};
}

}  // namespace

void ensure_xmlsec_started() {
    static std::once_flag once;
    static std::string failure;
    // A failed start is remembered and not tried again: later calls throw the same text.
    std::call_once(once, [] { failure = start_engine(); });
    if (!failure.empty()) throw SigningError(failure);
}

std::string take_xmlsec_errors() {
    std::string taken;
    // The swap leaves the thread's text empty, so the next failure starts afresh.
    taken.swap(engine_errors);
    return taken;
}

void throw_signing_error(const std::string& what) {
    const std::string engine = take_xmlsec_errors();
    throw SigningError(engine.empty() ? what : what + " (" + engine + ")");
}

}  // namespace zarpel
