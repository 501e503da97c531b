/*
 * Hands the filled voucher to the PDF renderer and turns its success flag and error text into a
 * Resultado.
 */
#include "voucher_pdf.h"

#include "rtf_render.h"

#include <QFile>

namespace zarpel::report {

Resultado voucher_a_pdf(const QString& voucherPath, const QString& plantilla, const QString& pdfPath) {
    QString error;
    const bool escrito = render_rtf_to_pdf(voucherPath, pdfPath, &error, plantilla);
    // Must follow the render, which reads this file; holding the outcome in `escrito` lets success
    // and failure both pass here.
    QFile::remove(voucherPath);
    return escrito ? Resultado::listo() : Resultado::rehusado_por(error);
}

}  // namespace zarpel::report
