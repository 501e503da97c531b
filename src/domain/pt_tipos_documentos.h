#pragma once
// Kinds of identity document ("tiposDeDocumentos"), provisioned with the database; read only.
#include "imp_query.h"
#include "listas.h"

class TiposDeDocumentos {
public:
    explicit TiposDeDocumentos(DBConn* db);

    int Id() const { return Cod; }

    void inicializar();
    void cargo_combo(zarpel::PickList& combo);

    QString nombre;

private:
    TImpQuery cons;
    int Cod = 0;
};
