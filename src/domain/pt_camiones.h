#pragma once
// Trucks, tractors and trailers: one row of "camiones".
#include "maestros.h"

struct Camion {
    int id = 0;
    QString matricula;
    int chofer = 0;
    int tipo = 0;
    QString marca;
    QString modelo;
    int ano = 0;
    int empresa = 0;
};

// Why a vehicle without a plate is not stored, wherever it is saved from.
inline const QString kFaltaMatricula = QStringLiteral("Falta ingresar el numero de matricula");

class Camiones : public zarpel::maestro::Almacen<Camion> {
public:
    explicit Camiones(DBConn* db);

    void cargo_combo(zarpel::PickList& combo) const;
    // Active trucks of one carrier whose type is of the given class (1 truck, 2 semi-trailer);
    // a non-empty plate narrows the list to that truck.
    void cargo_combo_segun_empresa(zarpel::PickList& combo, int empresa, int tipo, const QString& matricula) const;
    // Any truck with that plate, active or not.
    [[nodiscard]] std::optional<Camion> cargo_por_matricula(const QString& matricula) const;
    [[nodiscard]] bool existeMatricula(const QString& mat) const;
    // Whether an active vehicle other than `excepto` has the plate: a vehicle keeping
    // its own plate is no duplicate; excepto 0 (a new vehicle) tests every vehicle.
    [[nodiscard]] bool existeMatricula(const QString& mat, int excepto) const;
};
