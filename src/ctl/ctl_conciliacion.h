#pragma once
#include <QStringList>

// zarpelctl conciliacion [--desde DD/MM/AAAA] [--hasta DD/MM/AAAA] [--csv ARCHIVO]:
// every DUA movement with where its trip stands with customs, and the counts.
int ctl_conciliacion(const QStringList& args);
