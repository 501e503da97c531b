#pragma once
#include <QStringList>

// zarpelctl auditoria verificar: checks the audit chain and the audited records.
int ctl_auditoria(const QStringList& args);
// zarpelctl historial ID: every audited step of one movement, its containers and its truck.
int ctl_historial(const QStringList& args);
