#pragma once
#include <QStringList>

// zarpelctl check: opens each data source of the program and reports it.
int ctl_check(const QStringList& args);
