#pragma once
// The search of a DUA at the gate ("Buscar"), the same from the entry tab and from
// zarpelctl: the number read, the stored document looked up, the DUA downloaded
// into `documentosEntrada` and stored, and what came of it.
#include <QString>

class Puesto;

// What a search, or the download under it, came to.
struct ResultadoDua {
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
    QString mensaje;   // what the operator reads; empty when found

    bool encontrado() const { return estado == Encontrado; }
    // The message with the deposit an OtroDeposito answer names, for whoever needs to know which.
    QString mensaje_con_deposito() const { return deposito.isEmpty() ? mensaje : mensaje + " (" + deposito + ")"; }
    // The entry tab shows no message when the service has no trip for the DUA: the
    // trip field left empty says it. zarpelctl says it.
    bool en_silencio() const { return estado == NoEncontrado || estado == SinViaje; }
};

// The DUA number of what the operator typed: blanks, an optional sign, then the
// decimal digits up to the first other character ("12a" is 12). 0 unless it is
// from 1 to 999999, the numbers a DUA can have.
int numero_dua(const QString& texto);

// "Buscar": clears the document, the broker and the importer, reads the number,
// takes the key of the DUA already stored under that number, year and type, and
// downloads the DUA into `documentosEntrada`, which afterwards has a key above 0
// exactly when the DUA was found. Database errors raise.
ResultadoDua busco_dua(Puesto& puesto, const QString& numero, int ano);
