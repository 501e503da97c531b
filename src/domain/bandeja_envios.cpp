#include "bandeja_envios.h"

#include "codigos.h"
#include "envio_viaje.h"
#include "pt_movimientos.h"
#include "puesto.h"
#include "registro_ingreso.h"

#include <algorithm>

BandejaEnvios::BandejaEnvios(Puesto& puesto) : puesto_(puesto) {}

QList<EnvioDna> BandejaEnvios::en_espera() { return EnviosDna(&puesto_.baseZarpel()).listo({envio_dna::kEnEspera}); }

QList<EnvioDna> BandejaEnvios::sin_respuesta() {
    return EnviosDna(&puesto_.baseZarpel()).listo({envio_dna::kEnviado});
}

bool BandejaEnvios::envio_uno(int idMovimiento, ResultadoIngreso& r) {
    r.idMovimiento = idMovimiento;
    // Signed first: the claim and the upload follow each other with nothing between.
    const QStringList firmado = firmo_viaje(puesto_, idMovimiento);
    if (!reclamo_viaje(puesto_, idMovimiento, {envio_dna::kEnEspera})) return false;
    transmito_viaje(puesto_, idMovimiento, firmado, r);
    return true;
}

namespace {

QString linea(const ResultadoIngreso& r) {
    const QString mov = "Movimiento " + codigo_movimiento(r.idMovimiento) + ": ";
    if (!r.mensaje.isEmpty()) return mov + r.mensaje;
    if (r.aceptado)
        return mov + (r.numeroDna > 0 ? QStringLiteral("aceptado por DNA (movimiento DNA %1)").arg(r.numeroDna)
                                      : r.aviso);
    if (r.envio.respondido()) return mov + QStringLiteral("DNA respondio sin aceptar el viaje (ver Movimientos)");
    return mov + "enviado sin respuesta legible (" + zarpel::texto_causa(r.envio) + "): no se reenvia sin preguntar";
}

}  // namespace

PasadaBandeja BandejaEnvios::envio_pendientes(int maximo) {
    PasadaBandeja pasada;
    puesto_.leo_configuracion();
    const QString firma = preparo_firma(puesto_);
    if (!firma.isEmpty()) {
        pasada.lineas << firma;
        pasada.quedan = static_cast<int>(en_espera().size());
        return pasada;
    }
    // Answers kept and not applied (a workstation stopped between the two) go first:
    // they need no upload.
    aplico_respuestas_guardadas(pasada);
    envio_en_espera(maximo, pasada);
    pasada.quedan = static_cast<int>(en_espera().size());
    return pasada;
}

void BandejaEnvios::aplico_respuestas_guardadas(PasadaBandeja& pasada) {
    for (const EnvioDna& e : EnviosDna(&puesto_.baseZarpel()).listo({envio_dna::kRespondido})) {
        ResultadoIngreso r;
        if (!aplico_respuesta_guardada(puesto_, e.idMovimiento, r)) continue;
        r.idMovimiento = e.idMovimiento;
        pasada.lineas << linea(r);
        cuento_respuesta(r, pasada);
    }
}

// The waiting trips, oldest first, up to `maximo` (0: all); the pass stops at the first
// that does not reach the relay or gets no answer: the next ones would fare the same.
void BandejaEnvios::envio_en_espera(int maximo, PasadaBandeja& pasada) {
    int tratados = 0;
    for (const EnvioDna& e : en_espera()) {
        if (maximo > 0 && tratados >= maximo) break;
        ResultadoIngreso r;
        if (!envio_uno(e.idMovimiento, r)) continue;  // another workstation took it
        ++tratados;
        pasada.ultimo = r.envio;
        pasada.lineas << linea(r);
        if (!r.envio.enviado()) {
            pasada.relayAusente = true;
            return;
        }
        if (!r.envio.respondido()) {
            ++pasada.sinRespuesta;
            return;
        }
        cuento_respuesta(r, pasada);
    }
}

void BandejaEnvios::cuento_respuesta(const ResultadoIngreso& r, PasadaBandeja& pasada) {
    ++pasada.respondidos;
    if (!r.aceptado) return;
    ++pasada.aceptados;
    pasada.aceptadosIds << r.idMovimiento;
}

void ReintentoEnvio::fallo() { esperaMs_ = std::min(esperaMs_ * 2, kMaximoMs); }
