#pragma once
#include <QStringList>

// zarpelctl leo IMAGEN [--json]: the container numbers and plates read in an image.
int ctl_leo(const QStringList& args);
