#pragma once
// What a registration or a trip's send came to: the registration, the resend from
// the movement list and the outbox answer it alike, and the trip's own steps fill it.
#include "envio_http.h"
#include "respuesta_dna.h"
#include "resultado.h"

#include <QString>
#include <QStringList>

// `mensaje`: why the work stopped; `pregunta`: the trip of this movement was sent
// without an answer, and goes again only when the operator says so.
struct [[nodiscard]] ResultadoIngreso : zarpel::Resultado {
    int idMovimiento = 0;          // 0 when nothing was stored
    bool enviado = false;          // the trip went out (whatever the answer)
    zarpel::RespuestaDna respuesta;  // the rows to show, when sent
    QString estado;                // the movement's state afterwards
    int numeroDna = 0;             // the movement number customs gave its trip, as stored afterwards; 0 for none
    QStringList avisos;            // what went wrong keeping the exchange's copies (the trip went all the same)
    zarpel::EnvioHttp envio;       // how far the trip got, when it was tried
    bool enEspera = false;         // it never left: it waits to be sent again
    bool aceptado = false;         // customs accepted the trip (with its number or without one)
    bool respuestaGuardada = false;  // the answer came and is kept, not applied yet: the next try applies it
    QString aviso;                 // a note for the status line that is no failure; empty when none
};
