#pragma once
// A movement's life as the audit trail tells it: its own rows, its containers', and its
// truck's and carrier's edits since it came in, oldest first, one line each with when (UTC), the
// program, who and where, the action and what changed. The camera's still is told as a
// still kept, not as its hash.
#include "odbc.h"

#include <QStringList>

struct HistorialMovimiento {
    QStringList lineas;  // empty when the trail holds nothing of the movement
    bool conFoto = false;  // the trail says a camera still is kept with it
};

[[nodiscard]] HistorialMovimiento leo_historial(zarpel::odbc::Connection& conexion, int idMovimiento);

// The lines alone.
[[nodiscard]] QStringList historial_movimiento(zarpel::odbc::Connection& conexion, int idMovimiento);
