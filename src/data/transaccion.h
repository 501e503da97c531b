#pragma once
// An operator action writes one database all or nothing: its statements run inside
// a Transaccion, which commits on confirmo() and rolls back when it goes out of
// scope unconfirmed (an exception, an early return). A Transaccion opened while
// another is open on the same connection joins it: only the outermost commits.
//
// A statement whose failure the action tolerates (a key another workstation took,
// a link already stored) runs under a PuntoDeRetorno, so that its failure leaves the
// transaction as it was before it: PostgreSQL aborts a whole transaction at a failed
// statement unless the driver undoes the statement, and a failure nobody undid
// stops the commit (see DBConn::EndTransaction).
#include "db_conn.h"

class Transaccion {
public:
    explicit Transaccion(DBConn& db);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    // Ends the unit of work: the outermost commits. Raises when the database does not
    // commit; nothing of the transaction is stored then.
    void confirmo();

private:
    DBConn& db_;
    bool terminada_ = false;
};

class PuntoDeRetorno {
public:
    // A savepoint when a transaction is open on `db`; nothing otherwise (a statement
    // outside a transaction leaves nothing behind when it fails).
    explicit PuntoDeRetorno(DBConn& db);
    ~PuntoDeRetorno();
    PuntoDeRetorno(const PuntoDeRetorno&) = delete;
    PuntoDeRetorno& operator=(const PuntoDeRetorno&) = delete;

    // What ran since the savepoint stays.
    void confirmo();

private:
    DBConn& db_;
    QString nombre_;
    quint64 rechazos_ = 0;
    size_t auditados_ = 0;  // the unit's audit rows when the savepoint was taken
    bool abierto_ = false;
};
