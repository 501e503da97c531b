#pragma once
// The auditor's check of the gate database: the audit chain is whole (every row there,
// in order, each one's hash matching its content and the row before), and every
// audited record still holds what its last audit rows say it was left holding. A row
// of the trail changed, removed or moved, or a movement, document or truck changed by
// hand outside the program, each gives a finding that names it.
#include "odbc.h"

#include <QString>
#include <QStringList>

// Findings in the order they were found; none when everything agrees.
[[nodiscard]] QStringList verifico_auditoria(zarpel::odbc::Connection& conexion);
