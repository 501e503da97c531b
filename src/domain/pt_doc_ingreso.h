#pragma once
// Kinds of customs document ("documentosIngreso"), provisioned with the database; read only.
#include "imp_query.h"
#include "listas.h"

class DocIngreso {
public:
    explicit DocIngreso(DBConn* db);

    // Newest kinds first (highest id first).
    void cargo_combo(zarpel::PickList& combo);
    // The description, or "No encontrado".
    QString doy_nombre(int IdDoc);

private:
    TImpQuery cons;
};
