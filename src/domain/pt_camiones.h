#pragma once
// Trucks, tractors and trailers: one row of "camiones".
#include "imp_query.h"
#include "listas.h"

class Camiones {
public:
    explicit Camiones(DBConn* db);

    int Id() const { return Cod; }

    void inicializar();
    void cargo_combo(zarpel::PickList& combo);
    // Active trucks of one carrier whose type is of the given class (1 truck, 2 semi-trailer);
    // a non-empty plate narrows the list to that truck.
    void cargo_combo_segun_empresa(zarpel::PickList& combo, int empresa, int tipo, const QString& matricula);
    bool cargo_por_id(int id);
    // Any truck with that plate, active or not; true when found.
    bool cargo_por_matricula(const QString& matricula);
    bool existeMatricula(const QString& mat);
    // Whether an active vehicle other than `excepto` has the plate: a vehicle keeping
    // its own plate is no duplicate; excepto 0 (a new vehicle) tests every vehicle.
    bool existeMatricula(const QString& mat, int excepto);
    // Why a text of the record cannot be stored (too long for its column, or with a
    // control character), naming its field; empty when all can. salvo() refuses such a record.
    QString texto_rehusado() const;
    bool salvo();
    bool elimino_por_id(int id);
    // Why the last salvo or elimino_por_id failed, with the database's SQLSTATE;
    // empty after one that succeeded.
    const QString& error() const { return error_; }

    QString matricula;
    int chofer = 0;
    int tipo = 0;
    QString marca;
    QString modelo;
    int ano = 0;
    int empresa = 0;

private:
    QStringList lineas_update() const;
    bool cargo_fila(const QStringList& lineas);  // loads the first row of the statement

    TImpQuery cons;
    int Cod = 0;
    QString error_;
};
