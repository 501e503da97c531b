// One truck, one trip, counted under faults on one engine (argument "SQLite" or
// "PostgreSQL"): two workstations registering each exit of a DUA at the same moment,
// an outage of the relay while trucks keep coming, workstations killed while they
// forward the waiting trips, answers whose writing the database refuses, and the
// kinds of trips that never leave. It counts, it does not time (but the seconds the
// waiting trips take once the relay is back). The workstations are zarpelctl
// processes beside one workstation of this process; the relay is one of this process
// that accepts every trip with a number of its own and counts what reached it.
//
// Scaled down: the outage lasts while its trucks are registered (seconds, not 30
// minutes); the window's outbox looks at the relay every 30 s, so the delay after the
// relay's return is that look (at most 30 s) plus the sending time printed here.
//
// Built with the benchmarks (-DZARPEL_BENCH=ON); run as
//   build/bin/fallas_un_viaje SQLite
//   build/bin/fallas_un_viaje PostgreSQL   (ZARPEL_PG_* naming a server, as for the tests)
#include "gate_fixture.h"
#include "busqueda_dua.h"
#include "closed_port.h"
#include "bandeja_envios.h"
#include "dae_respuesta.h"
#include "registro_ingreso.h"
#include "registry.h"
#include "soap_dna.h"
#include "zip_entry_reader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <arpa/inet.h>
#include <cstdio>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kAno = 2026;

// The relay: every trip accepted with the next number; the trips counted by DUA trip
// and exit ordinal.
struct Relay {
    std::mutex lock;
    std::map<QString, int> viajes;  // "viaje/ordinal" -> uploads
    int numero = 7000;
    std::unique_ptr<SandboxServer> server;
    // The DUA service of the sandbox on the same host, as the maker's relay host has it.
    explicit Relay(const QString& duaDir) {
        sandbox::Options o;
        o.duaDir = duaDir;
        server = std::make_unique<SandboxServer>([this, o](httplib::Server& s) {
            sandbox::add_dua_service(s, o);
            s.Post(zarpel::relay_path("VIAJES").toStdString(), [this](const httplib::Request& req, httplib::Response& res) {
                const auto entry = sandbox::only_zip_entry(QByteArray::fromStdString(req.get_file_value("userfile").content));
                const QString xml = entry ? QString::fromLatin1(entry->content) : QString();
                static const QRegularExpression viaje("<Viaje>([^<]*)</Viaje>"), ordinal("<Ordinal>(\\d+)</Ordinal>");
                std::lock_guard guard(lock);
                ++viajes[viaje.match(xml).captured(1) + "/" + ordinal.match(xml).captured(1)];
                const sandbox::Answer acepta{"N", "7700", "Viaje registrado", {}, ++numero};
                res.set_content(sandbox::dae_respuesta(acepta).toStdString(), "text/xml");
            });
        });
    }
    int duplicados() {
        std::lock_guard guard(lock);
        int n = 0;
        for (const auto& [k, v] : viajes) n += v > 1 ? v - 1 : 0;
        return n;
    }
    int total() {
        std::lock_guard guard(lock);
        int n = 0;
        for (const auto& [k, v] : viajes) n += v;
        return n;
    }
};

// A DUA of `salidas` exits, each with its own truck and no container; the trip number
// names the DUA so the relay tells them apart.
void sirvo_dua(zb::Gate& g, const QString& numero, int salidas) {
    DuaXml dua;
    dua.viaje = "V" + numero;
    dua.contenedores.clear();
    dua.movimientos.clear();
    for (int i = 1; i <= salidas; ++i)
        dua.movimientos.push_back({QString("S%1%2").arg(numero.right(2)).arg(i, 4, 10, QLatin1Char('0')), "", "", "S", "SAL",
                                   QString::number(i), "2024-11-05", "09:15"});
    QFile f(g.env.path(QString("dua/%1-%2.xml").arg(numero).arg(kAno)));
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write a DUA");
    f.write(dua.toXml().toUtf8());
}

QString placa(const QString& numero, int i) { return QString("S%1%2").arg(numero.right(2)).arg(i, 4, 10, QLatin1Char('0')); }

