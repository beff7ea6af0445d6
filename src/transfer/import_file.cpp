#include "transfer/import_file.h"

#include "core/context.h"
#include "core/errors.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/folder_files.h"
#include "platform/regional.h"
#include "transfer/device_lines.h"
#include "transfer/transfer_format.h"

#include <QFile>
#include <QFileInfo>

#include <QHash>
#include <QIODevice>
#include <QSet>

#include <functional>
#include <optional>

namespace transfer {

namespace {

// A file this program cannot map safely onto the store, by the line that
// shows it (0 for the file as a whole).
struct Refused {
    int line;
    QString why;
};

// A file that could not be read to its end.
struct Unreadable {
    QString why;
};

// A file without a line.
struct Empty {};

QString quoted(const QString& name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

QString problemText(ReadProblem problem)
{
    switch (problem) {
    case ReadProblem::NotANumber:
        return QStringLiteral("não é um número");
    case ReadProblem::OutOfRange:
        return QStringLiteral("é um número fora do limite");
    case ReadProblem::NotADate:
        return QStringLiteral("não é uma data");
    case ReadProblem::NotATime:
        return QStringLiteral("não é uma hora");
    case ReadProblem::NotYesNo:
        return QStringLiteral("não é um valor lógico");
    case ReadProblem::UnknownKind:
    case ReadProblem::None:
        break;
    }
    return QStringLiteral("não pode ser gravado");
}

// The section being read: its table's columns from the store and the insert
// that names them.
struct Section {
    QString table;
    QList<platform::Column> columns;
    QString insert;
};

Section sectionFor(platform::Database& db, const QString& table, int line)
{
    Section s{table, {}, {}};
    if (isSectionTable(table))
        s.columns = db.columns(table);
    if (s.columns.isEmpty())
        throw Refused{line, QStringLiteral("a seção [%1] não é uma tabela do sistema").arg(table)};
    QStringList names, marks;
    for (const platform::Column& c : s.columns) {
        names << quoted(c.name);
        marks << QStringLiteral("?");
    }
    s.insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(quoted(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return s;
}

// Where a row read goes: the store, or the check's copies of its tables.
using RowWriter = std::function<void(const Section&, const QVariantList& values, int line)>;

// Reads the file's rows as the import takes them, handing each to write.
void readRows(platform::Database& db, DeviceLineReader& reader, qint32 nseqnc, const RowWriter& write)
{
    const QStringList& order = sectionTables();
    qsizetype next = 0;  // the section whose header comes next
    QByteArrayView raw;
    std::optional<Section> section;
    bool companyRead = false;
    QVariantList values;
    while (reader.next(raw)) {
        const int n = reader.lineNumber();
        if (raw.size() > kMaxLineLength)
            throw Refused{n, QStringLiteral("a linha tem mais de %1 caracteres").arg(kMaxLineLength)};
        // No table takes a row without its company code; the export writes no such line.
        if (raw.isEmpty())
            throw Refused{n, QStringLiteral("a linha está em branco")};
        const std::optional<QString> line = decodeCp1252(raw);
        if (!line)
            throw Refused{n, QStringLiteral("a linha tem um caractere inválido")};
        if (isSectionHeader(*line)) {
            section = sectionFor(db, sectionName(*line), n);
            // Every export writes every section, in one order: a file cut at
            // a line end, or put together from others, shows here.
            const qsizetype at = order.indexOf(section->table);
            if (at < next)
                throw Refused{n, QStringLiteral("a seção [%1] está repetida").arg(section->table)};
            if (at > next)
                throw Refused{n, QStringLiteral("falta a seção [%1] antes da seção [%2]")
                                     .arg(order.at(next), section->table)};
            ++next;
            continue;
        }
        if (!section)
            throw Refused{n, QStringLiteral("há um registro antes da primeira seção")};
        if (section->table == QLatin1String("EMPRS"))
            companyRead = true;
        if (!companyRead)
            throw Refused{n, QStringLiteral("há um registro antes do registro da empresa")};

        FieldSplitter split(*line);
        values.clear();
        for (const platform::Column& c : section->columns) {
            const QString text = split.next();
            if (c.name == QLatin1String("NSEQNC")) {
                values << nseqnc;
                continue;
            }
            const ReadValue v = Valor_SQL(restoreLineBreaks(text), c.kind);
            if (v.problem != ReadProblem::None)
                throw Refused{n, QStringLiteral("o valor da coluna %1 da tabela %2 %3")
                                     .arg(c.name, section->table, problemText(v.problem))};
            values << v.value;
        }
        write(*section, values, n);
    }
    if (reader.failed())
        throw Unreadable{reader.errorString()};
    // Every export ends its last line: a file whose last line has no end was
    // cut short, its last row with it.
    if (!reader.lineEnded())
        throw Refused{reader.lineNumber(), QStringLiteral("o arquivo termina no meio de uma linha")};
    if (reader.lineNumber() == 0)
        throw Empty{};
    if (next < order.size())
        throw Refused{0, QStringLiteral("o arquivo termina antes da seção [%1]").arg(order.at(next))};
}

// The file trims every text, and some dictionaries keep their codes with
// blanks (the physical states "S ", "L "). A code the dictionary lacks as
// read, but holds with its blanks, gets them back, so that the lists and
// pages that join on it show the row again.
struct PaddedCode {
    const char* table;
    const char* column;
    const char* dictionary;
};
constexpr PaddedCode kPaddedCodes[] = {
    {"RESDU", "CESTDOFISCO", "DICNRESTDOFISCO"},
};

void restorePaddedCodes(platform::Database& db, qint32 nseqnc)
{
    for (const PaddedCode& p : kPaddedCodes) {
        const QString t = QString::fromLatin1(p.table);
        const QString c = QString::fromLatin1(p.column);
        const QString d = QString::fromLatin1(p.dictionary);
        db.execute(QStringLiteral("UPDATE %1 SET %2 = (SELECT D.%2 FROM %3 D WHERE TRIM(D.%2, ' ') = %1.%2 "
                                  "ORDER BY D.%2 LIMIT 1) "
                                  "WHERE NSEQNC = ? AND NOT EXISTS (SELECT 1 FROM %3 D WHERE D.%2 = %1.%2) "
                                  "AND EXISTS (SELECT 1 FROM %3 D WHERE TRIM(D.%2, ' ') = %1.%2)")
                       .arg(t, c, d),
                   {nseqnc});
    }
}

QString refusedText(const QString& fileName, const Refused& r)
{
    const QString where = r.line > 0 ? QStringLiteral("linha %1: ").arg(r.line) : QString();
    return QStringLiteral("O Arquivo %1 possui dados que não podem ser importados por este sistema (%2%3).")
        .arg(fileName, where, r.why);
}

}  // namespace

QString unreadableText(const QString& fileName, const QString& why)
{
    return QStringLiteral("O Arquivo %1 não pôde ser lido (%2).").arg(fileName, why);
}

QString emptyText(const QString& fileName)
{
    return QStringLiteral("O Arquivo ") + fileName + QStringLiteral(" está vazio.");
}

QString notRegularText(const QString& fileName)
{
    return QStringLiteral("O Arquivo ") + fileName +
           QStringLiteral(" não é um arquivo comum, não poderá ser importado.");
}

// The copies hold what the files of the run wrote so far, each row with the
// file and line it came from: a fresh table numbers its rows from 1 in the
// order they go in, so the k-th row of a table came from origins[k - 1].
struct RunCheck::Copies {
    struct Origin {
        int file;
        int line;
    };

    platform::Database db{QString(), platform::Database::Mode::CreateIfMissing};
    QStringList files;
    QHash<QString, QList<Origin>> origins;
    QHash<QString, QList<bool>> required;  // by table, whether each column must hold a value

    const QList<bool>& requiredOf(const Section& s)
    {
        auto it = required.find(s.table);
        if (it != required.end())
            return *it;
        QSet<QString> names;
        for (const platform::Row& r :
             db.query(QStringLiteral(R"(SELECT name FROM pragma_table_info(?) WHERE "notnull" <> 0)"), {s.table}))
            names.insert(r.value(0).toString().toUpper());
        QList<bool> flags;
        for (const platform::Column& c : s.columns)
            flags << names.contains(c.name.toUpper());
        return *required.insert(s.table, flags);
    }

    // Where the row already in the table that the values repeat came from,
    // by the table's unique keys; nothing when none is found.
    std::optional<Origin> earlier(const Section& s, const QVariantList& values)
    {
        const QList<Origin>& written = origins.value(s.table);
        for (const platform::Row& index :
             db.query(QStringLiteral(R"(SELECT name FROM pragma_index_list(?) WHERE "unique" <> 0)"), {s.table})) {
            QStringList where;
            QVariantList key;
            bool usable = true;
            for (const platform::Row& c :
                 db.query(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {index.value(0)})) {
                qsizetype at = -1;
                for (qsizetype i = 0; i < s.columns.size() && at < 0; ++i)
                    if (s.columns.at(i).name.compare(c.value(0).toString(), Qt::CaseInsensitive) == 0)
                        at = i;
                // Nulls never repeat one another.
                if (at < 0 || values.at(at).isNull()) {
                    usable = false;
                    break;
                }
                where << quoted(s.columns.at(at).name) + QStringLiteral(" = ?");
                key << values.at(at);
            }
            if (!usable || where.isEmpty())
                continue;
            const QVariant rowid = db.scalar(QStringLiteral("SELECT rowid FROM %1 WHERE %2 LIMIT 1")
                                                 .arg(quoted(s.table), where.join(QLatin1String(" AND "))),
                                             key);
            const qint64 k = rowid.isNull() ? 0 : rowid.toLongLong();
            if (k >= 1 && k <= written.size())
                return written.at(k - 1);
        }
        return std::nullopt;
    }

    void write(const Section& s, const QVariantList& values, int file, int line)
    {
        const QList<bool>& must = requiredOf(s);
        for (qsizetype i = 0; i < s.columns.size(); ++i)
            if (must.at(i) && values.at(i).isNull())
                throw Refused{line, QStringLiteral("falta o valor da coluna %1 da tabela %2")
                                        .arg(s.columns.at(i).name, s.table)};
        try {
            db.execute(s.insert, values);
        } catch (const platform::EngineError& e) {
            if (e.failure() == platform::EngineError::Failure::DuplicateKey) {
                const std::optional<Origin> first = earlier(s, values);
                if (!first)
                    throw Refused{line, QStringLiteral("o registro da tabela %1 já existe").arg(s.table)};
                if (first->file == file)
                    throw Refused{line, QStringLiteral("o registro da tabela %1 repete o da linha %2")
                                            .arg(s.table, QString::number(first->line))};
                throw Refused{line, QStringLiteral("o registro da tabela %1 repete o da linha %2 do Arquivo %3")
                                        .arg(s.table, QString::number(first->line), files.at(first->file))};
            }
            if ((e.number() & 0xff) == 19)  // any other constraint of the table
                throw Refused{line, QStringLiteral("o registro não pode ser gravado na tabela %1").arg(s.table)};
            throw;
        }
        origins[s.table].append({file, line});
    }

    // What a refused file wrote goes: the next file meets the tables as
    // its import would.
    void forget(int file)
    {
        for (QList<Origin>& o : origins)
            while (!o.isEmpty() && o.last().file == file)
                o.removeLast();
    }
};

RunCheck::RunCheck(platform::Database& store) : copies_(std::make_unique<Copies>())
{
    // The declaration tables and their keys as the store defines them,
    // empty, as the emptying leaves them.
    QStringList definitions;
    for (const QString& table : sectionTables())
        for (const platform::Row& r :
             store.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN ('table', "
                                        "'index') AND sql IS NOT NULL ORDER BY type = 'index', rowid"),
                         {table}))
            definitions << r.value(0).toString();
    if (!definitions.isEmpty())
        copies_->db.executeScript(definitions.join(QLatin1String(";\n")) + u';');
}

RunCheck::~RunCheck() = default;

std::optional<QString> RunCheck::refusalOf(QIODevice& device, const QString& fileName, qint32 nseqnc)
{
    if (!device.seek(0))
        return unreadableText(fileName, device.errorString());
    Copies& c = *copies_;
    const int file = int(c.files.size());
    c.files << fileName;
    DeviceLineReader reader(device);
    std::optional<QString> why;
    c.db.begin();
    try {
        readRows(c.db, reader, nseqnc,
                 [&](const Section& s, const QVariantList& values, int line) { c.write(s, values, file, line); });
        c.db.commit();
    } catch (...) {
        c.db.rollback();
        c.forget(file);
        try {
            throw;
        } catch (const Unreadable& u) {
            why = unreadableText(fileName, u.why);
        } catch (const Refused& r) {
            why = refusedText(fileName, r);
        } catch (const Empty&) {
            why = emptyText(fileName);
        }
    }
    if (!device.seek(0) && !why)
        why = unreadableText(fileName, device.errorString());
    return why;
}

bool importFile(core::Context& ctx, const TransferFile& transferFile, qint32 nseqnc)
{
    const QString fileName = QFileInfo(transferFile.path).fileName();
    auto refuse = [&](const QString& text) {
        ctx.dialogs->msgBox(text, platform::Buttons::Ok, platform::Icon::Critical, platform::kProgramTitle);
        return false;
    };
    QFile file;
    QIODevice* device = transferFile.device;
    if (!device) {
        int error = 0;
        if (!platform::openRegularFile(QFile::encodeName(transferFile.path), file, &error))
            return refuse(error == platform::kNotRegularFile ? notRegularText(fileName)
                                                              : unreadableText(fileName, qt_error_string(error)));
        device = &file;
    } else if (!device->seek(0)) {
        return refuse(unreadableText(fileName, device->errorString()));
    }
    DeviceLineReader reader(*device);
    // A file that cannot be read to its end is told as such, whatever its
    // earlier lines hold, as when it was read whole before its rows.
    auto unreadable = [&]() -> bool {
        QByteArrayView rest;
        while (reader.next(rest)) {
        }
        return reader.failed();
    };
    auto rollback = [&](platform::Database* db) {
        if (db && db->inTransaction()) {
            try {
                db->rollback();
            } catch (const platform::EngineError&) {
            }
        }
        ctx.gTransacao.clear();
    };

    platform::Database* db = nullptr;
    try {
        db = &ctx.db();
        // The whole file or none of it.
        db->begin();
        ctx.gTransacao = core::kInicioTransacao;
        readRows(*db, reader, nseqnc, [&](const Section& s, const QVariantList& values, int line) {
            try {
                db->execute(s.insert, values);
            } catch (const platform::EngineError& e) {
                throw platform::EngineError(
                    e.number(),
                    e.description() + QStringLiteral(" (Arquivo %1, linha %2)").arg(fileName, QString::number(line)),
                    e.failure());
            }
        });
        restorePaddedCodes(*db, nseqnc);
        db->commit();
        ctx.gTransacao.clear();
        return true;
    } catch (const Unreadable& u) {
        rollback(db);
        return refuse(unreadableText(fileName, u.why));
    } catch (const Refused& r) {
        rollback(db);
        if (unreadable())
            return refuse(unreadableText(fileName, reader.errorString()));
        return refuse(refusedText(fileName, r));
    } catch (const Empty&) {
        rollback(db);
        return refuse(emptyText(fileName));
    } catch (...) {
        if (unreadable()) {
            rollback(db);
            return refuse(unreadableText(fileName, reader.errorString()));
        }
        const core::Failure failure = core::currentFailure();
        if (core::storeCause(failure) == core::StoreCause::DiskFull) {
            rollback(db);
            throw DiskFull{};
        }
        ctx.gRetomar = false;
        core::TrataErro(ctx, failure);
        // The routine rolls back a marked transaction; make sure of it also when
        // the failure came before the mark.
        rollback(db);
        return false;
    }
}

}  // namespace transfer
