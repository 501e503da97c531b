#pragma once
#include <QStringList>

// zarpelctl operacion ID [--fecha DD/MM/AAAA] [--hora HH:MM]: what an Enter and a
// second Enter on the tab "Operacion" do, for a gate whose scanner is broken. Shows
// the movement with the operation due, then records it with the date and time given
// or, without them, the ones proposed; prints the operation and the state afterwards.
int ctl_operacion(const QStringList& args);
