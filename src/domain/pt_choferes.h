#pragma once
// Drivers: one row of "choferes".
#include "maestros.h"

struct Chofer {
    int id = 0;
    QString nombre;
    QString direccion;
    int tipoDoc = 0;
    QString documento;
    QString telefono;
};

class Choferes : public zarpel::maestro::Almacen<Chofer> {
public:
    explicit Choferes(DBConn* db);

    // An active driver with that document number, whatever its document type.
    [[nodiscard]] bool existe_chofer(const QString& doc) const;
};
