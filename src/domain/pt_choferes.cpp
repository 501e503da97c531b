/*
 * Describes the table "choferes" to Almacen and tests whether an active driver has a document
 * number.
 */
#include "pt_choferes.h"

using namespace zarpel::maestro;

namespace {

// The values go by position, in the order kCamiones names them: table, columns, active condition.
// No rule is given here.
const Tabla<Chofer> kChoferes{
    "choferes",
    nombre_y_direccion<Chofer>({entero("tipoDoc", &Chofer::tipoDoc),
                                texto("documento", &Chofer::documento, "Documento", zarpel::ancho::kNumeroDocumento),
                                texto("telefono", &Chofer::telefono, "Telefono", zarpel::ancho::kTelefono)}),
    "activo = 1"};

}  // namespace

Choferes::Choferes(DBConn* db) : Almacen(db, kChoferes) {}

bool Choferes::existe_chofer(const QString& doc) const {
    return hay_filas({"select * from choferes", "Where documento = " + citado(doc) + " and activo = 1"});
}
