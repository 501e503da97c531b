#pragma once
// A certificate as a store file gave it, with its private key when the file carried one.
#include "openssl_handles.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace zarpel {

struct StoredCertificate {
    ssl::X509Ptr x509;
    ssl::EvpKeyPtr key;     // null for files that hold only certificates
    QString friendlyName;   // PKCS#12 friendly name, else the file's base name
    QString file;           // where it was read from

    QDateTime notBefore() const;  // UTC
    QDateTime notAfter() const;   // UTC
    // A private key is present and belongs to this certificate's public key.
    bool hasUsableKey() const;
};

using StoredCertificatePtr = std::shared_ptr<const StoredCertificate>;

// What a TX509Certificate holds and the signer shares: replacing `current`
// changes the certificate every holder of this object signs with.
struct KitCertificate {
    StoredCertificatePtr current;
};

}  // namespace zarpel
