#include "historial.h"

#include "auditoria.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString valor(const QJsonValue& v) { return v.isNull() ? QStringLiteral("(nada)") : v.toString(); }

// "estado PEN -> ING, fechaenviodna (nada) -> 2027-01-04 10:00:00"
QString cambios_en_palabras(const QString& json) {
    const QJsonObject cambios = QJsonDocument::fromJson(json.toUtf8()).object();
    QStringList partes;
    for (auto it = cambios.begin(); it != cambios.end(); ++it) {
        const QJsonArray par = it.value().toArray();
        partes << it.key() + " " + valor(par.at(0)) + " -> " + valor(par.at(1));
    }
    return partes.join(", ");
}

}  // namespace

QStringList historial_movimiento(zarpel::odbc::Connection& c, int idMovimiento) {
    const QString id = QString::number(idMovimiento);
    const QString texto = c.isPostgres() ? QStringLiteral("varchar") : QStringLiteral("text");
    const QString desde = "(select min(numero) from auditoria where tabla = 'movimientos' and registro = '" + id + "')";
    const auto filas = leo_auditoria(
        c, "(tabla in ('movimientos', 'envios_dna') and registro = '" + id + "')"
           " or (tabla = 'contenedores' and registro in (select cast(id as " + texto +
               ") from contenedores where idMovimiento = " + id + "))"
           " or (tabla = 'camiones' and numero >= " + desde + " and registro in (select cast(matriculaCamion as " +
               texto + ") from movimientos where id = " + id + "))");
    QStringList lineas;
    for (const FilaAuditoria& f : filas) {
        lineas << QString("%1  %2  %3@%4  %5  %6 %7: %8")
                      .arg(f.fecha, f.programa, f.usuario, f.host, f.accion, f.tabla, f.registro,
                           cambios_en_palabras(f.cambios));
    }
    return lineas;
}
