#pragma once
// The ANSI code page of the workstation's files and of the peers: Windows-1252.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zarpel {
QByteArray to_ansi(const QString& text);      // characters outside the code page become '?'
QString from_ansi(const QByteArray& bytes);
// Where the first character the code page cannot hold is, counted in characters from
// 1 as the operator counts (a surrogate pair is one); 0 when every one fits.
qsizetype fuera_de_ansi(const QString& text);
// The text of a line list as the peers and the workstation's files take it: every
// line followed by CR LF, in the ANSI code page.
QByteArray ansi_lines(const QStringList& lines);
}  // namespace zarpel
