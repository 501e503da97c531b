#pragma once
#include <QStringList>

// log [--desde DD/MM/AAAA]: the workstation's log, oldest line first.
int ctl_log(const QStringList& args);
