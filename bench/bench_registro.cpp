// The gate's two waits an operator feels most: the registration of a truck once
// "Ingresar" is pressed (truck, movement and containers stored, trip message
// built, signed, zipped and sent to the sandbox's relay on loopback, answer read
// and applied, voucher written), and the start of the program up to the window
// shown. SQLite, the embedded default.
#include "database_bench.h"
#include "dua_service.h"
#include "dua_xml.h"
#include "folders.h"
#include "frm_principal.h"
#include "puesto.h"
#include "registro_ingreso.h"
#include "relay_paths.h"
#include "relay_service.h"
#include "sandbox_server.h"
#include "settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

struct Fixture {
    zt::TestEnv env;
    QString zarpel, ze1920;
    std::unique_ptr<SandboxServer> sandbox;
    // A relay that accepts every trip at once: the sandbox's own checks the signature with
    // the xmlsec1 command, a process start that is the stand-in's cost, not the gate's.
    std::unique_ptr<SandboxServer> relayInmediato;

    explicit Fixture(zt::Engine engine) {
        zarpel = env.addDatabase("zarpel", engine, zt::Schema::Gate);
        ze1920 = env.addDatabase("ze1920", engine, zt::Schema::Deposit);
        const QString store = zarpel::data_dir() + "/certs/MY";
        QProcess cert;
        cert.start("bash", {ZARPEL_SOURCE_DIR "/scripts/make_demo_cert.sh", store, env.path("ca.pem")});
        cert.waitForFinished(-1);
        if (cert.exitCode() != 0) throw std::runtime_error("make_demo_cert.sh failed");
        salvo_registro("CERT210000000012", "Empresa Demo SA");
        QDir().mkpath(env.path("voucher"));
        QFile::copy(ZARPEL_SOURCE_DIR "/assets/voucher/voucherzarpel.rtf", env.path("voucher/voucherzarpel.rtf"));
        salvo_ini(QString(), "DIRECTORIO", "VOUCHER", env.path("voucher"));
        QDir().mkpath(env.path("dua"));
        QFile dua(env.path("dua/000123-2026.xml"));
        dua.open(QIODevice::WriteOnly);
        dua.write(DuaXml{}.toXml().toUtf8());
        dua.close();
        sandbox::Options o;
        o.duaDir = env.path("dua");
        o.trustedCa = env.path("ca.pem");
        sandbox = std::make_unique<SandboxServer>([o](httplib::Server& s) {
            sandbox::add_dua_service(s, o);
            sandbox::add_relay_service(s, o);
        });
        relayInmediato = std::make_unique<SandboxServer>([](httplib::Server& s) {
            s.Post(zarpel::relay_path("VIAJES").toStdString(), [](const httplib::Request&, httplib::Response& res) {
                const sandbox::Answer acepta{"N", "7700", "Viaje registrado", {}, 4501};
                res.set_content(sandbox::dae_respuesta(acepta).toStdString(), "text/xml");
            });
        });
        salvo_registro("RELAYHOST", sandbox->url());
        for (const char* tab : {"INGRESOS", "OPERACIONES", "MOVIMIENTOS", "ADMINISTRACION"}) salvo_registro_entero(tab, 1);
    }
    AliasBases alias() const { return {zarpel, ze1920, "WS_bench"}; }
};

void BM_Registro(benchmark::State& state) {
    Fixture& f = zb::fixture_for<Fixture>(zt::Engine::SQLite);
    salvo_registro("RELAYHOST", f.sandbox->url());
    QString fallo;
    auto puesto = Puesto::abro(f.alias(), fallo);
    if (!puesto) return state.SkipWithError(qPrintable(fallo));
    Documentos& doc = *puesto->documentosEntrada;
    doc.Seteo_Cod(doc.existe_el_documento("000123", 2026, TIPO_DUA));
    if (!doc.actualizar("000123", 2026)) return state.SkipWithError("DUA not stored");
    // The DUA is downloaded from the sandbox; the trips go to the relay the benchmark names.
    if (state.range(0) == 1) salvo_registro("RELAYHOST", f.relayInmediato->url());
    DatosIngreso datos;
    datos.ordinal = 1;
    datos.matricula = "SBA1234";
    datos.contenedores = QStringList{"MSCU1234566"};
    for (auto _ : state) {
        const ResultadoIngreso r = registro_ingreso(*puesto, doc, datos);
        if (r.estado != "ING") return state.SkipWithError("trip not accepted");
        QFile::remove(puesto->movimientos->imprimo_voucher(puesto->configuracion->dir_voucher, r.idMovimiento));
        state.PauseTiming();
        puesto->movimientos->seteo_estado("PEN", r.idMovimiento);  // the same exit again next round
        state.ResumeTiming();
    }
}
// 0: the sandbox's relay (signature checked by xmlsec1); 1: a relay that accepts at once.
BENCHMARK(BM_Registro)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ArranqueHastaVentana(benchmark::State& state) {
    Fixture& f = zb::fixture_for<Fixture>(zt::Engine::SQLite);
    for (auto _ : state) {
        TfrmPrincipal ventana(f.alias());
        ventana.show();
        QApplication::processEvents();
        if (!ventana.puesto()) return state.SkipWithError(qPrintable(ventana.fallo_arranque()));
    }
}
BENCHMARK(BM_ArranqueHastaVentana)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zarpel::set_program_name("zarpel");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
