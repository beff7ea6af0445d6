#include "platform/database.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <QVarLengthArray>

#include <cctype>
#include <cstring>

#include <sqlite3.h>

namespace platform {

namespace {

// The date kinds of a declared type, read without building a string: it runs
// for every text value a query gives back.
ColumnKind dateKindOf(const char* declared)
{
    while (*declared == ' ' || *declared == '\t')
        ++declared;
    char word[9] = {};
    int n = 0;
    for (; n < 9 && std::isalpha(static_cast<unsigned char>(declared[n])); ++n) {
        if (n == 8)
            return ColumnKind::Other;
        word[n] = char(std::toupper(static_cast<unsigned char>(declared[n])));
    }
    if (std::strcmp(word, "DATE") == 0)
        return ColumnKind::Date;
    if (std::strcmp(word, "TIME") == 0)
        return ColumnKind::Time;
    if (std::strcmp(word, "DATETIME") == 0)
        return ColumnKind::DateTime;
    return ColumnKind::Other;
}

constexpr auto kDateFormat = "yyyy-MM-dd";
constexpr auto kTimeFormat = "HH:mm:ss";
constexpr auto kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";

QString fromUtf8(const void* text, int bytes)
{
    return QString::fromUtf8(static_cast<const char*>(text), bytes);
}

char16_t unit(QChar c) { return c.unicode(); }
char16_t unit(char c) { return static_cast<unsigned char>(c); }

// The value of the digits at [from, from + count), or -1 when one is not a digit.
template <typename Text>
int digitsAt(const Text& s, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = unit(s[i]);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// Dates and times as they are written, read by hand: the format parser
// costs more than the rest of a row's read. Anything else is left to it.
template <typename Text>
QDate writtenDate(const Text& text, qsizetype size)
{
    if (size == 10 && unit(text[4]) == u'-' && unit(text[7]) == u'-') {
        const int y = digitsAt(text, 0, 4), m = digitsAt(text, 5, 2), d = digitsAt(text, 8, 2);
        if (y >= 0 && m >= 0 && d >= 0)
            return QDate(y, m, d);
    }
    return {};
}

QDate readDate(const QString& text)
{
    if (const QDate date = writtenDate(text, text.size()); date.isValid())
        return date;
    return QDate::fromString(text, QLatin1String(kDateFormat));
}

QTime readTime(const QString& text)
{
    if (text.size() == 8 && text[2] == u':' && text[5] == u':') {
        const int h = digitsAt(text, 0, 2), m = digitsAt(text, 3, 2), s = digitsAt(text, 6, 2);
        if (h >= 0 && m >= 0 && s >= 0)
            if (const QTime time(h, m, s); time.isValid())
                return time;
    }
    return QTime::fromString(text, QLatin1String(kTimeFormat));
}

// Text compares as the old store did: letter case ignored (all of Unicode),
// accents kept, in Portuguese order.
const QCollator& textCollator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        return c;
    }();
    return collator;
}

int collateText(void*, int n1, const void* s1, int n2, const void* s2)
{
    return textCollator().compare(fromUtf8(s1, n1), fromUtf8(s2, n2));
}

// One piece of a LIKE pattern: a letter to match, "_" or "%".
struct LikeToken {
    enum Kind { Letter, One, Any } kind;
    uint letter;
};

// An escaped character is a plain letter, even "%", "_" or the escape
// itself; an escape at the very end stands for itself.
QList<LikeToken> likeTokens(const QList<uint>& p, uint escape)
{
    QList<LikeToken> tokens;
    tokens.reserve(p.size());
    for (qsizetype pi = 0; pi < p.size(); ++pi) {
        const uint c = p[pi];
        if (c == escape && pi + 1 < p.size())
            tokens.append({LikeToken::Letter, p[++pi]});
        else if (c == uint(u'%'))
            tokens.append({LikeToken::Any, 0});
        else if (c == uint(u'_'))
            tokens.append({LikeToken::One, 0});
        else
            tokens.append({LikeToken::Letter, c});
    }
    return tokens;
}

// LIKE with % and _, an optional escape character, letter case ignored
// through case folding and accents kept. Greedy, remembering only the last
// "%": when a later piece fails, that "%" takes one more character. A
// user's pattern full of wildcards cannot make it backtrack without end.
bool likeMatch(const QList<uint>& p, const QList<uint>& s, uint escape)
{
    const QList<LikeToken> t = likeTokens(p, escape);
    qsizetype ti = 0, si = 0;
    qsizetype starT = -1, starS = 0;
    while (si < s.size()) {
        if (ti < t.size() && t[ti].kind == LikeToken::Any) {
            starT = ti++;
            starS = si;
        } else if (ti < t.size() && (t[ti].kind == LikeToken::One || t[ti].letter == s[si])) {
            ++ti;
            ++si;
        } else if (starT >= 0) {
            ti = starT + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (ti < t.size() && t[ti].kind == LikeToken::Any)
        ++ti;
    return ti == t.size();
}

QString textArg(sqlite3_value* v)
{
    return fromUtf8(sqlite3_value_text(v), sqlite3_value_bytes(v));
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // SQLite passes the pattern first: "x LIKE y" is like(y, x).
    const QList<uint> pattern = textArg(argv[0]).toCaseFolded().toUcs4();
    const QList<uint> text = textArg(argv[1]).toCaseFolded().toUcs4();
    uint escape = 0xFFFFFFFF;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const QList<uint> e = textArg(argv[2]).toUcs4();
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    sqlite3_result_int(ctx, likeMatch(pattern, text, escape) ? 1 : 0);
}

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

ColumnKind declaredKind(sqlite3_stmt* stmt, int i)
{
    const char* declared = sqlite3_column_decltype(stmt, i);
    return declared ? dateKindOf(declared) : ColumnKind::Other;
}

// A column's value; kind is its declared date kind, which a query reads once
// for all its rows.
QVariant readColumn(sqlite3_stmt* stmt, int i, ColumnKind kind)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant::fromValue<qlonglong>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, i);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)),
                          sqlite3_column_bytes(stmt, i));
    default:
        break;
    }
    const auto* raw = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    const int bytes = sqlite3_column_bytes(stmt, i);
    // Dates are kept as ISO text; a column of a date kind gives them back as values.
    if (kind == ColumnKind::Date || kind == ColumnKind::DateTime)
        if (const QDate d = writtenDate(raw, bytes); d.isValid())
            return kind == ColumnKind::Date ? QVariant(d) : QVariant(QDateTime(d, QTime(0, 0)));
    const QString text = fromUtf8(raw, bytes);
    switch (kind) {
    case ColumnKind::Date:
        if (QDate d = readDate(text); d.isValid())
            return d;
        break;
    case ColumnKind::Time:
        if (QTime t = readTime(text); t.isValid())
            return t;
        break;
    case ColumnKind::DateTime:
        if (QDateTime dt = QDateTime::fromString(text, kDateTimeFormat); dt.isValid())
            return dt;
        if (QDate d = readDate(text); d.isValid())
            return QDateTime(d, QTime(0, 0));
        break;
    default:
        break;
    }
    return text;
}

}  // namespace

