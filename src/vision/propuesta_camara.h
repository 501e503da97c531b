#pragma once
// What one camera reading proposes for the truck at the gate: its plate, which of the
// picked exit's containers were seen, and what the operator must look at before
// confirming (a plate or a number the exit does not plan, a doubtful one). A reading is
// proposed as an expected value only when it fits that value and no other
// (expectativa.h). Nothing here stores: the operator confirms by registering the entry.
#include "lectura.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zarpel::vision {

struct PropuestaCamara {
    QString matricula;  // the plate proposed: the exit's own when the reading fits it; empty when none was read
    bool matriculaEsperada = false;  // the plate is the one the exit plans
    QStringList contenedores;        // the exit's containers the reading fits, as the exit writes them
    QStringList avisos;              // one line each, for the operator
};

// The ordinal of a document the gate numbers itself: it plans no exit, its containers
// are the ones the operator listed.
inline constexpr int kDocumentoSinSalidas = -1;

// What the tab shows of the truck being registered.
struct SalidaElegida {
    // The exit's ordinal: 0 when none is picked, so nothing can be ticked;
    // kDocumentoSinSalidas for a document the gate numbers, whose containers are listed.
    int ordinal = 0;
    QStringList contenedores;  // compared without blanks, dashes or case
    // The semi-trailer's or trailer's plate: a camera behind the truck reads it, and it
    // is never proposed as the truck's.
    QString semi;
    QString matricula;  // the truck's plate the exit plans; empty when it plans none
};

PropuestaCamara propongo(const std::vector<Lectura>& lecturas, const SalidaElegida& salida);

// How a doubtful number is named to the operator: only what is sure of it.
QString aviso_dudoso(const Lectura& lectura);

}  // namespace zarpel::vision
