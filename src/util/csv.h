#pragma once
// Rows written as a CSV file a spreadsheet opens as it is: UTF-8 with a byte-order
// mark (so accents survive), ";" between fields (the list separator where a comma is
// the decimal mark), CR LF line ends, and a field holding ";", a double quote or a
// line break put between double quotes with its double quotes doubled.
#include <QList>
#include <QString>
#include <QStringList>

namespace zarpel {

QByteArray texto_csv(const QList<QStringList>& filas);
// Writes the file, replacing an earlier one; the reason when it cannot, else empty.
QString escribo_csv(const QString& ruta, const QList<QStringList>& filas);

}  // namespace zarpel
