/*
 * Finds a company's certificate in a store folder by exact common name, sorting the matches into
 * valid, expired and not yet valid. Validity is compared in UTC, while dates shown and days
 * counted use local time. The reason text follows the same precedence as the search: valid,
 * expired, future.
 */
#include "certificado_empresa.h"

#include "cert_file_reader.h"
#include "cert_store.h"
#include "x509_names.h"

#include <QDateTime>

#include <openssl/x509.h>

namespace zarpel {
namespace {

QString common_name(const StoredCertificate& c) {
    return name_attribute(X509_get_subject_name(c.x509.get()), NID_commonName);
}

QString dia(const QDateTime& utc) { return utc.toLocalTime().toString("dd/MM/yyyy"); }

}  // namespace

CertificadoEmpresa busco_certificado_empresa(const QString& folder, const QString& nombre) {
    CertificadoEmpresa c;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const StoredCertificatePtr& stored : read_cert_store(folder)) {
        if (common_name(*stored) != nombre) continue;
        // The end instant itself already counts as expired, the start instant as valid.
        if (now >= stored->notAfter()) {
            if (!c.vencido || c.vencido->notAfter() < stored->notAfter()) c.vencido = stored;
        } else if (now < stored->notBefore()) {
            c.futuro = stored;
        } else {
            c.vigente = stored;
        }
    }
    // vencido and futuro can be set next to vigente, so the order of these tests matters.
    const StoredCertificatePtr& found = c.vigente ? c.vigente : c.vencido ? c.vencido : c.futuro;
    c.protegido = found && cert_file_kind(found->file) == CertFileKind::Pkcs12 && pkcs12_needs_password(found->file);
    return c;
}

QString motivo_sin_certificado(const QString& nombre, const CertificadoEmpresa& c) {
    if (c.vigente) return {};
    if (c.vencido) return QString("El certificado %1 vencio el %2").arg(nombre, dia(c.vencido->notAfter()));
    if (c.futuro) return QString("El certificado %1 no es valido hasta el %2").arg(nombre, dia(c.futuro->notBefore()));
    return "No se encontro certificado Digital de " + nombre;
}

int dias_hasta_vencer(const StoredCertificate& c) {
    // At UTC-3, an end at 01:00 UTC on the 12th falls on the 11th: counted from the 10th, 1 day,
    // not 2.
    return static_cast<int>(QDate::currentDate().daysTo(c.notAfter().toLocalTime().date()));
}

}  // namespace zarpel
