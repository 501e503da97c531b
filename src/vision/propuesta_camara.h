#pragma once
// What one camera reading proposes for the truck at the gate: its plate, which of the
// picked exit's containers were seen, and what the operator must look at before
// confirming (a number the exit does not plan, a doubtful one). Nothing here stores:
// the operator confirms by registering the entry as always.
#include "lectura.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zarpel::vision {

struct PropuestaCamara {
    QString matricula;         // the surest plate read; empty when none was
    QStringList contenedores;  // the exit's containers read with a right check digit, as the exit writes them
    QStringList avisos;        // one line each, for the operator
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
};

PropuestaCamara propongo(const std::vector<Lectura>& lecturas, const SalidaElegida& salida);

}  // namespace zarpel::vision
