// The whole road of a trip message: built, signed with a company certificate,
// zipped and uploaded by the relay client to zarpel-sandbox, and the answer read.
#include "child_process.h"
#include "https_client.h"
#include "mensaje_viaje.h"
#include "respuesta_dna.h"
#include "settings.h"
#include "soap_dna.h"
#include "test_env.h"
#include "x509_certificate.h"
#include "x509_signer.h"
#include "zip_en_memoria.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A demo company certificate and the authority that issued it.
struct DemoCertificate {
    QString p12;
    QString ca;
};

// Each call runs the script for its own folder and gives a certificate with its own authority. The
// .p12 path must match the name the script writes under "store", while the authority's path is
// handed to it as an argument.
DemoCertificate makeDemoCertificate(const QString& folder) {
    const DemoCertificate c{folder + "/store/demo-210000000012.p12", folder + "/ca.pem"};
    const auto r = ct::run_program("bash", {ZARPEL_SOURCE_DIR "/scripts/make_demo_cert.sh", folder + "/store", c.ca});
    // Throwing here stops the suite at the real cause, before the tests meet a certificate that
    // does not exist.
    if (r.exitCode != 0) throw std::runtime_error("make_demo_cert.sh failed");
    return c;
}

// The lines of one complete movement, with two ways to spoil it: "extraMovement" goes after the
// closing tag and so becomes a second Movimiento, and "withPlate" false leaves out Matricula. The
// Ñ in the container remark takes a non-ASCII letter through signing, zipping and upload.
QStringList movementBody(const QString& extraMovement = {}, bool withPlate = true) {
    QStringList body{"<Movimiento>", "<Viaje>2023UY0001</Viaje>", "<Ordinal>1</Ordinal>", "<Recinto>1234</Recinto>",
                     "<EntradaSalida>E</EntradaSalida>"};
    if (withPlate) body << "<Matricula>STP1234</Matricula>";
    body << "<Fecha>20230613</Fecha>" << "<Hora>14:05</Hora>" << "<Operacion>02</Operacion>" << "<Ultimo>N</Ultimo>"
         << "<BalanzaPesoVacio>0000</BalanzaPesoVacio>" << "<BalanzaPesoLleno>0000</BalanzaPesoLleno>"
         << "<DistanciaBalanza>          0.000</DistanciaBalanza>" << "<EnviaContingencia>N</EnviaContingencia>"
         << "<Contenedores>" << "<Contenedor>" << "<ContenedorCodigo>ABCD-123456-7</ContenedorCodigo>"
         << QString::fromUtf8("<ContenedorObservacion>SEÑAL ROTA</ContenedorObservacion>") << "</Contenedor>"
         << "</Contenedores>" << "<Precintos>" << "</Precintos>" << "<Actas>" << "</Actas>" << "</Movimiento>";
    if (!extraMovement.isEmpty()) body << extraMovement;
    return body;
}

