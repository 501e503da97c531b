// One gate operation on the tab "Operacion": the movement number and Enter (the
// movement shown with the operation due), then Enter again (the operation recorded).
// Argument 0: the start of the verification ("ING" -> "VER"); 1: its end for a truck
// that is not the document's last ("VER" -> "SAL"). On SQLite and (when ZARPEL_PG_PORT
// names a server) on PostgreSQL.
#include "gate_fixture.h"
#include "paso_operacion.h"
#include "registro_ingreso.h"

#include <QCoreApplication>

namespace {

void BM_PasoOperacion(benchmark::State& state, zt::Engine engine) {
    if (zb::skip_without_server(state, engine)) return;
    zb::Gate& f = zb::gate(engine);
    auto puesto = f.puestoConDua(state);
    if (!puesto) return;
    // The first of the DUA's two planned exits, entered and accepted once for every run.
    static int movimiento[2] = {0, 0};
    int& id = movimiento[engine == zt::Engine::SQLite ? 0 : 1];
    if (id == 0) {
        salvo_registro("RELAYHOST", f.relayInmediato->url());
        DatosIngreso datos;
        datos.ordinal = 1;
        datos.matricula = "SBA1234";
        datos.contenedores = QStringList{"MSCU1234566"};
        const ResultadoIngreso r = registro_ingreso(*puesto, f.documento, datos);
        if (r.estado != "ING") return state.SkipWithError("trip not accepted");
        id = r.idMovimiento;
    }
    const bool fin = state.range(0) == 1;
    const QString deNuevo =
        fin ? QString("update movimientos set estado='VER', fechainiverif='20261214', horainiverif='10:00:00', "
                      "fechafinverif=NULL, horafinverif=NULL where id=%1")
                  .arg(id)
            : QString("update movimientos set estado='ING', fechainiverif=NULL, horainiverif=NULL where id=%1").arg(id);
    const QString esperado = fin ? "SAL" : "VER";
    TImpQuery q(&puesto->baseZarpel(), true);
    PasoOperacion paso(*puesto);
    quint64 commits = 0;  // the disk syncs of SQLite, for the show and the record step
    for (auto _ : state) {
        state.PauseTiming();
        q.SQL() = QStringList{deNuevo};
        q.ExecSQL();
        state.ResumeTiming();
        const quint64 antes = zarpel::odbc::total_commits();
        const VistaOperacion vista = paso.proceso_movimiento(id, {}, {});
        if (!vista.mostrado) return state.SkipWithError(qPrintable(vista.operacion));
        const VistaOperacion hecho = paso.proceso_movimiento(id, vista.fecha, vista.hora);
        commits += zarpel::odbc::total_commits() - antes;
        if (!hecho.registrado || hecho.estado != esperado) return state.SkipWithError("operation not recorded");
    }
    state.counters["commits"] = benchmark::Counter(static_cast<double>(commits), benchmark::Counter::kAvgIterations);
}
// One engine after the other: a later gate fixture takes the data-source list over.
BENCHMARK_CAPTURE(BM_PasoOperacion, SQLite, zt::Engine::SQLite)
    ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PasoOperacion, PostgreSQL, zt::Engine::PostgreSQL)
    ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
