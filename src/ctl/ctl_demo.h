#pragma once
#include <QStringList>

// demo: creates the demo workstation for this installed program (demo_puesto.sh).
int ctl_demo(const QStringList& args);
