#pragma once
#include <QStringList>

// zarpelctl leo IMAGEN [--espero LISTA] [--json]: the container numbers and plates read in an image.
// zarpelctl leo --camara [--espero LISTA] [--json]: the same in a picture taken from the workstation's camera.
// With --espero, each reading also says which of the expected values (comma-separated
// container numbers and plates) it is proposed as, if any, as the gate's window matches them.
int ctl_leo(const QStringList& args);
