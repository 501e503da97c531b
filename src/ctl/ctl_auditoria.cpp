#include "ctl_auditoria.h"

#include "auditoria.h"
#include "ctl_puesto.h"
#include "db_conn.h"
#include "verificacion_auditoria.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cstdio>

namespace {

QString valor(const QJsonValue& v) { return v.isNull() ? QStringLiteral("(nada)") : v.toString(); }

// "estado PEN -> ING, FechaEnvioDna (nada) -> 2027-01-04 10:00:00"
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

int ctl_auditoria(const QStringList& args) {
    if (args != QStringList{"verificar"}) {
        std::fprintf(stderr, "uso: zarpelctl auditoria verificar\n");
        return 2;
    }
    const auto puesto = ctl::abro_puesto();
    if (!puesto) return 1;
    const QStringList hallazgos = verifico_auditoria(*puesto->baseZarpel().odbc());
    for (const QString& h : hallazgos) std::printf("%s\n", qPrintable(h));
    if (!hallazgos.isEmpty()) {
        std::fprintf(stderr, "%lld hallazgos en la auditoria de la base zarpel\n", static_cast<long long>(hallazgos.size()));
        return 1;
    }
    std::printf("La auditoria de la base zarpel esta completa y coincide con lo guardado\n");
    return 0;
}

int ctl_historial(const QStringList& args) {
    static const QRegularExpression clave("^\\d{1,9}$");
    if (args.size() != 1 || !clave.match(args[0]).hasMatch()) {
        std::fprintf(stderr, "uso: zarpelctl historial ID   (ID: la clave del movimiento)\n");
        return 2;
    }
    const auto puesto = ctl::abro_puesto();
    if (!puesto) return 1;
    const QString id = args[0];
    zarpel::odbc::Connection& c = *puesto->baseZarpel().odbc();
    // The movement's own rows; its containers'; its truck's edits since the movement began.
    const QString desde = "(select min(numero) from auditoria where tabla = 'movimientos' and registro = '" + id + "')";
    const auto filas = leo_auditoria(
        c, "(tabla = 'movimientos' and registro = '" + id + "')"
           " or (tabla = 'contenedores' and registro in (select " + QString(c.isPostgres() ? "cast(id as varchar)" : "cast(id as text)") +
           " from contenedores where idMovimiento = " + id + "))"
           " or (tabla = 'camiones' and numero >= " + desde + " and registro in (select " +
           QString(c.isPostgres() ? "cast(matriculaCamion as varchar)" : "cast(matriculaCamion as text)") +
           " from movimientos where id = " + id + "))");
    if (filas.empty()) {
        std::fprintf(stderr, "El movimiento %s no tiene historial en la auditoria\n", qPrintable(id));
        return 1;
    }
    for (const FilaAuditoria& f : filas) {
        std::printf("%s  %s  %s@%s  %s  %s %s: %s\n", qPrintable(f.fecha), qPrintable(f.programa), qPrintable(f.usuario),
                    qPrintable(f.host), qPrintable(f.accion), qPrintable(f.tabla), qPrintable(f.registro),
                    qPrintable(cambios_en_palabras(f.cambios)));
    }
    return 0;
}
