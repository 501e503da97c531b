// zarpelctl dua: the technician's check of the DUA service from a workstation.
#include "closed_port.h"
#include "ctl_run.h"
#include "dropping_relay.h"
#include "dua_fixture.h"

#include <QDir>
#include <QFile>

namespace {

using zt::zarpelctl;


}  // namespace

// The command opens the data sources "zarpel" and "ze1920" by name, so the test's
// databases are also listed under those names for the child process.
class CtlDua : public DuaTest {
protected:
    void SetUp() override {
        DuaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        zt::list_gate_databases_for_zarpelctl(*env);
    }
};

TEST_P(CtlDua, DownloadsOneDuaAndPrintsWhatItStored) {
    serve("000517", 2025, DuaXml{});
    const zt::CtlRun r = zarpelctl({"dua", "517", "2025"});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(r.out.contains("DUA 000517/2025 guardado como documento 1")) << qPrintable(r.out);
    EXPECT_TRUE(r.out.contains("Viaje:        MSC2447S"));
    EXPECT_TRUE(r.out.contains("Importador:   1 Importadora del Este SA (documento 2 214455660018)"));
    EXPECT_TRUE(r.out.contains("Contenedores (2):"));
    EXPECT_TRUE(r.out.contains("MSCU1234566"));
    EXPECT_TRUE(r.out.contains("Movimientos previstos (2):"));
    EXPECT_TRUE(r.out.contains(" 2 S  SAL  SCD5678    SCZ0001    05/11/2024 14:30:00")) << qPrintable(r.out);
    EXPECT_EQ(rows("select numero, ano from documentos"), QStringList({"000517|2025"}));
}

// The HTTP client is a module beside the program: a program installed without it says
// which file is missing at its first request, and stores nothing.
TEST_P(CtlDua, WithoutTheHttpModuleTheFirstRequestNamesTheMissingFile) {
    serve("000517", 2025, DuaXml{});
    const QString bin = env->path("sin_modulo/bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QFile::copy(ZARPEL_CTL_BIN, bin + "/zarpelctl"));
    const zt::CtlRun r = zt::run_program(bin + "/zarpelctl", {"dua", "517", "2025"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains("No se puede conectar: falta el modulo de comunicaciones " + env->path("sin_modulo") +
                               "/lib/zarpel/libzarpel_http.so (reinstale el paquete zarpel)"))
        << qPrintable(r.err);
    EXPECT_EQ(rows("select numero from documentos"), QStringList());
}

// On a terminal the wait for the service is shown on standard error, its line rewritten
// every second; written to a file or a pipe, standard error says nothing of it.
TEST_P(CtlDua, OnATerminalTheWaitForTheServiceIsShown) {
    const std::string answer = DuaXml{}.toXml().toStdString();
    zt::DroppingRelay relay([answer](const zt::RawRequest&) { return zt::RawAnswer{200, "text/xml", answer}; },
                            zt::DroppingRelay::none());
    relay.slowDown(zt::DroppingRelay::duaRequests(), 2500);
    salvo_registro("RELAYHOST", relay.url());
    const zt::CtlRun terminal =
        zt::run_program("script", {"-qec", QString(ZARPEL_CTL_BIN) + " dua 517 2025", "/dev/null"});
    ASSERT_EQ(terminal.exitCode, 0) << qPrintable(terminal.out);
    EXPECT_TRUE(terminal.out.contains("Descargando DUA 000517/2025: 1 s de 200 s")) << qPrintable(terminal.out);
    EXPECT_TRUE(terminal.out.contains("DUA 000517/2025 guardado como documento 1")) << qPrintable(terminal.out);

    const zt::CtlRun pipe = zarpelctl({"dua", "517", "2025"});
    ASSERT_EQ(pipe.exitCode, 0) << qPrintable(pipe.err);
    EXPECT_FALSE(pipe.err.contains("Descargando")) << qPrintable(pipe.err);
}

TEST_P(CtlDua, SaysWhyNothingWasStored) {
    const struct {
        QStringList args;
        int exitCode;
        const char* says;
    } cases[] = {
        {{"dua", "999999", "2025"}, 1, "El servicio de DUA no tiene el DUA 999999/2025"},
        {{"dua", "100240", "2024"}, 1, "El Dua esta asignado a otro deposito (1830)"},
        {{"dua", "12a", "2025"}, 1, "El servicio de DUA no tiene el DUA 000012/2025"},  // read as the gate reads it
        {{"dua", "0", "2025"}, 2, "uso: zarpelctl dua NUMERO ANO"},
        {{"dua", "abc", "2025"}, 2, "uso: zarpelctl dua NUMERO ANO"},
    };
    DuaXml other;
    other.depDest = "1830";
    serve("100240", 2024, other);
    for (const auto& c : cases) {
        const zt::CtlRun r = zarpelctl(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << qPrintable(c.args.join(" "));
        EXPECT_TRUE(r.err.contains(c.says)) << qPrintable(r.err);
    }
    EXPECT_EQ(stored(), "0 0 0 0 0");
}

TEST_P(CtlDua, ADownloadThatFailsSaysSoAndShowsNoDocument) {
    serve("000012", 2025, DuaXml{});
    ASSERT_EQ(zarpelctl({"dua", "12a", "2025"}).exitCode, 0);
    salvo_registro("RELAYHOST", "http://127.0.0.1:" + QString::number(zt::closed_port()));
    const zt::CtlRun r = zarpelctl({"dua", "12a", "2025"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("No se pudo descargar el DUA 000012/2025. Intente nuevamente (http://127.0.0.1:")) << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains(": conexion rechazada: nada atiende en ese puerto)")) << qPrintable(r.err);
    EXPECT_FALSE(r.out.contains("guardado como documento")) << qPrintable(r.out);
    EXPECT_EQ(rows("select numero, ano from documentos"), QStringList({"000012|2025"}));
}

// The command's data source is an SQLite file; one engine is enough for a tool test.
INSTANTIATE_TEST_SUITE_P(Engines, CtlDua, ::testing::Values(zt::Engine::SQLite),
                         [](const auto& info) { return zt::engine_name(info.param).toStdString(); });
