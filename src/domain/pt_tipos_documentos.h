#pragma once
// Kinds of identity document ("tiposDeDocumentos"), provisioned with the database; read only.
#include "imp_query.h"
#include "listas.h"

class TiposDeDocumentos {
public:
    explicit TiposDeDocumentos(DBConn* db);

    void cargo_combo(zarpel::PickList& combo);

private:
    TImpQuery cons;
};
