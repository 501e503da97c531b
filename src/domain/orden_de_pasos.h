#pragma once
// The steps of a gate movement happen one after the other: a step dated before the
// one it follows (a verification ended before it started, a truck out before its
// verification ended) is a typing slip that would leave the movement's times and
// turnarounds impossible, so it is refused before anything is recorded.
#include "fecha.h"

#include <QString>

struct Movimiento;

// Why the step due for movement `m` (shown in state `estadoMostrado`) cannot be
// recorded at `cuando`: it is earlier than the movement's previous step, and the
// message names both with their dates and times. Empty when it can.
QString paso_antes_del_anterior(const Movimiento& m, const QString& estadoMostrado, TDateTime cuando);
