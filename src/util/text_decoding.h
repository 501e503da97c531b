#pragma once
// Text files that a technician may bring from a Windows workstation (INI files,
// registry exports) or write on this one: a byte-order mark decides, else
// UTF-8 when the bytes are valid UTF-8, else the ANSI code page.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zarpel {
QString decode_text_file(const QByteArray& bytes);
// The lines of a text, split at CR LF, LF or a lone CR.
QStringList split_lines(const QString& text);
}  // namespace zarpel
