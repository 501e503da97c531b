// Key reservation, column probing and the schema updates.
#include "actualizaciones.h"
#include "data_fixture.h"
#include "espera.h"
#include "transaccion.h"
#include "turno_actualizacion.h"

#include <QElapsedTimer>
#include <atomic>
#include <barrier>
#include <chrono>
#include <csignal>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

class KeyTest : public EngineTest {};

TEST_P(KeyTest, ReservesNextKeyAndSkipsKeysTakenMeanwhile) {
    TImpQuery q(gate.get(), true);
    EXPECT_EQ(q.ProximoCodigo("movimientos", 0, "ID"), 1);
    q.SQL() = {"select * from movimientos"};
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_TRUE(q.FieldByName("estado").IsNull());
    EXPECT_TRUE(q.FieldByName("IdDocumento").IsNull());
    q.Close();
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(q.ProximoCodigo("movimientos", 0, "ID"), i);

    // Another workstation's rows: the reservation counts up past them.
    auto other = open("zarpel");
    exec(other.get(), {"insert into movimientos (id) values (6)"});
    exec(other.get(), {"insert into movimientos (id) values (8)"});
    EXPECT_EQ(q.ProximoCodigo("movimientos", 0, "ID"), 9);

    // ValorID replaces a full row by a bare reservation row.
    exec(gate.get(), {"update movimientos set estado = 'ING'", "where id = 6"});
    EXPECT_EQ(q.ProximoCodigo("movimientos", 6, "ID"), 6);
    q.SQL() = {"select estado from movimientos where id = 6"};
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_TRUE(q.FieldByName("estado").IsNull());
}

TEST_P(KeyTest, FailureOtherThanTakenKeyReachesTheCaller) {
    TImpQuery q(gate.get(), true);
    EXPECT_ANY_THROW(q.ProximoCodigo("no_such_table", 0, "ID"));
    // A NOT NULL column without default makes every insert fail; the loop must end with an error.
    exec(gate.get(), {"create table estricta (id integer primary key, nombre varchar(10) not null)"});
    EXPECT_ANY_THROW(q.ProximoCodigo("estricta", 0, "ID"));
}

TEST_P(KeyTest, ConcurrentReservationsNeverShareAKey) {
    // Two workstations reserving at once: each reads its maximum, one of the inserts is refused,
    // and the refused one moves on. Run from two threads on two connections.
    auto other = open("zarpel");
    std::vector<int> a, b;
    auto reserve = [](DBConn* db, std::vector<int>* out) {
        TImpQuery q(db, true);
        for (int i = 0; i < 40; ++i) out->push_back(q.ProximoCodigo("documentos", 0, "ID"));
    };
    std::thread t1(reserve, gate.get(), &a);
    std::thread t2(reserve, other.get(), &b);
    t1.join();
    t2.join();
    std::set<int> all(a.begin(), a.end());
    all.insert(b.begin(), b.end());
    EXPECT_EQ(all.size(), 80u);
    EXPECT_EQ(scalar(gate.get(), "select count(*) from documentos"), 80);
}

// Two workstations' units open at once on PostgreSQL: the second takes the next number
// at once instead of waiting for the first unit's end on the number it inserted. Both
// units commit; the numbers differ.
TEST_P(KeyTest, AnOpenUnitsNumberIsPassedOverWithoutWaitingForIt) {
    if (GetParam() != zt::Engine::PostgreSQL) GTEST_SKIP() << "SQLite has one writer at a time";
    auto other = open("zarpel");
    TImpQuery q(gate.get(), true);
    Transaccion primera(*gate);
    const int a = q.ProximoCodigo("movimientos", 0, "ID");
    std::atomic<int> b{0};
    std::thread segundo([&] {
        try {
            TImpQuery r(other.get(), true);
            Transaccion segunda(*other);
            const int n = r.ProximoCodigo("movimientos", 0, "ID");
            segunda.confirmo();
            b = n;
        } catch (const std::exception&) {
            b = -1;
        }
    });
    QElapsedTimer reloj;
    reloj.start();
    while (b == 0 && reloj.elapsed() < 5000) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool sinEsperar = b != 0;
    primera.confirmo();  // a second unit still waiting goes on now
    segundo.join();
    EXPECT_TRUE(sinEsperar) << "the second unit waited for the first one's end";
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(scalar(gate.get(), "select count(*) from movimientos"), 2);
}

