/*
 * Turns a movement's voucher into a PDF: the voucher file is generated, rendered and then deleted,
 * with failures handed back as text. escribo_voucher_pdf has the file generated and passes it to
 * voucher_a_pdf, which reports straight into the result's message.
 */
#include "voucher_pdf.h"

#include "puesto.h"
#include "rtf_render.h"
#include "voucher_plantilla.h"
#include "pt_configuracion.h"
#include "pt_movimientos.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace zarpel::report {

bool voucher_a_pdf(const QString& voucherPath, const QString& pdfPath, QString* error) {
    // Messages about what the voucher holds name the template, which is what the deposit can mend.
    const QString plantilla = ruta_plantilla_voucher(QFileInfo(voucherPath).absolutePath());
    const bool escrito = render_rtf_to_pdf(voucherPath, pdfPath, error, plantilla);
    QFile::remove(voucherPath);
    return escrito;
}

}  // namespace zarpel::report

ResultadoVoucherPdf escribo_voucher_pdf(Puesto& puesto, int idMov, const QString& pdf) {
    ResultadoVoucherPdf r;
    QString voucher;
    try {
        voucher = puesto.movimientos->imprimo_voucher(puesto.configuracion->dir_voucher, idMov);
    } catch (const std::runtime_error& e) {
        // No voucher path came back, so there is nothing to render or remove, and escrito stays
        // false.
        r.mensaje = QString::fromUtf8(e.what());
        return r;
    }
    r.escrito = zarpel::report::voucher_a_pdf(voucher, pdf, &r.mensaje);
    return r;
}
