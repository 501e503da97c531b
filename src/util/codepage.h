#pragma once
// The ANSI code page of the workstation's files and of the peers: Windows-1252.
#include <QByteArray>
#include <QString>

namespace zarpel {
QByteArray to_ansi(const QString& text);      // characters outside the code page become '?'
QString from_ansi(const QByteArray& bytes);
}  // namespace zarpel
