#pragma once
// A gate on fresh databases of one engine with what the operator's waits need: the
// demo company certificate, the demo voucher template, DUA 000123/2026 in the
// sandbox's DUA folder, the sandbox's DUA service and relay on loopback inside the
// process, and a relay that accepts every trip at once. The four tabs are on.
//
// A process holds one such gate: the private ODBC list and the settings folders
// belong to the last test environment made, so scripts/bench.sh runs each engine's
// benchmarks in a process of their own (--benchmark_filter=/SQLite, /PostgreSQL).
#include "busqueda_dua.h"
#include "database_bench.h"
#include "dua_service.h"
#include "dua_xml.h"
#include "folders.h"
#include "puesto.h"
#include "relay_paths.h"
#include "relay_service.h"
#include "sandbox_server.h"
#include "settings.h"
#include "pt_documentos.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <httplib.h>

namespace zb {

struct Gate {
    zt::TestEnv env;
    QString zarpel, ze1920;
    std::unique_ptr<SandboxServer> sandbox;
    DocumentoDua documento;  // the DUA puestoConDua found
    // The sandbox's relay checks the signature with the xmlsec1 command, a process
    // start that is the stand-in's cost, not the gate's; this one answers at once.
    std::unique_ptr<SandboxServer> relayInmediato;

    explicit Gate(zt::Engine engine) {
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
        addDua("000123", 2026);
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

    // The DUA service's answer for `numero`/`ano`: the test answer (two containers,
    // two planned exits) for deposit 1920.
    void addDua(const QString& numero, int ano) {
        QFile dua(env.path(QString("dua/%1-%2.xml").arg(numero).arg(ano)));
        if (!dua.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the DUA answer");
        dua.write(DuaXml{}.toXml().toUtf8());
    }

    AliasBases alias() const { return {zarpel, ze1920, "WS_bench"}; }

    // The workstation opened on this gate, with DUA 000123/2026 downloaded and stored.
    std::unique_ptr<Puesto> puestoConDua(benchmark::State& state) {
        salvo_registro("RELAYHOST", sandbox->url());
        AperturaPuesto apertura = Puesto::abro(alias());
        if (!apertura.puesto) {
            state.SkipWithError(qPrintable(apertura.fallo));
            return nullptr;
        }
        std::unique_ptr<Puesto> puesto = std::move(apertura.puesto);
        const ResultadoDua r = busco_dua(*puesto, "000123", 2026);
        if (!r.encontrado()) {
            state.SkipWithError("DUA not stored");
            return nullptr;
        }
        documento = r.documento;
        return puesto;
    }
};

inline Gate& gate(zt::Engine engine) { return fixture_for<Gate>(engine); }

}  // namespace zb
