#pragma once
// Kinds of customs document ("documentosIngreso"), provisioned with the database; read only.
#include "imp_query.h"
#include "listas.h"

class DocIngreso {
public:
    explicit DocIngreso(DBConn* db);

    int Id() const { return Cod; }

    void inicializar();
    // Newest kinds first (highest id first).
    void cargo_combo(zarpel::PickList& combo);
    // The description, or "No encontrado".
    QString doy_nombre(int IdDoc);

    QString descripcion;

private:
    TImpQuery cons;
    int Cod = 0;
};
