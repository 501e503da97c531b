#pragma once
// What the operator chose at the entry for one truck: the registration takes it, and
// the check of the typed texts reads it before anything is stored.
#include <QString>
#include <QStringList>

struct DatosIngreso {
    int ordinal = 0;           // the planned exit the truck carries out
    QString matricula;         // the plate of the selected truck
    int empresa = 0;           // the carrier selected at the entry; 0 for none
    int semi = 0;              // record id of the selected semi-trailer; 0 for none
    int chofer = 0;            // record id of the driver chosen at the entry; 0 for none
    QStringList contenedores;  // numbers of the ticked containers, in list order
    QString observaciones;
    // The operator was told that the pending movement of this exit already went to
    // customs without an answer, and wants it sent again.
    bool confirmoReenvio = false;
    // The plate is the camera's proposal: a registered truck of that plate keeps its
    // own carrier, whatever carrier the exit shows.
    bool conservoEmpresa = false;
};
