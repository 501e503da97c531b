/*
 * Keeps the importers of the table "clientes", identified either by id or by document type and
 * number together. Both loads go through cargo_fila, which fills the public members and Cod; salvo
 * writes the members back under that Cod. Removal clears activo, and from then on the list and
 * existe_cliente pass over the row while the loads still find it.
 */
#include "pt_clientes.h"

#include "consultas_entidad.h"
#include "validacion_entrada.h"

using namespace zarpel::entidad;

Clientes::Clientes(DBConn* db) : cons(db, true) {}

void Clientes::inicializar() {
    Cod = 0;
    nombre.clear();
    direccion.clear();
    tipoDoc = 0;
    documento.clear();
}

void Clientes::cargo_combo(zarpel::PickList& combo, int idCliente) {
    QStringList lineas{"select id, nombre from clientes", "where activo = 1"};
    // The filter has to be added before the order clause. With idCliente 15 the list holds client
    // 15 at most; 0 or a negative number adds no filter.
    if (idCliente > 0) lineas << "and id = " + QString::number(idCliente);
    lineas << "order by nombre";
    lleno_lista(cons, lineas, "nombre", combo);
}

bool Clientes::cargo_fila(const QStringList& lineas) {
    const bool hay = abro(cons, lineas);
    if (hay) {
        Cod = cons.FieldByName("id").AsInteger();
        nombre = cons.FieldByName("nombre").AsString();
        direccion = cons.FieldByName("direccion").AsString();
        tipoDoc = cons.FieldByName("tipoDoc").AsInteger();
        // The member documento is the column numDoc here; the driver's table calls its column
        // documento.
        documento = cons.FieldByName("numDoc").AsString();
    }
    cons.Close();
    return hay;
}

bool Clientes::cargo_por_id(int id) {
    return cargo_fila({"Select * from clientes", "Where id = " + QString::number(id)});
}

bool Clientes::cargo_por_doc(int tipo, const QString& doc) {
    return cargo_fila({"Select * from clientes",
                       "Where tipoDoc = " + QString::number(tipo) + " and numDoc = " + cons.StrQuoted(doc)});
}

// Type and number must both match, and the row must be active. For a retired client this gives
// false although cargo_por_doc finds it, so a false here does not mean that the document has no
// row.
bool Clientes::existe_cliente(int tipo, const QString& doc) {
    return hay_filas(cons, {"select * from clientes", "Where numDoc = " + cons.StrQuoted(doc) + " and tipoDoc = " +
                                                          QString::number(tipo) + " and activo = 1"});
}

// Writes activo = 1 too: loading a retired client by its document and saving it makes it active
// again.
QStringList Clientes::lineas_update() const {
    return {"update clientes",
            "set nombre = " + cons.StrQuoted(nombre) + ",",
            "direccion = " + cons.StrQuoted(direccion) + ",",
            "tipoDoc = " + QString::number(tipoDoc) + ",",
            "numDoc = " + cons.StrQuoted(documento) + ",",
            "activo = 1",
            "where id = " + QString::number(Cod)};
}

QString Clientes::texto_rehusado() const {
    return zarpel::texto_rehusado({
        {"Nombre", nombre, zarpel::ancho::kNombre},
        {"Direccion", direccion, zarpel::ancho::kDireccion},
        {"Documento", documento, zarpel::ancho::kNumeroDocumento}});
}

bool Clientes::salvo() {
    error_ = texto_rehusado();
    // A refused record returns before any statement runs, with the reason left in error_.
    if (!error_.isEmpty()) return false;
    return guardo_registro(cons, "clientes", Cod, [this] { return lineas_update(); }, error_);
}

bool Clientes::elimino_por_id(int id) {
    error_.clear();
    return ejecuto(cons, {"update clientes set activo = 0", "where id = " + QString::number(id)}, &error_);
}
