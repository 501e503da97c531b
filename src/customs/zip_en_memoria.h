#pragma once
// A standard ZIP archive with one entry, built in memory (deflate, fastest level).
#include <QByteArray>
#include <QString>

namespace zarpel {

// The archive bytes; empty when the archive could not be built.
QByteArray zip_con_una_entrada(const QString& nombreEntrada, const QByteArray& contenido);

}  // namespace zarpel
