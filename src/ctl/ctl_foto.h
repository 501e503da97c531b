#pragma once
#include <QStringList>

// zarpelctl foto ID ARCHIVO: writes the camera's still kept with the movement into ARCHIVO,
// once it matches the hash recorded with the movement.
int ctl_foto(const QStringList& args);
