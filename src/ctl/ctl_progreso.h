#pragma once
// zarpelctl's runner of long waits (util/espera.h): on a terminal, the step and the
// seconds waited on one line of standard error, rewritten every second.
namespace ctl {

// Installs the runner when standard error is a terminal; otherwise the work runs inline, silent.
void instalo_progreso();

}  // namespace ctl
