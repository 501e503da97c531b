// Opening and walking a 10,000-row result, and a single-row select by key,
// on SQLite and (when ZARPEL_PG_PORT names a server) on PostgreSQL.
#include "database_bench.h"

namespace {

// Two read benchmarks share a clientes table, filled by the fixture before timing begins. One
// sorts and walks the whole result, the other fetches one row by id and takes the next id each
// round. kRows is the size of the insert, the item count of the walk and the range of the ids, so
// the three change together.
constexpr int kRows = 10000;

struct Fixture {
    zt::TestEnv env;
    DBConn db;
    explicit Fixture(zt::Engine engine) {
        zb::connect(db, env.addDatabase("bench", engine, zt::Schema::Gate));
        TImpQuery q(&db, true);
        zb::insert_rows(q, "insert into clientes (id, nombre, direccion, tipoDoc, numDoc, activo)", kRows,
                        [](int i) { return QString("(%1, 'cliente %1', 'calle %1', 1, '%1', 1)").arg(i); });
    }
};

Fixture& fixture(zt::Engine engine) { return zb::fixture_for<Fixture>(engine); }

void WalkAllRows(benchmark::State& state, zt::Engine engine) {
    if (zb::skip_without_server(state, engine)) return;
    Fixture& f = fixture(engine);
    TImpQuery q(&f.db, true);
    for (auto _ : state) {
        // The query is reused and still holds the last round's result, so it is closed before its
        // text is set again.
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
    // The rows are inserted with activo = 1, so the filter drops none and each round walks kRows
    // of them.
    state.SetItemsProcessed(state.iterations() * kRows);
}

void SelectByKey(benchmark::State& state, zt::Engine engine) {
    if (zb::skip_without_server(state, engine)) return;
    Fixture& f = fixture(engine);
    TImpQuery q(&f.db, true);
    int id = 1;
    for (auto _ : state) {
        q.Close();
        q.SQL() = {"select * from clientes", "where id = " + QString::number(id)};
        q.Open();
        benchmark::DoNotOptimize(q.FieldByName("nombre").AsString());
        // Cycles through 1 to kRows: 1 gives 2, 9999 gives 10000, 10000 gives 1.
        id = id % kRows + 1;
    }
}

}  // namespace

BENCHMARK_CAPTURE(WalkAllRows, SQLite, zt::Engine::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WalkAllRows, PostgreSQL, zt::Engine::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SelectByKey, SQLite, zt::Engine::SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SelectByKey, PostgreSQL, zt::Engine::PostgreSQL)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
