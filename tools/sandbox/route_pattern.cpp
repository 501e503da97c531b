/*
 * Escapes dots alone, so "/a.b" becomes "/a\.b"; other expression characters keep their meaning.
 */
#include "route_pattern.h"

namespace sandbox {

std::string routePattern(const QString& path) {
    QString escaped = path;
    escaped.replace(QLatin1Char('.'), QStringLiteral("\\."));
    return escaped.toStdString();
}

}  // namespace sandbox
