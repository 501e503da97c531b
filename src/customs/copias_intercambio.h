#pragma once
// Copies of what the workstation sends to the relay and what it gets back,
// kept in the folder "Intercambio" when the setting "SAVEREQUESTWS" is 1.
#include <QString>
#include <QStringList>

namespace zarpel {

QString carpeta_intercambio();
// Whether copies are kept; makes the setting with 0 the first time it is missing.
bool guardo_intercambio();
// Writes `lineas` to <code>_<direction>.xml, each line followed by CR LF in the
// ANSI code page, replacing the file. A copy is a help and never stops the exchange:
// what went wrong is answered for the operator to read (empty when nothing did).
[[nodiscard]] QString salvo_intercambio(const QString& codigo, const QString& direccion, const QStringList& lineas);

}  // namespace zarpel
