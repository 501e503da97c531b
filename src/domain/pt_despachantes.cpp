/*
 * Maps the broker's fields to their columns once, in a table that the inherited store works from,
 * and adds look-ups by document.
 */
#include "pt_despachantes.h"

using namespace zarpel::maestro;

namespace {

// Only texts carry a label and a maximum width. A column left out, such as "activo", is not part
// of the mapping.
const Tabla<Despachante> kDespachantes{
    "despachantes",
    {texto("nombre", &Despachante::nombre, "Nombre", zarpel::ancho::kNombre),
     entero("tipoDoc", &Despachante::tipoDoc),
     texto("numDoc", &Despachante::numDoc, "Documento", zarpel::ancho::kNumeroDocumento),
     texto("codDespa", &Despachante::codDespa, "Codigo de despachante", zarpel::ancho::kCodigoDespachante)},
    {}};

}  // namespace

Despachantes::Despachantes(DBConn* db) : Almacen(db, kDespachantes) {}

// Type and number are matched together, since the number alone does not tell two document types
// apart.
std::optional<Despachante> Despachantes::cargo_por_doc(int tipo, const QString& doc) const {
    return cargo(
        {"Select * from despachantes", "Where tipoDoc = " + QString::number(tipo) + " and numDoc = " + citado(doc)});
}

bool Despachantes::existe_despachante(int tipo, const QString& doc) const {
    return hay_filas(
        {"select * from despachantes", "Where numDoc = " + citado(doc) + " and tipoDoc = " + QString::number(tipo)});
}
