#pragma once
// What a search of a DUA, or the download under it, came to: the entry tab and
// zarpelctl both say it.
#include "documento_dua.h"
#include "resultado.h"

#include <QString>

// `mensaje`: what the operator reads; empty when found.
struct [[nodiscard]] ResultadoDua : zarpel::Resultado {
    enum Estado {
        Encontrado,        // downloaded and stored
        FaltaNumero,       // nothing typed
        NumeroIncorrecto,  // the text does not start with a number from 1 to 999999
        NoEncontrado,      // the DUA service does not have the DUA
        SinViaje,          // the service has the DUA, which has no trip yet
        OtroDeposito,      // the DUA is bound for another deposit
        FalloDescarga,     // the service did not answer, or its answer could not be used or stored
    };
    Estado estado = FalloDescarga;
    QString dua;       // the number searched, zero-filled; empty when the number was refused
    int ano = 0;
    QString deposito;  // the deposit an OtroDeposito answer names, when it names one
    DocumentoDua documento;  // found: the document as stored, with its key and planned movements

    bool encontrado() const { return estado == Encontrado; }
    // The message with the deposit an OtroDeposito answer names, for whoever needs to know which.
    QString mensaje_con_deposito() const { return deposito.isEmpty() ? mensaje : mensaje + " (" + deposito + ")"; }
    // The service answered, and had nothing to download: no such DUA, or no trip yet.
    bool en_silencio() const { return estado == NoEncontrado || estado == SinViaje; }
};
