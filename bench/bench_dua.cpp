// "Buscar" on the entry tab for a DUA the gate has not seen: the document looked up,
// the DUA downloaded from the sandbox's DUA service on loopback (real HTTP), read,
// and stored with its broker, importer, containers and planned movements. On SQLite
// and (when ZARPEL_PG_PORT names a server) on PostgreSQL.
#include "busqueda_dua.h"
#include "gate_fixture.h"
#include "pt_documentos.h"

#include <QCoreApplication>

namespace {

void BM_DescargoDua(benchmark::State& state, zt::Engine engine) {
    if (zb::skip_without_server(state, engine)) return;
    zb::Gate& f = zb::gate(engine);
    salvo_registro("RELAYHOST", f.sandbox->url());
    AperturaPuesto apertura = Puesto::abro(f.alias());
    if (!apertura.puesto) return state.SkipWithError(qPrintable(apertura.fallo));
    std::unique_ptr<Puesto> puesto = std::move(apertura.puesto);
    static int numero = 200000;  // a new DUA every round, across the repetitions too
    for (auto _ : state) {
        state.PauseTiming();
        const QString dua = QString::number(++numero);
        f.addDua(dua, 2026);
        state.ResumeTiming();
        if (!busco_dua(*puesto, dua, 2026).encontrado()) return state.SkipWithError("DUA not stored");
    }
}
// One engine after the other: a later gate fixture takes the data-source list over.
BENCHMARK_CAPTURE(BM_DescargoDua, SQLite, zt::Engine::SQLite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DescargoDua, PostgreSQL, zt::Engine::PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    zarpel::set_program_name("zarpel");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
