/*
 * Loads, lists, saves and deactivates rows of transportistas, with one query object shared by all
 * the calls. Cod ties the fields to their row: cargo_por_id sets it, inicializar zeroes it, and
 * salvo writes under it.
 */
#include "pt_transportistas.h"

#include "consultas_entidad.h"
#include "validacion_entrada.h"

using namespace zarpel::entidad;

Transportistas::Transportistas(DBConn* db) : cons(db, true) {}

void Transportistas::inicializar() {
    Cod = 0;
    nombre.clear();
    direccion.clear();
    telefono.clear();
}

void Transportistas::cargo_combo(zarpel::PickList& combo) {
    lleno_lista(cons, {"select id, nombre from transportistas", "where activo = 1 order by nombre"}, "nombre", combo);
}

bool Transportistas::cargo_por_id(int id) {
    const bool hay = abro(cons, {"Select * from transportistas", "Where id = " + QString::number(id)});
    if (hay) {
        Cod = cons.FieldByName("id").AsInteger();
        nombre = cons.FieldByName("nombre").AsString();
        direccion = cons.FieldByName("direccion").AsString();
        telefono = cons.FieldByName("telefono").AsString();
    }
    cons.Close();
    return hay;
}

// Sets activo = 1 as well, so saving a carrier that had been deactivated brings it back into the
// list of cargo_combo.
QStringList Transportistas::lineas_update() const {
    return {"update transportistas",
            "set nombre = " + cons.StrQuoted(nombre) + ",",
            "direccion = " + cons.StrQuoted(direccion) + ",",
            "telefono = " + cons.StrQuoted(telefono) + ",",
            "activo = 1 ",
            "where id = " + QString::number(Cod)};
}

QString Transportistas::texto_rehusado() const {
    return zarpel::texto_rehusado({
        {"Nombre", nombre, zarpel::ancho::kNombre},
        {"Direccion", direccion, zarpel::ancho::kDireccion},
        {"Telefono", telefono, zarpel::ancho::kTelefono}});
}

bool Transportistas::salvo() {
    // Assigning the result also wipes the error of an earlier call.
    error_ = texto_rehusado();
    if (!error_.isEmpty()) return false;
    // The update lines are built when guardo_registro calls the lambda, from the fields and Cod as
    // they stand then.
    return guardo_registro(cons, "transportistas", Cod, [this] { return lineas_update(); }, error_);
}

bool Transportistas::elimino_por_id(int id) {
    error_.clear();
    // Works on the id given, not on the loaded record: Cod and the fields stay as they were.
    return ejecuto(cons, {"update transportistas set activo = 0", "Where id = " + QString::number(id)}, &error_);
}
