#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The column kinds of the store. Each is written in the DDL as a declared type
// that SQLite's affinity stores correctly and that maps back to the kind.
enum class ColumnKind {
    YesNo,     // YESNO      -1 yes, 0 no
    Byte,      // TINYINT
    Integer,   // SMALLINT   16-bit
    Long,      // INT        32-bit
    BigInt,    // BIGINT     64-bit (CNPJ, IBGE codes)
    Currency,  // CURRENCY
    Single,    // FLOAT
    Double,    // DOUBLE
    Date,      // DATE       "yyyy-MM-dd"
    Time,      // TIME       "HH:mm:ss"
    DateTime,  // DATETIME   "yyyy-MM-dd HH:mm:ss"
    Text,      // VARCHAR(n)
    Memo,      // LONGTEXT
    Other,
};

struct Column {
    QString name;
    ColumnKind kind = ColumnKind::Other;
    int size = 0;  // length of a text column, 0 for the other kinds
};

ColumnKind kindFromDeclaredType(const QString& declared, int* size = nullptr);

// A failure of the database engine. The number and description are SQLite's;
// the failure kind says which of the error routine's first lines applies.
class EngineError : public std::runtime_error {
public:
    enum class Failure { DuplicateKey, HasDependents, NoMaster, Other };

    EngineError(int number, const QString& description, Failure failure = Failure::Other);

    int number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }
    Failure failure() const { return failure_; }

private:
    int number_;
    QString description_;
    QString source_;
    Failure failure_;
};

// The engine's failure for a read that found no row where one must be.
[[noreturn]] void noCurrentRecord();

// One row of a result, its values looked up by column name (letter case
// ignored, as field names are) or by position. Null stays a null QVariant.
class Row {
public:
    struct Header {
        QStringList names;
        QHash<QString, int> index;  // lower-cased name -> position
    };

    Row(std::shared_ptr<const Header> header, QVariantList values);

    QVariant operator[](const QString& column) const;
    const QVariant& value(int i) const { return values_.at(i); }
    int size() const { return values_.size(); }
    const QStringList& names() const { return header_->names; }
    bool has(const QString& column) const;

private:
    std::shared_ptr<const Header> header_;
    QVariantList values_;
};

using Rows = QList<Row>;

// The row a statement stands on, read in place while forEachRow hands it
// over: for a writer of many rows, without a value list per row. Valid only
// during that call.
class StepRow {
public:
    enum class Type { Null, Integer, Float, Text, Blob };

    // kinds, when given, holds each column's declared date kind, read once
    // for all the statement's rows.
    explicit StepRow(sqlite3_stmt* stmt, const ColumnKind* kinds = nullptr) : stmt_(stmt), kinds_(kinds) {}

    int size() const;
    Type type(int i) const;
    qint64 integer(int i) const;
    double real(int i) const;
    // A text as the engine holds it, UTF-8.
    QByteArrayView utf8(int i) const;
    // The value as query() gives it.
    QVariant value(int i) const;
    // The value as a date, as value(i).toDate() gives it; an ISO date is
    // read in place, without a value made for it.
    QDate date(int i) const;

private:
    sqlite3_stmt* stmt_;
    const ColumnKind* kinds_;
};

// One connection to the store file. Every value reaches SQL as a bound
// parameter; statements are prepared once and kept.
class Database {
public:
    enum class Mode { OpenExisting, CreateIfMissing };
    // Whether the open reads the schema at once, telling a store from any
    // other file there, or leaves it to the first statement: for a second
    // connection to a file already opened and checked.
    enum class Schema { ReadNow, ReadOnFirstUse };

    explicit Database(const QString& path, Mode mode = Mode::OpenExisting, Schema schema = Schema::ReadNow);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one statement; returns the number of rows it changed.
    int execute(const QString& sql, const QVariantList& params = {});
    Rows query(const QString& sql, const QVariantList& params = {});
    // Each row of the result in turn, as the engine steps to it. each must not
    // run this same statement again; what it throws ends the walk.
    void forEachRow(const QString& sql, const QVariantList& params, const std::function<void(const StepRow&)>& each);
    // The first row, or none.
    std::optional<Row> first(const QString& sql, const QVariantList& params = {});
    // The first row; "no current record" when there is none.
    Row current(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or null when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Several statements without parameters (the schema files).
    void executeScript(const QString& sql);

    QStringList tables();
    QList<Column> columns(const QString& table);

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Changes whenever the store does: a row written through this connection
    // or a commit made by another. Screens that show the store compare it
    // with what they last read.
    struct ChangeStamp {
        qint64 own = -1;
        qint64 others = -1;
        bool operator==(const ChangeStamp&) const = default;
    };
    ChangeStamp changeStamp();

    const QString& path() const { return path_; }

    // Runs once the connection has closed, told whether the engine found
    // the file damaged while it was open.
    void setOnClose(std::function<void(bool sawDamage)> onClose) { onClose_ = std::move(onClose); }

    // A user's pattern, where * and ? are the wildcards, as a LIKE pattern
    // for "LIKE ? ESCAPE '\'": % and _ typed by the user stay literal.
    static QString likePattern(const QString& userPattern);

private:
    sqlite3_stmt* prepare(const QString& sql);
    void bind(sqlite3_stmt* stmt, const QString& sql, const QVariantList& params);
    [[noreturn]] void fail(int rc, const QString& sql = {});

    sqlite3* db_ = nullptr;
    QString path_;
    QHash<QString, sqlite3_stmt*> statements_;
    bool sawDamage_ = false;
    std::function<void(bool)> onClose_;
};

}  // namespace platform
