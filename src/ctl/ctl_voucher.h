#pragma once
#include "resultado.h"

#include <QStringList>

class Puesto;

// The voucher of the movement `idMov` filled from the template of the workstation's
// voucher folder and painted as the PDF `pdf`. A missing template, folder or
// movement, and a file that cannot be written, end refused with the reason; the
// template's warning, when it has one, goes to standard error.
zarpel::Resultado escribo_voucher_pdf(Puesto& puesto, int idMov, const QString& pdf);

// zarpelctl voucher ID --pdf FILE: the voucher of a movement as a PDF file, made
// from the template of the workstation's voucher folder.
// zarpelctl voucher --check [TEMPLATE]: the template's tags and what will not be filled
// (the folder's template when none is given); non-zero on a problem.
int ctl_voucher(const QStringList& args);
