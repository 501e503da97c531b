/*
 * Describes the table "clientes" to Almacen, fills the list of active clients and looks clients up
 * by document type and number together.
 */
#include "pt_clientes.h"

using namespace zarpel::maestro;

namespace {

// The column is numDoc though the member is documento, so SQL written by hand must say numDoc.
const Tabla<Cliente> kClientes{
    "clientes",
    nombre_y_direccion<Cliente>({entero("tipoDoc", &Cliente::tipoDoc),
                                 texto("numDoc", &Cliente::documento, "Documento", zarpel::ancho::kNumeroDocumento)}),
    "activo = 1"};

}  // namespace

Clientes::Clientes(DBConn* db) : Almacen(db, kClientes) {}

void Clientes::cargo_combo(zarpel::PickList& combo, int idCliente) const {
    lleno_activos(combo, idCliente > 0 ? "and id = " + QString::number(idCliente) : QString());
}

// Has no test of activo, so it can return a client for whom existe_cliente answers false.
std::optional<Cliente> Clientes::cargo_por_doc(int tipo, const QString& doc) const {
    return cargo({"Select * from clientes", "Where tipoDoc = " + QString::number(tipo) + " and numDoc = " + citado(doc)});
}

bool Clientes::existe_cliente(int tipo, const QString& doc) const {
    return hay_filas({"select * from clientes",
                      "Where numDoc = " + citado(doc) + " and tipoDoc = " + QString::number(tipo) + " and activo = 1"});
}
