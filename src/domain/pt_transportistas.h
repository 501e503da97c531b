#pragma once
// Carriers (transport companies): one row of "transportistas".
#include "maestros.h"

struct Transportista {
    int id = 0;
    QString nombre;
    QString direccion;
    QString telefono;
};

class Transportistas : public zarpel::maestro::Almacen<Transportista> {
public:
    explicit Transportistas(DBConn* db);
};
