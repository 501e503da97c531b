#pragma once
// Customs brokers: one row of "despachantes". A save leaves "activo" as the
// database holds it, so a broker is found by document whether active or not.
#include "imp_query.h"
#include "listas.h"

class Despachantes {
public:
    explicit Despachantes(DBConn* db);

    int Id() const { return Cod; }

    void inicializar();
    void cargo_combo(zarpel::PickList& combo);
    bool cargo_por_id(int id);
    bool cargo_por_doc(int tipo, const QString& doc);
    // Active or not.
    bool existe_despachante(int tipo, const QString& doc);
    // Why a text of the record cannot be stored (too long for its column, or with a
    // control character), naming its field; empty when all can. salvo() refuses such a record.
    QString texto_rehusado() const;
    bool salvo();
    bool elimino_por_id(int id);
    // Why the last salvo or elimino_por_id failed, with the database's SQLSTATE;
    // empty after one that succeeded.
    const QString& error() const { return error_; }

    QString nombre;
    int tipoDoc = 0;
    QString numDoc;
    QString codDespa;

private:
    bool cargo_fila(const QStringList& lineas);
    QStringList lineas_update() const;

    TImpQuery cons;
    int Cod = 0;
    QString error_;
};
