// Several workstations on one PostgreSQL database, set up as the README's section
// "Several workstations on PostgreSQL" says: two workstation processes register
// trucks of the same DUAs at the same time (zarpelctl ingreso) and take them through
// the gate's operations to the end (zarpelctl operacion). Afterwards every movement,
// container link and stock posting is in the databases exactly once.
#include "actualizaciones.h"
#include "dua_service.h"
#include "dua_xml.h"
#include "folders.h"
#include "imp_query.h"
#include "relay_service.h"
#include "sandbox_server.h"
#include "settings.h"
#include "test_env.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <unistd.h>

// Failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString env(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

constexpr int kAno = 2026;
const QStringList kDuas = {"000801", "000802"};
constexpr int kSalidas = 3;  // planned exits of each DUA, one container each

QString matricula(const QString& dua, int ordinal) {
    return QString("S%1%2").arg(dua.right(3)).arg(ordinal, 3, 10, QLatin1Char('0'));
}
QString contenedor(const QString& dua, int ordinal) {
    return QString("MSCU%1%2").arg(dua.right(3)).arg(ordinal, 3, 10, QLatin1Char('0'));
}

struct Corrida {
    int exitCode = -1;
    QString out;
    QString err;
};

// A command run to its end from the source folder, where the README's commands run.
// `input` goes to its standard input; `sinTerminal` starts it in a session of its
// own, so that a password prompt reads that input and not the terminal of whoever
// runs the tests.
Corrida run(const QString& program, const QStringList& args,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
            const QByteArray& input = {}, bool sinTerminal = false) {
    QProcess p;
    p.setProcessEnvironment(environment);
    p.setWorkingDirectory(ZARPEL_SOURCE_DIR);
    if (sinTerminal) p.setChildProcessModifier([] { ::setsid(); });
    p.start(program, args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// One workstation's part: the trucks it registers and what it was told.
struct Puesto {
    QList<QPair<QString, int>> salidas;  // DUA, ordinal
    std::map<QPair<QString, int>, int> movimientos;  // DUA and ordinal -> movement key printed
    QStringList fallos;
};

Corrida zarpelctl(const QStringList& args) { return run(ZARPEL_CTL_BIN, args); }

// Registers every truck of the station, then takes each one step further per round:
// verification start, verification end (the document's last truck then waits for
// administration), exit.
void trabajo(Puesto& p) {
    static const QRegularExpression codigo("Movimiento: (\\d+)\\n");
    for (const auto& [dua, ordinal] : p.salidas) {
        const Corrida r = zarpelctl({"ingreso", dua, QString::number(kAno), QString::number(ordinal),
                                     "--matricula", matricula(dua, ordinal), "--empresa", "3"});
        const auto m = codigo.match(r.out);
        if (r.exitCode != 0 || !m.hasMatch()) {
            p.fallos << QString("ingreso %1 %2: %3 %4").arg(dua).arg(ordinal).arg(r.out, r.err);
            continue;
        }
        p.movimientos[{dua, ordinal}] = m.captured(1).toInt();
    }
    for (int paso = 0; paso < 3; ++paso) {
        for (const auto& [salida, id] : p.movimientos) {
            const Corrida r = zarpelctl({"operacion", QString::number(id)});
            // "Debe intervenir Administracion" and a movement already out have nothing to record.
            if (r.exitCode != 0) p.fallos << QString("operacion %1: %2 %3").arg(id).arg(r.out, r.err);
        }
    }
}

}  // namespace

class Multipuesto : public ::testing::Test {
protected:
    void SetUp() override {
        if (!zt::postgres_configured()) {
            if (zt::postgres_required()) FAIL() << "PostgreSQL test server not reachable";
            GTEST_SKIP() << "PostgreSQL test server not configured";
        }
        zarpel::set_program_name("zarpel");
        testEnv = std::make_unique<zt::TestEnv>();
        // The README's commands as they stand, run as the server's administrator, with
        // this run's own role and database names: the server is shared with other tests
        // and already has the role "sysdba".
        const QString sufijo = QString("mp%1").arg(::getpid());
        rol = "puesto_" + sufijo;
        clave = "clave-" + sufijo;
        for (const char* base : {"zarpel", "ze1920", "ws"}) bases[base] = QString("%1_%2").arg(base, sufijo);

        paso1();
        if (HasFatalFailure()) return;
        paso2();
        iniciarSandbox();
        if (HasFatalFailure()) return;
        gate = conecto("zarpel");
        pasoEmpresa();
        // Step 4: the check passes: every data source opens on PostgreSQL; no workstation has
        // updated them yet.
        const Corrida check = zarpelctl({"check"});
        ASSERT_EQ(check.exitCode, 0) << qPrintable(check.out + check.err);
        for (const char* dsn : {"zarpel", "ze1920", "WS"})
            EXPECT_TRUE(abierta(check.out, dsn)) << dsn << ": " << qPrintable(check.out);
        EXPECT_TRUE(check.out.contains("actualizacion=ninguna")) << qPrintable(check.out);
        depo = conecto("ze1920");
        // The carrier of the trucks, in the gate's master data.
        TImpQuery q(gate.get(), true);
        q.SQL() = QStringList{"insert into transportistas (id, nombre, activo) values (3, 'Transportes del Sur', 1)"};
        q.ExecSQL();
    }

    void TearDown() override {
        gate.reset();
        depo.reset();
        sandbox.reset();
        if (!rol.isEmpty()) {
            for (const QString& db : bases) run("dropdb", {"--if-exists", db}, admin());
            run("dropuser", {"--if-exists", rol}, admin());
        }
        zarpel::set_program_name(QString());
    }

    // The server's administrator, as the README's commands run on the server.
    QProcessEnvironment admin() const {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("PGHOST", env("ZARPEL_PG_HOST"));
        e.insert("PGPORT", env("ZARPEL_PG_PORT"));
        e.insert("PGUSER", env("ZARPEL_PG_USER"));
        e.insert("PGPASSWORD", env("ZARPEL_PG_PASSWORD"));
        return e;
    }

    // Step 1: the role, the three databases and their schemas, made by the deposit's script as
    // the server's administrator; the role's password comes on standard input, as from a
    // script without a terminal.
    void paso1() {
        const Corrida r = run("bash", {ZARPEL_SOURCE_DIR "/scripts/deposito_pg.sh", "-r", rol, "-b", bases["zarpel"],
                                       bases["ze1920"], bases["ws"], "-n", "10.1.2.0/24"},
                              admin(), (clave + "\n").toUtf8(), true);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.out + r.err);
        EXPECT_TRUE(r.out.contains("listen_addresses = '*'")) << qPrintable(r.out);
        EXPECT_TRUE(r.out.contains(QString("host  %1,%2,%3  %4  10.1.2.0/24  scram-sha-256")
                                       .arg(bases["zarpel"], bases["ze1920"], bases["ws"], rol)))
            << qPrintable(r.out);
        EXPECT_FALSE(r.out.contains(clave) || r.err.contains(clave));
    }

    // Step 3 of a new workstation: the company's RUT and deposit code, as F4 stores them,
    // and the voucher folder with the demo template.
    void pasoEmpresa() {
        TImpQuery q(gate.get(), true);
        q.SQL() = QStringList{"update configuracion", "set rut = '210000000012', codDepo = '1920'", "where 1=1"};
        q.ExecSQL();
        const QString voucher = testEnv->path("voucher");
        QDir().mkpath(voucher);
        QFile::copy(ZARPEL_SOURCE_DIR "/assets/voucher/voucherzarpel.rtf", voucher + "/voucherzarpel.rtf");
        salvo_ini(QString(), "DIRECTORIO", "VOUCHER", voucher);
    }

    // Step 2: the data sources through psqlODBC, and the role as DBUSER/DBPASS.
    void paso2() {
        QString odbc;
        for (const auto& [dsn, base] : {std::pair{"zarpel", "zarpel"}, {"ze1920", "ze1920"}, {"WS", "ws"}})
            odbc += QString("[%1]\nDriver=PostgreSQL Unicode\nServername=%2\nPort=%3\nDatabase=%4\n\n")
                        .arg(dsn, env("ZARPEL_PG_HOST"), env("ZARPEL_PG_PORT"), bases[base]);
        testEnv->setSystemDataSources(odbc);
        salvo_registro("DBUSER", rol);
        salvo_registro("DBPASS", clave);
    }

    // The maker's DUA service and customs relay, and the company's certificate.
    void iniciarSandbox() {
        const QString certs = testEnv->path("certificados");
        const QString store = zarpel::data_dir() + "/certs/MY";
        QDir().mkpath(store);
        const Corrida cert = run("bash", {ZARPEL_SOURCE_DIR "/scripts/make_demo_cert.sh", store, certs + "-ca.pem", "Empresa Demo SA"});
        ASSERT_EQ(cert.exitCode, 0) << qPrintable(cert.err);
        salvo_registro("CERT210000000012", "Empresa Demo SA");

        const QString duas = testEnv->path("dua");
        QDir().mkpath(duas);
        for (const QString& dua : kDuas) {
            DuaXml x;
            x.contenedores.clear();
            x.movimientos.clear();
            for (int o = 1; o <= kSalidas; ++o) {
                x.contenedores.push_back({contenedor(dua, o), "PR" + QString::number(o), "40", QString::number(o)});
                x.movimientos.push_back({matricula(dua, o), "", "", "S", "", QString::number(o), "2026-12-14", "08:00"});
            }
            QFile f(duas + "/" + dua + "-" + QString::number(kAno) + ".xml");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(x.toXml().toUtf8());
        }
        sandbox::Options o;
        o.duaDir = duas;
        o.trustedCa = certs + "-ca.pem";
        sandbox = std::make_unique<SandboxServer>([o](httplib::Server& s) {
            sandbox::add_dua_service(s, o);
            sandbox::add_relay_service(s, o);
        });
        salvo_registro("RELAYHOST", sandbox->url());
    }

    // Whether zarpelctl check says the data source opened on PostgreSQL.
    static bool abierta(const QString& check, const QString& dsn) {
        return QRegularExpression("^ok +" + dsn + " +abierta motor=POSTGRESQL", QRegularExpression::MultilineOption)
            .match(check)
            .hasMatch();
    }

    std::unique_ptr<DBConn> conecto(const QString& alias) {
        auto c = std::make_unique<DBConn>();
        TDBParameters p;
        p.Alias = alias;
        EXPECT_TRUE(c->Connect(p)) << qPrintable(c->LastError());
        return c;
    }

    static QStringList filas(DBConn* db, const QString& sql) {
        TImpQuery q(db, true);
        q.SQL() = QStringList{sql};
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) {
            QStringList fila;
            for (int i = 0; i < q.FieldCount(); ++i) fila << (q.Fields(i).IsNull() ? "<null>" : q.Fields(i).AsString());
            out << fila.join("|");
        }
        return out;
    }

    std::unique_ptr<zt::TestEnv> testEnv;
    QString rol, clave;
    QMap<QString, QString> bases;
    std::unique_ptr<SandboxServer> sandbox;
    std::unique_ptr<DBConn> gate;
    std::unique_ptr<DBConn> depo;
};

