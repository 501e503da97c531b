#pragma once
// The movement's part of the trip message reported to customs at the gate entry:
// what it says, read in one go from the gate database, and the "Movimiento" element
// made from that value.
#include "fecha.h"

#include <QString>
#include <QStringList>
#include <optional>

class DBConn;

struct DatosViaje {
    QString viaje;      // the voyage of the movement's document
    int ordinal = 0;    // the planned movement the truck carries out
    QString recinto;    // the deposit's code
    QString matricula;  // the tractor's plate; empty when the tractor is not stored
    TDateTime entrada = 0;
    QStringList contenedores;  // the numbers of the movement's containers
    QString observaciones;
};

// What the trip message says of the movement `idMovimiento` of the deposit `codDepo`;
// none for an id without a row. Database errors raise with their SQLSTATE.
[[nodiscard]] std::optional<DatosViaje> datos_de_viaje(DBConn& db, int idMovimiento, const QString& codDepo);

// Appends the "Movimiento" element of the trip message, one tag per line, values
// escaped for XML.
void armo_xml_viaje(const DatosViaje& datos, QStringList& l);
// Both: nothing for an id without a row.
void armo_xml_viaje(DBConn& db, int idMovimiento, const QString& codDepo, QStringList& l);
