/*
 * Paints an RTF file onto a paged device, and builds PDF output on top of that. The PDF function
 * runs the same painting with a QPdfWriter that writes into a QSaveFile. The target name therefore
 * changes only at commit().
 */
#include "rtf_render.h"

#include "page_painter.h"
#include "rtf_reader.h"

#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace zarpel::report {

bool paint_rtf_file(const QString& rtfPath, QPagedPaintDevice* device, QString* error,
                    const QString& templatePath) {
    const std::unique_ptr<QTextDocument> document = read_rtf_file(rtfPath, error, templatePath);
    if (!document) return false;
    // Set only after the file was read, so a failed read leaves the device's page layout as it
    // was.
    apply_voucher_page(device);
    return paint_document(document.get(), device, error, templatePath.isEmpty() ? rtfPath : templatePath);
}

bool render_rtf_to_pdf(const QString& rtfPath, const QString& pdfPath, QString* error, const QString& templatePath) {
    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = QStringLiteral("No se puede escribir el archivo %1: %2").arg(pdfPath, file.errorString());
        return false;
    }
    {
        // The inner block destroys the writer before commit() closes the file it writes to.
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("Voucher"));
        writer.setCreator(QStringLiteral("zarpel"));
        if (!paint_rtf_file(rtfPath, &writer, error, templatePath)) {
            file.cancelWriting();
            return false;
        }
    }
    if (!file.commit()) {
        if (error) *error = QStringLiteral("No se puede escribir el archivo %1: %2").arg(pdfPath, file.errorString());
        return false;
    }
    return true;
}

}  // namespace zarpel::report
