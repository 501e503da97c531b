/*
 * Maps the vehicle type's fields to their table columns and hands that map to the generic Almacen
 * store; only the pick list's class filter is coded here.
 */
#include "pt_tipos_camiones.h"

using namespace zarpel::maestro;

namespace {

const Tabla<TipoCamion> kTiposCamiones{
    .nombre = "tiposDeCamiones",
    .columnas = {texto("descripcion", &TipoCamion::descripcion, "Descripcion", zarpel::ancho::kDescripcion),
                 entero("tipo", &TipoCamion::tipo)},
    .activo = "activo = 1 ",
    .lista = "descripcion"};

}  // namespace

TiposCamiones::TiposCamiones(DBConn* db) : Almacen(db, kTiposCamiones) {}

void TiposCamiones::cargo_combo(zarpel::PickList& combo, int clase) const {
    // Class 2 adds "and tipo =2"; 0 or less adds nothing, so every class is listed.
    lleno_activos(combo, clase > 0 ? "and tipo =" + QString::number(clase) : QString());
}