TEST_P(KeyTest, ProbesColumns) {
    TImpQuery q(gate.get(), true);
    exec(gate.get(), {"insert into documentos (id, ano) values (1, 2023)"});
    EXPECT_TRUE(q.verificar_campo("extra", "documentos", ftInteger, 0));
    EXPECT_FALSE(q.verificar_campo("extra", "documentos", ftInteger, 0));
    EXPECT_FALSE(q.verificar_campo("otra", "documentos", ftCurrency, 0));
    EXPECT_TRUE(q.verificar_campo("texto", "documentos", ftString, 12));
    EXPECT_TRUE(q.verificar_campo("real1", "documentos", ftFloat, 0));
    q.SQL() = {"select extra, texto from documentos"};
    q.Open();
    EXPECT_TRUE(q.FieldByName("extra").IsNull());
    EXPECT_THROW(q.FieldByName("otra"), FieldNotFound);
}

// Only a column that is there already answers false: any other refusal of the ALTER
// reaches the caller, and a column found inside a transaction leaves it usable.
TEST_P(KeyTest, ProbingAColumnToleratesOnlyOneThatIsThereAlready) {
    TImpQuery q(gate.get(), true);
    EXPECT_THROW((void)q.verificar_campo("extra", "no_hay_tal_tabla", ftInteger, 0), std::exception);
    {
        Transaccion t(*gate);
        EXPECT_FALSE(q.verificar_campo("ano", "documentos", ftInteger, 0));
        exec(gate.get(), {"insert into documentos (id, ano) values (5, 2024)"});
        t.confirmo();
    }
    EXPECT_EQ(scalar(gate.get(), "select ano from documentos where id = 5"), 2024);
}
ZT_BOTH_ENGINES(KeyTest);

class UpdatesTest : public EngineTest {
protected:
    int stored() { return scalar(depo.get(), "select ult_act_zarpel from CONFIG01"); }
};

TEST_P(UpdatesTest, FirstStartRunsEveryStepSecondRunsNone) {
    exec(gate.get(), {"insert into documentos (id, ano) values (1, 2021)"});
    exec(gate.get(), {"insert into documentos (id, ano) values (2, 2022)"});
    {
        Actualizaciones act(gate.get(), depo.get());
        act.actualizar();
        EXPECT_EQ(act.ult_act(), Actualizaciones::kUltimoPaso);
    }
    EXPECT_EQ(stored(), Actualizaciones::kUltimoPaso);
    EXPECT_EQ(scalar(gate.get(), "select movimientoDepo_ano from documentos where id = 2"), 2022);
    // Step 3's index: one container per document and number.
    exec(gate.get(), {"insert into contenedores (id, dua, numero) values (1, 2, 'MSCU1234566')"});
    EXPECT_ANY_THROW(exec(gate.get(), {"insert into contenedores (id, dua, numero) values (2, 2, 'MSCU1234566')"}));
    // Step 4's column: when a movement's trip went to customs, none yet.
    exec(gate.get(), {"insert into movimientos (id, IdDocumento) values (1, 2)"});
    EXPECT_EQ(scalar(gate.get(), "select count(*) from movimientos where FechaEnvioDna is null"), 1);
    // Step 5's table: where each trip stands with customs, with room for a whole answer.
    const QString respuesta = QString(20000, 'r');
    exec(gate.get(), {"insert into envios_dna (idMovimiento, estado, respuesta) values (1, 'RES', '" + respuesta + "')"});
    EXPECT_EQ(scalar(gate.get(), "select count(*) from envios_dna where estado = 'RES'"), 1);
    // Step 6's audit table, empty: these statements ran outside the program's trail.
    EXPECT_EQ(scalar(gate.get(), "select count(*) from auditoria"), 0);
    // Step 7's column: the hash of the camera's still kept with the movement, none yet.
    EXPECT_EQ(scalar(gate.get(), "select count(*) from movimientos where FotoSha256 is null"), 1);
    exec(gate.get(), {"update movimientos set FotoSha256 = '" + QString(64, 'a') + "'", "where id = 1"});
    // Step 8's column: the driver who drove the truck in, none for a movement of before.
    EXPECT_EQ(scalar(gate.get(), "select count(*) from movimientos where idChofer is null"), 1);

    exec(gate.get(), {"update documentos set movimientoDepo_ano = 0", "where 1=1"});
    Actualizaciones again(gate.get(), depo.get());
    again.actualizar();
    EXPECT_EQ(again.ult_act(), Actualizaciones::kUltimoPaso);
    EXPECT_EQ(scalar(gate.get(), "select movimientoDepo_ano from documentos where id = 2"), 0);
    EXPECT_TRUE(reports.empty());
}

