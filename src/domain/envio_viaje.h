#pragma once
// The trip of one movement on its way to customs, once it is claimed: the upload,
// what came of it, and the answer kept and applied. The registration, the resend
// and the outbox share it, so that a trip that never left goes back to wait, one
// that left without an answer stays marked sent (never repeated unasked), and an
// answer is stored before it changes the movement.
#include "envio_http.h"
#include "fecha.h"

#include <QString>
#include <QStringList>

class Puesto;
struct ResultadoIngreso;

// Whether trips that could not leave go out by themselves when the relay answers
// again (setting "ENVIO_DIFERIDO", 1 when missing); 0 keeps each for the operator.
bool envio_diferido();

// Why a trip cannot be signed now (no certificate, or one without its key); empty
// once the signer is ready.
QString preparo_firma(Puesto& puesto);
// The movement's trip message, signed.
QStringList firmo_viaje(Puesto& puesto, int idMovimiento);

// Claims the movement's trip for an upload: marks it sent as of now, in one
// transaction with the movement's send time, only while its row is in one of
// `desde` ("" for no row). False when another workstation took it first. `accion` names
// it in the audit trail ("reenvio DNA confirmado": the operator confirmed sending again a
// trip that went out without answer).
[[nodiscard]] bool reclamo_viaje(Puesto& puesto, int idMovimiento, const QStringList& desde,
                                 const QString& accion = QStringLiteral("envio DNA"));

// Uploads the claimed, signed trip and fills `r` with what came of it.
void transmito_viaje(Puesto& puesto, int idMovimiento, QStringList firmado, ResultadoIngreso& r);

// Applies an answer kept earlier and not applied yet, without any upload; false
// when the movement has none.
[[nodiscard]] bool aplico_respuesta_guardada(Puesto& puesto, int idMovimiento, ResultadoIngreso& r);

// "No se pudo conectar con DNA (127.0.0.1:8642: conexion rechazada): el viaje no salio; ..."
QString mensaje_no_enviado(const zarpel::EnvioHttp& envio);
// The question before a trip sent without answer goes again.
QString pregunta_reenvio(TDateTime enviado, const QString& causa);
