#pragma once
// The voucher page: A4 portrait with 10 mm margins on every side, and the painting
// of a document onto a printer or PDF writer page by page.
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QTextDocument;

namespace zarpel::report {

// A voucher is one page; a template that makes more than a few is a mistake, and its
// pages never reach a printer or a PDF.
inline constexpr int kMaxVoucherPages = 4;

QPageLayout voucher_page_layout();
// Sets the voucher page on a printer or PDF writer (printers keep their own minimum margins).
void apply_voucher_page(QPagedPaintDevice* device);

// Lays the document out on the voucher page and answers whether it keeps within
// kMaxVoucherPages; when not, a message naming `source` (the template). For a check
// before the print dialog; paint_document checks again on the chosen device.
[[nodiscard]] bool within_page_limit(QTextDocument* document, const QString& source, QString* error);

// Lays the document out on the device's printable area and paints every page.
// Fails (with a message) when the device cannot be painted on, e.g. a printer that is
// gone, and before painting anything when the document has more than kMaxVoucherPages.
[[nodiscard]] bool paint_document(QTextDocument* document, QPagedPaintDevice* device, QString* error,
                    const QString& source = {});

}  // namespace zarpel::report
