// zarpelctl ingreso: the registration of the gate, run from the command line
// against the sandbox, with the workstation's own data sources and certificate.
#include "cert_store.h"
#include "ctl_gate_test.h"
#include "test_certificates.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QProcess>

namespace {

using zt::CtlRun;

class CtlIngreso : public CtlGateTest {
protected:
    void SetUp() override {
        CtlGateTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("insert into tiposDeCamiones (id, descripcion, tipo, activo) values (2, 'Semirremolque', 2, 1)");
        exec("insert into transportistas (id, nombre, activo) values (3, 'Transportes del Sur', 1)");
        exec("insert into camiones (id, matricula, chofer, tipo, empresa, activo) values (10, 'SBB4321', 0, 2, 3, 1)");
        exec("insert into choferes (id, nombre, activo) values (6, 'Pedro Silva', 1)");
    }
    static CtlRun zarpelctl(const QStringList& args) {
        return zt::run_program(ZARPEL_CTL_BIN, QStringList{"ingreso"} + args);
    }
};

TEST_P(CtlIngreso, RegistersATruckPrintsTheAnswersAndWritesTheVoucher) {
    const QString pdf = env->path("voucher1.pdf");
    const CtlRun r = zarpelctl({"123", "2026", "1", "--matricula", "SBA1234", "--empresa", "3", "--semi", "10",
                                "--chofer", "6", "--observaciones", "SIN NOVEDAD", "--voucher-pdf", pdf});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err + r.out);
    EXPECT_EQ(r.out, "Respuesta: ACEPTADO [Viaje registrado] \nMovimiento: 000001\nEstado: ING\n");
    EXPECT_EQ(rows("select estado, ordinalentrada, matriculaZorra, observacion from movimientos"),
              QStringList{"ING|4501|10|SIN NOVEDAD"});
    // The driver who brought it now drives the truck, and the voucher names him.
    EXPECT_EQ(text("select empresa, chofer from camiones where matricula = 'SBA1234'"), "3|6");
    EXPECT_TRUE(QFile::exists(pdf));
    QProcess pdftotext;
    pdftotext.start("pdftotext", {pdf, "-"});
    pdftotext.waitForFinished(-1);
    EXPECT_TRUE(pdftotext.readAllStandardOutput().contains("Pedro Silva"));
    EXPECT_EQ(QDir(voucherDir()).entryList({"voucher*.rtf"}), QStringList{"voucherzarpel.rtf"});
}