// zarpelctl opens "zarpel" and "ze1920": the gate's data sources listed under those names.
void listo_para_zarpelctl(zb::Gate& g) {
    QFile f(QString::fromLocal8Bit(qgetenv("ODBCINI")));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("no ODBCINI");
    QString sistema;
    for (QString s : QString::fromUtf8(f.readAll()).split("\n[")) {
        if (!s.startsWith('[')) s = "[" + s;
        for (const auto& [base, dsn] : {std::pair{QString("zarpel"), g.zarpel}, {QString("ze1920"), g.ze1920}})
            if (s.startsWith("[" + dsn + "]")) sistema += "[" + base + "]\n" + s.mid(dsn.size() + 2).trimmed() + "\n\n";
    }
    g.env.setSystemDataSources(sistema);
}

struct Corrida {
    int codigo = -1;
    QString err;
};
QProcess* lanzo(const QStringList& args, const QByteArray& corte = {}) {
    auto* p = new QProcess;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    if (!corte.isEmpty()) e.insert("ZARPEL_TEST_KILL_AT_STATEMENT", QString::fromLatin1(corte));
    p->setProcessEnvironment(e);
    p->start(ZARPEL_CTL_BIN, args);
    return p;
}
Corrida espero(QProcess* p) {
    p->waitForFinished(-1);
    Corrida c{p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1, QString::fromUtf8(p->readAllStandardError())};
    delete p;
    return c;
}

int cuenta(DBConn& db, const QString& sql) {
    TImpQuery q(&db, true);
    q.SQL() = QStringList{sql};
    q.Open();
    const int n = q.Eof() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    return n;
}

void ejecuto(DBConn& db, const QString& sql) {
    TImpQuery q(&db, true);
    q.SQL() = QStringList{sql};
    q.ExecSQL();
}

DocumentoDua g_documento;  // the DUA the last workstation opened here found

std::unique_ptr<Puesto> puesto_con(zb::Gate& g, Relay& relay, const QString& numero) {
    salvo_registro("RELAYHOST", relay.server->url());
    AperturaPuesto apertura = Puesto::abro(g.alias());
    if (!apertura.puesto) throw std::runtime_error(apertura.fallo.toStdString());
    std::unique_ptr<Puesto> p = std::move(apertura.puesto);
    const ResultadoDua encontrado = busco_dua(*p, numero, kAno);
    if (!encontrado.encontrado()) throw std::runtime_error("DUA " + numero.toStdString() + " not stored");
    g_documento = encontrado.documento;
    return p;
}

ResultadoIngreso registro(Puesto& p, const QString& numero, int ordinal) {
    DatosIngreso d;
    d.ordinal = ordinal;
    d.matricula = placa(numero, ordinal);
    return registro_ingreso(p, g_documento, d);
}

// 1. Two workstations register each of 40 exits at the same moment.
void dos_puestos(zb::Gate& g, Relay& relay) {
    const QString dua = "000201";
    sirvo_dua(g, dua, 40);
    salvo_registro("RELAYHOST", relay.server->url());
    const int antes = relay.duplicados();
    int unoRegistra = 0;
    for (int k = 1; k <= 40; ++k) {
        const QStringList args{"ingreso", "201", QString::number(kAno), QString::number(k), "--matricula", placa(dua, k)};
        QProcess* a = lanzo(args);
        QProcess* b = lanzo(args);
        const Corrida ra = espero(a), rb = espero(b);
        if ((ra.codigo == 0) != (rb.codigo == 0)) ++unoRegistra;
    }
    auto p = Puesto::abro(g.alias()).puesto;
    const int movimientos = cuenta(p->baseZarpel(), "select count(*) from movimientos m join documentos d on d.id = "
                                                    "m.IdDocumento where d.numero = '" + dua + "'");
    std::printf("two workstations, 40 exits at once: %d movements, %d exits registered by exactly one, %d duplicate "
                "trips at the relay\n",
                movimientos, unoRegistra, relay.duplicados() - antes);
}

