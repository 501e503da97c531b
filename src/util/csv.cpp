/*
 * Builds the CSV text in memory, then writes it through QSaveFile, which replaces the target only
 * on commit, so a failed write leaves the earlier file in place.
 */
#include "csv.h"

#include <QSaveFile>

namespace zarpel {

namespace {

QString campo(const QString& valor) {
    const bool entreComillas = valor.contains(';') || valor.contains('"') || valor.contains('\n') || valor.contains('\r');
    // The field a;"b" becomes "a;""b""".
    return entreComillas ? '"' + QString(valor).replace("\"", "\"\"") + '"' : valor;
}

}  // namespace

QByteArray texto_csv(const QList<QStringList>& filas) {
    QString texto;
    for (const QStringList& fila : filas) {
        QStringList campos;
        for (const QString& v : fila) campos << campo(v);
        texto += campos.join(';') + "\r\n";
    }
    return QByteArray("\xEF\xBB\xBF") + texto.toUtf8();
}

QString escribo_csv(const QString& ruta, const QList<QStringList>& filas) {
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return f.errorString();
    // The result needs no test here: after a failed write, commit answers false.
    f.write(texto_csv(filas));
    return f.commit() ? QString() : f.errorString();
}

}  // namespace zarpel
