#pragma once
// The requests the services read are a few flat elements of escaped XML text.
#include <QString>
#include <optional>

namespace sandbox {

// The text between the first <name> and the next </name>, with the five XML
// entities undone; empty when the element is missing.
std::optional<QString> element_text(const QString& body, const QString& name);

}  // namespace sandbox
