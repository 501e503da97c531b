#pragma once
// Rendering of an RTF file on the voucher page: to a PDF file, or to any printer
// (the window passes the QPrinter chosen in the print dialog).
#include <QString>

class QPagedPaintDevice;

namespace zarpel::report {

// Sets the voucher page on the device and paints the file on it. Messages about the
// file's content (its shape, its page count) name `templatePath`, the template the
// file was filled from, when given.
[[nodiscard]] bool paint_rtf_file(const QString& rtfPath, QPagedPaintDevice* device, QString* error,
                    const QString& templatePath = {});

// Writes the file as a PDF; an earlier PDF of that name is replaced only on success.
[[nodiscard]] bool render_rtf_to_pdf(const QString& rtfPath, const QString& pdfPath, QString* error,
                       const QString& templatePath = {});

}  // namespace zarpel::report
