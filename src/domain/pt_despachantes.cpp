/*
 * Loads, stores and retires rows of "despachantes" through the single query object cons, which
 * every method that reaches the database shares. Both loads build a where clause and hand it to
 * cargo_fila, which fills the fields. salvo checks the texts first and then writes the fields
 * using lineas_update, keyed by Cod. Call inicializar before filling in a new record, or the Cod
 * of the previous one stays.
 */
#include "pt_despachantes.h"

#include "consultas_entidad.h"
#include "validacion_entrada.h"

using namespace zarpel::entidad;

Despachantes::Despachantes(DBConn* db) : cons(db, true) {}

void Despachantes::inicializar() {
    Cod = 0;
    nombre.clear();
    tipoDoc = 0;
    numDoc.clear();
    codDespa.clear();
}

void Despachantes::cargo_combo(zarpel::PickList& combo) {
    lleno_lista(cons, {"select id, nombre from despachantes", "where activo = 1 order by nombre"}, "nombre", combo);
}

// When no row matches, the fields and Cod keep their earlier values, so callers must test the
// result before using them.
bool Despachantes::cargo_fila(const QStringList& lineas) {
    const bool hay = abro(cons, lineas);
    if (hay) {
        Cod = cons.FieldByName("id").AsInteger();
        nombre = cons.FieldByName("nombre").AsString();
        tipoDoc = cons.FieldByName("tipoDoc").AsInteger();
        numDoc = cons.FieldByName("numDoc").AsString();
        codDespa = cons.FieldByName("codDespa").AsString();
    }
    cons.Close();
    return hay;
}

bool Despachantes::cargo_por_id(int id) {
    return cargo_fila({"Select * from despachantes", "Where id = " + QString::number(id)});
}

bool Despachantes::cargo_por_doc(int tipo, const QString& doc) {
    return cargo_fila({"Select * from despachantes",
                       "Where tipoDoc = " + QString::number(tipo) + " and numDoc = " + cons.StrQuoted(doc)});
}

bool Despachantes::existe_despachante(int tipo, const QString& doc) {
    return hay_filas(cons, {"select * from despachantes",
                            "Where numDoc = " + cons.StrQuoted(doc) + " and tipoDoc = " + QString::number(tipo)});
}

QStringList Despachantes::lineas_update() const {
    return {"update despachantes",
            "set nombre = " + cons.StrQuoted(nombre) + ",",
            "tipoDoc = " + QString::number(tipoDoc) + ",",
            "numDoc = " + cons.StrQuoted(numDoc) + ",",
            "codDespa = " + cons.StrQuoted(codDespa),
            "where id = " + QString::number(Cod)};
}

QString Despachantes::texto_rehusado() const {
    return zarpel::texto_rehusado({
        {"Nombre", nombre, zarpel::ancho::kNombre},
        {"Documento", numDoc, zarpel::ancho::kNumeroDocumento},
        {"Codigo de despachante", codDespa, zarpel::ancho::kCodigoDespachante}});
}

bool Despachantes::salvo() {
    // Texts are checked before any statement is built, so a refused record never reaches the
    // database and error_ holds the reason.
    error_ = texto_rehusado();
    if (!error_.isEmpty()) return false;
    // The lambda builds the update only when it is called, so it reads the value Cod has at that
    // moment.
    return guardo_registro(cons, "despachantes", Cod, [this] { return lineas_update(); }, error_);
}

bool Despachantes::elimino_por_id(int id) {
    error_.clear();
    // The row stays with activo = 0: cargo_combo stops listing it, while cargo_por_id and
    // cargo_por_doc still find it.
    return ejecuto(cons, {"update despachantes set activo = 0", "where id = " + QString::number(id)}, &error_);
}
