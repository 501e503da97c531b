#pragma once
// Our RTF reader: the RTF that word processors write, turned into a QTextDocument
// laid out in 96 dpi pixels (see layout_units.h).
#include <QByteArray>
#include <QString>
#include <memory>

class QTextDocument;

namespace zarpel::report {

// Whether the bytes start like an RTF file ("{\rtf", leading blanks allowed).
bool looks_like_rtf(const QByteArray& bytes);

// Replaces the document's content with the RTF's. Never fails: what the reader does
// not understand it leaves out.
void read_rtf(const QByteArray& rtf, QTextDocument* document);
std::unique_ptr<QTextDocument> read_rtf(const QByteArray& rtf);

// Reads an RTF file; nothing (and a message naming the file) when it cannot be read
// or is not RTF.
std::unique_ptr<QTextDocument> read_rtf_file(const QString& path, QString* error);

}  // namespace zarpel::report