// 2. The relay stops; 50 trucks are registered meanwhile; it answers again.
void corte_de_relay(zb::Gate& g, Relay& relay) {
    const QString dua = "000202";
    sirvo_dua(g, dua, 50);
    auto p = puesto_con(g, relay, dua);
    salvo_registro("RELAYHOST", QString("http://127.0.0.1:%1").arg(zt::closed_port()));
    int enEspera = 0;
    for (int k = 1; k <= 50; ++k) enEspera += registro(*p, dua, k).enEspera ? 1 : 0;
    salvo_registro("RELAYHOST", relay.server->url());
    const int antes = relay.total();
    QElapsedTimer reloj;
    reloj.start();
    const PasadaBandeja pasada = BandejaEnvios(*p).envio_pendientes();
    std::printf("relay outage, 50 trucks: %d registered and waiting, %d accepted %.1f s after the first try with the "
                "relay back, %d uploads, %d left waiting\n",
                enEspera, pasada.aceptados, reloj.elapsed() / 1000.0, relay.total() - antes, pasada.quedan);
}

// 3. The workstation forwarding the waiting trips is killed at each of its statements in turn.
void cortes_al_reenviar(zb::Gate& g, Relay& relay) {
    const QString dua = "000203";
    sirvo_dua(g, dua, 30);
    auto p = puesto_con(g, relay, dua);
    salvo_registro("RELAYHOST", QString("http://127.0.0.1:%1").arg(zt::closed_port()));
    for (int k = 1; k <= 30; ++k) registro(*p, dua, k);
    salvo_registro("RELAYHOST", relay.server->url());
    const int dupAntes = relay.duplicados();
    int cortes = 0;
    for (int k = 1; k <= 30; ++k) {
        // Each kill comes at another statement of the pass's first trips (a trip is a few
        // dozen statements: reading, claim, kept answer, applying it).
        if (espero(lanzo({"pendientes", "--enviar"}, QByteArray::number(2 + (k * 7) % 40))).codigo == -1) ++cortes;
    }
    espero(lanzo({"pendientes", "--enviar"}));
    const int aceptados = cuenta(p->baseZarpel(), "select count(*) from movimientos m join documentos d on d.id = "
                                                  "m.IdDocumento where d.numero = '" + dua + "' and m.estado = 'ING'");
    const int sinRespuesta = cuenta(p->baseZarpel(), "select count(*) from envios_dna e join movimientos m on m.id = "
                                                     "e.idMovimiento join documentos d on d.id = m.IdDocumento where "
                                                     "d.numero = '" + dua + "' and e.estado = 'ENV'");
    std::printf("kills while forwarding: %d kills, %d of 30 trips accepted, %d left sent without answer for the "
                "operator (killed between the claim and the answer), %d duplicate trips\n",
                cortes, aceptados, sinRespuesta, relay.duplicados() - dupAntes);
}

// 4. The database refuses to write each acceptance; the next try applies the kept answer.
void respuestas_rechazadas(zb::Gate& g, Relay& relay, zt::Engine engine) {
    const QString dua = "000204";
    sirvo_dua(g, dua, 30);
    auto p = puesto_con(g, relay, dua);
    DBConn& db = p->baseZarpel();
    if (engine == zt::Engine::PostgreSQL) {
        ejecuto(db, "create or replace function sin_ingreso() returns trigger as $$ begin raise exception 'rechazada'; "
                    "end; $$ language plpgsql");
        ejecuto(db, "create trigger sin_ingreso before update on movimientos for each row when (new.estado = 'ING') "
                    "execute procedure sin_ingreso()");
    } else {
        ejecuto(db, "create trigger sin_ingreso before update on movimientos when new.estado = 'ING' begin select "
                    "raise(abort, 'rechazada'); end");
    }
    int dichos = 0;
    QList<int> ids;
    for (int k = 1; k <= 30; ++k) {
        const ResultadoIngreso r = registro(*p, dua, k);
        ids << r.idMovimiento;
        if (r.respuestaGuardada && r.mensaje.contains(QString("movimiento DNA %1").arg(r.numeroDna))) ++dichos;
    }
    ejecuto(db, engine == zt::Engine::PostgreSQL ? "drop trigger sin_ingreso on movimientos" : "drop trigger sin_ingreso");
    const int antes = relay.total();
    int aplicados = 0;
    for (int id : ids) aplicados += envio_viaje(*p, id).aceptado ? 1 : 0;
    std::printf("refused answer writes: 30 refused, %d said with their customs number, %d applied at the next try, %d "
                "uploads for it, %d answers lost\n",
                dichos, aplicados, relay.total() - antes, 30 - aplicados);
}

