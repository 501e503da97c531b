/*
 * Strips white space from base64 text and wraps it when it is long.
 */
#include "base64_layout.h"

namespace zarpel {

QString layout_base64(const QString& base64) {
    QString compact;
    compact.reserve(base64.size());
    for (QChar c : base64) {
        if (!c.isSpace()) compact += c;
    }
    constexpr int lineLength = 64;
    if (compact.size() <= lineLength) return compact;
    QString laid = QStringLiteral("\n");
    // 100 characters give lines of 64 and 36, 103 characters with the three line feeds.
    for (int at = 0; at < compact.size(); at += lineLength) laid += compact.mid(at, lineLength) + '\n';
    return laid;
}

}  // namespace zarpel
