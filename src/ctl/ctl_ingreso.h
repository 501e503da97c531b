#pragma once
#include <QStringList>

// zarpelctl ingreso DUA ANO ORDINAL --matricula PLACA [--empresa ID] [--semi ID]
//   [--sin CONTENEDOR]... [--observaciones TEXTO] [--voucher-pdf ARCHIVO]
// The DUA searched and stored as the entry tab's "Buscar" does, and the truck of its
// planned exit ORDINAL registered as "Ingresar" does; the customs answers, the
// movement and its state are printed. Non-zero when the trip was not accepted.
int ctl_ingreso(const QStringList& args);