// Shares one sandbox process and two certificates among the tests of the suite, while env is new
// for each test. A message goes from trip() to sign() to send(), which returns the parsed answer,
// and onlyRow() reduces that to its row. Tests step in between these stages to alter, swap or skip
// one.
class SandboxRelay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        company = makeDemoCertificate(folder->path() + "/empresa");
        stranger = makeDemoCertificate(folder->path() + "/ajena");
        // Only the authority of "company" is passed as trusted, which is what makes "stranger"
        // unknown. Port 0 asks for a free port, so the real address has to be read from the first
        // line the process prints.
        sandbox = new ct::ChildProcess(ZARPEL_SANDBOX_BIN, {"--port", "0", "--trusted-ca", company.ca});
        const QString banner = QString::fromLocal8Bit(sandbox->readLine());
        // Without a match captured(0) is empty, and SetUp() then fails each test with a clear
        // message.
        baseUrl = QRegularExpression("http://127\\.0\\.0\\.1:\\d+").match(banner).captured(0);
    }
    static void TearDownTestSuite() {
        // The process goes before the folder that holds its authority file.
        delete sandbox;
        delete folder;
    }

    void SetUp() override {
        ASSERT_FALSE(baseUrl.isEmpty()) << "the sandbox did not start";
        // Repeated for each test because the setting belongs to env, which is constructed anew
        // every time.
        salvo_registro("RELAYHOST", baseUrl);
    }

    static QString sign(const QStringList& lines, const DemoCertificate& with) {
        TX509Certificate cert;
        // A certificate that fails to load would otherwise show up later as a puzzling refusal by
        // the sandbox.
        if (!cert.LoadFromPfx(with.p12, "")) throw std::runtime_error("cannot load the demo certificate");
        TX509Signer signer;
        signer.AssignX509Certificate(cert, true, false);
        signer.SetAddX509Certificate(true);
        return signer.SignXml(zarpel::texto_mensaje(lines));
    }
    static QStringList trip(const QStringList& body = movementBody()) {
        return zarpel::armo_mensaje_viaje("210000000012", QDateTime::currentDateTime(), body);
    }
    // Takes the text as it is, signed or not, so tests can also pass altered and unsigned messages
    // along the same road.
    static zarpel::RespuestaDna send(const QString& signedText) {
        TSoapDNA dna;
        QStringList dae{signedText};
        return zarpel::leo_respuesta_dna(dna.RequestSoapDna("VIAJES", dae, "", "", false));
    }
    // Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value.
    // When there are no rows, value(0) gives a default row, so the caller's checks fail instead of
    // reading out of range.
    static zarpel::FilaRespuesta onlyRow(const zarpel::RespuestaDna& r) {
        EXPECT_TRUE(r.leida);
        EXPECT_EQ(r.filas.size(), 1);
        return r.filas.value(0);
    }

    zt::TestEnv env;
    static inline QTemporaryDir* folder = nullptr;
    static inline DemoCertificate company;
    static inline DemoCertificate stranger;
    static inline ct::ChildProcess* sandbox = nullptr;
    static inline QString baseUrl;
};

TEST_F(SandboxRelay, SignedTripIsAcceptedWithANewMovementNumber) {
    const zarpel::FilaRespuesta first = onlyRow(send(sign(trip(), company)));
    const zarpel::FilaRespuesta second = onlyRow(send(sign(trip(), company)));

    EXPECT_TRUE(first.acepta);
    EXPECT_EQ(first.icono, zarpel::IconoRespuesta::Aceptado);
    EXPECT_GT(first.movimientoDna, 0);
    EXPECT_TRUE(second.acepta);
    // The two trips are signed and sent separately, so a sandbox that gave out one fixed number
    // would fail here.
    EXPECT_NE(second.movimientoDna, first.movimientoDna);
}

TEST_F(SandboxRelay, DevelopmentPathAnswersLikeTheOther) {
    // Set before send() constructs its TSoapDNA. RELAYHOST still names the same sandbox, so the
    // trip must be accepted there as well.
    salvo_registro_entero("DESA", 1);
    EXPECT_TRUE(onlyRow(send(sign(trip(), company))).acepta);
}

TEST_F(SandboxRelay, ChangedCharacterBreaksTheSignature) {
    QString signedText = sign(trip(), company);
    // If the container code were missing, replace() would change nothing and the message would go
    // out with its signature intact.
    ASSERT_TRUE(signedText.contains("ABCD-123456-7"));
    // One digit changes after signing. The XML stays well formed and complete, so the signature is
    // the only thing that can fail.
    signedText.replace("ABCD-123456-7", "ABCD-123456-8");

    const zarpel::FilaRespuesta row = onlyRow(send(signedText));

    EXPECT_FALSE(row.acepta);
    EXPECT_EQ(row.icono, zarpel::IconoRespuesta::Rechazado);
    EXPECT_EQ(row.descripcion, "Firma digital invalida");
}

TEST_F(SandboxRelay, SignatureOfAnUnknownAuthorityIsRefused) {
    // The message is correctly signed, but under an authority that the sandbox was not told to
    // trust; the answer is the same as for a broken signature.
    const zarpel::FilaRespuesta row = onlyRow(send(sign(trip(), stranger)));
    EXPECT_EQ(row.icono, zarpel::IconoRespuesta::Rechazado);
    EXPECT_EQ(row.descripcion, "Firma digital invalida");
}

