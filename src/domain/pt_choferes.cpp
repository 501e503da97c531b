#include "pt_choferes.h"

using namespace zarpel::maestro;

namespace {

const Tabla<Chofer> kChoferes{
    "choferes",
    {texto("nombre", &Chofer::nombre, "Nombre", zarpel::ancho::kNombre),
     texto("direccion", &Chofer::direccion, "Direccion", zarpel::ancho::kDireccion),
     entero("tipoDoc", &Chofer::tipoDoc),
     texto("documento", &Chofer::documento, "Documento", zarpel::ancho::kNumeroDocumento),
     texto("telefono", &Chofer::telefono, "Telefono", zarpel::ancho::kTelefono)},
    "activo = 1"};

}  // namespace

Choferes::Choferes(DBConn* db) : Almacen(db, kChoferes) {}

void Choferes::cargo_combo(zarpel::PickList& combo) const {
    lleno(combo, {"select id, nombre from choferes", "where activo = 1 order by nombre"}, "nombre");
}

bool Choferes::existe_chofer(const QString& doc) const {
    return hay_filas({"select * from choferes", "Where documento = " + citado(doc) + " and activo = 1"});
}
