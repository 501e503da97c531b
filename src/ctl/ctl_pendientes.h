#pragma once
#include <QStringList>

// zarpelctl pendientes [--enviar]: the trips waiting to go and those sent without
// answer; with --enviar the waiting ones are sent once, one at a time.
int ctl_pendientes(const QStringList& args);
