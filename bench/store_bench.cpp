// How long a new store takes: the schema and all the sample reference data,
// in the one transaction core::createStore runs; and how long the open of an
// existing one takes at each start, its check of every page included.

#include "core/store.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <clocale>

static void CreateStore(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("QDX.db");
    for (auto _ : state) {
        core::createStore(path);
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}
BENCHMARK(CreateStore)->Unit(benchmark::kMillisecond);

static void OpenStore(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("QDX.db");
    core::createStore(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(core::openStore(path));
}
BENCHMARK(OpenStore)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The figures read the same whatever the system's language: scripts parse them.
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
