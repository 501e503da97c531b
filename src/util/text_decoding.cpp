/*
 * Turns file bytes into text and text into lines, trying a byte-order mark, then strict UTF-8,
 * then the ANSI code page.
 */
#include "text_decoding.h"

#include "codepage.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace zarpel {

QString decode_text_file(const QByteArray& bytes) {
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);  // drops the mark itself
        return decoder.decode(bytes);
    }
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // bytes.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? from_ansi(bytes) : text;
}

QStringList split_lines(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the final line break ends a line
    return lines;
}

}  // namespace zarpel
