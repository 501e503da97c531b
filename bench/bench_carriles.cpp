// Lanes on one PostgreSQL gate: N workstations (processes of their own, each with its
// Puesto on the same gate and deposit databases) register trucks at the same time, each
// one its own DUAs' first exits, against one DUA service and a relay that accepts every
// trip at once (the relay's own wait is customs', not the gate's). For 1, 8 and 16
// workstations: registrations per second over the whole run (from the start signal to the
// last workstation's end), the median and the 95th percentile of one registration, and
// the rate against N times one workstation's (linear). Each workstation downloads and
// stores its DUAs and loads its certificate before the start signal.
//
//   bench_carriles [--puestos 1,8,16] [--registros 30] [--salida table.md]
//
// It needs ZARPEL_PG_PORT (with ZARPEL_PG_HOST, ZARPEL_PG_USER, ZARPEL_PG_PASSWORD), as
// the tests do; without it it prints nothing and ends with 0.
#include "busqueda_dua.h"
#include "gate_fixture.h"
#include "dua_service.h"
#include "dua_xml.h"
#include "envio_viaje.h"
#include "folders.h"
#include "puesto.h"
#include "registro_ingreso.h"
#include "relay_paths.h"
#include "relay_service.h"
#include "sandbox_server.h"
#include "settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <cstdio>
#include <httplib.h>
#include <iostream>
#include <string>

namespace {

QString numero_dua(int puesto, int i) { return QString("%1").arg(300000 + puesto * 1000 + i, 6, 10, QChar('0')); }

double percentil(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// One workstation: its DUAs stored, then on the start signal its registrations, each
// timed; one JSON line with the milliseconds of each, or the reason it stopped.
int puesto(const QStringList& args) {
    const AliasBases alias{args.value(0), args.value(1), "WS_bench"};
    const int k = args.value(2).toInt();
    const int n = args.value(3).toInt();
    AperturaPuesto apertura = Puesto::abro(alias);
    if (!apertura.puesto) {
        std::fprintf(stderr, "%s\n", qPrintable(apertura.fallo));
        return 1;
    }
    std::unique_ptr<Puesto> p = std::move(apertura.puesto);
    std::vector<DocumentoDua> documentos;
    for (int i = 0; i < n; ++i) {
        const ResultadoDua r = busco_dua(*p, numero_dua(k, i), 2026);
        if (!r.encontrado()) {
            std::fprintf(stderr, "DUA %s: %s\n", qPrintable(numero_dua(k, i)), qPrintable(r.mensaje));
            return 1;
        }
        documentos.push_back(r.documento);
    }
    (void)p->leo_configuracion();
    if (const QString sinFirma = preparo_firma(*p); !sinFirma.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(sinFirma));
        return 1;
    }
    std::printf("listo\n");
    std::fflush(stdout);
    std::string senal;
    std::getline(std::cin, senal);
    QJsonArray ms;
    for (int i = 0; i < n; ++i) {
        DatosIngreso datos;
        datos.ordinal = 1;
        datos.matricula = QString("S%1%2").arg(k, 2, 10, QChar('0')).arg(i, 3, 10, QChar('0'));
        datos.contenedores = QStringList{"MSCU1234566"};
        QElapsedTimer t;
        t.start();
        const ResultadoIngreso r = registro_ingreso(*p, documentos[static_cast<size_t>(i)], datos);
        ms.append(static_cast<double>(t.nsecsElapsed()) / 1e6);
        if (r.estado != "ING") {
            std::fprintf(stderr, "registration %d: %s\n", i, qPrintable(r.mensaje));
            return 1;
        }
    }
    std::printf("%s\n", QJsonDocument(QJsonObject{{"ms", ms}}).toJson(QJsonDocument::Compact).constData());
    return 0;
}

struct Medida {
    int puestos = 0;
    int registros = 0;
    double segundos = 0;
    std::vector<double> ms;
    QString error;
    double por_segundo() const { return segundos > 0 ? registros / segundos : 0; }
};

// N workstations started, waited for until all are ready, then started together.
Medida mido(zb::Gate& g, int puestos, int porPuesto, int ronda) {
    Medida m{puestos, 0, 0, {}, {}};
    std::vector<std::unique_ptr<QProcess>> hijos;
    for (int k = 0; k < puestos; ++k) {
        const int id = ronda * 100 + k;
        for (int i = 0; i < porPuesto; ++i) g.addDua(numero_dua(id, i), 2026);
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {"--puesto", g.zarpel, g.ze1920, QString::number(id), QString::number(porPuesto)});
        hijos.push_back(std::move(p));
    }
    for (auto& p : hijos) {
        while (!p->canReadLine() && p->state() != QProcess::NotRunning) p->waitForReadyRead(100);
        if (p->readLine().trimmed() != "listo") m.error = QString::fromUtf8(p->readAllStandardError()).trimmed();
    }
    if (!m.error.isEmpty()) {
        for (auto& p : hijos) p->kill(), p->waitForFinished(-1);
        return m;
    }
    QElapsedTimer reloj;
    reloj.start();
    for (auto& p : hijos) p->write("ya\n"), p->waitForBytesWritten(-1);
    for (auto& p : hijos) p->waitForFinished(-1);
    m.segundos = static_cast<double>(reloj.nsecsElapsed()) / 1e9;
    for (auto& p : hijos) {
        const QList<QByteArray> lineas = p->readAllStandardOutput().trimmed().split('\n');
        const QJsonArray ms = QJsonDocument::fromJson(lineas.value(lineas.size() - 1)).object()["ms"].toArray();
        if (p->exitCode() != 0 || ms.size() != porPuesto) {
            m.error = "a workstation failed: " + QString::fromUtf8(p->readAllStandardError()).trimmed();
            continue;
        }
        for (const auto& v : ms) m.ms.push_back(v.toDouble());
        m.registros += porPuesto;
    }
    return m;
}

