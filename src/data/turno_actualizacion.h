#pragma once
// Workstations that start together take turns at the schema updates: the first one
// runs the steps, the others wait until it is done and then read the steps as done.
// Without turns two workstations ran the same step at once (on PostgreSQL they
// deadlocked in step 3's merge; on either engine the later one found a column the
// other had just added and stopped early, starting without its audit trail).
//
// The turn belongs to the database that keeps the number of the last step applied:
// on PostgreSQL an advisory lock of the session, on SQLite a lock on a file beside
// the database file (the workstations that share a SQLite file share its folder).
// Either goes with the process that holds it, however it ends.
#include "db_conn.h"

class TurnoActualizacion {
public:
    // Waits for the turn through the program's wait runner, which shows the wait and
    // lets the operator stop it.
    explicit TurnoActualizacion(DBConn& depo);
    ~TurnoActualizacion();
    TurnoActualizacion(const TurnoActualizacion&) = delete;
    TurnoActualizacion& operator=(const TurnoActualizacion&) = delete;

    // False when the operator stopped waiting: no step may run in this start.
    [[nodiscard]] bool tengo() const { return tengo_; }

    // What the wait shows.
    static const QString kEspera;
    // The PostgreSQL advisory lock's key (the audit chain's is another).
    static constexpr int kCerrojo = 774202;

private:
    bool esperoCerrojo(zarpel::odbc::Connection& c);
    bool esperoArchivo(const QString& archivo);

    DBConn& db_;
    bool cerrojo_ = false;  // the advisory lock is held
    int archivo_ = -1;      // the locked file's descriptor
    bool tengo_ = false;
};
