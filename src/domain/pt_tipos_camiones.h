#pragma once
// Vehicle types: one row of "tiposDeCamiones"; `tipo` is the class (1 truck, 2 semi-trailer or trailer).
#include "imp_query.h"
#include "listas.h"

class TiposCamiones {
public:
    explicit TiposCamiones(DBConn* db);

    int Id() const { return Cod; }

    void inicializar();
    // Active types by description; tipo > 0 keeps only that class.
    void cargo_combo(zarpel::PickList& combo, int tipo = 0);
    bool cargo_por_id(int id);
    bool salvo();
    bool elimino_por_id(int id);

    QString descripcion;
    int tipo = 0;

private:
    QStringList lineas_update() const;

    TImpQuery cons;
    int Cod = 0;
};
