#pragma once
// Vehicle types: one row of "tiposDeCamiones"; `tipo` is the class (1 truck, 2 semi-trailer or trailer).
#include "maestros.h"

struct TipoCamion {
    int id = 0;
    QString descripcion;
    int tipo = 0;
};

class TiposCamiones : public zarpel::maestro::Almacen<TipoCamion> {
public:
    explicit TiposCamiones(DBConn* db);

    // Active types by description; tipo > 0 keeps only that class.
    void cargo_combo(zarpel::PickList& combo, int tipo = 0) const;
};
