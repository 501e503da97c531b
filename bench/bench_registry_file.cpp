// Reading the settings file: the time grows with its size only, whatever its shape. Each
// shape is read at 2 MB, at the 8 MiB the workstation still reads, and at 38 MB (which the
// workstation refuses by its size, read here directly to show the growth).
#include "registry.h"
#include "registry_file.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

namespace {

const QByteArray kHead = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Velmora\\zarpel]\r\n";

// Lines made by `line(i)` after the head, up to `bytes`.
template <typename Line>
QByteArray fileOf(qint64 bytes, Line line) {
    QByteArray out = kHead;
    out.reserve(bytes + 256);
    for (int i = 0; out.size() < bytes; ++i) out += line(i);
    return out;
}

QByteArray manyValuesInOneKey(qint64 bytes) {
    return fileOf(bytes, [](int i) { return "\"VALOR" + QByteArray::number(i) + "\"=\"texto\"\r\n"; });
}

QByteArray manyKeys(qint64 bytes) {
    return fileOf(bytes, [](int i) {
        return "[HKEY_CURRENT_USER\\Software\\Velmora\\zarpel\\Ini\\S" + QByteArray::number(i) + "]\r\n\"A\"=\"1\"\r\n";
    });
}

QByteArray oneLongBinaryValue(qint64 bytes) {
    QByteArray out = fileOf(bytes, [](int i) { return i == 0 ? QByteArray("\"BIN\"=hex:00,\\\r\n") : QByteArray("  01,02,03,04,05,06,07,08,\\\r\n"); });
    return out + "  09\r\n";
}

void Parse(benchmark::State& state, QByteArray (*make)(qint64)) {
    const QByteArray file = make(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(zarpel::RegistryHive::parse(file));
    state.SetBytesProcessed(state.iterations() * file.size());
}

void Serialize(benchmark::State& state) {
    const zarpel::RegistryHive hive = zarpel::RegistryHive::parse(manyKeys(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(hive.serialize());
}

constexpr qint64 kSizes[] = {2 * 1000 * 1000, zarpel::kRegistryFileMaxBytes, 38 * 1000 * 1000};

void sizes(benchmark::internal::Benchmark* b) {
    for (qint64 s : kSizes) b->Arg(s);
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}

}  // namespace

BENCHMARK_CAPTURE(Parse, ManyValuesInOneKey, manyValuesInOneKey)->Apply(sizes);
BENCHMARK_CAPTURE(Parse, ManyKeys, manyKeys)->Apply(sizes);
BENCHMARK_CAPTURE(Parse, OneLongBinaryValue, oneLongBinaryValue)->Apply(sizes);
BENCHMARK(Serialize)->Apply(sizes);

BENCHMARK_MAIN();
