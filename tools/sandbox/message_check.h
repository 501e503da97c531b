#pragma once
// What the relay checks in a customs message before it passes it on: the
// envelope of every exchange and, for trips, the one movement with its fields.
#include <QDomDocument>
#include <QString>

namespace sandbox {

// Empty when the message is acceptable; otherwise the reason, for the operator.
QString message_problem(const QDomDocument& message, const QString& expectedCode);

}  // namespace sandbox
