#pragma once
// The trip message signed by xmlsec's own signature context, laid out as the gate
// lays its signatures out: the reference the gate's signer must match byte for byte
// (an RSA PKCS#1 v1.5 signature depends only on the key and the signed octets).
#include "enveloped_signature.h"
#include "stored_certificate.h"

#include <QString>

namespace zt {

QString xmlsec_reference_sign(const QString& xmlText, const zarpel::StoredCertificate& signer,
                              zarpel::KeyInfoContent keyInfo);

}  // namespace zt
