#pragma once
// The company's PKCS#12 file brought into the personal store: checked to open with its
// password and to carry its key, then copied owner-only (folder 0700, file 0600). The
// password opens the file and is never kept.
#include "stored_certificate.h"

#include <QString>

namespace zarpel {

struct CertificadoImportado {
    StoredCertificatePtr certificado;  // as read from the stored copy's bytes
    QString destino;                   // the file in the store
    QString problema;                  // why nothing was stored; empty when it was
};

[[nodiscard]] CertificadoImportado importo_pkcs12(const QString& origen, const QString& password, const QString& folder);

}  // namespace zarpel
