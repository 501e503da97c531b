#pragma once
#include <QStringList>

// zarpelctl certs: lists the personal certificate store in store order.
int ctl_certs(const QStringList& args);
// zarpelctl sign --cn NAME FILE: prints the signed text of an XML file.
int ctl_sign(const QStringList& args);
