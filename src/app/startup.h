#pragma once
// Opening of the two databases the workstation needs, and the schema updates.
#include "db_conn.h"

#include <QString>
#include <memory>

struct Arranque {
    std::unique_ptr<DBConn> zarpel;   // gate database
    std::unique_ptr<DBConn> depo;     // deposit stock database
    int actualizacion = 0;
    bool ok = false;
};

// Opens "zarpel", then "ze1920" only when the first opened, then runs the schema updates.
Arranque abro_bases();
