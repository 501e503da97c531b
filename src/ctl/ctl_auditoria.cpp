/*
 * Two zarpelctl commands that read the audit of the zarpel database and print what they find. Both
 * return 2 for wrong arguments, checked before anything is opened, 1 when the workstation does not
 * open or the outcome is bad, and 0 otherwise. Results go to stdout, usage and failure summaries
 * to stderr.
 */
#include "ctl_auditoria.h"

#include "auditoria.h"
#include "ctl_puesto.h"
#include "db_conn.h"
#include "historial.h"
#include "verificacion_auditoria.h"

#include <QRegularExpression>

#include <cstdio>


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
    // At most nine digits, so toInt below cannot overflow: 999999999 fits in an int, while ten
    // digits might not.
    static const QRegularExpression clave("^\\d{1,9}$");
    if (args.size() != 1 || !clave.match(args[0]).hasMatch()) {
        std::fprintf(stderr, "uso: zarpelctl historial ID   (ID: la clave del movimiento)\n");
        return 2;
    }
    const auto puesto = ctl::abro_puesto();
    if (!puesto) return 1;
    const QStringList lineas = historial_movimiento(*puesto->baseZarpel().odbc(), args[0].toInt());
    if (lineas.isEmpty()) {
        std::fprintf(stderr, "El movimiento %s no tiene historial en la auditoria\n", qPrintable(args[0]));
        return 1;
    }
    for (const QString& linea : lineas) std::printf("%s\n", qPrintable(linea));
    return 0;
}
