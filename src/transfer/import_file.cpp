#include "transfer/import_file.h"

#include "core/context.h"
#include "core/errors.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/regional.h"
#include "transfer/device_lines.h"
#include "transfer/transfer_format.h"

#include <QFile>
#include <QFileInfo>

#include <QIODevice>

#include <optional>

namespace transfer {

namespace {

// A file this program cannot map safely onto the store.
struct Refused {
    int line;
    QString why;
};

// A file that could not be read to its end.
struct Unreadable {
    QString why;
};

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

// Reads the file's rows as the import takes them; without write, only the
// checks run and nothing reaches the store.
void readRows(platform::Database& db, DeviceLineReader& reader, const QString& fileName, qint32 nseqnc,
              bool write = true)
{
    QByteArrayView raw;
    std::optional<Section> section;
    bool companyRead = false;
    QVariantList values;
    while (reader.next(raw)) {
        const int n = reader.lineNumber();
        if (raw.size() > kMaxLineLength)
            throw Refused{n, QStringLiteral("a linha tem mais de %1 caracteres").arg(kMaxLineLength)};
        const std::optional<QString> line = decodeCp1252(raw);
        if (!line)
            throw Refused{n, QStringLiteral("a linha tem um caractere inválido")};
        if (isSectionHeader(*line)) {
            section = sectionFor(db, sectionName(*line), n);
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
        if (!write)
            continue;
        try {
            db.execute(section->insert, values);
        } catch (const platform::EngineError& e) {
            throw platform::EngineError(
                e.number(), e.description() + QStringLiteral(" (Arquivo %1, linha %2)").arg(fileName).arg(n),
                e.failure());
        }
    }
    if (reader.failed())
        throw Unreadable{reader.errorString()};
    // Every export ends its last line: a file whose last line has no end was
    // cut short, its last row with it.
    if (!reader.lineEnded())
        throw Refused{reader.lineNumber(), QStringLiteral("o arquivo termina no meio de uma linha")};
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
    return QStringLiteral("O Arquivo %1 possui dados que não podem ser importados por este sistema (linha %2: %3).")
        .arg(fileName)
        .arg(r.line)
        .arg(r.why);
}

}  // namespace

std::optional<QString> refusalOf(platform::Database& db, QIODevice& device, const QString& fileName)
{
    if (!device.seek(0))
        return unreadableText(fileName, device.errorString());
    DeviceLineReader reader(device);
    std::optional<QString> why;
    try {
        readRows(db, reader, fileName, 0, false);
    } catch (const Unreadable& u) {
        why = unreadableText(fileName, u.why);
    } catch (const Refused& r) {
        why = refusedText(fileName, r);
    }
    if (!device.seek(0) && !why)
        why = unreadableText(fileName, device.errorString());
    return why;
}

QString unreadableText(const QString& fileName, const QString& why)
{
    return QStringLiteral("O Arquivo %1 não pôde ser lido (%2).").arg(fileName, why);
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
        file.setFileName(transferFile.path);
        if (!file.open(QIODevice::ReadOnly))
            return refuse(unreadableText(fileName, file.errorString()));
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
        readRows(*db, reader, fileName, nseqnc);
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
