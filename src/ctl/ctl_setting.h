#pragma once
#include <QStringList>

// zarpelctl setting get NAME | set NAME VALUE | default NAME VALUE (set only when absent)
int ctl_setting(const QStringList& args);

// zarpelctl ini get SECTION KEY | set SECTION KEY VALUE | default SECTION KEY VALUE:
// the program's section-and-key values ("default" sets only an empty or missing one).
int ctl_ini(const QStringList& args);