TEST_P(UpdatesTest, StepTwoFillsNothingWhenColumnExistedAndEmptyConfigNeverFails) {
    exec(gate.get(), {"alter table documentos add movimientoDepo_ano integer"});
    exec(gate.get(), {"insert into documentos (id, ano) values (1, 2021)"});
    Actualizaciones act(gate.get(), depo.get());
    exec(depo.get(), {"update CONFIG01 set ult_act_zarpel = 1", "where 1=1"});
    act.actualizar();
    EXPECT_EQ(act.ult_act(), 1);
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(scalar(gate.get(), "select count(*) from documentos where movimientoDepo_ano is null"), 1);

    exec(depo.get(), {"delete from CONFIG01"});
    Actualizaciones empty(gate.get(), depo.get());
    empty.actualizar();
    EXPECT_EQ(empty.ult_act(), 1);  // step 1 "stored" 1 in no row; step 2 found the column there
    EXPECT_EQ(empty.get_ultima_actualizacion(), 0);
}

// Another workstation may have added the column (or the table, which a fresh gate
// database has from the start) between its change and storing the number.
TEST_P(UpdatesTest, StepsFourFiveSevenAndEightTakeWhatAWorkstationAddedAlready) {
    exec(gate.get(), {"alter table movimientos add FechaEnvioDna timestamp"});
    exec(gate.get(), {"alter table movimientos add FotoSha256 varchar(64)"});
    exec(gate.get(), {"alter table movimientos add idChofer integer"});
    Actualizaciones act(gate.get(), depo.get());
    act.set_actualizacion(3);
    act.actualizar();
    EXPECT_EQ(act.ult_act(), Actualizaciones::kUltimoPaso);
    EXPECT_EQ(stored(), Actualizaciones::kUltimoPaso);
}

// Two workstations started at the same instant on databases neither has updated: one
// runs the steps, the other waits for it and finds them done. Each round starts from
// fresh databases, every other one with the number's column added already, so that
// the two meet at the steps themselves as well as at adding it. (Without turns the later
// one found a column just added by the other and stopped at step 1 without its trail.)
TEST_P(UpdatesTest, TwoWorkstationsStartingAtTheSameInstantBothEndUpdated) {
    struct Arranque {
        std::unique_ptr<DBConn> gate, depo;
        int ultima = -1;
        QString fallo;
    };
    for (int ronda = 0; ronda < 8; ++ronda) {
        SCOPED_TRACE(ronda);
        const QString base = QString("ronda%1").arg(ronda);
        env->addDatabase(base + "_zarpel", GetParam(), zt::Schema::Gate);
        env->addDatabase(base + "_ze1920", GetParam(), zt::Schema::Deposit);
        if (ronda % 2) exec(open(base + "_ze1920").get(), {"alter table CONFIG01 add ult_act_zarpel integer"});
        Arranque puestos[2];
        for (Arranque& p : puestos) {
            p.gate = open(base + "_zarpel");
            p.depo = open(base + "_ze1920");
        }
        std::barrier juntos(2);
        auto arranco = [&juntos](Arranque& p) {
            juntos.arrive_and_wait();
            try {
                Actualizaciones act(p.gate.get(), p.depo.get());
                act.actualizar();
                p.ultima = act.ult_act();
            } catch (const std::exception& e) {
                p.fallo = QString::fromUtf8(e.what());
            }
        };
        std::thread a(arranco, std::ref(puestos[0]));
        std::thread b(arranco, std::ref(puestos[1]));
        a.join();
        b.join();
        for (const Arranque& p : puestos) {
            EXPECT_EQ(p.fallo, QString());
            EXPECT_EQ(p.ultima, Actualizaciones::kUltimoPaso);
        }
        EXPECT_EQ(scalar(puestos[0].depo.get(), "select ult_act_zarpel from CONFIG01"), Actualizaciones::kUltimoPaso);
        // Step 3's unique index is there.
        exec(puestos[0].gate.get(), {"insert into contenedores (id, dua, numero) values (1, 2, 'MSCU1234566')"});
        EXPECT_ANY_THROW(
            exec(puestos[0].gate.get(), {"insert into contenedores (id, dua, numero) values (2, 2, 'MSCU1234566')"}));
        // The last step's column is there.
        EXPECT_EQ(scalar(puestos[0].gate.get(), "select count(idChofer) from movimientos"), 0);
    }
}

