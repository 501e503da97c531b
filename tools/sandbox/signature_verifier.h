#pragma once
// Checks the enveloped XML signature of a message with the xmlsec1 command,
// trusting only the certificate authorities the sandbox was started with.
#include <QByteArray>
#include <QString>

namespace sandbox {

// `document` is the message as the XML parser is to read it.
bool signature_valid(const QByteArray& document, const QString& trustedCaFile);

}  // namespace sandbox