TEST_F(Multipuesto, TwoStationsMovingTrucksOfTheSameDuasKeepEveryRowOnce) {
    // The stations take turns over the exits of both DUAs: each DUA is downloaded by
    // both at once, and each one's last truck may be either station's.
    Puesto a, b;
    int turno = 0;
    for (const QString& dua : kDuas)
        for (int o = 1; o <= kSalidas; ++o) (turno++ % 2 ? b : a).salidas << qMakePair(dua, o);
    std::thread ta(trabajo, std::ref(a));
    std::thread tb(trabajo, std::ref(b));
    ta.join();
    tb.join();
    EXPECT_TRUE(a.fallos.isEmpty()) << qPrintable(a.fallos.join("\n"));
    EXPECT_TRUE(b.fallos.isEmpty()) << qPrintable(b.fallos.join("\n"));

    // One document per DUA, with its containers and planned exits once each.
    const QStringList docs = filas(gate.get(), "select numero, id from documentos order by numero");
    ASSERT_EQ(docs.size(), kDuas.size()) << qPrintable(docs.join(" "));
    std::map<QString, QString> idDoc;
    for (const QString& d : docs) idDoc[d.section('|', 0, 0)] = d.section('|', 1);

    std::set<int> claves, ordinalesDna;
    for (const QString& dua : kDuas) {
        SCOPED_TRACE(qPrintable(dua));
        const QString doc = idDoc[dua];
        QStringList planeadas, contenedores;
        int administracion = 0;
        for (int o = 1; o <= kSalidas; ++o) {
            const Puesto& p = a.salidas.contains(qMakePair(dua, o)) ? a : b;
            const auto it = p.movimientos.find({dua, o});
            ASSERT_NE(it, p.movimientos.end()) << "ordinal " << o;
            const QString id = QString::number(it->second);
            claves.insert(it->second);
            planeadas << QString("%1|S|%2").arg(o).arg(matricula(dua, o));
            // The movement the station was told of is the truck it registered, not overwritten.
            const QStringList mov = filas(gate.get(), "select m.IdDocumento, m.ordinalDNA, c.matricula, m.estado, "
                                                      "m.ordinalentrada from movimientos m, camiones c "
                                                      "where c.id = m.matriculaCamion and m.id = " + id);
            ASSERT_EQ(mov.size(), 1) << "movement " << qPrintable(id);
            const QStringList f = mov[0].split('|');
            EXPECT_EQ(f.mid(0, 3), QStringList({doc, QString::number(o), matricula(dua, o)}));
            // Every truck went through; the document's last one waits for administration.
            EXPECT_TRUE(f[3] == "FIN" || f[3] == "ADM") << qPrintable(mov[0]);
            if (f[3] == "ADM") ++administracion;
            EXPECT_TRUE(ordinalesDna.insert(f[4].toInt()).second) << "customs number " << qPrintable(f[4]) << " twice";
            // The entry and both ends of the verification are recorded, the exit once it left.
            const QStringList fechas = filas(gate.get(), "select fechaentrada, fechainiverif, fechafinverif, "
                                                         "fechasalida from movimientos where id = " + id)
                                           .value(0)
                                           .split('|');
            for (int i = 0; i < 4; ++i) {
                const bool registrada = QDate::fromString(fechas.value(i), "yyyyMMdd").year() >= 2026;
                EXPECT_EQ(registrada, i < 3 || f[3] == "FIN") << qPrintable(id + ": " + fechas.join(' '));
            }
            // Its container travels with it.
            contenedores << QString("%1|%2").arg(contenedor(dua, o), id);
        }
        EXPECT_EQ(administracion, 1);
        EXPECT_EQ(filas(gate.get(), "select count(*) from movimientos where IdDocumento = " + doc),
                  QStringList{QString::number(kSalidas)});
        EXPECT_EQ(filas(gate.get(), "select ordinal, tipo, matriculaCamion from movimientosDua where idDocumento = " +
                                        doc + " order by ordinal"),
                  planeadas);
        EXPECT_EQ(filas(gate.get(), "select numero, idMovimiento from contenedores where dua = " + doc + " order by numero"),
                  contenedores);

        // One stock posting of the document: its movement, manifest entry, exit and containers.
        const QString stock = filas(gate.get(), "select MovimientoDepo from documentos where id = " + doc).value(0);
        ASSERT_GT(stock.toDouble(), 0);
        const QString m = TImpQuery::FloatToStr(stock.toDouble());
        EXPECT_EQ(filas(depo.get(), "select count(*) from carga001 where Movimiento = " + m + " and Ano_Mov = 2026"),
                  QStringList{"1"});
        EXPECT_EQ(filas(depo.get(), "select count(*) from carga010 where Movimiento = " + m), QStringList{"1"});
        QStringList esperados;
        for (int o = 1; o <= kSalidas; ++o) esperados << contenedor(dua, o);
        EXPECT_EQ(filas(depo.get(), "select c.numero from c0000042 l, carga034 c where l.movimiento = " + m +
                                        " and l.contenedor = c.codigo order by c.numero"),
                  esperados);
    }
    EXPECT_EQ(claves.size(), static_cast<size_t>(kDuas.size() * kSalidas));
    // Nothing more than that: no second copy, no bare key reservation, no second posting.
    const struct {
        DBConn* db;
        const char* sql;
        int filas;
    } totales[] = {
        {gate.get(), "select count(*) from documentos", 2},
        {gate.get(), "select count(*) from movimientos", 2 * kSalidas},
        {gate.get(), "select count(*) from movimientosDua", 2 * kSalidas},
        {gate.get(), "select count(*) from contenedores", 2 * kSalidas},
        {gate.get(), "select count(*) from camiones", 2 * kSalidas},
        {depo.get(), "select count(*) from carga001", 2},
        {depo.get(), "select count(*) from carga004", 2},
        {depo.get(), "select count(*) from carga010", 2},
        {depo.get(), "select count(*) from carga034", 2 * kSalidas},
        {depo.get(), "select count(*) from c0000042", 2 * kSalidas},
        {depo.get(), "select count(*) from C0000029", 2 * kSalidas},
    };
    for (const auto& t : totales) EXPECT_EQ(filas(t.db, t.sql), QStringList{QString::number(t.filas)}) << t.sql;
    // Both workstations left their audit rows in one chain, which their role cannot rewrite.
    const Corrida auditoria = zarpelctl({"auditoria", "verificar"});
    EXPECT_EQ(auditoria.exitCode, 0) << qPrintable(auditoria.out + auditoria.err);
    EXPECT_NE(filas(gate.get(), "select count(*) from auditoria"), QStringList{"0"});
    for (const char* sql : {"update auditoria set accion = 'otra' where numero = 1", "delete from auditoria where numero = 1"}) {
        TImpQuery q(gate.get(), true);
        q.SQL() = QStringList{sql};
        EXPECT_THROW(q.ExecSQL(), zarpel::odbc::OdbcError) << sql;
    }
    // The first workstation brought the databases up to date.
    const Corrida check = zarpelctl({"check"});
    EXPECT_TRUE(check.out.contains(QString("actualizacion=%1\n").arg(Actualizaciones::kUltimoPaso))) << qPrintable(check.out);
}
