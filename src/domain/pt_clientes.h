#pragma once
// Importers: one row of "clientes".
#include "maestros.h"

struct Cliente {
    int id = 0;
    QString nombre;
    QString direccion;
    int tipoDoc = 0;
    QString documento;
};

class Clientes : public zarpel::maestro::Almacen<Cliente> {
public:
    explicit Clientes(DBConn* db);

    // Active clients by name; with idCliente > 0 only that client (when active).
    void cargo_combo(zarpel::PickList& combo, int idCliente = 0) const;
    // Active or not; the first with that document.
    [[nodiscard]] std::optional<Cliente> cargo_por_doc(int tipo, const QString& doc) const;
    // Only active clients count.
    [[nodiscard]] bool existe_cliente(int tipo, const QString& doc) const;
};
