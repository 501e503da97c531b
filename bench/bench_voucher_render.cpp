// Rendering the demo voucher: reading its RTF into a document, and the whole way
// from the RTF file to a one-page PDF with the movement's barcode. The gate waits for
// this after every entry, so it should stay well under a second.
#include "rtf_reader.h"
#include "rtf_render.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

QString demo_voucher_path() {
#ifdef ZARPEL_SOURCE_DIR
    return QStringLiteral(ZARPEL_SOURCE_DIR "/assets/voucher/voucherzarpel.rtf");
#else
    return QStringLiteral("assets/voucher/voucherzarpel.rtf");
#endif
}

// The demo template with its movement code in place, as the generation leaves it.
QByteArray filled_demo_voucher() {
    QFile file(demo_voucher_path());
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the demo voucher");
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
    rtf.close();
    const QString pdfPath = dir.filePath("voucher123.pdf");
    for (auto _ : state) {
        QString error;
        if (!zarpel::report::render_rtf_to_pdf(rtfPath, pdfPath, &error)) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
    }
}
BENCHMARK(BM_RenderVoucherToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts and the PDF writer need Qt Gui
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
