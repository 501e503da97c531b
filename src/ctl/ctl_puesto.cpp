/*
 * Opens the workstation with default AliasBases and prints the reason when that fails.
 */
#include "ctl_puesto.h"

#include <cstdio>

namespace ctl {

std::unique_ptr<Puesto> abro_puesto() {
    QString fallo;
    auto puesto = Puesto::abro(AliasBases{}, fallo);
    if (!puesto) std::fprintf(stderr, "%s\n", qPrintable(fallo));
    return puesto;
}

}  // namespace ctl
