#pragma once
// Drivers: one row of "choferes".
#include "imp_query.h"
#include "listas.h"

class Choferes {
public:
    explicit Choferes(DBConn* db);

    int Id() const { return Cod; }

    void inicializar();
    void cargo_combo(zarpel::PickList& combo);
    bool cargo_por_id(int id);
    // An active driver with that document number, whatever its document type.
    bool existe_chofer(const QString& doc);
    bool salvo();
    bool elimino_por_id(int id);

    QString nombre;
    QString direccion;
    int tipoDoc = 0;
    QString documento;
    QString telefono;

private:
    QStringList lineas_update() const;

    TImpQuery cons;
    int Cod = 0;
};
