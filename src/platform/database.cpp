/*
 * Wraps one SQLite connection. SQL is prepared once and kept in statements_ under its text; each
 * run binds the values, steps to the end and resets the statement through StatementReset. query()
 * copies the rows out, and first(), current() and scalar() build on it, while forEachRow reads
 * them in place. Errors from running kept statements pass through fail(), which throws an
 * EngineError and notes damage for the callback run after closing.
 */
#include "platform/database.h"

#include "platform/database_values.h"
#include "platform/sql_functions.h"

#include <QVarLengthArray>

#include <sqlite3.h>

namespace platform {

namespace {

// Needs the extended result code, as the primary one is the same for every constraint. SQLite
// reports one foreign key code for both directions, so the statement's first word decides: a
// DELETE left dependents behind, anything else lacks its master.
EngineError::Failure failureOf(int rc, const QString& sql)
{
    switch (rc) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return EngineError::Failure::DuplicateKey;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return sql.trimmed().startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive)
                   ? EngineError::Failure::HasDependents
                   : EngineError::Failure::NoMaster;
    default:
        return EngineError::Failure::Other;
    }
}

}  // namespace

using detail::declaredKind;
using detail::readColumn;

EngineError::EngineError(int number, const QString& description, Failure failure)
    : std::runtime_error(description.toStdString()),
      number_(number),
      description_(description),
      source_(QStringLiteral("DAO.Database")),
      failure_(failure)
{
}

Row::Row(std::shared_ptr<const Header> header, QVariantList values)
    : header_(std::move(header)), values_(std::move(values))
{
}

QVariant Row::operator[](const QString& column) const
{
    const int i = header_->index.value(column.toLower(), -1);
    // An unknown name throws rather than giving null, which would look like an empty value.
    if (i < 0)
        throw EngineError(3265, QStringLiteral("Item not found in this collection: ") + column);  // the old engine's number
    return values_.at(i);
}

bool Row::has(const QString& column) const
{
    return header_->index.contains(column.toLower());
}

