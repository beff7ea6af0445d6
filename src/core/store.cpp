#include "core/store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace core {

namespace {

QString resourceText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw platform::EngineError(3044, QStringLiteral("Não foi possível ler ") + path);
    return QString::fromUtf8(f.readAll());
}

void runFolder(platform::Database& db, const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        db.executeScript(resourceText(dir.filePath(name)));
}

}  // namespace

void createStore(const QString& path)
{
    const QString partial = path + QStringLiteral(".new");
    QFile::remove(partial);
    try {
        platform::Database db(partial, platform::Database::Mode::CreateIfMissing);
        db.begin();
        runFolder(db, QStringLiteral(":/schema"));
        runFolder(db, QStringLiteral(":/reference"));
        db.commit();
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw platform::EngineError(3051, QStringLiteral("Não foi possível criar o arquivo ") + path);
    }
}

std::unique_ptr<platform::Database> openStore(const QString& path)
{
    if (!QFileInfo::exists(path))
        createStore(path);
    return std::make_unique<platform::Database>(path);
}

}  // namespace core
