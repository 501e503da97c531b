/*
 * Writes a test's proxy host, port, authentication value, user and password under one registry
 * key, the port and authentication as integers and the rest as text.
 */
#pragma once
// Settings helpers shared by the customs tests.
#include "registry.h"
#include "settings.h"

#include <QString>

namespace ct {

inline void set_proxy(const QString& host, int port, int auth, const QString& user, const QString& pass) {
    const QString key = QStringLiteral("Software\\Velmora\\Proxy");
    zarpel::registry_write_text(key, "HOST", host);
    zarpel::registry_write_int(key, "PORT", port);
    zarpel::registry_write_int(key, "AUTENTICATION", auth);
    zarpel::registry_write_text(key, "USER", user);
    zarpel::registry_write_text(key, "PASS", pass);
}

}  // namespace ct
