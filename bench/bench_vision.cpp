// Reading one gate picture of 1280x720: a container door with its number and size-type
// code, and a truck's front with its plate, on one recognition thread (OMP_THREAD_LIMIT=1
// is set here unless the environment sets it). `--imagenes FOLDER` writes the two pictures
// as contenedor.png and matricula.png and stops: scripts/bench.sh gives them to the bare
// `tesseract` command, the reading's reference in the same run.
#include "escena_sintetica.h"
#include "lector_imagen.h"
#include "un_hilo.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <unistd.h>

namespace {

using namespace zarpel::vision;

QImage puerta() {
    zt::Escena e;
    e.tamano = QSize(1280, 720);
    e.lineas = {"CSQU 305438 3", "22G1"};
    return zt::pinto(e).imagen;
}

QImage camion() {
    zt::Escena e;
    e.tamano = QSize(1280, 720);
    e.fondo = zt::Fondo::Camion;
    e.lineas = {"ABC 1234"};
    e.tinta = Qt::black;
    e.color = QColor(245, 245, 240);
    e.alto = 40;
    return zt::pinto(e).imagen;
}

void BM_LeoImagen(benchmark::State& state, QImage (*escena)(), const char* esperado) {
    static LectorImagen lector;  // the model loads once, as in the workstation
    const QImage imagen = escena();
    for (auto _ : state) {
        const ResultadoLectura r = lector.leo(imagen);
        if (r.lecturas.empty() || r.lecturas[0].texto != esperado)
            return state.SkipWithError("the picture was not read right");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK_CAPTURE(BM_LeoImagen, Contenedor, puerta, "CSQU3054383")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LeoImagen, Matricula, camion, "ABC1234")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    leo_en_un_hilo(argv);
    QGuiApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--imagenes") {
        const QString carpeta = QString::fromLocal8Bit(argv[2]);
        return puerta().save(carpeta + "/contenedor.png") && camion().save(carpeta + "/matricula.png") ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
