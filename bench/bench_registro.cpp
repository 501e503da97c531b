// The gate's two waits an operator feels most: the registration of a truck once
// "Ingresar" is pressed (truck, movement and containers stored, trip message
// built, signed, zipped and sent to the sandbox's relay on loopback, answer read
// and applied, voucher written), and the start of the program up to the window
// shown. On SQLite and (when ZARPEL_PG_PORT names a server) on PostgreSQL.
#include "auditoria.h"
#include "db_conn.h"
#include "frm_principal.h"
#include "imp_query.h"
#include "voucher_movimiento.h"
#include "gate_fixture.h"
#include "registro_ingreso.h"
#include "pt_configuracion.h"
#include "pt_documentos.h"
#include "pt_movimientos.h"

#include <QApplication>

namespace {

void BM_Registro(benchmark::State& state, zt::Engine engine) {
    if (zb::skip_without_server(state, engine)) return;
    zb::Gate& f = zb::gate(engine);
    auto puesto = f.puestoConDua(state);
    if (!puesto) return;
    static int numero = 200;
    // The DUA is downloaded from the sandbox; the trips go to the relay the benchmark names.
    // The audit trail's share of a registration: the same registration without it.
    if (state.range(0) == 2) puesto->baseZarpel().audito(nullptr);
    DatosIngreso datos;
    datos.ordinal = 1;
    datos.matricula = "SBA1234";
    datos.contenedores = QStringList{"MSCU1234566"};
    // Commits are the disk syncs of SQLite (and WAL flushes of PostgreSQL): counted
    // for the registration alone, beside the statements it sends.
    quint64 commits = 0, sentencias = 0;
    for (auto _ : state) {
        // A trip once sent stays that exit's: each round registers the first exit of a
        // DUA of its own, downloaded and stored here from the sandbox's DUA service.
        state.PauseTiming();
        const QString numeroDua = QString("%1").arg(++numero, 6, 10, QChar('0'));
        f.addDua(numeroDua, 2026);
        salvo_registro("RELAYHOST", f.sandbox->url());
        const ResultadoDua dua = busco_dua(*puesto, numeroDua, 2026);
        if (!dua.encontrado()) return state.SkipWithError("DUA not stored");
        const DocumentoDua& doc = dua.documento;
        if (state.range(0) >= 1) salvo_registro("RELAYHOST", f.relayInmediato->url());
        state.ResumeTiming();
        const quint64 commitsAntes = zarpel::odbc::total_commits();
        const quint64 sentenciasAntes = zarpel::odbc::total_statements_sent();
        const ResultadoIngreso r = registro_ingreso(*puesto, doc, datos);
        commits += zarpel::odbc::total_commits() - commitsAntes;
        sentencias += zarpel::odbc::total_statements_sent() - sentenciasAntes;
        if (r.estado != "ING") return state.SkipWithError(qPrintable("trip not accepted: " + r.mensaje));
        QFile::remove(imprimo_voucher(puesto->baseZarpel(), puesto->configuracion().dir_voucher, r.idMovimiento).archivo);
    }
    state.counters["commits"] = benchmark::Counter(static_cast<double>(commits), benchmark::Counter::kAvgIterations);
    state.counters["statements"] =
        benchmark::Counter(static_cast<double>(sentencias), benchmark::Counter::kAvgIterations);
}

void BM_ArranqueHastaVentana(benchmark::State& state, zt::Engine engine) {
    if (zb::skip_without_server(state, engine)) return;
    zb::Gate& f = zb::gate(engine);
    for (auto _ : state) {
        TfrmPrincipal ventana(f.alias());
        ventana.show();
        QApplication::processEvents();
        if (!ventana.puesto()) return state.SkipWithError(qPrintable(ventana.fallo_arranque()));
    }
}
// One engine after the other: a later gate fixture takes the data-source list over.
// BM_Registro's argument 0: the sandbox's relay (signature checked by xmlsec1);
// 1: a relay that accepts at once; 2: the same without the audit trail.
BENCHMARK_CAPTURE(BM_Registro, SQLite, zt::Engine::SQLite)
    ->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ArranqueHastaVentana, SQLite, zt::Engine::SQLite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Registro, PostgreSQL, zt::Engine::PostgreSQL)
    ->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ArranqueHastaVentana, PostgreSQL, zt::Engine::PostgreSQL)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zarpel::set_program_name("zarpel");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