ColumnKind kindFromDeclaredType(const QString& declared, int* size)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*([A-Za-z]+)\s*(?:\(\s*(\d+)\s*\))?)"));
    const auto m = re.match(declared);
    if (size)
        *size = 0;
    if (!m.hasMatch())
        return ColumnKind::Other;
    const QString type = m.captured(1).toUpper();
    static const QHash<QString, ColumnKind> kinds = {
        {"YESNO", ColumnKind::YesNo},       {"TINYINT", ColumnKind::Byte},
        {"SMALLINT", ColumnKind::Integer},  {"INT", ColumnKind::Long},
        {"INTEGER", ColumnKind::Long},      {"BIGINT", ColumnKind::BigInt},
        {"CURRENCY", ColumnKind::Currency}, {"FLOAT", ColumnKind::Single},
        {"DOUBLE", ColumnKind::Double},     {"DATE", ColumnKind::Date},
        {"TIME", ColumnKind::Time},         {"DATETIME", ColumnKind::DateTime},
        {"VARCHAR", ColumnKind::Text},      {"LONGTEXT", ColumnKind::Memo},
    };
    const ColumnKind kind = kinds.value(type, ColumnKind::Other);
    if (kind == ColumnKind::Text && size)
        *size = m.captured(2).toInt();
    return kind;
}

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
        const EngineError error(rc, db_ ? QString::fromUtf8(sqlite3_errmsg(db_))
                                         : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close(db_);
        db_ = nullptr;
        throw error;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    sqlite3_create_collation(db_, "NOCASE_PT", SQLITE_UTF8, nullptr, collateText);
    for (int args : {2, 3})
        sqlite3_create_function(db_, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                likeFunction, nullptr, nullptr);
    try {
        execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        // The open is lazy: reading the schema tells a store from any other file.
        if (schema == Schema::ReadNow)
            query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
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
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        if (onClose_) {
            try {
                onClose_(sawDamage_);
            } catch (...) {
            }
        }
    }
}

