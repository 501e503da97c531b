#pragma once
// What signing with one certificate needs again at every message, worked out once:
// a digest-and-sign context over its private key (RSA-SHA1), the certificate laid out
// as KeyInfo carries it, and its issuer and serial as X509IssuerSerial writes them.
// A gate signs every trip with the same certificate, so the signer keeps one kit per
// certificate instead of re-encoding it and looking its key up per message.
#include "stored_certificate.h"

#include <QByteArray>
#include <QString>

#include <memory>

struct evp_md_ctx_st;  // EVP_MD_CTX

namespace zarpel {

class SigningKit {
public:
    // Throws SigningError when the certificate has no key fit to sign with.
    explicit SigningKit(StoredCertificatePtr certificate);
    ~SigningKit();
    SigningKit(const SigningKit&) = delete;
    SigningKit& operator=(const SigningKit&) = delete;

    // Whether the kit was made for this very certificate object.
    bool isFor(const StoredCertificatePtr& certificate) const { return certificate == certificate_; }

    // The RSA-SHA1 signature of the bytes, as raw octets.
    QByteArray sign(const QByteArray& bytes) const;

    const QByteArray& certificateBase64() const { return certificateBase64_; }  // laid out
    const QByteArray& issuerName() const { return issuerName_; }                // RFC 2253
    const QByteArray& serialNumber() const { return serialNumber_; }            // decimal

private:
    StoredCertificatePtr certificate_;
    struct ContextFree {
        void operator()(evp_md_ctx_st* context) const;
    };
    // Initialised once with the key; each signature works on a copy of it.
    std::unique_ptr<evp_md_ctx_st, ContextFree> initialised_;
    QByteArray certificateBase64_;
    QByteArray issuerName_;
    QByteArray serialNumber_;
};

}  // namespace zarpel
