// The rows an executed statement changed: what a conditional update reads to know
// whether it, and not another workstation, made the change.
#include "data_fixture.h"

#include <thread>

class FilasAfectadasTest : public EngineTest {
protected:
    long run(DBConn* db, const QStringList& lines) {
        TImpQuery q(db, true);
        q.SQL() = lines;
        try {
            (void)q.ExecSQL();
        } catch (const SinWhere&) {
        }
        return q.FilasAfectadas();
    }
};

TEST_P(FilasAfectadasTest, CountsTheRowsEachStatementChanged) {
    exec(gate.get(), {"insert into movimientos (id, estado) values (1, 'ING')"});
    exec(gate.get(), {"insert into movimientos (id, estado) values (2, 'ING')"});
    struct Case { QStringList lines; long filas; };
    const Case cases[] = {
        {{"update movimientos set estado='VER'", "where id=1", "and estado='ING'"}, 1},
        {{"update movimientos set estado='VER'", "where id=1", "and estado='ING'"}, 0},  // already moved on
        {{"update movimientos set estado='SAL'", "where 1=1"}, 2},
        {{"insert into movimientos (id, estado) values (3, 'PEN')"}, 1},
        {{"update movimientos set estado='X'"}, -1},  // refused: no WHERE, nothing ran
    };
    for (const Case& c : cases) EXPECT_EQ(run(gate.get(), c.lines), c.filas) << qPrintable(c.lines.join(" "));
}

TEST_P(FilasAfectadasTest, OfTwoWorkstationsMovingTheSameRowOnlyOneChangesIt) {
    // Each workstation moves the row from the state it read; run at once, one update
    // must find the state already changed.
    constexpr int kRows = 30;
    for (int id = 1; id <= kRows; ++id) exec(gate.get(), {QString("insert into movimientos (id, estado) values (%1, 'ING')").arg(id)});
    auto other = open("zarpel");
    std::vector<long> a, b;
    auto move = [this](DBConn* db, std::vector<long>* out) {
        for (int id = 1; id <= kRows; ++id)
            out->push_back(run(db, {"update movimientos set estado='VER'", "where id=" + QString::number(id),
                                    "and estado='ING'"}));
    };
    std::thread t1(move, gate.get(), &a);
    std::thread t2(move, other.get(), &b);
    t1.join();
    t2.join();
    for (int i = 0; i < kRows; ++i) EXPECT_EQ(a[i] + b[i], 1) << "row " << i + 1;
}

ZT_BOTH_ENGINES(FilasAfectadasTest);
