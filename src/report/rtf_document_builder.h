#pragma once
// Turns what the RTF parser read into a QTextDocument.
#include "rtf_content.h"

class QTextDocument;

namespace zarpel::report {

// Replaces the document's content. Text set in a Code 39 font and framed by "*"
// becomes a barcode object (see code39_text_object.h).
void build_document(const RtfContent& content, QTextDocument* document);

}  // namespace zarpel::report
