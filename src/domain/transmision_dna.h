#pragma once
// What the gate still owes customs for a movement: the trip of a DUA movement
// counts as transmitted only once customs answered with its movement number. The
// operations step may take a movement past "PEN" before that, so the state alone
// does not tell; the list, the operations tab and the resend read it from here.
#include "fecha.h"

#include <QString>

// Empty when nothing is owed: customs gave its number, or the document is not a
// DUA (the gate numbers those itself and sends no trip). Otherwise "Pendiente de
// transmitir", or, when the trip went out and no readable answer came back,
// "Enviado a DNA a las 10:32 sin respuesta" (with "el dd/MM/yyyy" before "a las"
// when it was not today).
QString viaje_pendiente(int tipoDocumento, int numeroDna, TDateTime envioDna);
