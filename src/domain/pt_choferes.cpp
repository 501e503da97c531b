/*
 * Keeps the drivers of the table "choferes": the public members hold one record, which is loaded
 * by id, edited and written back under Cod. A removal only clears activo, so a retired driver
 * leaves the list and the document check but can still be loaded by id, for records that refer to
 * him.
 */
#include "pt_choferes.h"

#include "consultas_entidad.h"
#include "validacion_entrada.h"

using namespace zarpel::entidad;

Choferes::Choferes(DBConn* db) : cons(db, true) {}

void Choferes::inicializar() {
    Cod = 0;
    nombre.clear();
    direccion.clear();
    tipoDoc = 0;
    documento.clear();
    telefono.clear();
}

void Choferes::cargo_combo(zarpel::PickList& combo) {
    lleno_lista(cons, {"select id, nombre from choferes", "where activo = 1 order by nombre"}, "nombre", combo);
}

// Does not filter on activo, and on a miss leaves the members and Cod as they were, so the result
// must be tested first.
bool Choferes::cargo_por_id(int id) {
    const bool hay = abro(cons, {"Select * from choferes", "Where id = " + QString::number(id)});
    if (hay) {
        Cod = cons.FieldByName("id").AsInteger();
        nombre = cons.FieldByName("nombre").AsString();
        direccion = cons.FieldByName("direccion").AsString();
        tipoDoc = cons.FieldByName("tipoDoc").AsInteger();
        documento = cons.FieldByName("documento").AsString();
        telefono = cons.FieldByName("telefono").AsString();
    }
    cons.Close();
    return hay;
}

// The type takes no part in the comparison: document 4123 stored with tipoDoc 1 also counts as
// existing for a driver being entered with tipoDoc 2. Retired drivers do not count.
bool Choferes::existe_chofer(const QString& doc) {
    return hay_filas(cons, {"select * from choferes", "Where documento = " + cons.StrQuoted(doc) + " and activo = 1"});
}

// Sets activo to 1 along with the data, so saving a retired driver brings him back to the list.
QStringList Choferes::lineas_update() const {
    return {"update choferes",
            "set nombre = " + cons.StrQuoted(nombre) + ",",
            "direccion = " + cons.StrQuoted(direccion) + ",",
            "tipoDoc = " + QString::number(tipoDoc) + ",",
            "documento = " + cons.StrQuoted(documento) + ",",
            "telefono = " + cons.StrQuoted(telefono) + ",",
            "activo = 1",
            "where id = " + QString::number(Cod)};
}

QString Choferes::texto_rehusado() const {
    return zarpel::texto_rehusado({
        {"Nombre", nombre, zarpel::ancho::kNombre},
        {"Direccion", direccion, zarpel::ancho::kDireccion},
        {"Documento", documento, zarpel::ancho::kNumeroDocumento},
        {"Telefono", telefono, zarpel::ancho::kTelefono}});
}

bool Choferes::salvo() {
    error_ = texto_rehusado();
    if (!error_.isEmpty()) return false;
    return guardo_registro(cons, "choferes", Cod, [this] { return lineas_update(); }, error_);
}

bool Choferes::elimino_por_id(int id) {
    error_.clear();
    return ejecuto(cons, {"update choferes set activo = 0", "where id = " + QString::number(id)}, &error_);
}
