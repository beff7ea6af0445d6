#include "core/store.h"

#include "core/errors.h"
#include "core/store_backup.h"
#include "core/store_hold.h"
#include "core/store_schema_check.h"
#include "core/table_schema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

#include <filesystem>
#include <future>
#include <system_error>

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

QString damaged(const QString& path)
{
    return QStringLiteral("O arquivo de dados ") + QDir::toNativeSeparators(path) +
           QStringLiteral(" está danificado ou não é um arquivo de dados do programa.");
}

QString inUse(const QString& path)
{
    return storeCauseText(StoreCause::InUse, path);
}

QString unreadable(const QString& path)
{
    return QStringLiteral("O arquivo de dados ") + QDir::toNativeSeparators(path) +
           QStringLiteral(" não pode ser lido. Verifique se o arquivo e a sua pasta permitem leitura e gravação.");
}

QString cannotCreate(const QString& path)
{
    return QStringLiteral("O arquivo de dados ") + QDir::toNativeSeparators(path) +
           QStringLiteral(" não pode ser criado. Verifique se a sua pasta permite gravação e se há espaço no disco.");
}

QString noFolder(const QString& path)
{
    return QStringLiteral("O arquivo de dados ") + QDir::toNativeSeparators(path) +
           QStringLiteral(" não pode ser criado, porque a sua pasta não pode ser criada. Verifique se as pastas do "
                          "caminho existem e permitem gravação.");
}

// A link to a store on a disk that is not there, or to an empty file: a new
// store there would take the user's work away from the real one.
QString linkToNothing(const QString& path, const QString& target)
{
    return QStringLiteral("O arquivo de dados ") + QDir::toNativeSeparators(path) + QStringLiteral(" é um link para ") +
           QDir::toNativeSeparators(target) +
           QStringLiteral(", que não existe ou está vazio. Verifique se o disco ou a pasta desse arquivo está "
                          "disponível e inicie o programa novamente.");
}

QString diskFull(const QString& path)
{
    return storeCauseText(StoreCause::DiskFull, path);
}

bool isFull(const platform::EngineError& e)
{
    return (e.number() & 0xff) == SQLITE_FULL;
}

