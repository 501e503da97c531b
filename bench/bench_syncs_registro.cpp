// Disk syncs of one registration on SQLite: `zarpelctl ingreso` of the DUA the gate has
// already downloaded, run under `strace -f -c -e trace=fsync,fdatasync`, against the sandbox
// (its DUA service and relay). With write-ahead logging a commit is one sync of the log; the
// command's process also syncs the log's folder once, at its first commit. The registration
// commits twice (the movement with its trip claimed, then the answer applied and kept); the
// search of a DUA stored as the service gives it commits nothing. The time reported is the
// whole command's, the DUA's download and storing before it left out.
#include "ctl_run.h"
#include "gate_fixture.h"
#include "settings.h"

#include <QGuiApplication>
#include <QFile>
#include <QRegularExpression>

namespace {

// The calls strace counted for fsync and fdatasync together, or -1 if none was read.
int syncs_contadas(const QString& informe) {
    QFile f(informe);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    int total = -1;
    static const QRegularExpression fila(R"(^\s*[\d.]+\s+[\d.]+\s+\d+\s+(\d+)\s+(?:\d+\s+)?(fsync|fdatasync)\s*$)");
    for (const QString& linea : QString::fromUtf8(f.readAll()).split('\n')) {
        const auto m = fila.match(linea);
        if (m.hasMatch()) total = (total < 0 ? 0 : total) + m.captured(1).toInt();
    }
    return total < 0 && f.size() > 0 ? 0 : total;
}

void BM_SyncsRegistro(benchmark::State& state) {
    zb::Gate& f = zb::gate(zt::Engine::SQLite);
    auto puesto = f.puestoConDua(state);
    if (!puesto) return;
    zt::list_gate_databases_for_zarpelctl(f.env);
    const QString informe = f.env.path("strace.txt");
    double syncs = 0;
    int numero = 500;
    // A DUA of its own each time, downloaded and stored before the command runs.
    const auto preparo = [&]() -> QString {
        const QString dua = QString("%1").arg(++numero, 6, 10, QChar('0'));
        f.addDua(dua, 2026);
        return busco_dua(*puesto, dua, 2026).encontrado() ? dua : QString();
    };
    const auto ingreso = [&](const QString& dua) {
        return zt::run_program("strace", {"-f", "-c", "-e", "trace=fsync,fdatasync", "-o", informe, ZARPEL_CTL_BIN,
                                          "ingreso", dua, "2026", "1", "--matricula", "SBA1234"});
    };
    // The workstation's first registration also creates the settings its first trip reads
    // (one atomic rewrite of the settings file, once in its life): it is not counted.
    const QString primero = preparo();
    if (primero.isEmpty()) return state.SkipWithError("DUA not stored");
    if (const zt::CtlRun r = ingreso(primero); r.exitCode != 0)
        return state.SkipWithError(qPrintable("zarpelctl ingreso: " + r.err + r.out));
    for (auto _ : state) {
        state.PauseTiming();
        const QString dua = preparo();
        if (dua.isEmpty()) return state.SkipWithError("DUA not stored");
        state.ResumeTiming();
        const zt::CtlRun r = ingreso(dua);
        if (r.exitCode != 0) return state.SkipWithError(qPrintable("zarpelctl ingreso: " + r.err + r.out));
        const int n = syncs_contadas(informe);
        if (n < 0) return state.SkipWithError("strace's summary not read");
        syncs += n;
    }
    state.counters["syncs"] = benchmark::Counter(syncs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SyncsRegistro)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    zarpel::set_program_name("zarpel");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
