#pragma once
// The message as its signature covers it: parsed keeping every line break, without the
// Signature it may carry from an earlier signing, and its canonical octets.
#include "c_ptr.h"

#include <libxml/tree.h>

#include <QByteArray>
#include <QString>

namespace zarpel {

using DocPtr = CPtr<xmlDoc, xmlFreeDoc>;

// Throws SigningError when the text is not well-formed XML or has no document element.
DocPtr parse_preserving_whitespace(const QString& xmlText);

// A message signed before carries its Signature as the document element's last
// unprefixed child named so; a prefixed one (ds:Signature) belongs to someone else.
void remove_earlier_signature(xmlNode* root);

// Canonical XML 1.0 without comments of the whole document.
QByteArray canonical_bytes(xmlDoc* doc);

// Where the document element's end tag starts in the document's canonical octets,
// which only the processing instructions after it can follow.
int root_end_tag_offset(xmlDoc* doc, const QByteArray& canonical);

}  // namespace zarpel
