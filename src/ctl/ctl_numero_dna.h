#pragma once
#include <QStringList>

// zarpelctl numero-dna ID NUMERO: records the customs number read on the authority's
// site for a trip that left without answer; nothing is sent.
int ctl_numero_dna(const QStringList& args);
