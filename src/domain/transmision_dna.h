#pragma once
// What the gate still owes customs for a movement: the trip of a DUA movement
// counts as transmitted only once customs answered with its movement number (or
// the operator recorded the number read on the authority's site). The operations
// step may take a movement past "PEN" before that, so the state alone does not
// tell; the list, the operations tab, the resend and the reconciliation read it
// from here.
#include "envios_dna.h"
#include "fecha.h"

#include <QString>
#include <optional>

// Empty when nothing is owed: customs gave its number, or the document is not a
// DUA (the gate numbers those itself and sends no trip). Otherwise "Pendiente de
// transmitir", or, when the trip went out and no readable answer came back,
// "Enviado a DNA a las 10:32 sin respuesta" (with "el dd/MM/yyyy" before "a las"
// when it was not today).
QString viaje_pendiente(int tipoDocumento, int numeroDna, TDateTime envioDna);

// The same, told with the trip's row when it has one: a trip waiting because it
// never left, an answer kept and not applied, an acceptance without a number, a
// refusal.
QString viaje_pendiente(int tipoDocumento, int numeroDna, TDateTime envioDna, const std::optional<EnvioDna>& envio);

class Puesto;
// The same for a stored movement, read again now (its document's type, its number,
// its send time and its trip's row).
QString viaje_pendiente_de(Puesto& puesto, int idMovimiento);

// Where a DUA movement's trip stands with customs, for the reconciliation.
enum class EstadoAduana {
    Aceptado,           // customs' number stored from its answer
    AceptadoSinNumero,  // customs accepted it without a number
    AMano,              // the number recorded by the operator
    Rechazado,          // answered without acceptance
    EnEspera,           // never left: waiting for the relay
    SinRespuesta,       // left without a readable answer: customs may hold it
    RespuestaGuardada,  // answered, the answer kept and not applied yet
    NoEnviado,          // never tried (no certificate, or from before the outbox)
};
inline constexpr int kEstadosAduana = 8;

EstadoAduana estado_aduana(int numeroDna, TDateTime envioDna, const std::optional<EnvioDna>& envio);
// "aceptado", "aceptado sin numero", "registrado a mano", "rechazado", "en espera",
// "enviado sin respuesta", "respuesta sin aplicar", "no enviado".
QString nombre_estado_aduana(EstadoAduana e);
