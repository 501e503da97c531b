#pragma once
// The window's runner of long waits (util/espera.h). The exchange runs on a worker
// thread while the window goes on painting behind a modal progress dialog that names
// the step and the seconds waited against the time-out; until the step ends no click
// or key reaches the window (one dropped during the wait is not run afterwards).
namespace zarpel {

void instalo_progreso();
void quito_progreso();

}  // namespace zarpel
