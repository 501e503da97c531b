// A statement that another program's lock holds waits in turns that the wait runner
// shows, and goes through when the lock goes; the operator may give up; a connection
// the server dropped is opened again on the next statement.
#include "data_fixture.h"
#include "espera.h"
#include "transaccion.h"

#include <QProcess>

#include <functional>

using zarpel::odbc::OdbcError;

namespace {

void sentencia(DBConn* db, const QString& sql) {
    TImpQuery q(db, true);
    q.SQL() = QStringList{sql};
    q.ExecSQL();
}

// A runner that records the steps it was asked to show and, on the chosen turn of a
// wait, does what the test says (another program lets go of its lock, the operator
// cancels).
class CorredorDePrueba {
public:
    CorredorDePrueba() {
        zarpel::instalo_corredor({[this](const zarpel::Espera& e, const zarpel::Trabajo& t) {
                                      pasos << e.paso;
                                      const zarpel::Cancelado nunca{false};
                                      t(nunca);
                                  },
                                  [this](const zarpel::Espera& e, const zarpel::Intento& intento) {
                                      pasos << e.paso;
                                      zarpel::Cancelado cancelado{false};
                                      for (int vuelta = 1;; ++vuelta) {
                                          if (vuelta == enLaVuelta && alLlegar) alLlegar(cancelado);
                                          if (intento(cancelado)) return;
                                          vueltas = vuelta;
                                      }
                                  }});
    }
    ~CorredorDePrueba() { zarpel::instalo_corredor({}); }
    QStringList pasos;
    int vueltas = 0;
    int enLaVuelta = 3;
    std::function<void(zarpel::Cancelado&)> alLlegar;
};

const QString kEsperaBloqueo = "Esperando la base de datos (bloqueada por otro programa)";

class EsperaBdTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec(gate.get(), {"create table espera (id integer primary key, v varchar(10))"});
        exec(gate.get(), {"insert into espera (id, v) values (1, 'a')"});
        otro = open("zarpel");
    }
    // Another program takes the lock a write of row 1 needs and keeps it.
    void otroBloquea() {
        otro->BeginTransaction();
        sentencia(otro.get(), "update espera set v = 'otro' where id = 1");
    }
    QString valor() { return table(otro.get(), "select v from espera where id = 1").value(0).value(0); }
    std::unique_ptr<DBConn> otro;
};

TEST_P(EsperaBdTest, AWriteWaitsOutAnotherProgramsLockInsideAndOutsideAUnit) {
    for (const bool enUnidad : {false, true}) {
        SCOPED_TRACE(enUnidad ? "in a unit" : "alone");
        CorredorDePrueba corredor;
        corredor.alLlegar = [this](zarpel::Cancelado&) { otro->EndTransaction(); };
        otroBloquea();
        const QString v = enUnidad ? "unidad" : "sola";
        {
            std::unique_ptr<Transaccion> unidad = enUnidad ? std::make_unique<Transaccion>(*gate) : nullptr;
            sentencia(gate.get(), "insert into espera (id, v) values (" + QString::number(enUnidad ? 3 : 2) + ", 'x')");
            sentencia(gate.get(), "update espera set v = '" + v + "' where id = 1");
            if (unidad) unidad->confirmo();
        }
        EXPECT_EQ(corredor.pasos, QStringList{kEsperaBloqueo});
        EXPECT_GE(corredor.vueltas, 2);
        EXPECT_EQ(valor(), v);
    }
    EXPECT_EQ(table(otro.get(), "select count(*) from espera").value(0).value(0), "3");
}

TEST_P(EsperaBdTest, AWaitTheOperatorCancelsFailsWithTheLockAndTheUnitLeavesNothing) {
    CorredorDePrueba corredor;
    corredor.alLlegar = [](zarpel::Cancelado& c) { c = true; };
    otroBloquea();
    const auto unidadBloqueada = [this] {
        Transaccion unidad(*gate);
        sentencia(gate.get(), "insert into espera (id, v) values (2, 'x')");
        sentencia(gate.get(), "update espera set v = 'mio' where id = 1");
        unidad.confirmo();
    };
    EXPECT_THROW(unidadBloqueada(), OdbcError);
    EXPECT_EQ(corredor.pasos, QStringList{kEsperaBloqueo});
    otro->EndTransaction();
    EXPECT_EQ(valor(), "otro");
    EXPECT_EQ(table(otro.get(), "select count(*) from espera").value(0).value(0), "1");
    // Nothing is left behind: the next write goes through at once.
    sentencia(gate.get(), "update espera set v = 'luego' where id = 1");
    EXPECT_EQ(valor(), "luego");
}

