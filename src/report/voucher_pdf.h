#pragma once
// A movement's voucher as a PDF file instead of the printer: the same page the
// printer gets, for zarpelctl and for the voucher form's export.
#include <QString>

class Puesto;

namespace zarpel::report {

// Writes a generated voucher file (filled from the template beside it) as the PDF
// `pdfPath` and removes the generated file, written or not: it is only the way to
// the page. False, with the reason in `error`, when no PDF was written.
bool voucher_a_pdf(const QString& voucherPath, const QString& pdfPath, QString* error);

}  // namespace zarpel::report

struct ResultadoVoucherPdf {
    bool escrito = false;
    QString mensaje;  // why no PDF was written; empty when one was
};

// Fills the workstation's template (the configured voucher folder) for the movement
// `idMov` and writes the voucher as the PDF `pdf`. A missing template, folder or
// movement, and a file that cannot be written, end in the message.
ResultadoVoucherPdf escribo_voucher_pdf(Puesto& puesto, int idMov, const QString& pdf);
