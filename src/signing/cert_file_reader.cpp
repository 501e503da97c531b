/*
 * Turns one certificate file into StoredCertificate entries, each with a name and its path, plus
 * the key when a PKCS#12 file pairs one with its certificate. cert_file_kind tells the reader to
 * use by suffix. read_pkcs12 checks permissions, loads the ciphers, tries the empty password and
 * only then asks. read_certificates_only tells PEM from DER by content. Failures come back as a
 * text in problem, and OpenSSL's per-thread error queue is emptied so that later calls do not meet
 * old errors.
 */
#include "cert_file_reader.h"

#include "key_file_permissions.h"
#include "openssl_ptr.h"

#include <QFile>
#include <QFileInfo>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/provider.h>

#include <mutex>

namespace zarpel {

namespace {

QString base_name(const QString& path) { return QFileInfo(path).completeBaseName(); }

QString friendly_name_of(X509* cert, const QString& path) {
    int length = 0;
    const unsigned char* alias = X509_alias_get0(cert, &length);
    if (alias && length > 0) return QString::fromUtf8(reinterpret_cast<const char*>(alias), length);
    return base_name(path);
}

StoredCertificatePtr make_stored(ssl::X509Ptr cert, ssl::EvpKeyPtr key, const QString& name,
                                 const QString& path) {
    auto stored = std::make_shared<StoredCertificate>();
    stored->x509 = std::move(cert);
    stored->key = std::move(key);
    stored->friendlyName = name;
    stored->file = path;
    return stored;
}

ssl::Pkcs12Ptr open_pkcs12(const QString& path) {
    ssl::BioPtr bio(BIO_new_file(QFile::encodeName(path).constData(), "rb"));
    if (!bio) return nullptr;
    return ssl::Pkcs12Ptr(d2i_PKCS12_bio(bio.get(), nullptr));
}

// PKCS#12 encodes a missing password and an empty one differently, so both are tried against the
// MAC. A file without a MAC has nothing to check and counts as opening.
bool opens_without_password(PKCS12* p12) {
    return !PKCS12_mac_present(p12) || PKCS12_verify_mac(p12, nullptr, 0) == 1 ||
           PKCS12_verify_mac(p12, "", 0) == 1;
}

// Certificates without the key: what a PKCS#12 gives when no certificate matches its key.
void add_chain(STACK_OF(X509) * chain, const QString& path, std::vector<StoredCertificatePtr>& out) {
    // An absent chain counts as -1, so the loop does not run. Each entry takes its own reference,
    // since parse_pkcs12 then frees the chain together with its references.
    for (int i = 0; i < sk_X509_num(chain); ++i) {
        X509* cert = sk_X509_value(chain, i);
        out.push_back(make_stored(ssl::share(cert), nullptr, friendly_name_of(cert, path), path));
    }
}

CertFileRead parse_pkcs12(PKCS12* p12, const QByteArray& password, const QString& path) {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* chain = nullptr;
    const bool ok = PKCS12_parse(p12, password.constData(), &key, &cert, &chain) == 1;
    ERR_clear_error();
    CertFileRead read;
    if (!ok) {
        read.problem = QStringLiteral("No se pudo abrir el archivo de certificado '%1' con esa contrasena.").arg(path);
        return read;
    }
    // PKCS12_parse hands over ownership, so a key that no certificate matches is freed on return.
    ssl::EvpKeyPtr ownedKey(key);
    ssl::X509Ptr ownedCert(cert);
    if (ownedCert) {
        // Read before the next call moves ownedCert away.
        const QString name = friendly_name_of(ownedCert.get(), path);
        read.certificates.push_back(make_stored(std::move(ownedCert), std::move(ownedKey), name, path));
    } else {
        add_chain(chain, path, read.certificates);
    }
    sk_X509_pop_free(chain, X509_free);
    return read;
}

QByteArray password_bytes(const QString& password) { return password.toUtf8(); }

void wipe(QByteArray& secret) {
    // data() detaches a shared buffer, so this reaches the password only while no other QByteArray
    // shares it. The compiler may drop a plain memset here, but not OPENSSL_cleanse.
    if (!secret.isEmpty()) OPENSSL_cleanse(secret.data(), static_cast<size_t>(secret.size()));
}

CertFileRead unreadable(const QString& path) {
    CertFileRead read;
    read.problem = QStringLiteral("No se pudo leer el archivo de certificado '%1'.").arg(path);
    return read;
}

}  // namespace

void load_pkcs12_ciphers() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Loading a provider by name turns off the automatic loading of the default one, so that
        // is loaded too; otherwise ordinary algorithms such as AES would be missing.
        if (OSSL_PROVIDER_load(nullptr, "legacy")) OSSL_PROVIDER_load(nullptr, "default");
        ERR_clear_error();
    });
}

bool pkcs12_needs_password(const QString& path) {
    load_pkcs12_ciphers();
    ssl::Pkcs12Ptr p12 = open_pkcs12(path);
    // A file that cannot be opened or decoded gives false.
    const bool needs = p12 && !opens_without_password(p12.get());
    ERR_clear_error();
    return needs;
}

CertFileKind cert_file_kind(const QString& path) {
    // Only the part after the last dot counts: firma.PFX is Pkcs12, firma.p12.bak is Ignored.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "p12" || suffix == "pfx") return CertFileKind::Pkcs12;
    if (suffix == "pem" || suffix == "crt" || suffix == "cer" || suffix == "der") return CertFileKind::CertificatesOnly;
    return CertFileKind::Ignored;
}

CertFileRead read_pkcs12(const QString& path, const PasswordQuestion& askPassword) {
    CertFileRead refused;
    refused.problem = key_file_permission_problem(path);
    if (!refused.problem.isEmpty()) return refused;
    load_pkcs12_ciphers();
    ssl::Pkcs12Ptr p12 = open_pkcs12(path);
    ERR_clear_error();
    if (!p12) return unreadable(path);
    if (opens_without_password(p12.get())) return parse_pkcs12(p12.get(), QByteArray(""), path);
    ERR_clear_error();
    // An empty handler counts as no answer; an empty text is an answer and goes on to
    // parse_pkcs12.
    const std::optional<QString> answer = askPassword ? askPassword() : std::nullopt;
    if (!answer) {
        CertFileRead skipped;
        skipped.problem = QStringLiteral("El archivo de certificado '%1' requiere contrasena y no se ingreso: se ignora.").arg(path);
        return skipped;
    }
    QByteArray secret = password_bytes(*answer);
    CertFileRead read = parse_pkcs12(p12.get(), secret, path);
    wipe(secret);
    return read;
}

CertFileRead read_certificates_only(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return unreadable(path);
    const QByteArray bytes = file.readAll();
    // The BIO reads from bytes without copying, so bytes must outlive it.
    ssl::BioPtr bio(BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())));
    CertFileRead read;
    if (bytes.contains("-----BEGIN")) {
        // Blocks of other types are skipped. The loop stops at the end of the text or at the first
        // certificate that cannot be decoded, and keeps those read before.
        while (X509* cert = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
            read.certificates.push_back(make_stored(ssl::X509Ptr(cert), nullptr, base_name(path), path));
        }
    } else if (X509* cert = d2i_X509_bio(bio.get(), nullptr)) {
        read.certificates.push_back(make_stored(ssl::X509Ptr(cert), nullptr, base_name(path), path));
    }
    ERR_clear_error();
    if (read.certificates.empty()) return unreadable(path);
    return read;
}

}  // namespace zarpel
