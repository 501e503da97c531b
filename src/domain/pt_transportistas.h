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
    // Why a text of the record cannot be stored (too long for its column, or with a
    // control character), naming its field; empty when all can. salvo() refuses such a record.
    QString texto_rehusado() const;
    bool salvo();
    bool elimino_por_id(int id);
    // Why the last salvo or elimino_por_id failed, with the database's SQLSTATE;
    // empty after one that succeeded.
    const QString& error() const { return error_; }

    QString nombre;
    QString direccion;
    QString telefono;

private:
    QStringList lineas_update() const;

    TImpQuery cons;
    int Cod = 0;
    QString error_;
};
