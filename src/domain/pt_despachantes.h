#pragma once
// Customs brokers: one row of "despachantes". A save leaves "activo" as the
// database holds it, so a broker is found by document whether active or not.
#include "maestros.h"

struct Despachante {
    int id = 0;
    QString nombre;
    int tipoDoc = 0;
    QString numDoc;
    QString codDespa;
};

class Despachantes : public zarpel::maestro::Almacen<Despachante> {
public:
    explicit Despachantes(DBConn* db);

    [[nodiscard]] std::optional<Despachante> cargo_por_doc(int tipo, const QString& doc) const;
    // Active or not.
    [[nodiscard]] bool existe_despachante(int tipo, const QString& doc) const;
};
