// Units of work: a Transaccion commits whole or leaves nothing, joins an outer one,
// refuses to commit past a statement the database refused, and lets the key
// reservation move on past a taken number inside it; two workstations writing at
// once both get through.
#include "data_fixture.h"
#include "transaccion.h"

#include <QThread>
#include <latch>
#include <mutex>
#include <thread>

using zarpel::odbc::OdbcError;

// Failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

void ejecuto(DBConn* db, const QString& sql) {
    TImpQuery q(db, true);
    q.SQL() = QStringList{sql};
    q.ExecSQL();
}

int cuento(DBConn* db, const QString& sql) {
    TImpQuery q(db, true);
    q.SQL() = QStringList{sql};
    q.Open();
    return q.Fields(0).AsInteger();
}

class TransaccionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec(gate.get(), {"create table unidad (id integer primary key, v varchar(10))"});
        otra = open("zarpel");
    }
    static void inserto(DBConn* db, int id) {
        ejecuto(db, "insert into unidad (id, v) values (" + QString::number(id) + ", 'x')");
    }
    void inserto(int id) { inserto(gate.get(), id); }
    // The keys another connection reads: what is committed.
    QStringList comprometidas() {
        QStringList ids;
        for (const QStringList& fila : table(otra.get(), "select id from unidad order by id")) ids << fila.value(0);
        return ids;
    }
    std::unique_ptr<DBConn> otra;
};

TEST_P(TransaccionTest, AConfirmedUnitIsStoredWholeWithOneCommitAndSeenByOthersOnlyThen) {
    const quint64 antes = zarpel::odbc::total_commits();
    {
        Transaccion unidad(*gate);
        for (int id = 1; id <= 3; ++id) inserto(id);
        EXPECT_EQ(cuento(gate.get(), "select count(*) from unidad"), 3);  // its own rows
        EXPECT_EQ(comprometidas(), QStringList());                        // nobody else's yet
        unidad.confirmo();
    }
    EXPECT_EQ(zarpel::odbc::total_commits() - antes, 1u);
    EXPECT_EQ(comprometidas(), QStringList({"1", "2", "3"}));
    EXPECT_FALSE(gate->InTransaction());

    // Outside a unit every statement commits on its own.
    const quint64 sueltas = zarpel::odbc::total_commits();
    inserto(4);
    inserto(5);
    EXPECT_EQ(zarpel::odbc::total_commits() - sueltas, 2u);
}

TEST_P(TransaccionTest, AUnitLeftUnconfirmedLeavesNothing) {
    try {
        Transaccion unidad(*gate);
        inserto(1);
        throw std::runtime_error("fallo a mitad");
    } catch (const std::runtime_error&) {
    }
    {
        Transaccion unidad(*gate);  // an early return
        inserto(2);
    }
    EXPECT_EQ(comprometidas(), QStringList());
    EXPECT_FALSE(gate->InTransaction());
    inserto(3);  // back in auto-commit
    EXPECT_EQ(comprometidas(), QStringList({"3"}));
}

TEST_P(TransaccionTest, ARefusedStatementStopsTheCommitUnlessASavepointUndidIt) {
    inserto(1);
    {
        Transaccion unidad(*gate);
        inserto(2);
        EXPECT_THROW(inserto(1), OdbcError);  // a taken key, swallowed by its caller
        inserto(3);
        try {
            unidad.confirmo();
            ADD_FAILURE() << "committed past a refused statement";
        } catch (const OdbcError& e) {
            EXPECT_TRUE(e.text().startsWith("No se guardo nada en ")) << qPrintable(e.text());
        }
    }
    EXPECT_EQ(comprometidas(), QStringList({"1"}));

    {
        Transaccion unidad(*gate);
        inserto(2);
        {
            PuntoDeRetorno tolerado(*gate);
            EXPECT_THROW(inserto(1), OdbcError);
        }
        {
            PuntoDeRetorno confirmado(*gate);
            inserto(4);
            confirmado.confirmo();
        }
        inserto(3);
        unidad.confirmo();
    }
    EXPECT_EQ(comprometidas(), QStringList({"1", "2", "3", "4"}));
}

