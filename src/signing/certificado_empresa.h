#pragma once
// The company's signing certificate as the gate looks for it: by the common name that the
// setting CERT + RUT gives. When none valid is found, an expired one of that name says
// why, so the operator reads "vencio el ..." instead of "not found".
#include "stored_certificate.h"

#include <QString>

namespace zarpel {

struct CertificadoEmpresa {
    StoredCertificatePtr vigente;  // valid now (the last of that name in store order)
    StoredCertificatePtr vencido;  // the one of that name that expired last, when none is valid
    StoredCertificatePtr futuro;   // one of that name that is not valid yet, when none is valid
    bool protegido = false;        // the file of the one found asks for a password
};

CertificadoEmpresa busco_certificado_empresa(const QString& folder, const QString& nombre);

// Why the gate cannot sign with `nombre`: "El certificado NOMBRE vencio el DD/MM/AAAA",
// "... no es valido hasta el ...", or "No se encontro certificado Digital de NOMBRE".
// Empty when a valid one was found.
QString motivo_sin_certificado(const QString& nombre, const CertificadoEmpresa& c);

// The days from today until the certificate's end (negative once past).
int dias_hasta_vencer(const StoredCertificate& c);

}  // namespace zarpel