bool isBusy(const platform::EngineError& e)
{
    const int primary = e.number() & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A store the program can read but not write would fail at every save: it is
// refused at the start, saying why. The probe writes in a transaction it
// rolls back, so the file stays as it was.
void checkWritable(platform::Database& db, const QString& path)
{
    try {
        db.execute(QStringLiteral("BEGIN IMMEDIATE"));
        db.execute(QStringLiteral("CREATE TABLE tav_teste_gravacao (x)"));
        db.rollback();
    } catch (const platform::EngineError& e) {
        db.rollback();
        if (isBusy(e))
            throw StoreRefused(inUse(path));
        if (isFull(e))
            throw StoreRefused(diskFull(path));
        switch (e.number() & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_IOERR:
            throw StoreRefused(storeCauseText(StoreCause::ReadOnly, path));
        default:
            throw;
        }
    }
}

int versionOf(platform::Database& db)
{
    return db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

// Names come from the program's own schema, never from the user or the file.
QString quoted(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QSet<QString> upperSet(const QStringList& names)
{
    QSet<QString> set;
    for (const QString& n : names)
        set.insert(n.toUpper());
    return set;
}

QStringList indexNames(platform::Database& db)
{
    QStringList names;
    for (const platform::Row& r :
         db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")))
        names << r[QStringLiteral("name")].toString();
    return names;
}

// The schema the program has now, for comparing a store against.
std::unique_ptr<platform::Database> currentSchema()
{
    auto fresh = std::make_unique<platform::Database>(QStringLiteral(":memory:"),
                                                      platform::Database::Mode::CreateIfMissing);
    createSchema(*fresh);
    return fresh;
}

// Every page of the file checked. The check reads each page once: a page
// cache of a few pages is enough for it, and saves filling the whole default
// cache with pages the start never reads again; the usual size comes back after.
bool wholeStore(platform::Database& db)
{
    const QVariant cacheSize = db.scalar(QStringLiteral("PRAGMA cache_size"));
    db.execute(QStringLiteral("PRAGMA cache_size = -64"));
    const bool ok = db.scalar(QStringLiteral("PRAGMA quick_check")).toString() == QLatin1String("ok");
    db.execute(QStringLiteral("PRAGMA cache_size = %1").arg(cacheSize.toLongLong()));
    return ok;
}

// The store as the program last closed it: its size and time of change,
// kept beside it. A store that still matches was whole then, and changed
// since only through the program's own transactions, so the start skips its
// page-by-page check; a store changed elsewhere (another program, a copy,
// an end without closing) is checked again.
QString closeMarkPath(const QString& path)
{
    return path + QStringLiteral(".fechado");
}

QByteArray closeMarkOf(const QString& path)
{
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec)
        return {};
    const auto changed = std::filesystem::last_write_time(file, ec);
    if (ec)
        return {};
    return QByteArray::number(qulonglong(size)) + ' ' +
           QByteArray::number(qlonglong(changed.time_since_epoch().count()));
}

bool closedWhole(const QString& path)
{
    QFile mark(closeMarkPath(path));
    if (!mark.open(QIODevice::ReadOnly))
        return false;
    const QByteArray now = closeMarkOf(path);
    return !now.isEmpty() && mark.read(64) == now;
}

void markClosed(const QString& path, bool sawDamage)
{
    const QByteArray now = closeMarkOf(path);
    QFile mark(closeMarkPath(path));
    if (sawDamage || now.isEmpty()) {
        mark.remove();
        return;
    }
    if (mark.open(QIODevice::WriteOnly | QIODevice::Truncate))
        mark.write(now);
}

// SQLite's answers for a file that is no database or a broken one.
bool isDamage(const platform::EngineError& e)
{
    const int primary = e.number() & 0xff;
    return primary == 26 || primary == 11;
}

// SQLite's answers for a file the system does not let it open or read.
bool isUnreadable(const platform::EngineError& e)
{
    const int primary = e.number() & 0xff;
    return primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_IOERR;
}

}  // namespace

StoreRefused::StoreRefused(const QString& message) : std::runtime_error(message.toStdString()), message_(message)
{
}

namespace {

QString partialPath(const QString& path)
{
    return path + QStringLiteral(".new");
}

// The new store, built whole beside the place it is for.
void buildStore(const QString& partial)
{
    QFile::remove(partial);
    try {
        platform::Database db(partial, platform::Database::Mode::CreateIfMissing);
        db.begin();
        createSchema(db);
        runFolder(db, QStringLiteral(":/reference"));
        db.execute(QStringLiteral("PRAGMA user_version = %1").arg(kStoreVersion));
        db.commit();
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
}

void placeStore(const QString& partial, const QString& path)
{
    // rename() replaces the empty file in one step; a file with content, or a
    // link, is never replaced.
    const QFileInfo existing(path);
    std::error_code ec;
    if (!existing.isSymLink() && (!existing.exists() || (existing.isFile() && existing.size() == 0)))
        std::filesystem::rename(partial.toStdString(), path.toStdString(), ec);
    else
        ec = std::make_error_code(std::errc::file_exists);
    if (ec) {
        QFile::remove(partial);
        throw platform::EngineError(3051, QStringLiteral("Não foi possível criar o arquivo ") + path);
    }
}

}  // namespace

void createStore(const QString& path)
{
    const QString partial = partialPath(path);
    buildStore(partial);
    placeStore(partial, path);
}

QString backupPath(const QString& path, const QDate& day)
{
    const QString stem = path + u'.' + day.toString(QStringLiteral("yyyy-MM-dd"));
    QString candidate = stem + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = stem + u'.' + QString::number(n) + QStringLiteral(".bak");
    return candidate;
}

namespace {

// Reference tables shipped anew, each with the last version that changed it:
// a store older than that version gets it as shipped. The user never writes
// to them.
struct ShippedTable {
    int version;
    const char* table;
    const char* script;
};

// 2: the postal service's ranges of every municipality and state.
// 3: the agency's offices, the office serving each municipality's postal
//    codes, and every municipality's management unit.
constexpr ShippedTable kShippedTables[] = {
    {3, "CEP", ":/reference/postal_codes.sql"},
    {3, "REGNL", ":/reference/offices.sql"},
    {3, "MUNCPUGRHI", ":/reference/management_units.sql"},
};

}  // namespace

void upgradeStore(platform::Database& db)
{
    const int from = versionOf(db);
    const auto schema = currentSchema();
    platform::Database& fresh = *schema;
    const QSet<QString> tables = upperSet(db.tables());
    const QString tableSql = QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?");
    db.begin();
    try {
        for (const QString& table : fresh.tables()) {
            const QString create = fresh.scalar(tableSql, {table}).toString();
            if (!tables.contains(table.toUpper())) {
                db.execute(create);
                continue;
            }
            QSet<QString> have;
            for (const platform::Column& c : db.columns(table))
                have.insert(c.name.toUpper());
            QStringList kept;
            for (const platform::Column& c : fresh.columns(table))
                if (have.contains(c.name.toUpper()))
                    kept << quoted(c.name);
            if (kept.size() == fresh.columns(table).size())
                continue;
            // Rebuilt rather than altered: the columns keep the schema's order,
            // which the transfer file follows, and its keys and collations.
            const QString old = quoted(table + QStringLiteral("_anterior"));
            db.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(table), old));
            db.execute(create);
            db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                           .arg(quoted(table), kept.join(QStringLiteral(", ")), old));
            db.execute(QStringLiteral("DROP TABLE %1").arg(old));
        }
        const QSet<QString> indexes = upperSet(indexNames(db));
        for (const platform::Row& r : fresh.query(
                 QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")))
            if (!indexes.contains(r[QStringLiteral("name")].toString().toUpper()))
                db.execute(r[QStringLiteral("sql")].toString());
        for (const ShippedTable& shipped : kShippedTables) {
            if (from >= shipped.version)
                continue;
            db.execute(QStringLiteral("DELETE FROM %1").arg(quoted(QString::fromLatin1(shipped.table))));
            db.executeScript(resourceText(QString::fromLatin1(shipped.script)));
        }
        db.execute(QStringLiteral("PRAGMA user_version = %1").arg(kStoreVersion));
        db.commit();
    } catch (...) {
        // The failure is what the caller is told; a rollback that fails too is
        // finished by the connection's close, or by the next open.
        try {
            db.rollback();
        } catch (const platform::EngineError&) {
        }
        throw;
    }
}

namespace {

std::unique_ptr<platform::Database> openNow(const QString& path);

struct Ahead {
    QString path;
    std::future<std::unique_ptr<platform::Database>> store;
};

Ahead& ahead()
{
    static Ahead pending;
    return pending;
}

}  // namespace

void openStoreAhead(const QString& path)
{
    ahead() = {path, std::async(std::launch::async, [path] { return openNow(path); })};
}

std::unique_ptr<platform::Database> openStore(const QString& path)
{
    if (ahead().store.valid()) {
        auto pending = std::move(ahead().store);
        if (ahead().path == path)
            return pending.get();
        // Another store is wanted: the one opened ahead is closed unused.
        try {
            pending.get();
        } catch (...) {
        }
    }
    return openNow(path);
}

namespace {

// Where a link, and the links it leads to, end.
QString linkEnd(const QString& path)
{
    QFileInfo link(path);
    QString target = link.symLinkTarget();
    for (int hops = 0; hops < 40 && QFileInfo(target).isSymLink(); ++hops)
        target = QFileInfo(target).symLinkTarget();
    return target;
}

std::unique_ptr<platform::Database> openNow(const QString& path)
{
    const QFileInfo file(path);
    // The program folder may not be there yet; without it there is no store.
    if (!QDir().mkpath(file.absolutePath()))
        throw StoreRefused(noFolder(path));
    // A link is the user's own doing: what it leads to is never built anew.
    if (file.isSymLink() && (!file.exists() || (file.isFile() && file.size() == 0)))
        throw StoreRefused(linkToNothing(path, linkEnd(path)));
    if (file.exists() && !file.isFile())
        throw StoreRefused(damaged(path));

    // Held before the store is built or read, so that a second copy changes nothing.
    auto hold = std::make_shared<StoreHold>(
        path, file.isSymLink() ? StoreHold::Missing::Leave : StoreHold::Missing::MakeEmpty);
    if (hold->outcome() == StoreHold::Outcome::HeldElsewhere)
        throw StoreRefused(inUse(path));
    if (hold->empty()) {
        try {
            const QString partial = partialPath(path);
            buildStore(partial);
            hold->replaceBy(partial, [&] { placeStore(partial, path); });
        } catch (const platform::EngineError& e) {
            hold->removeMade();
            throw StoreRefused(isBusy(e) ? inUse(path) : cannotCreate(path));
        }
    }

    std::unique_ptr<platform::Database> db;
    int version = 0;
    try {
        db = std::make_unique<platform::Database>(path);
        version = versionOf(*db);
        // A broken page would otherwise show only later, as lists that read nothing.
        if (!closedWhole(path) && !wholeStore(*db))
            throw StoreRefused(damaged(path));
        // An older store gets what it lacks when upgraded; one of this version lacks
        // nothing, whether or not its pages were checked.
        if (version == kStoreVersion && !hasProgramSchema(*db))
            throw StoreRefused(damaged(path));
    } catch (const platform::EngineError& e) {
        if (isBusy(e))
            throw StoreRefused(inUse(path));
        if (isUnreadable(e))
            throw StoreRefused(unreadable(path));
        if (!isDamage(e))
            throw;
        throw StoreRefused(damaged(path));
    }
    if (version > kStoreVersion)
        throw StoreRefused(QStringLiteral("O arquivo de dados ") + QDir::toNativeSeparators(path) +
                           QStringLiteral(" foi criado por uma versão mais nova do programa."));
    checkWritable(*db, path);
    // The hold goes with the store when the program closes it.
    const auto markOnClose = [path, hold](bool sawDamage) { markClosed(path, sawDamage); };
    if (version == kStoreVersion) {
        db->setOnClose(markOnClose);
        return db;
    }

    // A store from before versions holds at least some of the program's tables.
    if (version == 0) {
        if (!upperSet(db->tables()).intersects(upperSet(currentSchema()->tables())))
            throw StoreRefused(damaged(path));
    }
    backUpForUpgrade(path);
    try {
        upgradeStore(*db);
    } catch (const platform::EngineError& e) {
        // Rolled back: the store is as it was, and so is its copy.
        if (isFull(e))
            throw StoreRefused(diskFull(path));
        throw;
    }
    db->setOnClose(markOnClose);
    return db;
}

}  // namespace

}  // namespace core
