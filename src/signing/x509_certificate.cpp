/*
 * Finds a certificate in the store folder or a file and turns it into plain fields. The Load
 * methods differ in how they pick a candidate, then hand it to load, which puts it in the shared
 * KitCertificate and has cargo_datos refill the fields; a null candidate changes nothing. The
 * combo listing reads the store afresh and leaves the loaded certificate alone.
 */
#include "x509_certificate.h"

#include "cert_store.h"
#include "openssl_ptr.h"
#include "x509_names.h"

#include <QFile>

#include <algorithm>

using namespace zarpel;

namespace {

void fill_name_fields(const X509_NAME* name, TCertData& data) {
    data.Country = name_attribute(name, NID_countryName);
    data.CommonName = name_attribute(name, NID_commonName);
    data.Email = name_attribute(name, NID_pkcs9_emailAddress);
    data.Locality = name_attribute(name, NID_localityName);
    data.Organization = name_attribute(name, NID_organizationName);
    data.OrganizationUnit = name_attribute(name, NID_organizationalUnitName);
    data.State = name_attribute(name, NID_stateOrProvinceName);
}

QString subject_common_name(const StoredCertificate& stored) {
    return name_attribute(X509_get_subject_name(stored.x509.get()), NID_commonName);
}

QString subject_text(const StoredCertificate& stored) {
    return name_text(X509_get_subject_name(stored.x509.get()));
}

bool listed_in_combo(const StoredCertificate& stored, bool vigentes, bool Pk, const QDateTime& reference) {
    if (vigentes && (stored.notBefore() > reference || stored.notAfter() < reference)) return false;
    if (Pk && !stored.hasUsableKey()) return false;
    return true;
}

}  // namespace

TX509Certificate::TX509Certificate() : TX509Certificate(personal_store_dir()) {}

TX509Certificate::TX509Certificate(const QString& folder)
    : cert(std::make_shared<KitCertificate>()), storeFolder(folder) {}

bool TX509Certificate::load(StoredCertificatePtr found) {
    if (!found) return false;
    // The pointer inside the shared object changes, not `cert` itself, so whoever copied `cert`
    // sees the new certificate. Replacing `cert` would cut them off.
    cert->current = std::move(found);
    cargo_datos();
    return true;
}

bool TX509Certificate::LoadByCommonName(const QString& CommonName) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    StoredCertificatePtr match;
    for (const StoredCertificatePtr& stored : read_cert_store(storeFolder)) {
        // The loop runs on after a match so that a later certificate replaces an earlier one;
        // expired ones are passed over.
        if (subject_common_name(*stored) == CommonName && now < stored->notAfter()) match = stored;
    }
    return load(match);
}

bool TX509Certificate::LoadByRUT(const QString& Rut) {
    StoredCertificatePtr match;
    for (const StoredCertificatePtr& stored : read_cert_store(storeFolder)) {
        // Expiry plays no part here, unlike the search by name. For a subject holding
        // "/SN=RUC123456789012", `Rut` must be "123456789012".
        if (rut_after_serial_attribute(subject_text(*stored)) == Rut) match = stored;
    }
    return load(match);
}

bool TX509Certificate::LoadFromFile(const QString& Filename) {
    const std::vector<StoredCertificatePtr> read = read_certificate_file(Filename);
    // An empty list becomes null, which load answers with false before touching anything.
    return load(read.empty() ? nullptr : read.front());
}

bool TX509Certificate::LoadFromPfx(const QString& filename, const QString& pass) {
    return load(read_pkcs12_file(filename, pass));
}

bool TX509Certificate::HasPrivateKey() const { return cert->current && cert->current->hasUsableKey(); }

void TX509Certificate::cargo_combo_certificados(PickList& combo, bool vigentes, bool Pk) const {
    combo.clear();
    // With `vigentes`, this shift leaves out a certificate that expires in two hours and lists one
    // that starts in two hours.
    const QDateTime reference = QDateTime::currentDateTimeUtc().addSecs(3 * 3600);
    struct Item {
        QString name;
        qint32 position;
    };
    std::vector<Item> items;
    qint32 position = 0;
    for (const StoredCertificatePtr& stored : read_cert_store(storeFolder)) {
        if (listed_in_combo(*stored, vigentes, Pk, reference)) items.push_back({subject_common_name(*stored), position});
        // Counts skipped certificates too, so the number kept with a name is its place in the
        // store's reading: with the second of three left out, the items carry 0 and 2.
        ++position;
    }
    // The list shows the names sorted, as a sorted drop-down would.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // Names that differ only in case compare as equal and keep their store order.
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    for (const Item& item : items) combo.addItem(item.name, item.position);
}

void TX509Certificate::cargo_datos() {
    if (!cert->current) return;
    const StoredCertificate& stored = *cert->current;
    FValidFrom = to_tdatetime(stored.notBefore().toLocalTime());
    FValidTo = to_tdatetime(stored.notAfter().toLocalTime());

    const X509_NAME* subject = X509_get_subject_name(stored.x509.get());
    fill_name_fields(subject, FSubjectData);
    FSubjectData.FullName = stored.friendlyName;

    // The decimal text is worked out from this one, so the hexadecimal serial comes first.
    FSerialNumber = serial_hex(stored.x509.get());
    FSubjectData.SerialNumber = FSerialNumber;
    FSerialNumberDec = hex_to_decimal(FSerialNumber);
    FRut = rut_of_name_text(name_text(subject));

    const X509_NAME* issuer = X509_get_issuer_name(stored.x509.get());
    fill_name_fields(issuer, FIssuerData);
    FIssuerData.FullName = FIssuerData.CommonName;
    FIssuerData.UniqueID = unique_id_of_name_text(name_text(issuer));
}

QString TX509Certificate::GetEncodeCert() const {
    if (!cert->current) return {};
    // A null pointer makes i2d_X509 allocate the buffer; the bytes are copied before OPENSSL_free
    // releases it.
    unsigned char* der = nullptr;
    const int length = i2d_X509(cert->current->x509.get(), &der);
    if (length <= 0) return {};
    const QByteArray bytes(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    return QString::fromLatin1(bytes.toBase64());
}
