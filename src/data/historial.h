#pragma once
// A movement's life as the audit trail tells it: its own rows, its containers' and its
// truck's edits since it came in, oldest first, one line each with when (UTC), the
// program, who and where, the action and what changed.
#include "odbc.h"

#include <QStringList>

// Empty when the trail holds nothing of the movement.
[[nodiscard]] QStringList historial_movimiento(zarpel::odbc::Connection& conexion, int idMovimiento);