// A workstation that waits for the turn shows the wait; when the operator stops it the
// start runs no step (the holder runs them), and the next start runs what is pending.
TEST_P(UpdatesTest, AWaitForTheTurnIsShownAndWhenStoppedRunsNoStep) {
    QStringList mostrado;
    zarpel::instalo_corredor({{}, [&](const zarpel::Espera& espera, const zarpel::Intento& intento) {
                                  mostrado << espera.paso;
                                  zarpel::Cancelado cancelado{false};
                                  for (int turno = 0; !intento(cancelado); ++turno) cancelado = turno >= 3;
                              }});
    auto otroDepo = open("ze1920");
    {
        const TurnoActualizacion otro(*otroDepo);
        ASSERT_TRUE(otro.tengo());
        Actualizaciones act(gate.get(), depo.get());
        act.actualizar();
        EXPECT_EQ(act.ult_act(), 0);
    }
    zarpel::instalo_corredor({});
    EXPECT_EQ(mostrado, QStringList{TurnoActualizacion::kEspera});
    EXPECT_EQ(stored(), 0);
    EXPECT_ANY_THROW(scalar(gate.get(), "select count(movimientoDepo_ano) from documentos"));

    Actualizaciones act(gate.get(), depo.get());
    act.actualizar();
    EXPECT_EQ(act.ult_act(), Actualizaciones::kUltimoPaso);
}

// The turn goes with a workstation killed while it holds it: the next one is not kept waiting.
TEST_P(UpdatesTest, AWorkstationKilledHoldingTheTurnLetsTheNextOneRun) {
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const QString alias = env->dsn("ze1920");
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        DBConn suyo;
        TDBParameters p;
        p.Alias = alias;
        if (!suyo.Connect(p)) ::_exit(2);
        const TurnoActualizacion turno(suyo);
        if (::write(tubo[1], "1", 1) != 1) ::_exit(3);
        ::pause();
        ::_exit(0);
    }
    ::close(tubo[1]);
    char listo = 0;
    ASSERT_EQ(::read(tubo[0], &listo, 1), 1) << "the child did not take the turn";
    ::close(tubo[0]);

    // Held: a workstation that gives up after five turns (a turn is 0.1 s) does not get it.
    int turnos = 0;
    int limite = 5;
    zarpel::instalo_corredor({{}, [&](const zarpel::Espera&, const zarpel::Intento& intento) {
                                  zarpel::Cancelado cancelado{false};
                                  while (!intento(cancelado)) cancelado = ++turnos >= limite;
                              }});
    EXPECT_FALSE(TurnoActualizacion(*depo).tengo());
    ::kill(hijo, SIGKILL);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    EXPECT_TRUE(WIFSIGNALED(estado));
    turnos = 0;
    limite = 100;
    Actualizaciones act(gate.get(), depo.get());
    act.actualizar();
    zarpel::instalo_corredor({});
    EXPECT_EQ(act.ult_act(), Actualizaciones::kUltimoPaso);
    EXPECT_LT(turnos, limite);
}

TEST_P(UpdatesTest, MissingConfigTableReachesTheCaller) {
    exec(depo.get(), {"drop table CONFIG01"});
    // Its column cannot be added, which the updates already say.
    EXPECT_ANY_THROW({
        Actualizaciones act(gate.get(), depo.get());
        act.actualizar();
    });
}
ZT_BOTH_ENGINES(UpdatesTest);
