#include "pt_clientes.h"

using namespace zarpel::maestro;

namespace {

const Tabla<Cliente> kClientes{
    "clientes",
    {texto("nombre", &Cliente::nombre, "Nombre", zarpel::ancho::kNombre),
     texto("direccion", &Cliente::direccion, "Direccion", zarpel::ancho::kDireccion),
     entero("tipoDoc", &Cliente::tipoDoc),
     texto("numDoc", &Cliente::documento, "Documento", zarpel::ancho::kNumeroDocumento)},
    "activo = 1"};

}  // namespace

Clientes::Clientes(DBConn* db) : Almacen(db, kClientes) {}

void Clientes::cargo_combo(zarpel::PickList& combo, int idCliente) const {
    QStringList lineas{"select id, nombre from clientes", "where activo = 1"};
    if (idCliente > 0) lineas << "and id = " + QString::number(idCliente);
    lineas << "order by nombre";
    lleno(combo, lineas, "nombre");
}

std::optional<Cliente> Clientes::cargo_por_doc(int tipo, const QString& doc) const {
    return cargo({"Select * from clientes", "Where tipoDoc = " + QString::number(tipo) + " and numDoc = " + citado(doc)});
}

bool Clientes::existe_cliente(int tipo, const QString& doc) const {
    return hay_filas({"select * from clientes",
                      "Where numDoc = " + citado(doc) + " and tipoDoc = " + QString::number(tipo) + " and activo = 1"});
}
