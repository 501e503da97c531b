#include "pt_tipos_camiones.h"

using namespace zarpel::maestro;

namespace {

const Tabla<TipoCamion> kTiposCamiones{
    "tiposDeCamiones",
    {texto("descripcion", &TipoCamion::descripcion, "Descripcion", zarpel::ancho::kDescripcion),
     entero("tipo", &TipoCamion::tipo)},
    "activo = 1 "};

}  // namespace

TiposCamiones::TiposCamiones(DBConn* db) : Almacen(db, kTiposCamiones) {}

void TiposCamiones::cargo_combo(zarpel::PickList& combo, int clase) const {
    QStringList lineas{"select id, descripcion from tiposDeCamiones", "where activo = 1 "};
    if (clase > 0) lineas << "and tipo =" + QString::number(clase);
    lineas << "order by descripcion";
    lleno(combo, lineas, "descripcion");
}
