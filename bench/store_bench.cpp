// How long a new store takes: the schema and all the sample reference data,
// in the one transaction core::createStore runs.

#include "core/store.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
