#pragma once
// A gate movement as a value: one row of "movimientos", one truck carrying out one
// planned movement of a customs document. The trip message and the voucher are made
// from it.
#include "fecha.h"

#include <QString>

struct Movimiento {
    int id = 0;
    int matriculaCamion = 0;  // record id of the tractor
    int matriculaZorra = 0;   // record id of the semi-trailer; 0 for none
    int matriculaAco = 0;
    TDateTime entrada = 0;
    TDateTime InicioVerif = 0;
    TDateTime FinVerif = 0;
    TDateTime salida = 0;
    int IdDocumento = 0;
    int ordinalDNA = 0;
    int tipoMercaderia = 0;
    QString estado;
    QString observaciones;
    TDateTime EnvioDna = 0;  // when its trip went to customs; 0: never (or a schema without the column)
    int chofer = 0;          // the driver who drove it in; 0: not known (the truck's driver is named)
};
