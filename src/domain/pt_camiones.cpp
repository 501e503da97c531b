/*
 * Describes the table "camiones" to the generic store Almacen and adds the vehicle lookups, each
 * built as SQL lines that Almacen's helpers run. The table's rule puts a plate in its normalized
 * form, while the lookups compare the plate just as they are given it. The lists and the duplicate
 * tests see active rows only; the lookup by plate also finds inactive ones.
 */
#include "pt_camiones.h"

#include "matricula.h"

using namespace zarpel::maestro;

namespace {

// The gate finds a vehicle by its plate: kept one way, never blank.
QString regla_de_matricula(Camion& c) {
    // The record passed in is itself changed, and the test comes after normalizing, so a plate
    // with nothing left once normalized counts as missing too. An empty answer means no objection.
    c.matricula = zarpel::normalizo_matricula(c.matricula);
    return c.matricula.isEmpty() ? kFaltaMatricula : QString();
}

const Tabla<Camion> kCamiones{
    .nombre = "camiones",
    .columnas = {texto("matricula", &Camion::matricula, "Matricula", zarpel::ancho::kMatricula),
                 entero("chofer", &Camion::chofer),
                 entero("tipo", &Camion::tipo),
                 texto("marca", &Camion::marca, "Marca", zarpel::ancho::kMarcaModelo),
                 texto("modelo", &Camion::modelo, "Modelo", zarpel::ancho::kMarcaModelo),
                 entero("ano", &Camion::ano),
                 entero("empresa", &Camion::empresa)},
    .activo = "activo = 1",
    .regla = regla_de_matricula};

}  // namespace

Camiones::Camiones(DBConn* db) : Almacen(db, kCamiones) {}

void Camiones::cargo_combo(zarpel::PickList& combo) const {
    lleno(combo, {"select id, matricula from camiones", "where activo = 1 order by matricula"}, "matricula");
}

void Camiones::cargo_combo_segun_empresa(zarpel::PickList& combo, int idEmpresa, int clase,
                                         const QString& placa) const {
    // camiones.tipo holds the id of a row in tiposDeCamiones, and the class is that row's own
    // tipo, hence the join: clase 2 keeps the trucks whose type row has tipo = 2.
    QStringList lineas{"select c.id, c.matricula from camiones c, tiposDeCamiones t",
                       "where c.activo = 1 and empresa = " + QString::number(idEmpresa),
                       "and c.tipo = t.id and t.tipo = " + QString::number(clase)};
    // This adds to the conditions above and replaces none: a plate of another carrier or class
    // gives an empty list.
    if (!placa.isEmpty()) lineas << "and c.matricula = " + citado(placa);
    lineas << "order by matricula";
    lleno(combo, lineas, "matricula");
}

std::optional<Camion> Camiones::cargo_por_matricula(const QString& mat) const {
    return cargo({"Select * from camiones", "Where matricula = " + citado(mat)});
}

bool Camiones::existeMatricula(const QString& mat) const {
    return hay_filas({"select * from camiones", "Where matricula = " + citado(mat) + " and activo = 1"});
}

// With excepto 7, vehicle 7 keeping its plate finds nothing, while another active row with that
// plate, say 12, still answers true.
bool Camiones::existeMatricula(const QString& mat, int excepto) const {
    return hay_filas({"select * from camiones", "Where matricula = " + citado(mat) + " and activo = 1",
                      "and id <> " + QString::number(excepto)});
}
