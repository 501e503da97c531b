/*
 * Releases the OpenSSL handles and reads a certificate's validity dates and key match. The dates
 * need x509 set; hasUsableKey answers false without it.
 */
#include "stored_certificate.h"

#include <openssl/asn1.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <ctime>

namespace zarpel {

void ssl::X509Free::operator()(X509* cert) const { X509_free(cert); }
void ssl::EvpKeyFree::operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }

namespace {

QDateTime utc_of(const ASN1_TIME* t) {
    std::tm parts{};
    if (!t || ASN1_TIME_to_tm(t, &parts) != 1) return {};
    // std::tm counts years from 1900 and months from 0: 125 and 2 mean March 2025.
    const QDate date(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
    const QTime time(parts.tm_hour, parts.tm_min, parts.tm_sec);
    return QDateTime(date, time, Qt::UTC);
}

}  // namespace

QDateTime StoredCertificate::notBefore() const { return utc_of(X509_get0_notBefore(x509.get())); }

QDateTime StoredCertificate::notAfter() const { return utc_of(X509_get0_notAfter(x509.get())); }

bool StoredCertificate::hasUsableKey() const {
    if (!x509 || !key) return false;
    const bool matches = X509_check_private_key(x509.get(), key.get()) == 1;
    // A mismatch leaves entries in OpenSSL's error queue, which a later check on this thread could
    // take for its own.
    ERR_clear_error();
    return matches;
}

}  // namespace zarpel
