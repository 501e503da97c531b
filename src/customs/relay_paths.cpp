/*
 * Turns an exchange code into the full address the upload goes to. The code is looked up in a
 * fixed table for its path, the base address is read from the settings on each call and
 * normalised, and the two are joined, with a suffix for development. Nothing is cached, so a
 * changed setting takes effect at the next call.
 */
#include "relay_paths.h"

#include "settings.h"

#include <utility>

namespace zarpel {
namespace {

// Codes must be written in upper case here: the lookup upper-cases the code it is given, not the
// table's. Each path starts with a slash, since the base address ends without one.
const std::pair<const char*, const char*> kPaths[] = {
    {"VIAJES", "/soap/asviajes.exe"},
    {"STOCK", "/soap/AsStock.exe"},
    {"FACTURAS", "/soap/asDoc.exe"},
    {"SOBRE", "/soap/asSobre.exe"},
    {"RELIQUIDACION", "/soap/asReliquidacion.exe"},
    {"ORIGEN", "/soap/asOrigen.exe"},
    {"MS", "/soap/asMS.exe"},
    {"MANIF", "/soap/asManif.exe"},
    {"IMAGEN", "/soap/asImagen.exe"},
    {"CONSOLIDA", "/soap/asConsolida.exe"},
    {"CONVALIDADA", "/soap/asconvalida.exe"},
    {"DECRETO", "/soap/asdecreto.exe"},
    {"COURIER", "/soap/ascourier.exe"},
    {"AMPARO", "/soap/asamparo.exe"},
    {"DERIVADO", "/soap/asDerivado.exe"},
    {"TELEDESP", "/soap/asteledesp.exe"},
    {"DAS", "/soap/asdas.exe"},
    {"NOTIFICA", "/soap/asnotifica.exe"},
    {"TRAMITE", "/soap/astramite.exe"},
    {"CORREL", "/soap/asCorrel.exe"},
    {"FORMDUA", "/soap/asFormDua.exe"},
    {"CEDULA", "/soap/asDocIdent.exe"},
    {"DEX", "/soap/asDex.exe"},
    {"ASODUACERT", "/soap/AsAsoDuaCert.exe"},
};

const char* kDefaultRelayHost = "http://127.0.0.1:8642";

}  // namespace

QString relay_path(const QString& codigo) {
    const QString wanted = codigo.toUpper();
    for (const auto& [code, path] : kPaths)
        if (wanted == QLatin1String(code)) return QString::fromLatin1(path);
    return {};
}

QStringList relay_codes() {
    QStringList codes;
    for (const auto& entry : kPaths) codes << QString::fromLatin1(entry.first);
    return codes;
}

QString relay_host() {
    QString host = leo_registro_texto(QStringLiteral("RELAYHOST")).trimmed();
    if (host.isEmpty()) host = QString::fromLatin1(kDefaultRelayHost);
    if (!host.contains(QLatin1String("://"))) host.prepend(QLatin1String("http://"));
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    return host;
}

QString relay_address(const QString& codigo, bool desarrollo) {
    const QString path = relay_path(codigo);
    // Tested before joining, so that an unknown code gives an empty text and not the bare base
    // address.
    if (path.isEmpty()) return {};
    // For "dex" in development the result is the base address followed by "/soap/asDex.exe/desa".
    return relay_host() + path + (desarrollo ? QStringLiteral("/desa") : QString());
}

}  // namespace zarpel
