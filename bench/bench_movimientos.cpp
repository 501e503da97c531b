// Filling the movement tab's list with 10,000 movements of two containers each,
// on SQLite and (when ZARPEL_PG_PORT names a server) on PostgreSQL. Reports the
// time per list and the statements sent per listed row; "PorFila" lists the same
// rows the way of one truck load and one container walk per row, for comparison.
#include "lista_movimientos.h"
#include "movement_rows.h"
#include "pt_camiones.h"
#include "pt_configuracion.h"
#include "pt_contenedores.h"
#include "pt_documentos.h"
#include "pt_movimientos.h"

namespace {

using zb::kMovements;

// Holds one engine's gate and deposit databases with what is built on them. Members are destroyed
// in reverse order, so the objects given &gate go before the connections, and the connections
// before env, which created the databases; keep this declaration order.
struct Fixture {
    zt::TestEnv env;
    DBConn gate;
    DBConn depo;
    std::unique_ptr<Configuraciones> configuracion;
    std::unique_ptr<Contenedores> contenedores;
    std::unique_ptr<Camiones> camiones;
    std::unique_ptr<Documentos> documentos;
    std::unique_ptr<Movimientos> movimientos;

    explicit Fixture(zt::Engine engine) {
        zb::connect(gate, env.addDatabase("zarpel", engine, zt::Schema::Gate));
        zb::connect(depo, env.addDatabase("ze1920", engine, zt::Schema::Deposit));
        fill();
        configuracion = std::make_unique<Configuraciones>(&gate);
        contenedores = std::make_unique<Contenedores>(&gate);
        camiones = std::make_unique<Camiones>(&gate);
        documentos = std::make_unique<Documentos>(&gate);
        movimientos = std::make_unique<Movimientos>(&gate);
    }

    void fill() {
        TImpQuery q(&gate, true);
        zb::insert_movement_rows(q);
    }
};

Fixture& fixture(zt::Engine engine) { return zb::fixture_for<Fixture>(engine); }

// Takes the statements of the whole run but the rows of a single pass, so the rows are multiplied
// by the iterations before dividing. With 10,000 rows, 5 iterations and 10 statements, listed is
// 50,000 and statements_per_row is 0.0002. An empty list reports 0 instead of dividing by zero.
void report(benchmark::State& state, quint64 statements, size_t rows) {
    const double listed = static_cast<double>(rows) * static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["statements_per_row"] = listed > 0 ? static_cast<double>(statements) / listed : 0;
    state.SetItemsProcessed(static_cast<int64_t>(listed));
}

// Every movement not finished: all 10,000 rows.
void ListoMovimientos(benchmark::State& state, zt::Engine engine) {
    if (zb::skip_without_server(state, engine)) return;
    Fixture& f = fixture(engine);
    ListaMovimientos lista(*f.gate.odbc());
    std::vector<FilaMovimiento> filas;
    // The counter is a running total, so only the difference counts. It is read after the fixture
    // is obtained, which keeps the filling of the databases out of the figure.
    const quint64 before = zarpel::odbc::total_statements_sent();
    for (auto _ : state) {
        // Emptied on each pass so that size() after the loop is one pass's rows, as report
        // expects; the vector keeps its capacity, so later passes need not grow it again.
        filas.clear();
        lista.listo({FiltroEstado::NoFinalizados}, [&](std::vector<FilaMovimiento>&& bloque, int) {
            filas.insert(filas.end(), std::make_move_iterator(bloque.begin()), std::make_move_iterator(bloque.end()));
            return true;
        });
        benchmark::DoNotOptimize(filas.data());
    }
    report(state, zarpel::odbc::total_statements_sent() - before, filas.size());
    // A list of the wrong length is marked as an error, so its time can't pass for that of a full
    // one.
    if (filas.size() != kMovements) state.SkipWithError("the list does not hold every movement");
}

// The same rows with one truck load and one container walk (plus a load per container) per row.
void ListoPorFila(benchmark::State& state, zt::Engine engine) {
    if (zb::skip_without_server(state, engine)) return;
    Fixture& f = fixture(engine);
    TImpQuery q(&f.gate, true);
    size_t rows = 0;
    const quint64 before = zarpel::odbc::total_statements_sent();
    for (auto _ : state) {
        // Restarted on each pass for the same reason: report does the multiplying by iterations.
        rows = 0;
        q.Close();
        q.SQL() = {"select m.id, m.matriculacamion from documentos d, documentosIngreso t, movimientos m",
                   "where m.iddocumento=d.id", "and t.id=d.tipo", "and m.estado<>'FIN'", "order by d.tipo, d.numero"};
        QStringList numeros;
        // The outer query stays open while each row makes its own lookups through the fixture's
        // objects, so the statements grow with the rows.
        for (q.Open(); !q.Eof(); q.Next(), ++rows) {
            const auto camion = f.camiones->cargo_por_id(q.Fields(1).AsInteger());
            f.contenedores->cargo_por_id_movimiento(q.Fields(0).AsInteger(), numeros);
            benchmark::DoNotOptimize(numeros.join(','));
            benchmark::DoNotOptimize(camion);
        }
    }
    report(state, zarpel::odbc::total_statements_sent() - before, rows);
}

}  // namespace

BENCHMARK_CAPTURE(ListoMovimientos, SQLite, zt::Engine::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ListoMovimientos, PostgreSQL, zt::Engine::PostgreSQL)->Unit(benchmark::kMillisecond);
// Fixed at one pass, so statements_per_row here is simply the statements sent divided by the rows.
BENCHMARK_CAPTURE(ListoPorFila, SQLite, zt::Engine::SQLite)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(ListoPorFila, PostgreSQL, zt::Engine::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