TEST_P(TransaccionTest, AnInnerUnitJoinsTheOuterOne) {
    {
        Transaccion fuera(*gate);
        inserto(1);
        {
            Transaccion dentro(*gate);
            inserto(2);
            dentro.confirmo();
        }
        EXPECT_EQ(comprometidas(), QStringList());  // the inner one committed nothing
        fuera.confirmo();
    }
    EXPECT_EQ(comprometidas(), QStringList({"1", "2"}));

    {
        Transaccion fuera(*gate);
        inserto(3);
        {
            Transaccion dentro(*gate);  // left unconfirmed
            inserto(4);
        }
        inserto(5);
        EXPECT_THROW(fuera.confirmo(), OdbcError);
    }
    EXPECT_EQ(comprometidas(), QStringList({"1", "2"}));
    EXPECT_FALSE(gate->InTransaction());
}

// The reservation inserts from a number on and moves past the ones taken: inside a
// unit the taken number's refusal must not spoil the rest of it.
void reservoPasandoTomadas(DBConn& db) {
    {
        Transaccion unidad(db);
        TImpQuery q(&db, true);
        q.SQL() = {"insert into unidad (id, v) values (10, 'antes')"};
        q.ExecSQL();
        const int n = q.InsertoNumeroLibre(1, [](int k) {
            return QStringList{"insert into unidad (id, v) values (" + QString::number(k) + ", 'libre')"};
        });
        EXPECT_EQ(n, 3);
        EXPECT_EQ(q.ProximoCodigo("unidad", 0, "id"), 11);
        q.SQL() = {"insert into unidad (id, v) values (20, 'despues')"};
        q.ExecSQL();
        unidad.confirmo();
    }
}

// The key a registration reserves first in its unit, on a connection whose earlier
// units committed: the taken key is undone alone and the unit goes on.
TEST_P(TransaccionTest, AToleratedRefusalFirstInAUnitIsUndoneAlone) {
    inserto(1);
    {
        Transaccion anterior(*gate);
        inserto(2);
        anterior.confirmo();
    }
    Transaccion unidad(*gate);
    {
        PuntoDeRetorno tolerado(*gate);
        EXPECT_THROW(inserto(1), OdbcError);
    }
    inserto(3);
    unidad.confirmo();
    EXPECT_EQ(comprometidas(), QStringList({"1", "2", "3"}));
}

TEST_P(TransaccionTest, TheKeyReservationMovesPastATakenKeyInsideAUnit) {
    inserto(1);
    inserto(2);
    reservoPasandoTomadas(*gate);
    EXPECT_EQ(comprometidas(), QStringList({"1", "2", "3", "10", "11", "20"}));
}

