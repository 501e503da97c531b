#pragma once
// A movement's voucher as a PDF file instead of the printer: the same page the
// printer gets, for zarpelctl and for the voucher form's export. The voucher comes
// already filled (the domain fills the template); this only paints it.
#include "resultado.h"

#include <QString>

namespace zarpel::report {

// Writes the filled voucher file `voucherPath` as the PDF `pdfPath` and removes the
// voucher file, written or not: it is only the way to the page. Messages about what
// the voucher holds name `plantilla`, the template it was filled from, which is what
// the deposit can mend. Refused, with the reason, when no PDF was written.
Resultado voucher_a_pdf(const QString& voucherPath, const QString& plantilla, const QString& pdfPath);

}  // namespace zarpel::report
