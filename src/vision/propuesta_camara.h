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

// `contenedoresDeSalida` are the numbers of the exit picked, `ordinal` its ordinal (0:
// no exit picked, so nothing can be ticked; kDocumentoSinSalidas: the containers listed
// for a document the gate numbers). The numbers compare without blanks, dashes or case.
PropuestaCamara propongo(const std::vector<Lectura>& lecturas, const QStringList& contenedoresDeSalida, int ordinal);

}  // namespace zarpel::vision