// 5. Five kinds of trips that never leave go again without a question.
void cinco_no_enviados(zb::Gate& g, Relay& relay) {
    const QString dua = "000205";
    sirvo_dua(g, dua, 5);
    auto p = puesto_con(g, relay, dua);
    // A host whose connection queue is full never takes the connection.
    const int lleno = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(lleno, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(lleno, 0);
    ::getsockname(lleno, reinterpret_cast<sockaddr*>(&a), &len);
    std::vector<int> relleno;
    for (int i = 0; i < 3; ++i) {
        const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        (void)::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
        relleno.push_back(c);
    }
    const QString relayUrl = relay.server->url();
    const int relayPort = relayUrl.section(':', -1).toInt();
    const struct {
        const char* tipo;
        QString host;
        bool proxy;
    } tipos[] = {
        {"name not resolved", "http://zarpel-relay-inexistente.invalid:8642", false},
        {"connection refused", QString("http://127.0.0.1:%1").arg(zt::closed_port()), false},
        {"connection not taken in time", QString("http://127.0.0.1:%1").arg(ntohs(a.sin_port)), false},
        {"TLS refused", QString("https://127.0.0.1:%1").arg(relayPort), false},
        {"proxy unreachable", relayUrl, true},
    };
    int i = 0, otraVez = 0;
    for (const auto& t : tipos) {
        ++i;
        salvo_registro("RELAYHOST", t.host);
        const QString proxy = "Software\\Velmora\\Proxy";
        zarpel::registry_write_text(proxy, "HOST", t.proxy ? "127.0.0.1" : "");
        zarpel::registry_write_int(proxy, "PORT", t.proxy ? zt::closed_port() : 0);
        p->soapDna->pag().seteo_proxy();
        p->soapDna->pag().SocketTimeout = 1500;
        const ResultadoIngreso r = registro(*p, dua, i);
        zarpel::registry_write_text(proxy, "HOST", "");
        p->soapDna->pag().seteo_proxy();
        salvo_registro("RELAYHOST", relayUrl);
        const ResultadoIngreso again = envio_viaje(*p, r.idMovimiento);
        const bool bien = r.enEspera && !again.por_confirmar() && again.aceptado;
        otraVez += bien ? 1 : 0;
        std::printf("  %-30s %s -> %s\n", t.tipo, qPrintable(zarpel::texto_causa(r.envio)),
                    bien ? "sent again without a question, accepted" : qPrintable(again.mensaje));
    }
    for (int c : relleno) ::close(c);
    ::close(lleno);
    std::printf("not sent, 5 kinds: %d of 5 went again without a question\n", otraVez);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The settings are zarpel's, which the zarpelctl processes read too.
    zarpel::set_program_name(QStringLiteral("zarpel"));
    const zt::Engine engine = argc > 1 && QString(argv[1]) == "PostgreSQL" ? zt::Engine::PostgreSQL : zt::Engine::SQLite;
    if (engine == zt::Engine::PostgreSQL && !zt::postgres_configured()) {
        std::fputs("ZARPEL_PG_PORT not set\n", stderr);
        return 2;
    }
    zb::Gate g(engine);
    Relay relay(g.env.path("dua"));
    listo_para_zarpelctl(g);
    std::printf("%s\n", qPrintable(zt::engine_name(engine)));
    dos_puestos(g, relay);
    corte_de_relay(g, relay);
    cortes_al_reenviar(g, relay);
    respuestas_rechazadas(g, relay, engine);
    cinco_no_enviados(g, relay);
    return 0;
}
