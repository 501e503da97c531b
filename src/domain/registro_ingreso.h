#pragma once
// The registration of a truck at the gate ("Ingresar" once the tab's checks
// passed): the truck record, the gate movement in "PEN" with its containers,
// the trip message signed and sent to customs, and the answer applied to the
// movement; and the trip of a pending movement sent again. The entry tab, the
// movement list and zarpelctl run the same code and say what it answers.
#include "codigos.h"
#include "datos_ingreso.h"
#include "resultado_ingreso.h"

#include <QString>
#include <QStringList>

struct DocumentoDua;
class Puesto;

// Registers the truck for the exit `datos.ordinal` of `documento` (a document
// found by the search, with its planned movements). The document's row is held
// before the exit's movement is looked for, so that two workstations registering
// one exit at the same moment store and send it once: a movement of that exit that
// is already past "PEN", or whose trip was already claimed, is not taken over: the
// message says so and nothing is stored. The truck, the movement and its container links are stored whole or not
// at all before anything is sent: a row the database refuses stops the work with
// its reason in the message. Certificate problems end in a message too; the
// movement then stays in "PEN". Signing and transport errors raise, with the
// movement in "PEN".
ResultadoIngreso registro_ingreso(Puesto& puesto, const DocumentoDua& documento, const DatosIngreso& datos);

// A document the gate numbers itself (any entry type but the DUA).
struct DocumentoInterno {
    int tipo = 0;      // the entry-document type
    QString numero;    // the internal number proposed by the entry tab
    int ano = 0;
    int cliente = 0;   // the client selected; required
};

// Registers a truck that arrives under a document other than a DUA: the document
// is stored with its client, the truck and the movement (ordinal 1) as for a DUA,
// and the containers typed at the gate (stored without a document) are attached
// to both. Customs has no trip to match such a document, so none is sent: the
// movement enters "ING" at once and follows the usual road from there. Without a
// client selected nothing is stored and the message asks for one.
ResultadoIngreso registro_ingreso_interno(Puesto& puesto, const DocumentoInterno& documento, const DatosIngreso& datos);

// Sends the trip of a stored movement to customs and applies the answer: each
// accepting answer stores the authority's movement number and takes a "PEN"
// movement to "ING"; a movement the gate already took further keeps its state. The
// movement is read again first: one whose trip customs already accepted (another
// workstation may have sent it meanwhile), or that is not of a DUA, is not sent, and
// the message says why; so is one without a signing certificate at hand.
//
// A trip that never left goes again without a question. One already sent that got no
// readable answer goes again only with `confirmoReenvio`: without it the result asks
// (its `pregunta`) and nothing is sent. An answer kept earlier and not applied
// is applied, and nothing is sent.
ResultadoIngreso envio_viaje(Puesto& puesto, int idMovimiento, bool confirmoReenvio = false);
