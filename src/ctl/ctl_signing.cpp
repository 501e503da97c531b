/*
 * Lists the personal certificate store, imports a PKCS#12 file into it, and signs an XML file with
 * the certificate of a given common name. Results go to standard output and failures to standard
 * error, so the signed text can be redirected to a file. The exit code is 2 for wrong arguments
 * and 1 when the work itself fails.
 */
#include "ctl_signing.h"

#include "cert_store.h"
#include "cert_store_seam.h"
#include "certificado_empresa.h"
#include "importo_certificado.h"
#include "ctl_terminal.h"
#include "text_decoding.h"
#include "x509_certificate.h"
#include "x509_names.h"
#include "x509_signer.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

QString local_text(const QDateTime& utc) { return utc.toLocalTime().toString("dd/MM/yyyy hh:mm:ss"); }

// Both limits are compared in UTC and turned to local time just for display. The start instant
// already counts as valid and the end instant as expired: a certificate ending at 10:00:00 is
// "vencio" at 10:00:00 exactly.
QString validity_state(const zarpel::StoredCertificate& stored) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (now < stored.notBefore()) return "aun no vigente";
    if (now >= stored.notAfter()) return "vencio el " + stored.notAfter().toLocalTime().toString("dd/MM/yyyy");
    return QString("vigente, vence en %1 dias").arg(zarpel::dias_hasta_vencer(stored));
}

// certs importar ARCHIVO: the password from the terminal, or the first line of standard
// input when it is not one; the file goes into the store only once it opened.
int importo(const QString& origen) {
    // When no password could be read, the import is still tried with an empty one, and its result
    // decides what is reported.
    const std::optional<QString> password = ctl::leo_contrasena("Contrasena de " + origen + ": ");
    const zarpel::CertificadoImportado r = zarpel::importo_pkcs12(origen, password.value_or(QString()),
                                                                  zarpel::personal_store_dir());
    // This check must come before the certificate is dereferenced below, because a refused import
    // is reported through its problem text.
    if (!r.problema.isEmpty()) {
        std::fprintf(stderr, "zarpelctl certs importar: %s\n", qPrintable(r.problema));
        return 1;
    }
    const zarpel::StoredCertificate& c = *r.certificado;
    // The name belongs to the certificate: it must not be freed, and it is valid only while the
    // certificate lives.
    const X509_NAME* subject = X509_get_subject_name(c.x509.get());
    std::printf("Importado en %s\n", qPrintable(r.destino));
    std::printf("   Sujeto:    %s\n", qPrintable(zarpel::name_text(subject)));
    std::printf("   RUT:       %s\n", qPrintable(zarpel::rut_of_name_text(zarpel::name_text(subject))));
    std::printf("   Vence:     %s (%d dias)\n", qPrintable(c.notAfter().toLocalTime().toString("dd/MM/yyyy")),
                zarpel::dias_hasta_vencer(c));
    // Importing does not choose the certificate for signing; the printed command shows the setting
    // that does, with the common name already filled in.
    std::printf("El puesto firma con el si CERT<RUT> lo nombra: zarpelctl setting set CERT<RUT> \"%s\"\n",
                qPrintable(zarpel::name_attribute(subject, NID_commonName)));
    return 0;
}

// The serial number is printed in hexadecimal and in decimal, so it can be compared with either
// notation.
void print_certificate(int position, const zarpel::StoredCertificate& stored) {
    const X509_NAME* subject = X509_get_subject_name(stored.x509.get());
    const QString serial = zarpel::serial_hex(stored.x509.get());
    std::printf("%d. %s\n", position, qPrintable(zarpel::name_attribute(subject, NID_commonName)));
    std::printf("   Nombre:    %s\n", qPrintable(stored.friendlyName));
    std::printf("   Vigencia:  %s - %s (%s)\n", qPrintable(local_text(stored.notBefore())),
                qPrintable(local_text(stored.notAfter())), qPrintable(validity_state(stored)));
    std::printf("   Serie:     %s (%s)\n", qPrintable(serial), qPrintable(zarpel::hex_to_decimal(serial)));
    std::printf("   RUT:       %s\n", qPrintable(zarpel::rut_of_name_text(zarpel::name_text(subject))));
    std::printf("   Clave:     %s\n", stored.hasUsableKey() ? "si, utilizable" : "no");
    std::printf("   Archivo:   %s\n", qPrintable(QFileInfo(stored.file).fileName()));
}

}  // namespace

int ctl_certs(const QStringList& args) {
    // Only the exact two-word form imports. A lone "importar" has no file and falls to the usage
    // below.
    if (args.size() == 2 && args[0] == "importar") return importo(args[1]);
    if (!args.isEmpty()) {
        std::fprintf(stderr, "uso: zarpelctl certs [importar ARCHIVO.p12]\n");
        return 2;
    }
    // The handlers must be in place before the store is read, because opening a protected file may
    // ask for its password.
    ctl::pregunto_en_la_terminal();
    const QString folder = zarpel::personal_store_dir();
    std::printf("Almacen: %s\n", qPrintable(folder));
    const auto certificates = zarpel::read_cert_store(folder);
    if (certificates.empty()) std::printf("(sin certificados)\n");
    int position = 0;
    // The position is raised before printing, so the list starts at 1 and follows the order in
    // which the store was read.
    for (const auto& stored : certificates) print_certificate(++position, *stored);
    return 0;
}

int ctl_sign(const QStringList& args) {
    // The order is fixed: the flag, the common name, then the file. A name with spaces must reach
    // the program as one argument.
    if (args.size() != 3 || args[0] != "--cn") {
        std::fprintf(stderr, "uso: zarpelctl sign --cn NOMBRE ARCHIVO\n");
        return 2;
    }
    const QString name = args[1];
    QFile file(args[2]);
    // The file is read before the certificate is looked up, so an unreadable path ends the command
    // without asking for a password.
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "No se pudo leer %s\n", qPrintable(args[2]));
        return 1;
    }
    const QString message = zarpel::decode_text_file(file.readAll());
    ctl::pregunto_en_la_terminal();
    TX509Certificate certificado;
    if (!certificado.LoadByCommonName(name)) {
        std::fprintf(stderr, "%s\n", qPrintable("No se encontro certificado Digital de " + name));
        return 1;
    }
    // A certificate may be found without its private key, and signing needs that key; stopping
    // here gives the reason in words.
    if (!certificado.HasPrivateKey()) {
        std::fprintf(stderr, "Certificado no tiene clave privada\n");
        return 1;
    }
    TX509Signer firmador;
    firmador.AssignX509Certificate(certificado, true, false);
    firmador.SetAddX509Certificate(true);
    const QByteArray signedText = firmador.SignXml(message).toUtf8();
    // Written by length and not as a format, so a percent sign in the XML goes out unchanged. The
    // newline that follows is not part of what the signer returned.
    std::fwrite(signedText.constData(), 1, static_cast<size_t>(signedText.size()), stdout);
    std::fputc('\n', stdout);
    return 0;
}
