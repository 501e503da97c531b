/*
 * Keeps two replaceable callbacks, one for passwords and one for warnings, so the store code can
 * reach the operator without knowing the user interface. Each starts empty and has a fallback: no
 * answer, or standard error.
 */
#include "cert_store_seam.h"

#include <cstdio>

namespace zarpel {

namespace {
// A function-local static is ready at its first use, even during another file's static
// initialisation.
Pkcs12PasswordHandler& password_handler() {
    static Pkcs12PasswordHandler handler;
    return handler;
}
CertStoreWarningHandler& warning_handler() {
    static CertStoreWarningHandler handler;
    return handler;
}
}  // namespace

void set_pkcs12_password_handler(Pkcs12PasswordHandler handler) { password_handler() = std::move(handler); }

std::optional<QString> ask_pkcs12_password(const QString& file) {
    if (!password_handler()) return std::nullopt;
    return password_handler()(file);
}

void set_cert_store_warning_handler(CertStoreWarningHandler handler) { warning_handler() = std::move(handler); }

void warn_cert_store(const QString& message) {
    if (warning_handler()) {
        warning_handler()(message);
        return;
    }
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace zarpel
