#pragma once
#include <QStringList>

// zarpelctl ingreso DUA ANO ORDINAL --matricula PLACA [--empresa ID] [--semi ID]
//   [--sin CONTENEDOR]... [--observaciones TEXTO] [--voucher-pdf ARCHIVO]
// The DUA searched and stored as the entry tab's "Buscar" does, and the truck of its
// planned exit ORDINAL registered as "Ingresar" does; the customs answers, the
// movement and its state are printed. Non-zero when the trip was not accepted.
// zarpelctl ingreso --reenviar ID [--voucher-pdf ARCHIVO]: the trip of a movement
// still pending ("PEN") sent again, with the same output.
int ctl_ingreso(const QStringList& args);
