#pragma once
// The services answer fixed paths; the HTTP server takes each route as a regular
// expression, so a literal path has its dots escaped first.
#include <QString>
#include <string>

namespace sandbox {

std::string routePattern(const QString& path);

}  // namespace sandbox
