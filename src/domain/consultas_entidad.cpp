/*
 * Runs the statements of the entities on a query object that is reused from one statement to the
 * next, so each helper closes it before giving it new lines. Reads let database errors through;
 * the writing helpers turn them into false and a text. guardo_registro joins these pieces: key,
 * update and row count inside one transaction.
 */
#include "consultas_entidad.h"

#include "folders.h"
#include "odbc.h"
#include "transaccion.h"

namespace zarpel::entidad {

void preparo(TImpQuery& cons, const QStringList& lineas) {
    cons.Close();
    cons.SQL() = lineas;
}

// The first row is already current when this answers true, so callers read fields without a Next.
bool abro(TImpQuery& cons, const QStringList& lineas) {
    preparo(cons, lineas);
    cons.Open();
    return !cons.Eof();
}

bool hay_filas(TImpQuery& cons, const QStringList& lineas) {
    const bool hay = abro(cons, lineas);
    cons.Close();
    return hay;
}

QString texto_de_error(const std::runtime_error& e) {
    const auto* odbc = dynamic_cast<const odbc::OdbcError*>(&e);
    const QString texto = QString::fromUtf8(e.what());
    return odbc && !odbc->sqlState().isEmpty() ? texto + " [SQLSTATE " + odbc->sqlState() + "]" : texto;
}

bool ejecuto(TImpQuery& cons, const QStringList& lineas, QString* error) {
    preparo(cons, lineas);
    try {
        cons.ExecSQL();
        return true;
    } catch (const std::runtime_error& e) {
        if (error) *error = texto_de_error(e);
        return false;
    }
}

int primer_entero(TImpQuery& cons, const QStringList& lineas) {
    const int valor = abro(cons, lineas) ? cons.Fields(0).AsInteger() : 0;
    cons.Close();
    return valor;
}

double primer_real(TImpQuery& cons, const QStringList& lineas) {
    const double valor = abro(cons, lineas) ? cons.Fields(0).AsFloat() : 0;
    cons.Close();
    return valor;
}

// The statement must also select a column called "id". The answer of abro is not needed, since the
// loop tests for the end itself and no rows leave the list empty.
void lleno_lista(TImpQuery& cons, const QStringList& lineas, const QString& columnaTexto, PickList& combo) {
    combo.clear();
    abro(cons, lineas);
    while (!cons.Eof()) {
        combo.addItem(cons.FieldByName(columnaTexto).AsString(), cons.FieldByName("id").AsInteger());
        cons.Next();
    }
    cons.Close();
}

bool inserto_clave_nueva(TImpQuery& cons, const QString& tabla, int& cod, QString* error) {
    try {
        cod = cons.ProximoCodigo(tabla, 0, "id");
        return true;
    } catch (const std::runtime_error& e) {
        if (error) *error = texto_de_error(e);
        cons.Close();
        cod = 0;
        return false;
    }
}

// When escribo answers false the unit is left unconfirmed and `error` keeps whatever escribo put
// there; only a raised error is written here.
bool en_una_unidad(DBConn& db, QString& error, const std::function<bool()>& escribo) {
    try {
        Transaccion unidad(db);
        if (!escribo()) return false;
        unidad.confirmo();
        return true;
    } catch (const std::runtime_error& e) {
        error = texto_de_error(e);
        return false;
    }
}

// The update lines come from a function because they need the key, which a new record gets only
// inside the unit. ejecuto turns a refusal into false, and that false is what undoes the
// placeholder.
bool guardo_registro(TImpQuery& cons, const QString& tabla, int& cod,
                     const std::function<QStringList()>& lineasUpdate, QString& error) {
    error.clear();
    const int codAntes = cod;
    const bool escrito = en_una_unidad(*cons.Database(), error, [&] {
        if (cod == 0 && !inserto_clave_nueva(cons, tabla, cod, &error)) return false;
        if (!ejecuto(cons, lineasUpdate(), &error)) return false;
        if (cons.FilasAfectadas() != 0) return true;  // a driver that does not count rows is trusted
        error = "No existe el registro " + QString::number(cod) + " en " + tabla;
        return false;
    });
    // The rollback removes the placeholder, so its key must not survive in the caller: a record
    // that went from 0 to 57 and then failed returns to 0, and the next save inserts again instead
    // of updating a missing row.
    if (!escrito) cod = codAntes;
    return escrito;
}

void trazo_sentencia(const QString& archivo, const TImpQuery& cons) {
    if (trace_switch_on()) write_trace_file(archivo, cons.StatementText());
}

}  // namespace zarpel::entidad
