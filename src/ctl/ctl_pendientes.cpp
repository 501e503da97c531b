/*
 * Shows or sends the trips held in the workstation's outbox. Without --enviar the two lists are
 * printed and nothing is sent; with it, one sending pass runs, provided deferred sending is on,
 * and its lines and totals are printed. Both ways need the workstation opened first, since the
 * outbox works on it.
 */
#include "ctl_pendientes.h"

#include "bandeja_envios.h"
#include "codigos.h"
#include "ctl_puesto.h"
#include "envio_viaje.h"

#include <QDateTime>
#include <cstdio>

namespace {

// A date that is not valid prints as a dash, so the line keeps its columns.
QString cuando(TDateTime t) {
    return zarpel::fecha_valida(t) ? zarpel::to_qdatetime(t).toString("dd/MM/yyyy HH:mm") : QStringLiteral("-");
}

void listo(BandejaEnvios& bandeja) {
    const QList<EnvioDna> espera = bandeja.en_espera();
    const QList<EnvioDna> sinRespuesta = bandeja.sin_respuesta();
    std::printf("En espera (no salieron, se envian solos): %lld\n", static_cast<long long>(espera.size()));
    for (const EnvioDna& e : espera)
        std::printf("  %s  ultimo intento %s (%d)  %s\n", qPrintable(codigo_movimiento(e.idMovimiento)),
                    qPrintable(cuando(e.intento)), e.intentos, qPrintable(e.causa));
    std::printf("Enviados sin respuesta (DNA puede tenerlos: registre el numero o reenvie a mano): %lld\n",
                static_cast<long long>(sinRespuesta.size()));
    for (const EnvioDna& e : sinRespuesta)
        std::printf("  %s  enviado %s  %s\n", qPrintable(codigo_movimiento(e.idMovimiento)), qPrintable(cuando(e.intento)),
                    qPrintable(e.causa));
}

}  // namespace

int ctl_pendientes(const QStringList& args) {
    const bool envio = args.contains("--enviar");
    // The limit depends on the flag: a lone unknown word is one argument against a limit of 0 and
    // gets the usage, as does --enviar followed by anything else.
    if (args.size() > (envio ? 1 : 0)) {
        std::fputs("uso: zarpelctl pendientes [--enviar]\n", stderr);
        return 2;
    }
    const auto puesto = ctl::abro_puesto();
    if (!puesto) return 1;
    BandejaEnvios bandeja(*puesto);
    if (!envio) {
        listo(bandeja);
        return 0;
    }
    if (!envio_diferido()) {
        std::fputs("ENVIO_DIFERIDO es 0: los viajes en espera se envian a mano (zarpelctl ingreso --reenviar ID)\n",
                   stderr);
        return 1;
    }
    const PasadaBandeja pasada = bandeja.envio_pendientes();
    for (const QString& l : pasada.lineas) std::printf("%s\n", qPrintable(l));
    std::printf("Aceptados: %d, respondidos: %d, sin respuesta: %d, quedan en espera: %d\n", pasada.aceptados,
                pasada.respondidos, pasada.sinRespuesta, pasada.quedan);
    if (pasada.relayAusente)
        std::fprintf(stderr, "%s\n", qPrintable(mensaje_no_enviado(pasada.ultimo)));
    // Success means that nothing is left waiting and nothing went out unanswered; the counts of
    // accepted and answered trips do not change the exit code.
    return pasada.quedan == 0 && pasada.sinRespuesta == 0 ? 0 : 1;
}