ZT_BOTH_ENGINES(EsperaBdTest);

// The server goes away under open connections (a restart of PostgreSQL).
class ReconexionTest : public EngineTest {
protected:
    void SetUp() override {
        if (GetParam() != zt::Engine::PostgreSQL) GTEST_SKIP() << "only a server can restart";
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec(gate.get(), {"create table rec (id integer primary key)"});
        otro = open("zarpel");
    }
    // Ends every other session of the database, as a server restart does.
    void cortoConexiones() {
        table(otro.get(), "select pg_terminate_backend(pid) from pg_stat_activity "
                          "where datname = current_database() and pid <> pg_backend_pid()");
    }
    int cuenta() { return table(otro.get(), "select count(*) from rec").value(0).value(0).toInt(); }
    std::unique_ptr<DBConn> otro;
};

TEST_P(ReconexionTest, AStatementAfterTheServerDroppedTheConnectionRunsOnANewOne) {
    cortoConexiones();
    sentencia(gate.get(), "insert into rec (id) values (1)");
    EXPECT_EQ(cuenta(), 1);
    // A unit that had sent nothing yet starts again on the new connection.
    cortoConexiones();
    {
        Transaccion unidad(*gate);
        sentencia(gate.get(), "insert into rec (id) values (2)");
        unidad.confirmo();
    }
    EXPECT_EQ(cuenta(), 2);
}

TEST_P(ReconexionTest, AUnitCutHalfWayLeavesNothingAndSaysSoAndTheNextOneWorks) {
    try {
        Transaccion unidad(*gate);
        sentencia(gate.get(), "insert into rec (id) values (1)");
        cortoConexiones();
        sentencia(gate.get(), "insert into rec (id) values (2)");
        unidad.confirmo();
        ADD_FAILURE() << "a unit cut half-way was confirmed";
    } catch (const OdbcError& e) {
        EXPECT_TRUE(e.text().startsWith("Se perdio la conexion con la base de datos " + env->dsn("zarpel")))
            << qPrintable(e.text());
        EXPECT_TRUE(e.text().contains("no se guardo nada")) << qPrintable(e.text());
    }
    EXPECT_EQ(cuenta(), 0);
    sentencia(gate.get(), "insert into rec (id) values (3)");
    EXPECT_EQ(cuenta(), 1);
}

// The server takes no new session for a while: the statement says which data source was
// lost and why it did not open again, and the next one tries again.
TEST_P(ReconexionTest, AConnectionThatCannotOpenAgainSaysWhereAndWhyAndTheNextStatementTriesAgain) {
    const QString base = table(otro.get(), "select current_database()").value(0).value(0);
    zarpel::odbc::Connection servidor;  // on another database: a session cannot shut its own one
    servidor.open("DRIVER={PostgreSQL Unicode};Servername=" + qEnvironmentVariable("ZARPEL_PG_HOST") +
                  ";Port=" + qEnvironmentVariable("ZARPEL_PG_PORT") + ";Database=postgres;UID=" +
                  qEnvironmentVariable("ZARPEL_PG_USER") + ";PWD={" + qEnvironmentVariable("ZARPEL_PG_PASSWORD") + "}");
    servidor.execute("alter database \"" + base + "\" allow_connections false");
    cortoConexiones();
    try {
        sentencia(gate.get(), "insert into rec (id) values (1)");
        ADD_FAILURE() << "a statement ran without a connection";
    } catch (const OdbcError& e) {
        EXPECT_TRUE(e.text().startsWith("Se perdio la conexion con la base de datos " + env->dsn("zarpel") + " ("))
            << qPrintable(e.text());
        EXPECT_TRUE(e.text().contains("y no se pudo abrir de nuevo: ")) << qPrintable(e.text());
        EXPECT_TRUE(e.text().contains("not currently accepting connections")) << qPrintable(e.text());
    }
    servidor.execute("alter database \"" + base + "\" allow_connections true");
    sentencia(gate.get(), "insert into rec (id) values (2)");
    EXPECT_EQ(cuenta(), 1);
}

ZT_BOTH_ENGINES(ReconexionTest);

}  // namespace
