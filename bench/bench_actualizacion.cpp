// The first start of a gate with history whose schema update step 3 (the merge of the
// documents two workstations stored twice, then the unique indexes) is still pending:
// 10,000, 30,000 and 100,000 movements of four per document, one document in twenty
// stored twice, each twin holding one of the movements and its containers. Timed: the
// update from step 2 to the last, as Puesto runs it before the window shows.
#include "actualizaciones.h"
#include "database_bench.h"

namespace {

constexpr int kMovementsPerDocument = 4;
constexpr int kTwinEvery = 20;

// A gate database at update 2 holding `movements` movements; `documents` of them have a twin.
void fill(DBConn& gate, int movements) {
    TImpQuery q(&gate, true);
    const int documents = movements / kMovementsPerDocument;
    const int twins = documents / kTwinEvery;
    zb::insert_rows(q, "insert into documentos (id, numero, tipo, ano, numeroDeViaje)", documents + twins, [&](int i) {
        const int numero = i <= documents ? i : (i - documents) * kTwinEvery;
        return QString("(%1, '%2', 19, 2024, 'V%1')").arg(i).arg(numero, 6, 10, QChar('0'));
    });
    zb::insert_rows(q, "insert into movimientos (id, IdDocumento, ordinalDNA, fechaentrada, horaentrada, estado)",
                    movements, [&](int i) {
                        int documento = (i - 1) / kMovementsPerDocument + 1;
                        // The first movement of every twentieth document was stored under its twin.
                        if (documento % kTwinEvery == 0 && (i - 1) % kMovementsPerDocument == 0)
                            documento = documents + documento / kTwinEvery;
                        return QString("(%1, %2, %3, '20240301', '08:00:00', 'ING')")
                            .arg(i)
                            .arg(documento)
                            .arg((i - 1) % kMovementsPerDocument + 1);
                    });
    zb::insert_rows(q, "insert into contenedores (id, dua, numero, idMovimiento)", 2 * movements, [&](int i) {
        const int movimiento = (i + 1) / 2;
        return QString("(%1, %2, 'ABCD%3', %4)")
            .arg(i)
            .arg((movimiento - 1) / kMovementsPerDocument + 1)
            .arg(i, 7, 10, QChar('0'))
            .arg(movimiento);
    });
    q.SQL() = QStringList{"alter table documentos add movimientoDepo_ano integer"};
    q.ExecSQL();
}

void ActualizoConHistoria(benchmark::State& state, zt::Engine engine) {
    if (zb::skip_without_server(state, engine)) return;
    const int movements = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        zt::TestEnv env;
        DBConn gate, depo;
        zb::connect(gate, env.addDatabase("zarpel", engine, zt::Schema::Gate));
        zb::connect(depo, env.addDatabase("ze1920", engine, zt::Schema::Deposit));
        fill(gate, movements);
        Actualizaciones(&gate, &depo).set_actualizacion(2);
        state.ResumeTiming();
        Actualizaciones act(&gate, &depo);
        act.actualizar();
        if (act.ult_act() != Actualizaciones::kUltimoPaso) state.SkipWithError("the update did not finish");
    }
    state.counters["movimientos"] = movements;
}

}  // namespace

BENCHMARK_CAPTURE(ActualizoConHistoria, SQLite, zt::Engine::SQLite)
    ->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(ActualizoConHistoria, PostgreSQL, zt::Engine::PostgreSQL)
    ->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
