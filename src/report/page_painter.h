#pragma once
// The voucher page: A4 portrait with 10 mm margins on every side, and the painting
// of a document onto a printer or PDF writer page by page.
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QTextDocument;

namespace zarpel::report {

QPageLayout voucher_page_layout();
// Sets the voucher page on a printer or PDF writer (printers keep their own minimum margins).
void apply_voucher_page(QPagedPaintDevice* device);

// Lays the document out on the device's printable area and paints every page.
// Fails (with a message) when the device cannot be painted on, e.g. a printer that is gone.
bool paint_document(QTextDocument* document, QPagedPaintDevice* device, QString* error);

}  // namespace zarpel::report
