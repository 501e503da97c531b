#pragma once
// Certificates made by the tests: a test authority and company certificates
// with chosen names, serials and validity, written as store files.
#include "openssl_ptr.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

namespace zt {

struct CertRequest {
    // Subject attributes in certificate order, by OpenSSL short name ("C", "O", "serialNumber", "CN").
    QList<QPair<QString, QString>> subject;
    QByteArray serial = QByteArray::fromHex("01A3F0");  // the DER content octets
    QDateTime notBefore = QDateTime::currentDateTimeUtc().addDays(-1);
    QDateTime notAfter = QDateTime::currentDateTimeUtc().addDays(365);
};

// A subject with country, organization, "RUC" + rut as serial number attribute, and common name.
CertRequest company(const QString& commonName, const QString& rut = QStringLiteral("210000000012"));

class TestAuthority {
public:
    TestAuthority();  // /C=UY/O=Aduana de Prueba/CN=Raiz de Prueba
    zarpel::ssl::X509Ptr issue(const CertRequest& request, EVP_PKEY* subjectKey) const;
    QString writeCaPem(const QString& path) const;
    X509* certificate() const { return cert_.get(); }

private:
    zarpel::ssl::EvpKeyPtr key_;
    zarpel::ssl::X509Ptr cert_;
};

// The authority shared by the tests of a run.
const TestAuthority& authority();

// One 2048-bit key shared by the company certificates of a test run (and a second for
// tests that need a different key).
EVP_PKEY* company_key();
EVP_PKEY* other_key();

// Writes a PKCS#12 file with mode 0600 (friendly name and password may be empty).
void write_p12(const QString& path, X509* cert, EVP_PKEY* key, const QString& friendlyName = {},
               const QString& password = {});
void write_pem(const QString& path, X509* cert);
void write_der(const QString& path, X509* cert);
QString der_base64(X509* cert);

}  // namespace zt
