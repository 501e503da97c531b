#pragma once
// Small RTF documents for the reader tests: a body wrapped in a font table
// (0 Arial, 1 Courier New, 2 Free 3 of 9) and a colour table (1 red, 2 blue).
#include <QString>
#include <QTextCharFormat>
#include <QTextDocument>
#include <memory>
#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace rt {

std::unique_ptr<QTextDocument> read_body(const QByteArray& body);
// Text of every block (cells included), blocks joined by "|".
QString blocks_text(const QTextDocument& doc);
// Format of the first character of `word` in the document.
QTextCharFormat format_of(const QTextDocument& doc, const QString& word);
QTextBlockFormat block_format_of(const QTextDocument& doc, const QString& word);

}  // namespace rt