TEST_F(SandboxRelay, UnsignedMessageIsRefused) {
    // The trip goes out without passing through sign(), so it carries no signature at all.
    const zarpel::FilaRespuesta row = onlyRow(send(zarpel::texto_mensaje(trip())));
    EXPECT_EQ(row.descripcion, "Firma digital invalida");
}

TEST_F(SandboxRelay, BadStructureIsRefusedWithItsReason) {
    struct Case {
        QStringList lines;
        const char* reason;
    };
    QStringList otherCode = trip();
    // Done before signing, so the signature is valid and the refusal comes from the code alone.
    // The pattern includes the tag, which keeps the replacement to that one element.
    otherCode.replaceInStrings("<CodigoIntercambio>VIAJES<", "<CodigoIntercambio>STOCK<");
    // Each entry breaks one thing: a second movement, giving the count of 2 in the reason, a
    // missing plate, a code of another service, and a root that is not DAE.
    const Case cases[] = {
        {trip(movementBody("<Movimiento></Movimiento>")), "El mensaje debe tener un Movimiento y tiene 2"},
        {trip(movementBody({}, false)), "Falta el campo Matricula del Movimiento"},
        {otherCode, "El Codigo de Intercambio STOCK no corresponde a este servicio (VIAJES)"},
        {QStringList{"<Otro>", "<CodigoIntercambio>VIAJES</CodigoIntercambio>", "</Otro>"}, "No hay Root"},
    };
    for (const Case& c : cases) {
        // Signed with the trusted certificate, so that the check of the signature does not hide
        // the reason under test.
        const zarpel::FilaRespuesta row = onlyRow(send(sign(c.lines, company)));
        EXPECT_EQ(row.icono, zarpel::IconoRespuesta::Rechazado);
        EXPECT_EQ(row.descripcion, c.reason);
    }
}

// Posts straight to the service path with THttpsClient, because the relay client used by send()
// packs the message itself and leaves no room for a bad archive.
TEST_F(SandboxRelay, UploadWithoutTheMessageEntryIsRefused) {
    struct Case {
        QByteArray archive;
        const char* fileName;
        const char* reason;
    };
    // A real zip whose entry has the wrong name, plain text, and zero bytes. The last two get the
    // same reason, as neither can be opened as an archive.
    const Case cases[] = {
        {zarpel::zip_con_una_entrada("OTRO.xml", "<DAE/>"), "VIAJES.xml",
         "No se encontro el mensaje VIAJES.xml en el archivo enviado"},
        {"esto no es un zip", "VIAJES.xml", "El archivo enviado no es un ZIP con un unico mensaje"},
        {QByteArray(), "VIAJES.xml", "El archivo enviado no es un ZIP con un unico mensaje"},
    };
    for (const Case& c : cases) {
        // A new buffer for each case, since PostFile takes it over through the move.
        auto stream = std::make_unique<QBuffer>();
        // Has to come before open(), because QBuffer ignores setData() while it is open.
        stream->setData(c.archive);
        stream->open(QIODevice::ReadOnly);
        THttpsClient client;
        const QString answer = client.PostFile(baseUrl + "/soap/asviajes.exe", std::move(stream), c.fileName);
        EXPECT_EQ(onlyRow(zarpel::leo_respuesta_dna(answer)).descripcion, c.reason);
    }
    THttpsClient plain;
    // A plain Post has no multipart body, so the sandbox finds no "userfile" part and stops before
    // it looks at any archive.
    const QString answer = plain.Post(baseUrl + "/soap/asviajes.exe", QStringList{"<DAE/>"});
    EXPECT_EQ(onlyRow(zarpel::leo_respuesta_dna(answer)).descripcion, "No se encontro el archivo userfile en el envio");
}

// Checks the exit code 2 for two bad command lines: one without --trusted-ca, the other with a
// port that is not a number and an existing file that is no certificate.
TEST(SandboxCommandLine, RefusesToStartWithoutTrustedAuthorities) {
    EXPECT_EQ(ct::run_program(ZARPEL_SANDBOX_BIN, {"--port", "0"}).exitCode, 2);
    EXPECT_EQ(ct::run_program(ZARPEL_SANDBOX_BIN, {"--port", "x", "--trusted-ca", "/etc/hostname"}).exitCode, 2);
}

}  // namespace
