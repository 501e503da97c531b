/*
 * Finds an element by name with a regular expression, with no XML parser, and undoes the entities
 * in its text.
 */
#include "element_text.h"

#include <QRegularExpression>

namespace sandbox {

std::optional<QString> element_text(const QString& body, const QString& name) {
    const QRegularExpression re(QStringLiteral("<%1>(.*?)</%1>").arg(name),
                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(body);
    if (!m.hasMatch()) return std::nullopt;
    QString v = m.captured(1);
    v.replace(QLatin1String("&lt;"), QLatin1String("<"));
    v.replace(QLatin1String("&gt;"), QLatin1String(">"));
    v.replace(QLatin1String("&quot;"), QLatin1String("\""));
    v.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // The ampersand goes last: "&amp;lt;" must give "&lt;", and undoing it first would turn that
    // into "<".
    v.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return v;
}

}  // namespace sandbox
