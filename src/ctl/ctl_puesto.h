#pragma once
// The workstation as the commands open it: both databases and the shared objects.
#include "puesto.h"

#include <memory>

namespace ctl {

// Null, with the data source and the reason on standard error, when a database does not open.
std::unique_ptr<Puesto> abro_puesto();

}  // namespace ctl
