/*
 * Zero-pads on the left; 1234567 keeps all seven digits.
 */
#include "codigos.h"

QString codigo_movimiento(int idMovimiento) { return QStringLiteral("%1").arg(idMovimiento, 6, 10, QLatin1Char('0')); }
