/*
 * Prints the reconciliation of a span of dates, or writes it as CSV, followed by a summary. The
 * options are checked before the workstation is opened, so a mistyped command ends with 2 and
 * touches no data, while a failure to open or write ends with 1. Both outputs are fed from the
 * same rows, header first.
 */
#include "ctl_conciliacion.h"

#include "conciliacion.h"
#include "csv.h"
#include "ctl_puesto.h"

#include <QCommandLineParser>
#include <QDate>
#include <cstdio>
#include <optional>

namespace {

// 0 for an option not given; nothing for a date that does not read.
std::optional<TDateTime> fecha(const QCommandLineParser& p, const QString& opcion) {
    // Three outcomes are kept apart: an absent option gives 0.0, a good date its value, and a date
    // such as 31/02/2024 nullopt, which the caller turns into the usage text.
    if (!p.isSet(opcion)) return 0.0;
    const QDate d = QDate::fromString(p.value(opcion), "dd/MM/yyyy");
    if (!d.isValid()) return std::nullopt;
    return zarpel::to_tdatetime(d);
}

}  // namespace

int ctl_conciliacion(const QStringList& args) {
    QCommandLineParser p;
    p.addOptions({{"desde", "", "fecha"}, {"hasta", "", "fecha"}, {"csv", "", "archivo"}});
    // The parser skips the first element as the program's name, so one is put in front; without it
    // the first real option would be lost.
    const bool leido = p.parse(QStringList{"zarpelctl"} + args);
    const auto desde = leido ? fecha(p, "desde") : std::nullopt;
    const auto hasta = leido ? fecha(p, "hasta") : std::nullopt;
    if (!desde || !hasta || !p.positionalArguments().isEmpty() || (p.isSet("csv") && p.value("csv").isEmpty())) {
        std::fputs("uso: zarpelctl conciliacion [--desde DD/MM/AAAA] [--hasta DD/MM/AAAA] [--csv ARCHIVO]\n", stderr);
        return 2;
    }
    const auto puesto = ctl::abro_puesto();
    if (!puesto) return 1;
    const Conciliacion c = concilio(puesto->baseZarpel(), *desde, *hasta);
    QList<QStringList> filas{cabecera_conciliacion()};
    for (const FilaConciliacion& f : c.filas) filas << columnas_conciliacion(f);
    if (p.isSet("csv")) {
        if (const QString error = zarpel::escribo_csv(p.value("csv"), filas); !error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    } else {
        for (const QStringList& f : filas) std::printf("%s\n", qPrintable(f.join(" | ")));
    }
    // Printed in both modes, so with --csv the summary is all that reaches stdout.
    std::printf("%s\n", qPrintable(resumen_conciliacion(c)));
    return 0;
}
