#pragma once
#include <QStringList>

// zarpelctl dua NUMERO ANO: downloads one DUA from the DUA service into the gate
// database, as "Buscar" on the gate entry does, and prints what was stored.
int ctl_dua(const QStringList& args);
