#pragma once
#include <QStringList>

// zarpelctl factura DOCUMENTO NUMERO: what "Aceptar" on the tab "Administracion"
// does: the invoice NUMERO recorded with the document of key DOCUMENTO and its
// movement waiting for administration cleared to leave. Non-zero, with the reason,
// when nothing was recorded.
int ctl_factura(const QStringList& args);
