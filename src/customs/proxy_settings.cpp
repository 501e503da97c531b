#include "proxy_settings.h"

#include "registry.h"

namespace zarpel {
namespace {

// A value of the wrong kind counts as unset: a mistyped setting must not stop
// the gate from reaching the relay directly.
QString readText(const QString& name) { return registry_text_or_make(proxy_key(), name); }
int readInt(const QString& name) { return registry_int_or_make(proxy_key(), name); }

}  // namespace

QString proxy_key() { return QStringLiteral("Software\\Velmora\\Proxy"); }

ProxyAuth proxy_auth_from_code(int code) {
    switch (code) {
    case 1: return ProxyAuth::Basic;
    case 2: return ProxyAuth::Digest;
    case 3: return ProxyAuth::Ntlm;
    default: return ProxyAuth::None;
    }
}

ProxySettings leo_proxy() {
    ProxySettings s;
    registry_create_key(proxy_key());
    s.host = readText(QStringLiteral("HOST"));
    s.port = readInt(QStringLiteral("PORT"));
    s.auth = proxy_auth_from_code(readInt(QStringLiteral("AUTENTICATION")));
    s.user = readText(QStringLiteral("USER"));
    s.password = readText(QStringLiteral("PASS"));
    s.enabled = !s.host.isEmpty();
    return s;
}

}  // namespace zarpel
