#include "pt_transportistas.h"

using namespace zarpel::maestro;

namespace {

const Tabla<Transportista> kTransportistas{
    "transportistas",
    {texto("nombre", &Transportista::nombre, "Nombre", zarpel::ancho::kNombre),
     texto("direccion", &Transportista::direccion, "Direccion", zarpel::ancho::kDireccion),
     texto("telefono", &Transportista::telefono, "Telefono", zarpel::ancho::kTelefono)},
    "activo = 1 ", "Where id = "};

}  // namespace

Transportistas::Transportistas(DBConn* db) : Almacen(db, kTransportistas) {}

void Transportistas::cargo_combo(zarpel::PickList& combo) const {
    lleno(combo, {"select id, nombre from transportistas", "where activo = 1 order by nombre"}, "nombre");
}
