/*
 * Ties the carrier's fields to their table through a column map, from which the generic Almacen
 * store works.
 */
#include "pt_transportistas.h"

using namespace zarpel::maestro;

namespace {

const Tabla<Transportista> kTransportistas{
    "transportistas",
    nombre_y_direccion<Transportista>({texto("telefono", &Transportista::telefono, "Telefono", zarpel::ancho::kTelefono)}),
    "activo = 1 ", "Where id = "};

}  // namespace

Transportistas::Transportistas(DBConn* db) : Almacen(db, kTransportistas) {}
