/*
 * Takes a voucher already generated as RTF to a printer the operator picks, a preview window, a
 * PDF file or a printer the caller supplies. Printing and preview run the same steps: read the
 * RTF, check the page limit, set up the printer, paint. Each of these calls clears error_ before
 * working and leaves there the reason of a failure, which fail() also shows to the operator when
 * asked.
 */
#include "voucher_form.h"
#include "codigos.h"

#include "dialogos.h"
#include "page_painter.h"
#include "rtf_reader.h"
#include "rtf_render.h"
#include "message_seam.h"
#include "voucher_pdf.h"
#include "voucher_plantilla.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextDocument>

namespace {

// The generated voucher is a by-product of printing: it goes when the printing is done.
class RemoveWhenDone {
public:
    explicit RemoveWhenDone(const QString& path) : path_(path) {}
    ~RemoveWhenDone() { QFile::remove(path_); }
    RemoveWhenDone(const RemoveWhenDone&) = delete;
    RemoveWhenDone& operator=(const RemoveWhenDone&) = delete;

private:
    QString path_;
};

// The generated voucher lies beside the template it was filled from; messages about
// what the voucher holds name the template, which is what the deposit can mend.
QString template_of(const QString& voucherPath) {
    return ruta_plantilla_voucher(QFileInfo(voucherPath).absolutePath());
}

void prepare_printer(QPrinter* printer) {
    printer->setDocName(TVoucher::caption());
    printer->setCopyCount(1);
    printer->setPrintRange(QPrinter::AllPages);
    zarpel::report::apply_voucher_page(printer);
}

}  // namespace

bool TVoucher::fail(const QString& message, bool tellOperator) {
    // Callers pass error_ itself, so message may be the same string; QString's assignment to
    // itself leaves the text intact.
    error_ = message;
    if (tellOperator) muestro_error(message);
    return false;
}

bool TVoucher::imprimir(QWidget* parent, const QString& path, const QString& pdf) {
    // Declared first, so it is destroyed last: the file goes after the document and the printer,
    // on every return, a cancelled dialog included.
    RemoveWhenDone removal(path);
    error_.clear();
    const QString plantilla = template_of(path);
    const auto document = zarpel::report::read_rtf_file(path, &error_, plantilla);
    if (!document) return fail(error_, true);
    if (!zarpel::report::within_page_limit(document.get(), plantilla, &error_)) return fail(error_, true);

    QPrinter printer(QPrinter::HighResolution);
    prepare_printer(&printer);
    // Answers false with error_ still empty, which is how a caller tells a cancelled dialog from a
    // failure.
    if (!zarpel::modal::elijo_impresora(printer, parent, pdf)) return false;

    zarpel::BusyCursor busy;
    zarpel::report::apply_voucher_page(&printer);  // the dialog may have changed the paper
    if (!zarpel::report::paint_document(document.get(), &printer, &error_, plantilla)) return fail(error_, true);
    return true;
}

bool TVoucher::vista_previa(QWidget* parent, const QString& path) {
    RemoveWhenDone removal(path);
    error_.clear();
    const QString plantilla = template_of(path);
    const auto document = zarpel::report::read_rtf_file(path, &error_, plantilla);
    if (!document) return fail(error_, true);
    if (!zarpel::report::within_page_limit(document.get(), plantilla, &error_)) return fail(error_, true);

    QPrinter printer(QPrinter::HighResolution);
    prepare_printer(&printer);
    zarpel::modal::muestro_vista_previa(printer, parent, [&](QPrinter* target) {
        // A page that fails leaves its reason in error_, read when the preview closes.
        (void)zarpel::report::paint_document(document.get(), target, &error_, plantilla);
    });
    if (!error_.isEmpty()) return fail(error_, true);
    return true;
}

bool TVoucher::exportar_pdf(const QString& path, const QString& pdfPath) {
    error_.clear();
    const zarpel::Resultado pdf = zarpel::report::voucher_a_pdf(path, template_of(path), pdfPath);
    error_ = pdf.mensaje;
    if (!pdf.hecho()) return fail(error_, false);
    return true;
}

bool TVoucher::imprimir_en(QPrinter* printer, const QString& path) {
    RemoveWhenDone removal(path);
    error_.clear();
    printer->setDocName(caption());
    // No message box here: the caller already holds the printer and reads the reason from error().
    if (!zarpel::report::paint_rtf_file(path, printer, &error_, template_of(path))) return fail(error_, false);
    return true;
}

QString pdf_de_voucher(int idMovimiento) {
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents folder that is unknown or was never created would make the proposed path
    // unusable, so the home folder takes its place.
    if (carpeta.isEmpty() || !QDir(carpeta).exists()) carpeta = QDir::homePath();
    return carpeta + "/voucher" + codigo_movimiento(idMovimiento) + ".pdf";
}
