/*
 * Works out where a DUA movement's trip stands with customs from the customs number, the send time
 * and the trip's row when there is one, and words it for the operator. estado_aduana takes the
 * whole decision; viaje_pendiente turns its answer into a text, empty when nothing is owed.
 * viaje_pendiente_de reads those facts again for a stored movement and passes them along the same
 * path. Nothing is kept between calls.
 */
#include "transmision_dna.h"

#include "codigos.h"
#include "pt_documentos.h"
#include "pt_movimientos.h"
#include "puesto.h"

#include <QDate>
#include <QDateTime>

namespace {

// "Today" is taken at the moment of the call, so the same unanswered trip gains its day in the
// text once midnight passes.
QString enviado_sin_respuesta(TDateTime envioDna) {
    const QDateTime cuando = zarpel::to_qdatetime(envioDna);
    const QString dia = cuando.date() == QDate::currentDate() ? QString() : " el " + cuando.toString("dd/MM/yyyy");
    return "Enviado a DNA" + dia + " a las " + cuando.toString("HH:mm") + " sin respuesta";
}

}  // namespace

QString viaje_pendiente(int tipoDocumento, int numeroDna, TDateTime envioDna) {
    return viaje_pendiente(tipoDocumento, numeroDna, envioDna, std::nullopt);
}

QString viaje_pendiente(int tipoDocumento, int numeroDna, TDateTime envioDna, const std::optional<EnvioDna>& envio) {
    if (tipoDocumento != TIPO_DUA) return {};
    switch (estado_aduana(numeroDna, envioDna, envio)) {
    case EstadoAduana::Aceptado:
    case EstadoAduana::AMano: return {};
    case EstadoAduana::AceptadoSinNumero: return QStringLiteral("DNA acepto el viaje sin informar numero");
    case EstadoAduana::Rechazado: return QStringLiteral("Rechazado por DNA: pendiente de transmitir");
    // envio needs no check here: estado_aduana answers EnEspera only from a row it was given.
    case EstadoAduana::EnEspera: return "En espera: el viaje no salio (" + envio->causa + ")";
    case EstadoAduana::SinRespuesta:
        // The movement's own send time comes first and the row's attempt second. The final 0 is
        // only a formal fallback: without a row, SinRespuesta requires a valid envioDna.
        return enviado_sin_respuesta(zarpel::fecha_valida(envioDna) ? envioDna : envio ? envio->intento : 0);
    case EstadoAduana::RespuestaGuardada: return QStringLiteral("Respuesta de DNA guardada sin aplicar (Retransmitir la aplica)");
    case EstadoAduana::NoEnviado: break;
    }
    return QStringLiteral("Pendiente de transmitir");
}

EstadoAduana estado_aduana(int numeroDna, TDateTime envioDna, const std::optional<EnvioDna>& envio) {
    // Must come before the number test: a number recorded by hand is also above 0 and would
    // otherwise read as Aceptado.
    if (envio && envio->estado == envio_dna::kAMano) return EstadoAduana::AMano;
    // A customs number outweighs the row's state: number 5123 with a row still marked kRechazado
    // is Aceptado.
    if (numeroDna > 0) return EstadoAduana::Aceptado;
    if (envio) {
        if (envio->estado == envio_dna::kAceptado) return EstadoAduana::AceptadoSinNumero;
        if (envio->estado == envio_dna::kRechazado) return EstadoAduana::Rechazado;
        if (envio->estado == envio_dna::kEnEspera) return EstadoAduana::EnEspera;
        if (envio->estado == envio_dna::kRespondido) return EstadoAduana::RespuestaGuardada;
        if (envio->estado == envio_dna::kEnviado) return EstadoAduana::SinRespuesta;
    }
    // Reached without a row, or with a row in a state not tested above; the send time alone then
    // decides.
    return zarpel::fecha_valida(envioDna) ? EstadoAduana::SinRespuesta : EstadoAduana::NoEnviado;
}

QString nombre_estado_aduana(EstadoAduana e) {
    switch (e) {
    case EstadoAduana::Aceptado: return QStringLiteral("aceptado");
    case EstadoAduana::AceptadoSinNumero: return QStringLiteral("aceptado sin numero");
    case EstadoAduana::AMano: return QStringLiteral("registrado a mano");
    case EstadoAduana::Rechazado: return QStringLiteral("rechazado");
    case EstadoAduana::EnEspera: return QStringLiteral("en espera");
    case EstadoAduana::SinRespuesta: return QStringLiteral("enviado sin respuesta");
    case EstadoAduana::RespuestaGuardada: return QStringLiteral("respuesta sin aplicar");
    case EstadoAduana::NoEnviado: return QStringLiteral("no enviado");
    }
    return {};
}

QString viaje_pendiente_de(Puesto& puesto, int idMovimiento) {
    Movimientos& movimientos = *puesto.movimientos;
    const std::optional<Movimiento> m = movimientos.cargo_id(idMovimiento);
    if (!m) return {};
    const std::optional<DocumentoDua> documento = puesto.documentos->cargo_por_id(m->IdDocumento);
    // A movement whose document cannot be loaded is treated as a DUA, so its trip still shows as
    // pending instead of as owing nothing.
    const int tipo = documento ? documento->tipo : TIPO_DUA;
    return viaje_pendiente(tipo, movimientos.doy_ordinal_dna(idMovimiento), m->EnvioDna,
                           EnviosDna(&puesto.baseZarpel()).cargo(idMovimiento));
}
