#pragma once
// The HTTP proxy of the workstation, kept in the key "Software\Velmora\Proxy"
// of the settings file (which only its owner can read: it holds the password).
#include <QString>

namespace zarpel {

enum class ProxyAuth { None, Basic, Digest, Ntlm };

struct ProxySettings {
    bool enabled = false;  // false: requests go direct
    QString host;
    int port = 0;
    ProxyAuth auth = ProxyAuth::None;
    QString user;
    QString password;      // never written to a log or shown
};

QString proxy_key();
// Reads the proxy settings, first making every missing value with its default
// (HOST, USER, PASS empty; PORT, AUTENTICATION 0). An empty HOST means no proxy.
ProxySettings leo_proxy();
// 1 basic, 2 digest, 3 NTLM; any other number: no authentication.
ProxyAuth proxy_auth_from_code(int code);

}  // namespace zarpel