TEST_P(CtlIngreso, LeavesOutTheContainersNamedAndRefusesWhatItCannotDo) {
    const CtlRun sin = zarpelctl({"123", "2026", "2", "--matricula", "SCD5678", "--sin", "TGHU5551235"});
    ASSERT_EQ(sin.exitCode, 0) << qPrintable(sin.err);
    EXPECT_EQ(rows("select numero, idMovimiento from contenedores where numero <> 'MSCU1234566' order by numero"),
              QStringList({"CSQU3054383|1", "TGHU5551235|0"}));
    ASSERT_EQ(receivedTrips().size(), 1);
    EXPECT_FALSE(receivedTrips().first().contains("TGHU5551235"));

    const struct {
        QStringList args;
        int exitCode;
        const char* says;
    } cases[] = {
        {{"123", "2026", "2", "--matricula", "SCD5678"}, 1, "ya fue registrado (ING) por otro puesto"},
        {{"123", "2026", "7", "--matricula", "SCD5678"}, 1, "no tiene la salida prevista 7"},
        {{"123", "2026", "1", "--matricula", "SBA1234", "--sin", "NOES0000000"}, 2, "no sale con la salida 1"},
        {{"999", "2026", "1", "--matricula", "SBA1234"}, 1, "El servicio de DUA no tiene el DUA 000999/2026"},
        {{"12a", "2026", "1", "--matricula", "SBA1234"}, 1, "El servicio de DUA no tiene el DUA 000012/2026"},
        {{"123", "2026", "1"}, 2, "uso: zarpelctl ingreso"},
        {{"123", "2026", "1", "--matricula", "SBA1234", "--chofer", "x"}, 2, "uso: zarpelctl ingreso"},
        {{"0", "2026", "1", "--matricula", "SBA1234"}, 2, "uso: zarpelctl ingreso"},
    };
    for (const auto& c : cases) {
        const CtlRun r = zarpelctl(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << qPrintable(c.args.join(" "));
        EXPECT_TRUE(r.err.contains(c.says)) << qPrintable(c.args.join(" ") + ": " + r.err);
    }
    EXPECT_EQ(receivedTrips().size(), 1);
    EXPECT_EQ(rows("select ordinalDNA, estado from movimientos"), QStringList{"2|ING"});
}

// A carrier, semi-trailer or driver id that is not master data in use is refused naming the
// option and the id, before the DUA search stores anything and before anything is sent.
TEST_P(CtlIngreso, AnIdThatIsNotMasterDataInUseIsRefusedBeforeAnythingIsStored) {
    exec("insert into transportistas (id, nombre, activo) values (4, 'Fletes de Baja', 0)");
    exec("insert into choferes (id, nombre, activo) values (7, 'Jose Retirado', 0)");
    const struct {
        QStringList ids;
        const char* says;
    } cases[] = {
        {{"--empresa", "99"}, "zarpelctl ingreso --empresa 99: no hay ningun transportista con ese id"},
        {{"--empresa", "4"}, "zarpelctl ingreso --empresa 4: ese transportista esta dado de baja (inactivo)"},
        {{"--semi", "99"}, "zarpelctl ingreso --semi 99: no hay ningun semirremolque ni camion con ese id"},
        {{"--chofer", "99"}, "zarpelctl ingreso --chofer 99: no hay ningun chofer con ese id"},
        {{"--chofer", "7"}, "zarpelctl ingreso --chofer 7: ese chofer esta dado de baja (inactivo)"},
        {{"--empresa", "3", "--semi", "10", "--chofer", "99"}, "--chofer 99: no hay ningun chofer"},
    };
    for (const auto& c : cases) {
        const CtlRun r = zarpelctl(QStringList{"123", "2026", "1", "--matricula", "SBA1234"} + c.ids);
        EXPECT_EQ(r.exitCode, 2) << qPrintable(c.ids.join(" "));
        EXPECT_TRUE(r.err.contains(c.says)) << qPrintable(c.ids.join(" ") + ": " + r.err);
    }
    EXPECT_TRUE(rows("select id from documentos").isEmpty());
    EXPECT_TRUE(rows("select id from movimientos").isEmpty());
    EXPECT_TRUE(receivedTrips().isEmpty());
}

// An expired company certificate is named with its end, not as missing; nothing is sent.
TEST_P(CtlIngreso, AnExpiredCertificateIsNamedWithTheDayItEnded) {
    const QString store = zarpel::personal_store_dir();
    QFile::remove(store + "/empresa.p12");
    zt::CertRequest request = zt::company(kCompanyName);
    request.notBefore = QDateTime::currentDateTimeUtc().addDays(-400);
    request.notAfter = QDateTime::currentDateTimeUtc().addDays(-5);
    const auto cert = zt::authority().issue(request, zt::company_key());
    zt::write_p12(store + "/empresa.p12", cert.get(), zt::company_key());
    const CtlRun r = zarpelctl({"123", "2026", "1", "--matricula", "SBA1234"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("El certificado Empresa Demo SA vencio el " +
                               request.notAfter.toLocalTime().toString("dd/MM/yyyy")))
        << qPrintable(r.err);
    EXPECT_TRUE(receivedTrips().isEmpty());
}

// A typed text that cannot be stored stops the command before the DUA search, which
// would store the DUA: nothing at all is written and nothing is sent.
TEST_P(CtlIngreso, ATypedTextThatCannotBeStoredIsRefusedBeforeTheSearch) {
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"--matricula", "SBA12345678901234567X"}, "Matricula: admite hasta 20 caracteres y tiene 21; no se guardo nada"},
        {{"--matricula", "SBA\x1b" "1234"}, "Matricula: tiene un caracter de control en la posicion 4; no se guardo nada"},
        {{"--matricula", "   "}, "Matricula: falta la matricula del camion; no se guardo nada"},
        {{"--matricula", "SBA1234", "--observaciones", QString(10000, 'o')},
         "Observaciones: admite hasta 255 caracteres y tiene 10000; no se guardo nada"},
    };
    for (const auto& c : cases) {
        const CtlRun r = zarpelctl(QStringList{"123", "2026", "1"} + c.args);
        EXPECT_EQ(r.exitCode, 2) << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith(QString(c.says) + "\n")) << qPrintable(r.err);
    }
    EXPECT_EQ(text("select count(*) from documentos") + text("select count(*) from movimientos"), "00");
    EXPECT_EQ(receivedTrips().size(), 0);
}

