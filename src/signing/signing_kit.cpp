/*
 * Prepares what the signatures of one certificate have in common, then signs messages with it. The
 * constructor checks the certificate, binds its private key to a digest context and encodes the
 * certificate, its issuer and its serial; it throws if a step fails, so a kit that exists is
 * complete. Signing copies that context and feeds it the bytes. Failures on both paths go through
 * one helper that throws SigningError.
 */
#include "signing_kit.h"

#include "base64_layout.h"
#include "openssl_ptr.h"
#include "signing_error.h"

#include <openssl/err.h>

namespace zarpel {

namespace {

using MdContextPtr = CPtr<EVP_MD_CTX, EVP_MD_CTX_free>;

// OpenSSL's error queue belongs to the thread and outlives the call, so it is emptied before
// throwing; otherwise later code could read these errors as its own.
[[noreturn]] void fail(const char* what) {
    ERR_clear_error();
    throw SigningError(what);
}

QByteArray bio_text(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The bytes are copied because data points into the BIO's own memory, which goes when the
    // caller's BIO is freed.
    return QByteArray(data, static_cast<int>(size));
}

QByteArray der_base64(X509* certificate) {
    unsigned char* der = nullptr;
    // Given a null output pointer, i2d_X509 allocates the buffer itself, hence the OPENSSL_free
    // once the base64 copy exists.
    const int length = i2d_X509(certificate, &der);
    if (length <= 0) fail("the certificate cannot be encoded for the signature's key info");
    const QByteArray encoded = QByteArray(reinterpret_cast<const char*>(der), length).toBase64();
    OPENSSL_free(der);
    return layout_base64(QString::fromLatin1(encoded)).toLatin1();
}

QByteArray rfc2253_name(const X509_NAME* name) {
    ssl::BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || X509_NAME_print_ex(bio.get(), name, 0, XN_FLAG_RFC2253) < 0) fail("the certificate's issuer cannot be written");
    return bio_text(bio.get());
}

QByteArray decimal_serial(const ASN1_INTEGER* serial) {
    ssl::BignumPtr number(ASN1_INTEGER_to_BN(serial, nullptr));
    char* text = number ? BN_bn2dec(number.get()) : nullptr;
    if (!text) fail("the certificate's serial number cannot be written");
    const QByteArray decimal(text);
    OPENSSL_free(text);
    return decimal;
}

}  // namespace

void SigningKit::ContextFree::operator()(evp_md_ctx_st* context) const { EVP_MD_CTX_free(context); }

SigningKit::SigningKit(StoredCertificatePtr certificate) : certificate_(std::move(certificate)) {
    if (!certificate_ || !certificate_->x509 || !certificate_->key) fail("the certificate has no private key to sign with");
    initialised_.reset(EVP_MD_CTX_new());
    if (!initialised_ ||
        EVP_DigestSignInit(initialised_.get(), nullptr, EVP_sha1(), nullptr, certificate_->key.get()) != 1) {
        fail("the private key cannot be used for signing");
    }
    X509* x509 = certificate_->x509.get();
    certificateBase64_ = der_base64(x509);
    issuerName_ = rfc2253_name(X509_get_issuer_name(x509));
    serialNumber_ = decimal_serial(X509_get0_serialNumber(x509));
}

SigningKit::~SigningKit() = default;

QByteArray SigningKit::sign(const QByteArray& bytes) const {
    MdContextPtr context(EVP_MD_CTX_new());
    // Signing uses up a context's state, so a copy is spent and the prepared one stays ready for
    // the next message.
    if (!context || EVP_MD_CTX_copy_ex(context.get(), initialised_.get()) != 1) fail("cannot start the signature");
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    // Goes in as the buffer's capacity and comes back as the bytes written; a 2048-bit RSA key
    // gives 256.
    size_t length = static_cast<size_t>(EVP_PKEY_get_size(certificate_->key.get()));
    QByteArray signature(static_cast<int>(length), Qt::Uninitialized);
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, data,
                       bytes.size()) != 1) {
        fail("the signature failed");
    }
    signature.truncate(static_cast<int>(length));
    return signature;
}

}  // namespace zarpel
