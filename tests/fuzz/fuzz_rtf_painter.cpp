// The RTF reader and the page painter on any bytes: read, laid out on the voucher page
// and painted into a PDF in memory, as the gate prints a voucher. The page limit keeps
// each input to a few pages.
#include "fuzz_input.h"
#include "page_painter.h"
#include "rtf_reader.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ensure_gui_application();
    QTextDocument document;
    QString problem;
    zarpel::report::read_rtf(fuzz::bytes(data, size), &document, &problem);
    if (!problem.isEmpty()) return 0;  // refused before any page, as read_rtf_file does
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    zarpel::report::apply_voucher_page(&writer);
    QString error;
    (void)zarpel::report::paint_document(&document, &writer, &error, QStringLiteral("fuzz"));
    return 0;
}
