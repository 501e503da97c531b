#pragma once
// The enveloped XML signature of the customs messages: Canonical XML 1.0,
// RSA-SHA1 over one reference to the whole document (URI "") with the
// enveloped-signature transform and a SHA-1 digest; an unprefixed Signature
// appended as the document element's last child; the result in canonical form.
#include "signing_kit.h"

#include <QString>

namespace zarpel {

struct KeyInfoContent {
    bool includeCertificate = true;   // X509Certificate with the signer's certificate
    bool includeIssuerSerial = false;  // X509IssuerSerial of the signer's certificate
};

// Signs the document text and answers the signed document in canonical form,
// without declaration or surrounding white space. An unprefixed Signature
// already among the document element's children (the last one) is replaced.
// Throws SigningError.
QString sign_enveloped(const QString& xmlText, const SigningKit& signer, KeyInfoContent keyInfo);

}  // namespace zarpel
