/*
 * Lists the personal certificates and signs XML files with one of them. Both commands install the
 * terminal handlers before they touch the store, so that a password question or a warning raised
 * while it is read reaches the user. Signing goes from file to decoded text, to the certificate
 * found by common name, to the signer, and stops at the first step that fails. Questions go to the
 * terminal and errors to standard error.
 */
#include "ctl_signing.h"

#include "cert_store.h"
#include "cert_store_seam.h"
#include "text_decoding.h"
#include "x509_certificate.h"
#include "x509_names.h"
#include "x509_signer.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace {

// Reads a line from the terminal without echo; none without a terminal.
std::optional<QString> ask_on_terminal(const QString& file) {
    // The terminal is opened directly, so the question works even when standard input or output is
    // redirected.
    FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty) return std::nullopt;
    std::fprintf(tty, "Contrasena de %s: ", qPrintable(file));
    std::fflush(tty);
    termios saved {};
    // When the settings cannot be read the password is still asked for, with echo.
    const bool canHide = tcgetattr(fileno(tty), &saved) == 0;
    if (canHide) {
        termios hidden = saved;
        hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also discards what was typed before the question appeared.
        tcsetattr(fileno(tty), TCSAFLUSH, &hidden);
    }
    char buffer[1024] = {};
    const bool read = std::fgets(buffer, sizeof buffer, tty) != nullptr;
    // Restored before the result of the read is looked at, so the echo comes back after a failed
    // read too.
    if (canHide) tcsetattr(fileno(tty), TCSAFLUSH, &saved);
    // The user's Enter was not echoed, so the line is ended here.
    std::fprintf(tty, "\n");
    std::fclose(tty);
    // End of input gives no answer, which differs from Enter alone, an empty password.
    if (!read) return std::nullopt;
    // fgets keeps the line ending, which is not part of the password.
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    const QString password = QString::fromLocal8Bit(line.c_str());
    std::fill(std::begin(buffer), std::end(buffer), '\0');
    return password;
}

void use_terminal_for_store_questions() {
    zarpel::set_pkcs12_password_handler(ask_on_terminal);
    zarpel::set_cert_store_warning_handler(
        [](const QString& message) { std::fprintf(stderr, "aviso: %s\n", qPrintable(message)); });
}

QString local_text(const QDateTime& utc) { return utc.toLocalTime().toString("dd/MM/yyyy hh:mm:ss"); }

// The start of the period counts as valid and its last instant as expired. The comparison is made
// in UTC; only the printed dates are in local time.
QString validity_state(const zarpel::StoredCertificate& stored) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (now < stored.notBefore()) return "aun no vigente";
    if (now >= stored.notAfter()) return "vencido";
    return "vigente";
}

void print_certificate(int position, const zarpel::StoredCertificate& stored) {
    // The name belongs to the certificate and must not be freed.
    const X509_NAME* subject = X509_get_subject_name(stored.x509.get());
    const QString serial = zarpel::serial_hex(stored.x509.get());
    std::printf("%d. %s\n", position, qPrintable(zarpel::name_attribute(subject, NID_commonName)));
    std::printf("   Nombre:    %s\n", qPrintable(stored.friendlyName));
    std::printf("   Vigencia:  %s - %s (%s)\n", qPrintable(local_text(stored.notBefore())),
                qPrintable(local_text(stored.notAfter())), qPrintable(validity_state(stored)));
    // The same serial number twice, in hexadecimal and in decimal.
    std::printf("   Serie:     %s (%s)\n", qPrintable(serial), qPrintable(zarpel::hex_to_decimal(serial)));
    std::printf("   RUT:       %s\n", qPrintable(zarpel::rut_of_name_text(zarpel::name_text(subject))));
    std::printf("   Clave:     %s\n", stored.hasUsableKey() ? "si, utilizable" : "no");
    std::printf("   Archivo:   %s\n", qPrintable(QFileInfo(stored.file).fileName()));
}

}  // namespace

int ctl_certs(const QStringList& args) {
    if (!args.isEmpty()) {
        std::fprintf(stderr, "uso: zarpelctl certs\n");
        return 2;
    }
    use_terminal_for_store_questions();
    const QString folder = zarpel::personal_store_dir();
    std::printf("Almacen: %s\n", qPrintable(folder));
    const auto certificates = zarpel::read_cert_store(folder);
    // An empty store is no error: the command still ends with 0.
    if (certificates.empty()) std::printf("(sin certificados)\n");
    int position = 0;
    for (const auto& stored : certificates) print_certificate(++position, *stored);
    return 0;
}

int ctl_sign(const QStringList& args) {
    if (args.size() != 3 || args[0] != "--cn") {
        std::fprintf(stderr, "uso: zarpelctl sign --cn NOMBRE ARCHIVO\n");
        return 2;
    }
    const QString name = args[1];
    QFile file(args[2]);
    // Read before the certificate is looked for, so a wrong path fails before any password is
    // asked.
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "No se pudo leer %s\n", qPrintable(args[2]));
        return 1;
    }
    const QString message = zarpel::decode_text_file(file.readAll());
    use_terminal_for_store_questions();
    TX509Certificate certificado;
    if (!certificado.LoadByCommonName(name)) {
        std::fprintf(stderr, "%s\n", qPrintable("No se encontro certificado Digital de " + name));
        return 1;
    }
    // Finding the certificate is not enough: one stored without its private key cannot sign.
    if (!certificado.HasPrivateKey()) {
        std::fprintf(stderr, "Certificado no tiene clave privada\n");
        return 1;
    }
    TX509Signer firmador;
    firmador.AssignX509Certificate(certificado, true, false);
    firmador.SetAddX509Certificate(true);
    const QByteArray signedText = firmador.SignXml(message).toUtf8();
    // Written with its length as UTF-8 bytes. Apart from the final newline, this command itself
    // prints nothing else on standard output, so it can be redirected to a file.
    std::fwrite(signedText.constData(), 1, static_cast<size_t>(signedText.size()), stdout);
    std::fputc('\n', stdout);
    return 0;
}
