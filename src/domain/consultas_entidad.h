#pragma once
// How the entities run their statements on their one query object: the
// close-replace-open pattern, the pick-list fill, the existence test, the
// key of a new placeholder row and the trace points.
#include "imp_query.h"
#include "listas.h"

#include <functional>
#include <stdexcept>

namespace zarpel::entidad {

// Closes the query and gives it the new statement lines.
void preparo(TImpQuery& cons, const QStringList& lineas);

// Opens the statement; true when it returned at least one row. The query stays open.
bool abro(TImpQuery& cons, const QStringList& lineas);

// Whether the statement returns a row; the query is closed afterwards.
bool hay_filas(TImpQuery& cons, const QStringList& lineas);

// Runs a statement; false when the database refused it, with its reason (and
// SQLSTATE) in `error` when one is given.
[[nodiscard]] bool ejecuto(TImpQuery& cons, const QStringList& lineas, QString* error = nullptr);

// First column of the first row as a number; 0 for no row or NULL. The query is closed.
int primer_entero(TImpQuery& cons, const QStringList& lineas);
double primer_real(TImpQuery& cons, const QStringList& lineas);

// Empties the pick list and adds one item per row: the text column and the row's "id".
void lleno_lista(TImpQuery& cons, const QStringList& lineas, const QString& columnaTexto, PickList& combo);

// Takes the highest key plus one and inserts a row holding only that key. When
// another workstation took the key meanwhile (the insert breaks the key's
// uniqueness) the next number is tried, so the row that ends up in `cod` is
// always one this workstation inserted. Any other failure leaves `cod` at 0 and
// answers false, with the reason in `error` when one is given.
[[nodiscard]] bool inserto_clave_nueva(TImpQuery& cons, const QString& tabla, int& cod, QString* error = nullptr);

// Runs `escribo` as one transaction (joined to the caller's when one is open):
// committed when it answers true, rolled back otherwise, so that a failure or a kill
// part-way leaves nothing of it. A database error, raised by `escribo` or met when
// beginning or committing, answers false with its reason in `error`.
[[nodiscard]] bool en_una_unidad(DBConn& db, QString& error, const std::function<bool()>& escribo);

// The save of a master-data record: a new record (cod 0) first gets its own
// placeholder row, then the update by key fills it. True only when the record's
// row was written. Placeholder and fill are one transaction (joined to the caller's
// when one is open): a new record whose fill fails leaves no row holding only a key,
// and `cod` goes back to 0. Database errors are reported only through the result
// and `error`, which keeps the SQLSTATE; `error` is empty after a success.
[[nodiscard]] bool guardo_registro(TImpQuery& cons, const QString& tabla, int& cod,
                     const std::function<QStringList()>& lineasUpdate, QString& error);

// A database error as the operator reads it: its text and its SQLSTATE.
QString texto_de_error(const std::runtime_error& e);

// While the trace switch is on, saves the query's statement to the named trace file.
void trazo_sentencia(const QString& archivo, const TImpQuery& cons);

}  // namespace zarpel::entidad
