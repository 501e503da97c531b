#pragma once
// Reading one certificate file of the store.
#include "stored_certificate.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace zarpel {

enum class CertFileKind { Ignored, Pkcs12, CertificatesOnly };

// Key files exported from other systems often use the older PKCS#12 ciphers,
// which OpenSSL 3 keeps in its legacy provider: loaded once, before any PKCS#12 is read.
void load_pkcs12_ciphers();

// Whether a PKCS#12 file opens only with a password of its own.
bool pkcs12_needs_password(const QString& path);

// By the file's suffix, ignoring letter case.
CertFileKind cert_file_kind(const QString& path);

struct CertFileRead {
    std::vector<StoredCertificatePtr> certificates;
    QString problem;  // why the file gave nothing; empty when it was read
};

// Opens without asking when the file has an empty password; otherwise asks once.
using PasswordQuestion = std::function<std::optional<QString>()>;
CertFileRead read_pkcs12(const QString& path, const PasswordQuestion& askPassword);

// Every certificate of a PEM file, or the one of a DER file; keys in them are ignored.
CertFileRead read_certificates_only(const QString& path);

}  // namespace zarpel
