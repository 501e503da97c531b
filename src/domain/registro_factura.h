#pragma once
// The invoice of a document waiting for administration ("Aceptar" on the tab
// "Administracion", zarpelctl factura): the invoice number recorded with the
// document and the document's movement in "ADM" cleared to leave ("SAL").
#include "resultado.h"

#include <QString>

class Puesto;

// `mensaje`: why nothing was recorded; `confirmacion`: when recorded, the line that
// says what (document, invoice, movement to "SAL").
struct [[nodiscard]] ResultadoFactura : zarpel::Resultado {
    enum Estado {
        Registrada,      // both written
        FaltaFactura,    // no invoice number, or one that cannot be stored as typed
        FaltaDocumento,  // no document chosen
        SinMovimiento,   // no movement of the document waits for administration any more
    };
    Estado estado = SinMovimiento;
    int idMovimiento = 0;  // the movement cleared to leave, or the one found moved on

    bool registrada() const { return estado == Registrada; }
};

// Records `factura` (as typed: its blanks are its own) with the document
// `idDocumento` and moves its movement in "ADM" to "SAL". When another workstation
// moved that movement on first, nothing is recorded and the message says so. Both
// are one transaction. Database errors raise.
ResultadoFactura registro_factura(Puesto& puesto, int idDocumento, const QString& factura);
