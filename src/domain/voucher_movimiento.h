#pragma once
// The movement voucher: the deposit's RTF template filled with one movement's data.
// The data is a value (VoucherDatos) read from the gate database on its own, so the
// voucher needs nobody's current record; the report layer paints the filled file.
#include "movimiento.h"
#include "voucher_plantilla.h"

#include <QSet>
#include <QString>

class DBConn;

// What the voucher of `m` shows; only the tags the template names are looked up
// beyond the movement, its document and its containers.
[[nodiscard]] VoucherDatos datos_de_voucher(DBConn& db, const Movimiento& m, const QSet<QString>& tags);

// Fills the template "voucherzarpel.rtf" of `directorio` with the movement's data and
// writes "voucher" + id + ".rtf" beside it, replacing an earlier one; answers that
// file with its template and the template's warning. A template that cannot be read,
// a file that cannot be written or a movement that does not exist raise
// std::runtime_error, naming the file or the movement.
VoucherGenerado imprimo_voucher(DBConn& db, const QString& directorio, int idMov);
