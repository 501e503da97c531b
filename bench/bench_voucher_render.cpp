// Rendering the demo voucher: reading its RTF into a document, the way from the RTF
// file to a one-page PDF with the movement's barcode, and the gate's whole way after
// an entry: the voucher of a stored movement generated from the template, rendered
// and removed, on SQLite and (when ZARPEL_PG_PORT names a server) on PostgreSQL. The
// gate waits for this after every entry, so it should stay well under a second.
#include "database_bench.h"
#include "voucher_movimiento.h"
#include "pt_camiones.h"
#include "pt_choferes.h"
#include "pt_configuracion.h"
#include "pt_contenedores.h"
#include "pt_despachantes.h"
#include "pt_doc_ingreso.h"
#include "pt_documentos.h"
#include "pt_movimientos.h"
#include "pt_transportistas.h"
#include "rtf_reader.h"
#include "rtf_render.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

// Measures the voucher at three depths: RTF bytes parsed into a document, an RTF file rendered to
// PDF, and a voucher generated from database rows, rendered and deleted. The first two use the
// demo template with its code filled in by text replacement; the third copies the untouched
// template into a temporary directory and lets the movement module fill it from a small set of
// linked rows. A failed rendering stops its benchmark with the renderer's error text.
QString demo_voucher_path() {
#ifdef ZARPEL_SOURCE_DIR
    return QStringLiteral(ZARPEL_SOURCE_DIR "/assets/voucher/voucherzarpel.rtf");
#else
    // Without the source directory macro the path is relative, so the program must be started from
    // the directory that holds assets.
    return QStringLiteral("assets/voucher/voucherzarpel.rtf");
#endif
}

// The demo template with its movement code in place, as the generation leaves it.
QByteArray filled_demo_voucher() {
    QFile file(demo_voucher_path());
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the demo voucher");
    // Marker and code are both 8 bytes long, so the filled voucher keeps the template's size,
    // which the bytes-per-second figure is based on.
    return file.readAll().replace("[CODIGO]", "*000123*");
}

void BM_ReadVoucherRtf(benchmark::State& state) {
    const QByteArray rtf = filled_demo_voucher();
    for (auto _ : state) {
        auto document = zarpel::report::read_rtf(rtf);
        benchmark::DoNotOptimize(document->characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_ReadVoucherRtf)->Unit(benchmark::kMillisecond);

void BM_RenderVoucherToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    const QString rtfPath = dir.filePath("voucher123.rtf");
    QFile rtf(rtfPath);
    if (!rtf.open(QIODevice::WriteOnly) || rtf.write(filled_demo_voucher()) < 0)
        throw std::runtime_error("cannot write the voucher");
    // Closing flushes the buffered bytes; the renderer opens the file by its path and could
    // otherwise find it incomplete.
    rtf.close();
    const QString pdfPath = dir.filePath("voucher123.pdf");
    for (auto _ : state) {
        QString error;
        // Both paths stay the same, so each round writes the PDF to the same place again.
        if (!zarpel::report::render_rtf_to_pdf(rtfPath, pdfPath, &error)) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
    }
}
BENCHMARK(BM_RenderVoucherToPdf)->Unit(benchmark::kMillisecond);

// One stored movement with every piece of data the demo template shows.
struct GateWithOneMovement {
    zt::TestEnv env;
    DBConn gate;
    Contenedores contenedores{&gate};
    Configuraciones configuracion{&gate};
    Camiones camiones{&gate};
    Despachantes despachantes{&gate};
    DocIngreso docIngreso{&gate};
    Transportistas transportistas{&gate};
    Choferes choferes{&gate};
    Documentos documentos{&gate};
    Movimientos movimientos{&gate};

    explicit GateWithOneMovement(zt::Engine engine) {
        zb::connect(gate, env.addDatabase("zarpel", engine, zt::Schema::Gate));
        TImpQuery q(&gate, true);
        // The ids tie the rows together: movement 123 points to document 312 and truck 9, the
        // document to broker 7, the truck to driver 4 and carrier 3, and both containers carry
        // document 312 and movement 123. Changing one id means changing its references too.
        for (const char* sql :
             {"insert into despachantes (id, nombre, codDespa, activo) values (7, 'Despachos del Sur', '1377', 1)",
              "insert into documentos (id, numero, tipo, ano, numeroDeViaje, codDespa, verificador) "
              "values (312, '000123', 19, 2026, 'V1', 7, 'Ana Vidal')",
              "insert into transportistas (id, nombre, activo) values (3, 'Transportes del Sur', 1)",
              "insert into choferes (id, nombre, activo) values (4, 'Juan Perez', 1)",
              "insert into camiones (id, matricula, chofer, empresa, activo) values (9, 'SBA 1234', 4, 3, 1)",
              "insert into contenedores (id, dua, numero, pre1, tamano, idMovimiento) "
              "values (1, 312, 'MSCU1234567', 'PR-1', 40, 123)",
              "insert into contenedores (id, dua, numero, pre1, tamano, idMovimiento) "
              "values (2, 312, 'TGHU7654321', 'PR-2', 20, 123)",
              "insert into movimientos (id, IdDocumento, ordinalDNA, matriculaCamion, fechaentrada, horaentrada, "
              "estado) values (123, 312, 1, 9, '20261214', '09:30:00', 'ING')"}) {
            q.SQL() = QStringList{sql};
            q.ExecSQL();
        }
    }
};

void BM_GenerateRenderAndRemoveVoucher(benchmark::State& state, zt::Engine engine) {
    if (zb::skip_without_server(state, engine)) return;
    GateWithOneMovement& gate = zb::fixture_for<GateWithOneMovement>(engine);
    QTemporaryDir dir;
    if (!QFile::copy(demo_voucher_path(), dir.filePath("voucherzarpel.rtf")))
        throw std::runtime_error("cannot copy the demo voucher");
    const QString pdfPath = dir.filePath("voucher123.pdf");
    for (auto _ : state) {
        const QString rtfPath = imprimo_voucher(gate.gate, dir.path(), 123).archivo;
        QString error;
        const bool rendered = zarpel::report::render_rtf_to_pdf(rtfPath, pdfPath, &error);
        QFile::remove(rtfPath);
        if (!rendered) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_GenerateRenderAndRemoveVoucher, SQLite, zt::Engine::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GenerateRenderAndRemoveVoucher, PostgreSQL, zt::Engine::PostgreSQL)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when constructed. A
    // value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built before the benchmark library reads the arguments: Qt takes its own options, such as
    // -platform, out of argv, so they are not reported as unrecognized below.
    QGuiApplication app(argc, argv);  // fonts and the PDF writer need Qt Gui
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