// Another workstation holds a number it has not committed yet: the reservation waits
// for it (on PostgreSQL at the unique index, on SQLite at the write lock) and then
// takes the next one.
TEST_P(TransaccionTest, TheKeyReservationWaitsForAnotherWorkstationsUnitAndTakesTheNextKey) {
    std::latch tomada(1);
    std::string falloOtro;
    std::thread otroPuesto([&] {
        try {
            Transaccion unidad(*otra);
            inserto(otra.get(), 1);
            tomada.count_down();
            QThread::msleep(300);
            unidad.confirmo();
        } catch (const std::exception& e) {
            falloOtro = e.what();
        }
    });
    tomada.wait();
    int n = 0;
    try {
        Transaccion unidad(*gate);
        TImpQuery q(gate.get(), true);
        n = q.ProximoCodigo("unidad", 0, "id");
        unidad.confirmo();
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    otroPuesto.join();
    EXPECT_EQ(falloOtro, "");
    EXPECT_EQ(n, 2);
    EXPECT_EQ(comprometidas(), QStringList({"1", "2"}));
}

// Two workstations whose units read before they write: each waits for the other's
// commit instead of one failing with "database is locked".
TEST_P(TransaccionTest, TwoWorkstationsThatReadBeforeWritingBothCommit) {
    constexpr int kVueltas = 10;
    std::latch salida(2);
    std::vector<std::string> fallos;
    std::mutex m;
    auto puesto = [&](DBConn* db, int primero) {
        salida.arrive_and_wait();
        for (int i = 0; i < kVueltas; ++i) {
            try {
                Transaccion unidad(*db);
                TImpQuery q(db, true);
                q.SQL() = {"select count(*) from unidad"};
                q.Open();
                q.Close();
                QThread::msleep(5);
                inserto(db, primero + i);
                unidad.confirmo();
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> l(m);
                fallos.push_back(e.what());
            }
        }
    };
    std::thread a(puesto, gate.get(), 100);
    std::thread b(puesto, otra.get(), 200);
    a.join();
    b.join();
    EXPECT_TRUE(fallos.empty()) << fallos.front();
    EXPECT_EQ(comprometidas().size(), 2 * kVueltas);
}

TEST_P(TransaccionTest, TheTestSeamRefusesTheStatementAskedFor) {
    zarpel::odbc::fail_statement_for_test(2);
    inserto(1);
    EXPECT_THROW(inserto(2), OdbcError);
    inserto(3);
    EXPECT_EQ(comprometidas(), QStringList({"1", "3"}));
}

ZT_BOTH_ENGINES(TransaccionTest);

// PostgreSQL itself aborts a whole transaction at a failed statement; psqlODBC hides
// that by default (it undoes just the statement), but a data source may ask for the
// server's own behaviour. The savepoints keep the reservation working there too,
// and a commit of an aborted transaction, which the server would turn into a silent
// rollback, is refused as such.
TEST(TransaccionPostgresNativo, TheReservationRetriesAndAnAbortedUnitSaysSo) {
    ZT_REQUIRE_ENGINE(zt::Engine::PostgreSQL);
    zt::TestEnv env;
    const QString base = zt::create_pg_database();
    const QString dsn = env.addDataSource(
        "nativo", "PostgreSQL Unicode",
        {"Servername=" + qEnvironmentVariable("ZARPEL_PG_HOST"), "Port=" + qEnvironmentVariable("ZARPEL_PG_PORT"),
         "Database=" + base, "Protocol=7.4-0"});
    DBConn db;
    TDBParameters p;
    p.Alias = dsn;
    p.Username = qEnvironmentVariable("ZARPEL_PG_USER");
    p.Password = qEnvironmentVariable("ZARPEL_PG_PASSWORD");
    ASSERT_TRUE(db.Connect(p)) << qPrintable(db.LastError());
    ejecuto(&db, "create table unidad (id integer primary key, v varchar(10))");
    ejecuto(&db, "insert into unidad (id, v) values (1, 'x')");
    ejecuto(&db, "insert into unidad (id, v) values (2, 'x')");
    reservoPasandoTomadas(db);
    EXPECT_EQ(cuento(&db, "select count(*) from unidad"), 6);

    {
        Transaccion unidad(db);
        ejecuto(&db, "insert into unidad (id, v) values (30, 'x')");
        EXPECT_THROW(ejecuto(&db, "insert into unidad (id, v) values (1, 'x')"), OdbcError);
        // The server ignores everything until the transaction ends.
        EXPECT_THROW(ejecuto(&db, "insert into unidad (id, v) values (31, 'x')"), OdbcError);
        EXPECT_THROW(unidad.confirmo(), OdbcError);
    }
    EXPECT_EQ(cuento(&db, "select count(*) from unidad where id >= 30"), 0);
}

}  // namespace
