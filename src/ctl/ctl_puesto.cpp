/*
 * Opens the workstation with the default database aliases and hands its ownership to the caller,
 * or prints the failure and returns null.
 */
#include "ctl_puesto.h"

#include <cstdio>

namespace ctl {

std::unique_ptr<Puesto> abro_puesto() {
    AperturaPuesto apertura = Puesto::abro(AliasBases{});
    if (!apertura.puesto) std::fprintf(stderr, "%s\n", qPrintable(apertura.fallo));
    return std::move(apertura.puesto);
}

}  // namespace ctl
