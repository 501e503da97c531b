/*
 * Builds an in-memory certificate authority, has it sign certificates for chosen subjects, and
 * writes the results as PKCS#12, PEM or DER. A CertRequest, for instance from company(), goes to
 * issue() together with a key, and the certificate that comes back is handed to one of the
 * writers. The authority and the two subject keys are created on first use and then shared until
 * the process ends. A step that fails its check() throws std::runtime_error, so a test stops there
 * instead of going on with a broken certificate.
 */
#include "test_certificates.h"

#include <QFile>

#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace zt {

namespace {

using zarpel::ssl::EvpKeyPtr;
using zarpel::ssl::X509Ptr;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

EvpKeyPtr rsa_key() {
    EvpKeyPtr key(EVP_RSA_gen(2048));
    check(key != nullptr, "RSA key");
    return key;
}

void set_time(ASN1_TIME* field, const QDateTime& when) {
    check(ASN1_TIME_set(field, static_cast<time_t>(when.toSecsSinceEpoch())) != nullptr, "time");
}

// Some values are computed from the certificates in the context: "hash" digests the subject's
// public key and "keyid:always" copies the issuer's key identifier. Set the public key before
// adding such an extension.
void add_extension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    // X509_add_ext stores a copy, so this one is still ours to free.
    X509_EXTENSION_free(ext);
}

void set_serial(X509* cert, const QByteArray& content) {
    // Through DER so that the content octets are exactly the ones asked for.
    QByteArray der;
    // Tag 02 (INTEGER), one length octet, then the content; the single octet limits the content to
    // 127 bytes. The serial 01A3F0 becomes 02 03 01 A3 F0.
    der.append(char(0x02)).append(char(content.size())).append(content);
    const unsigned char* cursor = reinterpret_cast<const unsigned char*>(der.constData());
    ASN1_INTEGER* serial = d2i_ASN1_INTEGER(nullptr, &cursor, der.size());
    check(serial != nullptr, "serial");
    X509_set_serialNumber(cert, serial);
    ASN1_INTEGER_free(serial);
}

void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "write file");
    file.write(bytes);
}

// Runs an OpenSSL encoder, which answers 1 on success, against a memory BIO and returns what it
// wrote.
template <typename Writer>
QByteArray to_bytes(Writer write) {
    zarpel::ssl::BioPtr bio(BIO_new(BIO_s_mem()));
    check(write(bio.get()) == 1, "encode");
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    // The pointer leads into the BIO's own buffer, so the bytes are copied before the BIO is freed
    // on return.
    return QByteArray(data, length);
}

}  // namespace

CertRequest company(const QString& commonName, const QString& rut) {
    CertRequest request;
    request.subject = {{"C", "UY"}, {"O", "Empresa de Prueba SA"}, {"serialNumber", "RUC" + rut}, {"CN", commonName}};
    return request;
}

TestAuthority::TestAuthority() : key_(rsa_key()), cert_(X509_new()) {
    X509* ca = cert_.get();
    // Versions count from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(ca, 2);
    set_serial(ca, QByteArray::fromHex("01"));
    set_time(X509_getm_notBefore(ca), QDateTime::currentDateTimeUtc().addDays(-30));
    set_time(X509_getm_notAfter(ca), QDateTime::currentDateTimeUtc().addDays(3650));
    X509_NAME* name = X509_get_subject_name(ca);
    X509_NAME_add_entry_by_txt(name, "C", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("UY"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Aduana de Prueba"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Raiz de Prueba"), -1, -1, 0);
    // Issuer equals subject and the key below is also the signing key, which makes this a
    // self-signed root.
    X509_set_issuer_name(ca, name);
    X509_set_pubkey(ca, key_.get());
    add_extension(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
    add_extension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
    // Certificates from issue() take their authority key identifier from this one.
    add_extension(ca, ca, NID_subject_key_identifier, "hash");
    check(X509_sign(ca, key_.get(), EVP_sha256()) > 0, "CA signature");
}

// The subject key supplies only the public half; the signature comes from the authority's key. The
// caller keeps its own reference to subjectKey.
X509Ptr TestAuthority::issue(const CertRequest& request, EVP_PKEY* subjectKey) const {
    X509Ptr cert(X509_new());
    X509* c = cert.get();
    X509_set_version(c, 2);
    set_serial(c, request.serial);
    set_time(X509_getm_notBefore(c), request.notBefore);
    set_time(X509_getm_notAfter(c), request.notAfter);
    X509_NAME* name = X509_get_subject_name(c);
    for (const auto& [field, value] : request.subject) {
        const QByteArray utf8 = value.toUtf8();
        check(X509_NAME_add_entry_by_txt(name, field.toLatin1().constData(), MBSTRING_UTF8,
                                         reinterpret_cast<const unsigned char*>(utf8.constData()), -1, -1, 0) == 1,
              "subject attribute");
    }
    X509_set_issuer_name(c, X509_get_subject_name(cert_.get()));
    X509_set_pubkey(c, subjectKey);
    add_extension(c, cert_.get(), NID_basic_constraints, "critical,CA:FALSE");
    add_extension(c, cert_.get(), NID_key_usage, "critical,digitalSignature,nonRepudiation");
    add_extension(c, cert_.get(), NID_authority_key_identifier, "keyid:always");
    // Signing comes last because the signature covers every field and extension set above.
    check(X509_sign(c, key_.get(), EVP_sha256()) > 0, "certificate signature");
    return cert;
}

QString TestAuthority::writeCaPem(const QString& path) const {
    write_pem(path, cert_.get());
    return path;
}

const TestAuthority& authority() {
    static TestAuthority ca;
    return ca;
}

// The static owns the key, so callers borrow the pointer and must not free it.
EVP_PKEY* company_key() {
    static EvpKeyPtr key = rsa_key();
    return key.get();
}

EVP_PKEY* other_key() {
    static EvpKeyPtr key = rsa_key();
    return key.get();
}

void write_p12(const QString& path, X509* cert, EVP_PKEY* key, const QString& friendlyName, const QString& password) {
    const QByteArray name = friendlyName.toUtf8();
    const QByteArray pass = password.toUtf8();
    // A null name leaves the friendly-name attribute out altogether; the zeros select the
    // library's default algorithms and iteration counts.
    PKCS12* p12 = PKCS12_create(pass.constData(), friendlyName.isEmpty() ? nullptr : name.constData(), key, cert,
                                nullptr, 0, 0, 0, 0, 0);
    check(p12 != nullptr, "PKCS#12");
    const QByteArray bytes = to_bytes([p12](BIO* bio) { return i2d_PKCS12_bio(bio, p12); });
    PKCS12_free(p12);
    write_bytes(path, bytes);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void write_pem(const QString& path, X509* cert) {
    write_bytes(path, to_bytes([cert](BIO* bio) { return PEM_write_bio_X509(bio, cert); }));
}

void write_der(const QString& path, X509* cert) {
    write_bytes(path, to_bytes([cert](BIO* bio) { return i2d_X509_bio(bio, cert); }));
}

QString der_base64(X509* cert) {
    return QString::fromLatin1(to_bytes([cert](BIO* bio) { return i2d_X509_bio(bio, cert); }).toBase64());
}

}  // namespace zt
