#include "historial.h"

#include "auditoria.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

const QString kColumnaFoto = QStringLiteral("fotosha256");

// A value on one line of sensible length: the customs answer as its codes and texts, any
// other long text cut.
QString valor(const QString& columna, const QJsonValue& v) {
    if (v.isNull()) return QStringLiteral("(nada)");
    QString t = v.toString();
    if (columna == QLatin1String("respuesta") && t.contains(QLatin1String("<Descripcion>"))) {
        static const QRegularExpression respuesta(
            QStringLiteral("<Codigo>([^<]*)</Codigo>\\s*<Descripcion>([^<]*)</Descripcion>"));
        QStringList dichas;
        for (auto it = respuesta.globalMatch(t); it.hasNext();) {
            const auto m = it.next();
            dichas << (m.captured(1).trimmed() + " " + m.captured(2).trimmed()).trimmed();
        }
        if (!dichas.isEmpty()) return "[" + dichas.join("; ") + "]";
    }
    t = t.simplified();
    constexpr int kLargo = 120;
    return t.size() > kLargo ? t.left(kLargo) + "..." : t;
}

// The still's column holds the hash its file is checked against: told as the still,
// its hash cut to what tells one still from another.
QString foto_en_palabras(const QJsonValue& antes, const QJsonValue& despues) {
    const QString hash = despues.toString();
    if (despues.isNull() || hash.isEmpty()) return QStringLiteral("foto de la camara: quitada");
    return QStringLiteral("foto de la camara: %1 (sha256 %2...)")
        .arg(antes.isNull() || antes.toString().isEmpty() ? QStringLiteral("guardada") : QStringLiteral("reemplazada"),
             hash.left(12));
}

// "estado PEN -> ING, fechaenviodna (nada) -> 2027-01-04 10:00:00"
QString cambios_en_palabras(const QString& json) {
    const QJsonObject cambios = QJsonDocument::fromJson(json.toUtf8()).object();
    QStringList partes;
    for (auto it = cambios.begin(); it != cambios.end(); ++it) {
        const QJsonArray par = it.value().toArray();
        if (it.key() == kColumnaFoto) partes << foto_en_palabras(par.at(0), par.at(1));
        else partes << it.key() + " " + valor(it.key(), par.at(0)) + " -> " + valor(it.key(), par.at(1));
    }
    return partes.join(", ");
}

// Whether the movement's last word on its still is one kept.
bool con_foto(const FilaAuditoria& f, bool hasta_ahora) {
    if (f.tabla != QLatin1String("movimientos")) return hasta_ahora;
    const QJsonObject cambios = QJsonDocument::fromJson(f.cambios.toUtf8()).object();
    if (!cambios.contains(kColumnaFoto)) return hasta_ahora;
    const QJsonValue despues = cambios.value(kColumnaFoto).toArray().at(1);
    return !despues.isNull() && !despues.toString().isEmpty();
}

}  // namespace

HistorialMovimiento leo_historial(zarpel::odbc::Connection& c, int idMovimiento) {
    const QString id = QString::number(idMovimiento);
    const QString texto = c.isPostgres() ? QStringLiteral("varchar") : QStringLiteral("text");
    const QString desde = "(select min(numero) from auditoria where tabla = 'movimientos' and registro = '" + id + "')";
    const auto filas = leo_auditoria(
        c, "(tabla in ('movimientos', 'envios_dna') and registro = '" + id + "')"
           " or (tabla = 'contenedores' and registro in (select cast(id as " + texto +
               ") from contenedores where idMovimiento = " + id + "))"
           " or (tabla = 'camiones' and numero >= " + desde + " and registro in (select cast(matriculaCamion as " +
               texto + ") from movimientos where id = " + id + "))"
           " or (tabla = 'transportistas' and numero >= " + desde + " and registro in (select cast(c.empresa as " +
               texto + ") from camiones c join movimientos m on m.matriculaCamion = c.id where m.id = " + id + "))");
    HistorialMovimiento h;
    for (const FilaAuditoria& f : filas) {
        h.lineas << QString("%1  %2  %3@%4  %5  %6 %7: %8")
                        .arg(f.fecha, f.programa, f.usuario, f.host, f.accion, f.tabla, f.registro,
                             cambios_en_palabras(f.cambios));
        h.conFoto = con_foto(f, h.conFoto);
    }
    return h;
}

QStringList historial_movimiento(zarpel::odbc::Connection& c, int idMovimiento) { return leo_historial(c, idMovimiento).lineas; }
