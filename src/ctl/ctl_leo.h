#pragma once
#include <QStringList>

// zarpelctl leo IMAGEN [--json]: the container numbers and plates read in an image.
// zarpelctl leo --camara [--json]: the same in a picture taken from the workstation's camera.
int ctl_leo(const QStringList& args);
