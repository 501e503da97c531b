/*
 * Imports a PKCS#12 file into a store folder. importo_pkcs12 reads the source once, abro opens
 * those bytes with the password and requires both certificate and key, and guardo writes the same
 * bytes unchanged, so the copy keeps its own password. The checks on the certificate come before
 * the folder is touched. A refusal comes back from falla as a result that holds only problema.
 */
#include "importo_certificado.h"

#include "cert_file_reader.h"
#include "openssl_ptr.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <sys/stat.h>

namespace zarpel {
namespace {

CertificadoImportado falla(const QString& problema) {
    CertificadoImportado r;
    r.problema = problema;
    return r;
}

// The certificate and its key, or why the file does not give them.
CertificadoImportado abro(const QByteArray& bytes, const QString& password, const QString& origen) {
    load_pkcs12_ciphers();
    // d2i_PKCS12 advances the pointer it is given, hence a separate p.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    ssl::Pkcs12Ptr p12(d2i_PKCS12(nullptr, &p, bytes.size()));
    ERR_clear_error();
    if (!p12) return falla(QString("%1 no es un certificado PKCS#12 (.p12 o .pfx)").arg(origen));
    QByteArray secret = password.toUtf8();
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* chain = nullptr;
    bool ok = PKCS12_parse(p12.get(), secret.constData(), &key, &cert, &chain) == 1;
    // An empty password has two PKCS#12 encodings, so the null one is tried as well.
    if (!ok && secret.isEmpty()) ok = PKCS12_parse(p12.get(), nullptr, &key, &cert, &chain) == 1;
    if (!secret.isEmpty()) OPENSSL_cleanse(secret.data(), static_cast<size_t>(secret.size()));
    ERR_clear_error();
    if (!ok) return falla(QString("La contrasena no abre %1").arg(origen));
    sk_X509_pop_free(chain, X509_free);
    // Both handles get their owner before the checks below, so the early returns free them.
    auto stored = std::make_shared<StoredCertificate>();
    stored->x509 = ssl::X509Ptr(cert);
    stored->key = ssl::EvpKeyPtr(key);
    if (!stored->x509) return falla(QString("%1 no trae ningun certificado").arg(origen));
    if (!stored->hasUsableKey()) return falla(QString("%1 no trae la clave privada del certificado").arg(origen));
    CertificadoImportado r;
    r.certificado = std::move(stored);
    return r;
}

QString guardo(const QByteArray& bytes, const QString& destino) {
    QSaveFile f(destino);
    if (!f.open(QIODevice::WriteOnly)) return f.errorString();
    // The mode is set before the key's bytes are written. They go to a temporary file that commit
    // renames over destino, replacing a file of that name; commit also reports an earlier failed
    // write.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(bytes);
    if (!f.commit()) return f.errorString();
    ::chmod(QFile::encodeName(destino).constData(), 0600);
    return {};
}

}  // namespace

CertificadoImportado importo_pkcs12(const QString& origen, const QString& password, const QString& folder) {
    QFile in(origen);
    if (!in.open(QIODevice::ReadOnly)) return falla(QString("No se puede leer %1: %2").arg(origen, in.errorString()));
    const QByteArray bytes = in.readAll();
    CertificadoImportado r = abro(bytes, password, origen);
    if (!r.problema.isEmpty()) return r;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (now >= r.certificado->notAfter())
        return falla(QString("El certificado de %1 vencio el %2: pida uno nuevo a la entidad certificadora")
                         .arg(origen, r.certificado->notAfter().toLocalTime().toString("dd/MM/yyyy")));
    if (!QDir().mkpath(folder)) return falla("No se puede crear la carpeta " + folder);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    QString nombre = QFileInfo(origen).fileName();
    // cert_file_kind goes by suffix, so any other ending is replaced: firma.2024.bin becomes
    // firma.2024.p12, while firma.PFX keeps its name.
    if (cert_file_kind(nombre) != CertFileKind::Pkcs12) nombre = QFileInfo(origen).completeBaseName() + ".p12";
    r.destino = folder + "/" + nombre;
    if (const QString error = guardo(bytes, r.destino); !error.isEmpty())
        return falla(QString("No se pudo guardar %1: %2").arg(r.destino, error));
    // abro created the object non-const, so it may be changed through this cast.
    auto stored = std::const_pointer_cast<StoredCertificate>(r.certificado);
    stored->file = r.destino;
    stored->friendlyName = QFileInfo(r.destino).completeBaseName();
    return r;
}

}  // namespace zarpel