QString opcion(const QStringList& args, const QString& nombre, const QString& defecto) {
    const int i = args.indexOf(nombre);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : defecto;
}

QString tabla(const std::vector<Medida>& medidas) {
    QStringList l;
    l << "Lanes on PostgreSQL: workstations registering at once, each in a process of its own" << ""
      << "| Workstations | Registrations | Per second | Median | p95 | One workstation × N (linear) | Of linear | Goal | Met |"
      << "|---:|---:|---:|---:|---:|---:|---:|---|---|";
    const double uno = medidas.empty() ? 0 : medidas.front().por_segundo();
    for (const Medida& m : medidas) {
        if (!m.error.isEmpty()) {
            l << QString("| %1 | failed: %2 | | | | | | | |").arg(m.puestos).arg(QString(m.error).replace('|', '/').left(120));
            continue;
        }
        const double lineal = uno * m.puestos;
        const double de = lineal > 0 ? m.por_segundo() / lineal : 0;
        const bool meta = m.puestos <= 8 && m.puestos > 1;
        l << QString("| %1 | %2 | %3/s | %4 ms | %5 ms | %6/s | %7% | %8 | %9 |")
                 .arg(m.puestos)
                 .arg(m.registros)
                 .arg(m.por_segundo(), 0, 'f', 1)
                 .arg(percentil(m.ms, 0.5), 0, 'f', 1)
                 .arg(percentil(m.ms, 0.95), 0, 'f', 1)
                 .arg(lineal, 0, 'f', 1)
                 .arg(100 * de, 0, 'f', 0)
                 .arg(meta ? QStringLiteral("≥ 80% of linear to 8") : QString())
                 .arg(meta ? (de >= 0.8 ? QStringLiteral("yes") : QStringLiteral("**no**")) : QString());
    }
    return l.join('\n') + '\n';
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    zarpel::set_program_name("zarpel");
    const QStringList args = app.arguments();
    if (const int i = args.indexOf("--puesto"); i >= 0) return puesto(args.mid(i + 1));
    if (!zt::postgres_configured()) return 0;
    zb::Gate& g = zb::gate(zt::Engine::PostgreSQL);
    // One server for both: the DUA service of the sandbox and a relay that accepts at once.
    sandbox::Options o;
    o.duaDir = g.env.path("dua");
    SandboxServer servicios([o](httplib::Server& s) {
        sandbox::add_dua_service(s, o);
        s.Post(zarpel::relay_path("VIAJES").toStdString(), [](const httplib::Request&, httplib::Response& res) {
            const sandbox::Answer acepta{"N", "7700", "Viaje registrado", {}, 4501};
            res.set_content(sandbox::dae_respuesta(acepta).toStdString(), "text/xml");
        });
    });
    salvo_registro("RELAYHOST", servicios.url());
    const int porPuesto = opcion(args, "--registros", "30").toInt();
    std::vector<Medida> medidas;
    int ronda = 0;
    for (const QString& n : opcion(args, "--puestos", "1,8,16").split(','))
        medidas.push_back(mido(g, n.toInt(), porPuesto, ++ronda));
    const QString t = tabla(medidas);
    std::fputs(t.toUtf8().constData(), stdout);
    if (const QString salida = opcion(args, "--salida", {}); !salida.isEmpty()) {
        QFile f(salida);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(t.toUtf8());
    }
    return 0;
}
