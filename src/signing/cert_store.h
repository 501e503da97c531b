#pragma once
// The personal certificate store: a folder of certificate files, read with OpenSSL.
// PKCS#12 files (.p12, .pfx) carry a certificate with its private key; PEM and
// DER files (.pem, .crt, .cer, .der) carry certificates without a key.
#include "stored_certificate.h"

#include <QString>

#include <vector>

namespace zarpel {

// $XDG_DATA_HOME/Velmora/certs/MY
QString personal_store_dir();

// The certificates of a store folder in file-name order. Each file is read once
// per run and read again only when it changes, so a PKCS#12 password is asked
// at most once per file. Files that cannot be used are left out and reported
// through the store's warning seam.
std::vector<StoredCertificatePtr> read_cert_store(const QString& folder);

// The certificates of one file, as the store would read it.
std::vector<StoredCertificatePtr> read_certificate_file(const QString& path);

// A PKCS#12 file opened with the given password; null when it cannot be
// (missing file, refused permissions, wrong password).
StoredCertificatePtr read_pkcs12_file(const QString& path, const QString& password);

// Forgets what was read and answered so far, as if the program started again.
void forget_cert_store_reads();

}  // namespace zarpel
