#pragma once
// Carriers (transport companies): one row of "transportistas".
#include "imp_query.h"
#include "listas.h"

class Transportistas {
public:
    explicit Transportistas(DBConn* db);

    int Id() const { return Cod; }

    void inicializar();
    void cargo_combo(zarpel::PickList& combo);
    bool cargo_por_id(int id);
    bool salvo();
    bool elimino_por_id(int id);

    QString nombre;
    QString direccion;
    QString telefono;

private:
    QStringList lineas_update() const;

    TImpQuery cons;
    int Cod = 0;
};
