#pragma once
// What the DUA service sends is checked against the gate's columns before any of it is
// stored. A value longer than its column would be cut or refused half-way by PostgreSQL
// (with no field named) and kept whole by SQLite, where the exit it belongs to could then
// never be registered; refused here, the DUA is named with the field and its length,
// alike on every engine, and nothing of it is stored.
#include <QString>

struct DatosDua;

// Blanks and control characters (Unicode ones too: no-break space, C1 controls) off both
// ends of every container number, as a number read off a container never has them.
void limpio_dua(DatosDua& datos);

// Why the DUA `dua`/`ano` cannot be stored, naming its field and the field's length;
// empty when every value fits its column. A container number or a plate with a control
// character inside cannot be stored either.
QString dua_rehusado(const DatosDua& datos, const QString& dua, int ano);
