/*
 * Keeps one tiposDeCamiones row in plain fields and moves it to and from the database through a
 * single query object, with SQL built as lists of lines. cargo_por_id fills the fields and Cod;
 * salvo checks the text first, then writes under Cod. Removal only sets activo to 0, so the row
 * stays in the table.
 */
#include "pt_tipos_camiones.h"

#include "consultas_entidad.h"
#include "validacion_entrada.h"

using namespace zarpel::entidad;

TiposCamiones::TiposCamiones(DBConn* db) : cons(db, true) {}

void TiposCamiones::inicializar() {
    Cod = 0;
    descripcion.clear();
    tipo = 0;
}

void TiposCamiones::cargo_combo(zarpel::PickList& combo, int clase) {
    QStringList lineas{"select id, descripcion from tiposDeCamiones", "where activo = 1 "};
    // Continues the where line: clase 2 adds "and tipo =2", while 0 or a negative adds no filter.
    if (clase > 0) lineas << "and tipo =" + QString::number(clase);
    lineas << "order by descripcion";
    lleno_lista(cons, lineas, "descripcion", combo);
}

bool TiposCamiones::cargo_por_id(int id) {
    // No test of activo, so a deactivated row loads too; with no row, the fields keep their
    // earlier values.
    const bool hay = abro(cons, {"Select * from tiposDeCamiones", "Where id = " + QString::number(id)});
    if (hay) {
        Cod = cons.FieldByName("id").AsInteger();
        descripcion = cons.FieldByName("descripcion").AsString();
        tipo = cons.FieldByName("tipo").AsInteger();
    }
    cons.Close();
    return hay;
}

QStringList TiposCamiones::lineas_update() const {
    return {"update tiposDeCamiones",
            "set descripcion = " + cons.StrQuoted(descripcion) + ",",
            "tipo = " + QString::number(tipo) + ",",
            "activo = 1 ",
            "where id = " + QString::number(Cod)};
}

QString TiposCamiones::texto_rehusado() const {
    return zarpel::texto_rehusado({
        {"Descripcion", descripcion, zarpel::ancho::kDescripcion}});
}

bool TiposCamiones::salvo() {
    error_ = texto_rehusado();
    if (!error_.isEmpty()) return false;
    return guardo_registro(cons, "tiposDeCamiones", Cod, [this] { return lineas_update(); }, error_);
}

bool TiposCamiones::elimino_por_id(int id) {
    error_.clear();
    return ejecuto(cons, {"update tiposDeCamiones set activo = 0", "where id = " + QString::number(id)}, &error_);
}
