/*
 * Carries out the operation due on a movement in two calls to the same PasoOperacion. The first,
 * without date or time, returns the view with the proposed ones; the second, with both filled in,
 * records the operation. A movement that cannot be shown stops the command before the second call.
 */
#include "ctl_operacion.h"

#include "codigos.h"
#include "ctl_puesto.h"
#include "paso_operacion.h"
#include "pt_contenedores.h"

#include <QRegularExpression>
#include <cstdio>
#include <optional>

namespace {

struct Argumentos {
    int idMov = 0;
    QString fecha;  // empty: the one proposed
    QString hora;
};

// After the key the arguments are read in pairs, so an option without its value or an unknown one
// refuses the whole command. A repeated option keeps its last value. The texts of date and time
// are not checked here.
std::optional<Argumentos> leo_argumentos(const QStringList& args) {
    static const QRegularExpression id("^\\d{1,9}$");
    if (args.isEmpty() || !id.match(args[0]).hasMatch()) return std::nullopt;
    Argumentos a{args[0].toInt(), {}, {}};
    for (int i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) return std::nullopt;
        if (args[i] == "--fecha") a.fecha = args[i + 1];
        else if (args[i] == "--hora") a.hora = args[i + 1];
        else return std::nullopt;
    }
    return a;
}

void muestro(const VistaOperacion& v) {
    std::printf("Movimiento %s: %s\n", qPrintable(codigo_movimiento(v.idMovimiento)), qPrintable(v.operacion));
    if (!v.avisoDna.isEmpty()) std::printf("%s\n", qPrintable(v.avisoDna));
    if (!v.contenedores.isEmpty()) std::printf("Contenedores: %s\n", qPrintable(v.contenedores));
}

int opero(const Argumentos& a) {
    const auto puesto = ctl::abro_puesto();
    if (!puesto) return 1;
    PasoOperacion paso(*puesto);
    // Empty date and time ask for the view only. When it is not shown, the reason comes in
    // "operacion", not in "mensaje" as in the second call.
    const VistaOperacion vista = paso.proceso_movimiento(a.idMov, {}, {});
    if (!vista.mostrado) {
        std::fprintf(stderr, "%s\n", qPrintable(vista.operacion));
        return 1;
    }
    muestro(vista);
    // Each falls back by itself: with only "--hora 08:30" the proposed date is kept.
    const QString fecha = a.fecha.isEmpty() ? vista.fecha : a.fecha;
    const QString hora = a.hora.isEmpty() ? vista.hora : a.hora;
    const VistaOperacion hecho = paso.proceso_movimiento(a.idMov, fecha, hora);
    // Here a non-empty message means failure, whatever the other fields hold.
    if (!hecho.mensaje.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(hecho.mensaje));
        // A posting that failed says what to do beside its reason.
        if (!hecho.confirmacion.isEmpty() && hecho.confirmacion != hecho.mensaje)
            std::fprintf(stderr, "%s\n", qPrintable(hecho.confirmacion));
        return 1;
    }
    // The line the tab "Operacion" shows after the same Enter.
    std::printf("%s\nEstado: %s\n", qPrintable(hecho.confirmacion), qPrintable(hecho.estado));
    return 0;
}

}  // namespace

int ctl_operacion(const QStringList& args) {
    const auto a = leo_argumentos(args);
    if (!a) {
        std::fprintf(stderr, "uso: zarpelctl operacion ID [--fecha DD/MM/AAAA] [--hora HH:MM]\n");
        return 2;
    }
    return opero(*a);
}
