#pragma once
#include <QStringList>

// zarpelctl voucher ID --pdf FILE: the voucher of a movement as a PDF file, made
// from the template of the workstation's voucher folder.
// zarpelctl voucher --check [TEMPLATE]: the template's tags and what will not be filled
// (the folder's template when none is given); non-zero on a problem.
int ctl_voucher(const QStringList& args);
