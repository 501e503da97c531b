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
// not understand it leaves out and numbers out of range it clamps; a file that goes
// past a bound of its shape (rtf_limits.h) leaves the document empty, and `problem`,
// when given, names that bound (empty when the file kept within them).
void read_rtf(const QByteArray& rtf, QTextDocument* document, QString* problem = nullptr);
std::unique_ptr<QTextDocument> read_rtf(const QByteArray& rtf);

// Reads an RTF file; nothing, and a message, when it cannot be read, is not RTF or
// goes past a bound of its shape. The message about its content names `templatePath`,
// the template the file was filled from, when given (else the file).
std::unique_ptr<QTextDocument> read_rtf_file(const QString& path, QString* error,
                                             const QString& templatePath = {});

}  // namespace zarpel::report