TEST_P(CtlIngreso, ATripCustomsDidNotAcceptEndsNonZeroAndPending) {
    setup.relayTrustsCompany = false;
    sandbox.reset();
    startSandbox();
    const CtlRun r = zarpelctl({"123", "2026", "1", "--matricula", "SBA1234"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("Respuesta: RECHAZADO")) << qPrintable(r.out);
    EXPECT_TRUE(r.out.contains("Estado: PEN"));
    EXPECT_EQ(rows("select estado from movimientos"), QStringList{"PEN"});
}

TEST_P(CtlIngreso, SendsAPendingTripAgainAndRefusesAnyOtherMovement) {
    setup.relayTrustsCompany = false;
    sandbox.reset();
    startSandbox();
    ASSERT_EQ(zarpelctl({"123", "2026", "1", "--matricula", "SBA1234"}).exitCode, 1);
    EXPECT_EQ(rows("select id, estado from movimientos"), QStringList{"1|PEN"});

    setup.relayTrustsCompany = true;
    sandbox.reset();
    startSandbox();
    const QString pdf = env->path("reenvio.pdf");
    const CtlRun again = zarpelctl({"--reenviar", "1", "--voucher-pdf", pdf});
    ASSERT_EQ(again.exitCode, 0) << qPrintable(again.err + again.out);
    EXPECT_TRUE(again.out.contains("Respuesta: ACEPTADO [Viaje registrado]"));
    EXPECT_EQ(rows("select id, estado, ordinalentrada from movimientos"), QStringList{"1|ING|4501"});
    EXPECT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(receivedTrips().size(), 2);  // the refused one and this one
    EXPECT_TRUE(receivedTrips().last().contains("<Matricula>SBA1234</Matricula>"));

    const CtlRun twice = zarpelctl({"--reenviar", "1"});
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_TRUE(twice.err.contains("DNA ya acepto el viaje del movimiento 000001 (movimiento DNA 4501)"))
        << qPrintable(twice.err);
    EXPECT_EQ(zarpelctl({"--reenviar", "77"}).exitCode, 1);
    EXPECT_EQ(zarpelctl({"--reenviar", "x"}).exitCode, 2);
    EXPECT_EQ(receivedTrips().size(), 2);
}

// The relay reads the trip and closes the connection without answering, on the host and
// port the command downloaded the DUA from: the trip went out once, the movement stays
// pending and the command ends non-zero.
TEST_P(CtlIngreso, ATripWhoseAnswerIsLostGoesOutOnceAndStaysPending) {
    const auto relay = relayThatDrops();
    const CtlRun r = zarpelctl({"123", "2026", "1", "--matricula", "SBA1234"});
    EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err + r.out);
    EXPECT_TRUE(r.out.contains("No se pudo obtener respuesta desde DNA")) << qPrintable(r.out);
    // The row says that the trip went out, unlike one that was never sent.
    EXPECT_TRUE(r.out.contains(QRegularExpression(
        "\\] Enviado a DNA a las \\d\\d:\\d\\d sin respuesta legible: puede haber quedado registrado "
        "\\(127\\.0\\.0\\.1:\\d+: corto la conexion sin responder\\)\n")))
        << qPrintable(r.out);
    EXPECT_TRUE(r.out.contains("Estado: PEN"));
    EXPECT_EQ(relay->uploads().size(), 1u);
    EXPECT_EQ(rows("select id, estado from movimientos"), QStringList{"1|PEN"});
}

