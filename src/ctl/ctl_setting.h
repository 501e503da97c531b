#pragma once
#include <QStringList>

// zarpelctl setting get NAME | set NAME VALUE | default NAME VALUE (set only when absent)
int ctl_setting(const QStringList& args);