void Database::fail(int rc, const QString& sql)
{
    const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
    if ((code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB)
        sawDamage_ = true;
    const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw EngineError(code, message, failureOf(code, sql));
}

sqlite3_stmt* Database::prepare(const QString& sql)
{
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
    if (sqlite3_bind_parameter_count(stmt) != params.size())
        throw EngineError(SQLITE_RANGE,
                          QStringLiteral("%1 parameters given, %2 expected: %3")
                              .arg(params.size())
                              .arg(sqlite3_bind_parameter_count(stmt))
                              .arg(sql));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        const int n = i + 1;
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, n);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int(stmt, n, v.toBool() ? -1 : 0);
                break;
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar:
                rc = sqlite3_bind_int64(stmt, n, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, n, v.toDouble());
                break;
            case QMetaType::QDate:
                rc = sqlite3_bind_text(stmt, n, v.toDate().toString(kDateFormat).toUtf8().constData(), -1,
                                       SQLITE_TRANSIENT);
                break;
            case QMetaType::QTime:
                rc = sqlite3_bind_text(stmt, n, v.toTime().toString(kTimeFormat).toUtf8().constData(), -1,
                                       SQLITE_TRANSIENT);
                break;
            case QMetaType::QDateTime:
                rc = sqlite3_bind_text(stmt, n, v.toDateTime().toString(kDateTimeFormat).toUtf8().constData(),
                                       -1, SQLITE_TRANSIENT);
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(stmt, n, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(stmt, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            fail(rc, sql);
    }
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
    StatementReset reset{stmt};
    bind(stmt, sql, params);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(rc, sql);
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
    const StepRow row(stmt, kinds.data());
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        each(row);
    if (rc != SQLITE_DONE)
        fail(rc, sql);
}

int StepRow::size() const
{
    return sqlite3_column_count(stmt_);
}

StepRow::Type StepRow::type(int i) const
{
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_NULL:
        return Type::Null;
    case SQLITE_INTEGER:
        return Type::Integer;
    case SQLITE_FLOAT:
        return Type::Float;
    case SQLITE_BLOB:
        return Type::Blob;
    default:
        return Type::Text;
    }
}

qint64 StepRow::integer(int i) const
{
    return sqlite3_column_int64(stmt_, i);
}

double StepRow::real(int i) const
{
    return sqlite3_column_double(stmt_, i);
}

QByteArrayView StepRow::utf8(int i) const
{
    // The text first, then its length: the engine's own order for a value it converts.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    return QByteArrayView(text, sqlite3_column_bytes(stmt_, i));
}

QVariant StepRow::value(int i) const
{
    return readColumn(stmt_, i, kinds_ ? kinds_[i] : declaredKind(stmt_, i));
}

QDate StepRow::date(int i) const
{
    if (sqlite3_column_type(stmt_, i) == SQLITE_TEXT) {
        const auto* raw = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        if (const QDate d = writtenDate(raw, sqlite3_column_bytes(stmt_, i)); d.isValid())
            return d;
    }
    return value(i).toDate();
}

std::optional<Row> Database::first(const QString& sql, const QVariantList& params)
{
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
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        const int code = sqlite3_extended_errcode(db_);
        throw EngineError(code, text, failureOf(code, sql));
    }
}

QStringList Database::tables()
{
    QStringList names;
    for (const Row& r : query(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
             "ORDER BY name")))
        names << r.value(0).toString();
    return names;
}

QList<Column> Database::columns(const QString& table)
{
    QList<Column> result;
    for (const Row& r : query(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {table})) {
        Column c;
        c.name = r.value(0).toString();
        c.kind = kindFromDeclaredType(r.value(1).toString(), &c.size);
        result << c;
    }
    return result;
}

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
    if (inTransaction())
        execute(QStringLiteral("ROLLBACK"));
}

Database::ChangeStamp Database::changeStamp()
{
    if (!db_)
        return {};
    return {sqlite3_total_changes64(db_), scalar(QStringLiteral("PRAGMA data_version")).toLongLong()};
}

bool Database::inTransaction() const
{
    return db_ && !sqlite3_get_autocommit(db_);
}

QString Database::likePattern(const QString& userPattern)
{
    QString out;
    out.reserve(userPattern.size() + 4);
    for (const QChar c : userPattern) {
        switch (c.unicode()) {
        case '*': out += u'%'; break;
        case '?': out += u'_'; break;
        case '%':
        case '_':
        case '\\':
            out += u'\\';
            out += c;
            break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace platform
