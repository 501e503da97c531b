// Start-up to the first paint as the operator sees it: a new process each round, from
// its start (libraries loaded, Qt started) to the first paint of the window, for the
// gate's main window on the benchmark's databases (zarpel_primer_pintado, linked like
// zarpel) and for a bare QWidget (ventana_vacia) in the same run, the reference the
// gate's start-up is held to; beside it the same bare window showing one line of text.
#include "gate_fixture.h"
#include "primer_pintado.h"
#include "settings.h"

#include <QProcess>

namespace {

// One child process: its printed milliseconds, or a negative value when it failed.
double milisegundos_hijo(const QString& programa, const QStringList& args, QString& salida) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZARPEL_T0_NS", QString::number(zb::monotonic_ns()));
    p.setProcessEnvironment(env);
    p.start(programa, args);
    p.waitForFinished(-1);
    salida = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    bool ok = false;
    const double ms = salida.toDouble(&ok);
    if (!ok) salida += QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && ok ? ms : -1;
}

void cronometro(benchmark::State& state, const QString& programa, const QStringList& args) {
    for (auto _ : state) {
        QString salida;
        const double ms = milisegundos_hijo(programa, args, salida);
        if (ms < 0) return state.SkipWithError(qPrintable(programa + ": " + salida));
        state.SetIterationTime(ms / 1000.0);
    }
}

void BM_PrimerPintadoVentanaVacia(benchmark::State& state) {
    cronometro(state, VENTANA_VACIA_BIN, {});
}

// The same bare window showing one line of text: the fonts loaded, as in any window with a word.
void BM_PrimerPintadoVentanaConTexto(benchmark::State& state) {
    cronometro(state, VENTANA_VACIA_BIN, {"--texto"});
}

void BM_PrimerPintadoZarpel(benchmark::State& state, zt::Engine engine) {
    if (zb::skip_without_server(state, engine)) return;
    zb::Gate& f = zb::gate(engine);
    const AliasBases a = f.alias();
    cronometro(state, ZARPEL_PRIMER_PINTADO_BIN, {a.zarpel, a.depo, a.ws});
}

BENCHMARK(BM_PrimerPintadoVentanaVacia)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_PrimerPintadoVentanaConTexto)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK_CAPTURE(BM_PrimerPintadoZarpel, SQLite, zt::Engine::SQLite)
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK_CAPTURE(BM_PrimerPintadoZarpel, PostgreSQL, zt::Engine::PostgreSQL)
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zarpel::set_program_name("zarpel");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