Database::Database(const QString& path, Mode mode, Schema schema) : path_(path)
{
    // A connection is only ever used by the thread that opened it: the
    // engine need not lock it around every call (a list reads thousands of values).
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (mode == Mode::CreateIfMissing)
        flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. A failed open
        // usually still leaves a handle that must be closed.
        const EngineError error(rc, db_ ? QString::fromUtf8(sqlite3_errmsg(db_))
                                         : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close(db_);
        db_ = nullptr;
        throw error;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    detail::registerSqlFunctions(db_);
    try {
        // SQLite sets this per connection; unless it is on, foreign keys may go unchecked and
        // their failures never arise.
        execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        // The open is lazy: reading the schema tells a store from any other file.
        if (schema == Schema::ReadNow)
            query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        // The destructor does not run when a constructor throws, so this cleans up itself.
        // Statements go first, because sqlite3_close refuses to close while any remain.
        for (sqlite3_stmt* s : std::as_const(statements_))
            sqlite3_finalize(s);
        statements_.clear();
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

Database::~Database()
{
    for (sqlite3_stmt* s : std::as_const(statements_))
        sqlite3_finalize(s);
    if (db_) {
        // Autocommit is off while a transaction is open; whatever was not committed is undone.
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        if (onClose_) {
            // An exception leaving a destructor would end the program, so the callback's are
            // swallowed.
            try {
                onClose_(sawDamage_);
            } catch (...) {
            }
        }
    }
}

void Database::fail(int rc, const QString& sql)
{
    // SQLite keeps only the latest call's error, so fail() must run before anything else uses the
    // connection.
    const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
    // The low byte of an extended code is its primary code: 267 & 0xff is 11, SQLITE_CORRUPT.
    if ((code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB)
        sawDamage_ = true;
    const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw EngineError(code, message, failureOf(code, sql));
}

sqlite3_stmt* Database::prepare(const QString& sql)
{
    // The key is the exact text, so SQL with values written into it would add a new statement for
    // each value.
    if (sqlite3_stmt* cached = statements_.value(sql))
        return cached;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(db_, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, sql);
    statements_.insert(sql, stmt);
    return stmt;
}

void Database::bind(sqlite3_stmt* stmt, const QString& sql, const QVariantList& params)
{
    // SQLite would treat a parameter left unbound as null without complaint, so the counts must
    // match. It has recorded no error here, hence the direct throw.
    if (sqlite3_bind_parameter_count(stmt) != params.size())
        throw EngineError(SQLITE_RANGE,
                          QStringLiteral("%1 parameters given, %2 expected: %3")
                              .arg(params.size())
                              .arg(sqlite3_bind_parameter_count(stmt))
                              .arg(sql));
    // SQLite numbers parameters from 1, the list from 0.
    for (int i = 0; i < params.size(); ++i)
        if (const int rc = detail::bindValue(stmt, i + 1, params[i]); rc != SQLITE_OK)
            fail(rc, sql);
}

namespace {
// Leaves a kept statement ready for its next use, whatever happened.
struct StatementReset {
    sqlite3_stmt* stmt;
    ~StatementReset()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};
}  // namespace

int Database::execute(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* stmt = prepare(sql);
    // Stands before bind() so that a failure there also clears the statement; one not reset would
    // refuse new values.
    StatementReset reset{stmt};
    bind(stmt, sql, params);
    int rc;
    // Rows are stepped over and dropped, so a statement that returns some still runs to its end.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(rc, sql);
    // Counts the latest INSERT, UPDATE or DELETE; after a statement such as BEGIN it still holds
    // the earlier count.
    return sqlite3_changes(db_);
}

Rows Database::query(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* stmt = prepare(sql);
    StatementReset reset{stmt};
    bind(stmt, sql, params);
    auto header = std::make_shared<Row::Header>();
    const int n = sqlite3_column_count(stmt);
    QVarLengthArray<ColumnKind, 32> kinds(n);
    for (int i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        header->names << name;
        // When two columns share a name, the later one answers by name; the earlier is reached
        // only by position.
        header->index.insert(name.toLower(), i);
        kinds[i] = declaredKind(stmt, i);
    }
    Rows rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QVariantList values;
        values.reserve(n);
        for (int i = 0; i < n; ++i)
            values << readColumn(stmt, i, kinds[i]);
        rows.append(Row(header, std::move(values)));
    }
    if (rc != SQLITE_DONE)
        fail(rc, sql);
    return rows;
}

// The kept statement is shared by its text, so running the same SQL inside each would rebind and
// reset the one being walked.
void Database::forEachRow(const QString& sql, const QVariantList& params,
                          const std::function<void(const StepRow&)>& each)
{
    sqlite3_stmt* stmt = prepare(sql);
    StatementReset reset{stmt};
    bind(stmt, sql, params);
    const int n = sqlite3_column_count(stmt);
    QVarLengthArray<ColumnKind, 32> kinds(n);
    for (int i = 0; i < n; ++i)
        kinds[i] = declaredKind(stmt, i);
    // One object serves the whole walk: it reads through the statement, so its values change with
    // every step.
    const StepRow row(stmt, kinds.data());
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        each(row);
    if (rc != SQLITE_DONE)
        fail(rc, sql);
}

std::optional<Row> Database::first(const QString& sql, const QVariantList& params)
{
    // Reads the whole result before taking one row, so a LIMIT in the SQL saves work on a large
    // table.
    Rows rows = query(sql, params);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

Row Database::current(const QString& sql, const QVariantList& params)
{
    std::optional<Row> row = first(sql, params);
    if (!row)
        noCurrentRecord();
    return *row;
}

void noCurrentRecord()
{
    throw EngineError(3021, QStringLiteral("Nenhum registro atual."));
}

// A null result can mean no row or a null value; the caller cannot tell which.
QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    const Rows rows = query(sql, params);
    if (rows.isEmpty() || rows.first().size() == 0)
        return {};
    return rows.first().value(0);
}

void Database::executeScript(const QString& sql)
{
    char* message = nullptr;
    // Stops at the first failing statement; those before it stay done unless the script opened a
    // transaction.
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // The message is allocated by SQLite, so it is copied and then freed before the throw.
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        const int code = sqlite3_extended_errcode(db_);
        throw EngineError(code, text, failureOf(code, sql));
    }
}

QStringList Database::tables()
{
    QStringList names;
    // "_" matches any character in LIKE; escaped, it drops sqlite_sequence but keeps a table
    // called sqlitedata.
    for (const Row& r : query(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
             "ORDER BY name")))
        names << r[QStringLiteral("name")].toString();
    return names;
}

QList<Column> Database::columns(const QString& table)
{
    QList<Column> result;
    for (const Row& r : query(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {table})) {
        Column c;
        c.name = r[QStringLiteral("name")].toString();
        c.kind = kindFromDeclaredType(r[QStringLiteral("type")].toString(), &c.size);
        result << c;
    }
    return result;
}

// SQLite does not nest transactions: a second begin() before commit or rollback throws.
void Database::begin()
{
    execute(QStringLiteral("BEGIN"));
}

void Database::commit()
{
    execute(QStringLiteral("COMMIT"));
}

void Database::rollback()
{
    // SQLite rolls back by itself after some errors, and a ROLLBACK with no transaction open would
    // fail and hide the first error.
    if (inTransaction())
        execute(QStringLiteral("ROLLBACK"));
}

Database::ChangeStamp Database::changeStamp()
{
    if (!db_)
        return {};
    // Both halves are needed: total_changes counts only this connection's rows, and data_version
    // moves only when another connection commits.
    return {sqlite3_total_changes64(db_), scalar(QStringLiteral("PRAGMA data_version")).toLongLong()};
}

bool Database::inTransaction() const
{
    return db_ && !sqlite3_get_autocommit(db_);
}

}  // namespace platform
