// Signing a trip message with two containers: signatures per second of the
// signer, beside one run of the `xmlsec1 --sign` command on the same message
// (the command pays for a process start and for reading the key each time).
#include "x509_certificate.h"
#include "x509_signer.h"
#include "test_env.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <benchmark/benchmark.h>
#include <openssl/pem.h>

#include <stdexcept>

namespace {

// Times the in-process signer against the command-line tool on one fixed trip message. A single
// workstation, built on first use, makes a demo certificate, loads it and binds the signer to it.
// The first benchmark signs the message text directly; the second needs files, so the workstation
// signs the message once, blanks the computed values to get a template, and exports the same key
// as PEM. Both prepare their input before the timed loop.
QString trip_message() {
    QStringList lines{"<DAE xmlns=\"http://www.aduanas.gub.uy/LUCIA/DAE\">", "<TipoDocumento>4</TipoDocumento>",
                      "<IdDocumento>210000000012</IdDocumento>",
                      "<FechaHoraDocumentoElectronico>2023-06-13T14:05:09</FechaHoraDocumentoElectronico>",
                      "<CodigoIntercambio>VIAJES</CodigoIntercambio>", "<Objeto>", "<Movimientos>", "<Movimiento>",
                      "<Viaje>2023001234</Viaje>", "<Ordinal>3</Ordinal>", "<Recinto>1920</Recinto>",
                      "<EntradaSalida>E</EntradaSalida>", "<Matricula>SBA1234</Matricula>", "<Fecha>20230613</Fecha>",
                      "<Hora>14:05</Hora>", "<Operacion>02</Operacion>", "<Ultimo>N</Ultimo>",
                      "<BalanzaPesoVacio>0000</BalanzaPesoVacio>", "<BalanzaPesoLleno>0000</BalanzaPesoLleno>",
                      "<DistanciaBalanza>          0.000</DistanciaBalanza>", "<EnviaContingencia>N</EnviaContingencia>",
                      "<Contenedores>"};
    // Gives the codes MSCU-123451-7 and MSCU-123452-7; a different count changes the size of the
    // message both benchmarks sign.
    for (int i = 1; i <= 2; ++i)
        lines << "<Contenedor>" << QString("<ContenedorCodigo>MSCU-12345%1-7</ContenedorCodigo>").arg(i) << "</Contenedor>";
    lines << "</Contenedores>" << "<Precintos>" << "</Precintos>" << "<Actas>" << "</Actas>" << "</Movimiento>"
          << "</Movimientos>" << "</Objeto>" << "</DAE>";
    return lines.join("\r\n");
}

struct Workstation {
    // Members are destroyed in reverse order, so the signer goes before the certificate it was
    // given, and the test environment goes last.
    zt::TestEnv env;
    TX509Certificate certificado;
    TX509Signer firmador;

    Workstation() {
        QProcess script;
        // The script has to finish before the load below, and the company name passed here is the
        // common name the load asks for: change one and the other must follow.
        script.start("bash", {ZARPEL_SOURCE_DIR "/scripts/make_demo_cert.sh", env.path("data/Velmora/certs/MY"),
                              env.path("ca.pem"), "Empresa Demo SA", "210000000012"});
        // -1 waits without a time limit; a script that cannot start also makes waitForFinished
        // return false and ends in the exception.
        if (!script.waitForFinished(-1) || script.exitCode() != 0) throw std::runtime_error("demo certificate");
        if (!certificado.LoadByCommonName("Empresa Demo SA")) throw std::runtime_error("load certificate");
        firmador.AssignX509Certificate(certificado, true, false);
        firmador.SetAddX509Certificate(true);
    }

    void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("write");
        f.write(bytes);
    }

    // The command's input: the signed message with its digest and values emptied.
    QString writeTemplateAndKey() {
        // Signing first yields the complete signature structure, so the template needs no
        // hand-written copy of it. The pattern matches only unprefixed tags without attributes:
        // <DigestValue>abc</DigestValue> becomes <DigestValue></DigestValue>.
        QString tpl = firmador.SignXml(trip_message());
        for (const char* element : {"DigestValue", "SignatureValue", "X509Certificate"})
            tpl.replace(QRegularExpression(QString("<%1>[^<]*</%1>").arg(element)), QString("<%1></%1>").arg(element));
        writeFile(env.path("template.xml"), tpl.toUtf8());
        // Key and certificate go one after the other into the same PEM file; the null cipher
        // argument writes the key without encryption, so the command needs no passphrase.
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PrivateKey(bio, certificado.cert->current->key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        PEM_write_bio_X509(bio, certificado.cert->current->x509.get());
        char* data = nullptr;
        // data points into the BIO's own buffer. QByteArray copies the bytes, so BIO_free may
        // follow only after that copy is made.
        const long size = BIO_get_mem_data(bio, &data);
        writeFile(env.path("key.pem"), QByteArray(data, size));
        BIO_free(bio);
        QFile::setPermissions(env.path("key.pem"), QFile::ReadOwner | QFile::WriteOwner);
        return env.path("template.xml");
    }
};

Workstation& workstation() {
    // Built once, at the first call, and kept for both benchmarks, so the certificate script runs
    // outside the timed loops.
    static Workstation w;
    return w;
}

void BM_SignTripMessage(benchmark::State& state) {
    Workstation& w = workstation();
    const QString message = trip_message();
    for (auto _ : state) benchmark::DoNotOptimize(w.firmador.SignXml(message));
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items_per_second = signatures per second");
}
BENCHMARK(BM_SignTripMessage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Xmlsec1CommandSign(benchmark::State& state) {
    Workstation& w = workstation();
    const QString tpl = w.writeTemplateAndKey();
    for (auto _ : state) {
        QProcess xmlsec1;
        // Each round starts a new process and names the same output file; the template and the key
        // are only read.
        xmlsec1.start("xmlsec1", {"--sign", "--privkey-pem", w.env.path("key.pem"), "--output",
                                  w.env.path("signed.xml"), tpl});
        if (!xmlsec1.waitForFinished(-1) || xmlsec1.exitCode() != 0) {
            state.SkipWithError("xmlsec1 --sign failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
// The signing happens in a child process, which this process's CPU time would miss, hence real
// time. The round count is fixed at 20.
BENCHMARK(BM_Xmlsec1CommandSign)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
