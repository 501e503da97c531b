// Opening and walking a 10,000-row result, and a single-row select by key,
// on SQLite and (when ZARPEL_PG_PORT names a server) on PostgreSQL.
#include "imp_query.h"
#include "test_env.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;

struct Fixture {
    zt::TestEnv env;
    DBConn db;
    explicit Fixture(zt::Engine engine) {
        const QString dsn = env.addDatabase("bench", engine, zt::Schema::Gate);
        TDBParameters p;
        p.Alias = dsn;
        if (!db.Connect(p)) throw std::runtime_error(db.LastError().toStdString());
        TImpQuery q(&db, true);
        // One multi-row insert per thousand rows keeps the set-up short on both engines.
        for (int base = 0; base < kRows; base += 1000) {
            QStringList values;
            for (int i = base + 1; i <= base + 1000; ++i)
                values << QString("(%1, 'cliente %1', 'calle %1', 1, '%1', 1)").arg(i);
            q.SQL() = {"insert into clientes (id, nombre, direccion, tipoDoc, numDoc, activo) values " + values.join(",")};
            q.ExecSQL();
        }
    }
};

Fixture& fixture(zt::Engine engine) {
    static std::unique_ptr<Fixture> sqlite, pg;
    auto& f = engine == zt::Engine::SQLite ? sqlite : pg;
    if (!f) f = std::make_unique<Fixture>(engine);
    return *f;
}

bool skipWithoutServer(benchmark::State& state, zt::Engine engine) {
    if (engine == zt::Engine::PostgreSQL && !zt::postgres_configured()) {
        state.SkipWithError("ZARPEL_PG_PORT not set");
        return true;
    }
    return false;
}

void WalkAllRows(benchmark::State& state, zt::Engine engine) {
    if (skipWithoutServer(state, engine)) return;
    Fixture& f = fixture(engine);
    TImpQuery q(&f.db, true);
    for (auto _ : state) {
        q.Close();
        q.SQL() = {"select id, nombre, direccion, tipoDoc, numDoc from clientes", "where activo = 1",
                   "order by nombre"};
        q.Open();
        qint64 sum = 0;
        while (!q.Eof()) {
            sum += q.FieldByName("id").AsInteger() + q.FieldByName("nombre").AsString().size();
            q.Next();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void SelectByKey(benchmark::State& state, zt::Engine engine) {
    if (skipWithoutServer(state, engine)) return;
    Fixture& f = fixture(engine);
    TImpQuery q(&f.db, true);
    int id = 1;
    for (auto _ : state) {
        q.Close();
        q.SQL() = {"select * from clientes", "where id = " + QString::number(id)};
        q.Open();
        benchmark::DoNotOptimize(q.FieldByName("nombre").AsString());
        id = id % kRows + 1;
    }
}

}  // namespace

BENCHMARK_CAPTURE(WalkAllRows, SQLite, zt::Engine::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WalkAllRows, PostgreSQL, zt::Engine::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SelectByKey, SQLite, zt::Engine::SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SelectByKey, PostgreSQL, zt::Engine::PostgreSQL)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
