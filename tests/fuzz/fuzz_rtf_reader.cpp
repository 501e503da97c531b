// The RTF reader on any bytes: parsing and building the document, without layout.
#include "fuzz_input.h"
#include "rtf_reader.h"

#include <QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ensure_gui_application();
    QTextDocument document;
    QString problem;
    zarpel::report::read_rtf(fuzz::bytes(data, size), &document, &problem);
    return 0;
}
