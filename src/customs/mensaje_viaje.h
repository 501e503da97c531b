#pragma once
// The trip message ("VIAJES") that reports a truck's entry to the customs
// authority: one element or tag per line, no XML declaration.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zarpel {

// The envelope with the company's tax number and the build time around the
// movement body lines. The tax number is escaped for XML; the body lines are
// taken as they are.
QStringList armo_mensaje_viaje(const QString& rut, const QDateTime& momento, const QStringList& cuerpoMovimiento);

// The lines joined with CR LF, as they are handed to the XML parser before signing.
QString texto_mensaje(const QStringList& lineas);

}  // namespace zarpel
