#pragma once
// Importers: one row of "clientes".
#include "imp_query.h"
#include "listas.h"

class Clientes {
public:
    explicit Clientes(DBConn* db);

    int Id() const { return Cod; }

    void inicializar();
    // Active clients by name; with idCliente > 0 only that client (when active).
    void cargo_combo(zarpel::PickList& combo, int idCliente = 0);
    // Loads any row, active or not; true when found. Nothing changes otherwise.
    bool cargo_por_id(int id);
    bool cargo_por_doc(int tipo, const QString& doc);
    // Only active clients count.
    bool existe_cliente(int tipo, const QString& doc);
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
    int tipoDoc = 0;
    QString documento;

private:
    bool cargo_fila(const QStringList& lineas);
    QStringList lineas_update() const;

    TImpQuery cons;
    int Cod = 0;
    QString error_;
};