// A trip whose answer was lost may be registered at customs: it is marked sent, a new
// registration of the exit is refused, and going again by the resend needs the
// operator's word; with it, the trip goes out.
TEST_P(CtlIngreso, ATripSentWithoutAnswerGoesAgainOnlyWhenConfirmed) {
    auto relay = relayThatDrops();
    ASSERT_EQ(zarpelctl({"123", "2026", "1", "--matricula", "SBA1234"}).exitCode, 1);
    ASSERT_EQ(relay->uploads().size(), 1u);
    EXPECT_EQ(rows("select id, estado from movimientos"), QStringList{"1|PEN"});
    const QString enviado = text("select FechaEnvioDna from movimientos where id = 1");
    EXPECT_NE(enviado, "") << "the send is recorded before the upload";

    const CtlRun otraVez = zarpelctl({"123", "2026", "1", "--matricula", "SBA1234"});
    EXPECT_EQ(otraVez.exitCode, 1);
    EXPECT_TRUE(otraVez.err.contains(
        "El movimiento 000001 de esta salida ya fue registrado (PEN) por otro puesto: no se vuelve a ingresar"))
        << qPrintable(otraVez.err);
    const CtlRun r = zarpelctl({"--reenviar", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("El viaje ya se envio a DNA el ")) << qPrintable(r.err);
    // The question says why no answer came.
    EXPECT_TRUE(r.err.contains(QRegularExpression("sin respuesta \\(127\\.0\\.0\\.1:\\d+: corto la conexion sin "
                                                  "responder\\): puede quedar registrado dos veces")))
        << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains("¿Reenviar?")) << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains("--confirmo-reenvio")) << qPrintable(r.err);
    EXPECT_EQ(relay->uploads().size(), 1u);

    relay.reset();
    sandbox.reset();
    startSandbox();
    const CtlRun confirmado = zarpelctl({"--reenviar", "1", "--confirmo-reenvio"});
    ASSERT_EQ(confirmado.exitCode, 0) << qPrintable(confirmado.err + confirmado.out);
    EXPECT_TRUE(confirmado.out.contains("Respuesta: ACEPTADO [Viaje registrado]")) << qPrintable(confirmado.out);
    EXPECT_EQ(rows("select id, estado, ordinalentrada from movimientos"), QStringList{"1|ING|4501"});
}

// A trip customs answered and refused is free to go again without a question.
TEST_P(CtlIngreso, ATripCustomsRefusedGoesAgainWithoutAQuestion) {
    setup.relayTrustsCompany = false;
    sandbox.reset();
    startSandbox();
    ASSERT_EQ(zarpelctl({"123", "2026", "1", "--matricula", "SBA1234"}).exitCode, 1);
    EXPECT_EQ(text("select coalesce(FechaEnvioDna, 'nunca') from movimientos where id = 1"), "nunca");
    const CtlRun again = zarpelctl({"--reenviar", "1"});
    EXPECT_FALSE(again.err.contains("El viaje ya se envio")) << qPrintable(again.err);
    EXPECT_EQ(receivedTrips().size(), 2);
}

// The command's data sources are SQLite files; one engine is enough for a tool test.
INSTANTIATE_TEST_SUITE_P(Engines, CtlIngreso, ::testing::Values(zt::Engine::SQLite),
                         [](const auto& info) { return zt::engine_name(info.param).toStdString(); });

}  // namespace
