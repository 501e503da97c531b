#include "transaccion.h"

#include "auditoria.h"

#include <atomic>

Transaccion::Transaccion(DBConn& db) : db_(db) { db_.BeginTransaction(); }

Transaccion::~Transaccion() {
    if (!terminada_) db_.RollbackTransaction();
}

void Transaccion::confirmo() {
    terminada_ = true;
    db_.EndTransaction();
}

namespace {
std::atomic<unsigned> g_puntos{0};
}

PuntoDeRetorno::PuntoDeRetorno(DBConn& db) : db_(db) {
    if (!db_.InTransaction() || !db_.odbc() || db_.tipo == BdWebData) return;
    nombre_ = "zarpel_punto" + QString::number(++g_puntos);
    rechazos_ = db_.odbc()->refusedStatements();
    if (db_.auditoria()) auditados_ = db_.auditoria()->pendientes();
    db_.odbc()->savepoint(nombre_);
    abierto_ = true;
}

PuntoDeRetorno::~PuntoDeRetorno() {
    if (!abierto_) return;
    try {
        db_.odbc()->rollbackToSavepoint(nombre_);
        db_.odbc()->releaseSavepoint(nombre_);
        // The audit rows of what was undone go with it.
        if (db_.auditoria()) db_.auditoria()->descarto_pendientes(auditados_);
        // What failed since the savepoint is undone and no longer stops the commit.
        db_.odbc()->setRefusedStatements(rechazos_);
    } catch (const std::exception&) {
        // The refusal stays counted: the transaction will roll back instead of committing.
    }
}

void PuntoDeRetorno::confirmo() {
    if (!abierto_) return;
    abierto_ = false;
    db_.odbc()->releaseSavepoint(nombre_);
}
