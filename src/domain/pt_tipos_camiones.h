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
    // Why a text of the record cannot be stored (too long for its column, or with a
    // control character), naming its field; empty when all can. salvo() refuses such a record.
    QString texto_rehusado() const;
    bool salvo();
    bool elimino_por_id(int id);
    // Why the last salvo or elimino_por_id failed, with the database's SQLSTATE;
    // empty after one that succeeded.
    const QString& error() const { return error_; }

    QString descripcion;
    int tipo = 0;

private:
    QStringList lineas_update() const;

    TImpQuery cons;
    int Cod = 0;
    QString error_;
};
