#pragma once
#include <QStringList>

// zarpelctl voucher ID --pdf FILE: the voucher of a movement as a PDF file, made
// from the template of the workstation's voucher folder.
int ctl_voucher(const QStringList& args);
