// Writes a new store holding the given number of declarations, for the
// benchmarks that start the whole program on a large store:
//   fill_store <path of the store> <declarations>

#include "bench_fill.h"

#include "core/store.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: fill_store <store> <declarations>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QFile::remove(path);
    core::createStore(path);
    auto db = core::openStore(path);
    bench::fillDeclarations(*db, std::atoi(argv[2]));
    return 0;
}
