#pragma once
// The customs number of a trip recorded by the operator, read on the authority's own
// site, for a trip that left without an answer: the movement enters "ING" with that
// number and the trip's row says who recorded it and when. Nothing is uploaded, so a
// trip customs may hold is never sent twice to learn its number.
#include <QString>

class Puesto;

struct [[nodiscard]] ResultadoNumeroDna {
    bool registrado = false;
    QString estado;   // the movement's state afterwards
    QString mensaje;  // what was done, or why nothing was
};

// Who is recording: the workstation's user and host, "usuario@puesto".
QString quien_registra();

// Records `numero` as customs' number of the movement's trip. Refused, with the
// reason, for a movement that does not exist, is not of a DUA, or whose trip customs
// already numbered otherwise, and for a number that is not above 0.
[[nodiscard]] ResultadoNumeroDna registro_numero_dna(Puesto& puesto, int idMovimiento, int numero,
                                                     const QString& quien = quien_registra());
