// Another copy of the program, as far as the store goes: opens the store at
// the path given, says so on its output and keeps it open until its input
// ends or it is killed. A store it may not open is told on its error output.

#include "core/store.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 64;
    try {
        auto db = core::openStore(QString::fromLocal8Bit(argv[1]));
        std::cout << "aberto" << std::endl;
        std::string line;
        while (std::getline(std::cin, line)) {
        }
    } catch (const core::StoreRefused& e) {
        std::cerr << e.message().toStdString() << std::endl;
        return 2;
    }
    return 0;
}
