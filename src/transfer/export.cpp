#include "transfer/export.h"

#include "core/context.h"
#include "core/errors.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/regional.h"
#include "transfer/transfer_format.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTime>

#include <cerrno>
#include <optional>

namespace transfer {

using platform::Buttons;
using platform::Icon;

namespace {

const QString kNotReady = QStringLiteral("Disquete não está na unidade especificada.");
const QString kFull = QStringLiteral("Espaço na unidade especificada como destino é insuficiente.");
const QString kProtected = QStringLiteral("Disquete protegido contra gravação.");

// Why an export ends before its file is complete.
struct Stop {
    QString text;
    bool diskFull = false;
};

Stop otherFailure(const QString& detail)
{
    return {QStringLiteral("A exportação não foi concluída e nenhum arquivo foi gravado (%1).").arg(detail)};
}

// A failed file operation in the user's folder, in the words the program has
// always used for its disk failures.
Stop folderFailure(const QFileDevice& file, int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return {kFull, true};
    case EACCES:
    case EPERM:
    case EROFS:
        return {kProtected};
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
        return {kNotReady};
    default:
        return otherFailure(file.errorString());
    }
}

QString quoted(const QString& name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

QString problemText(WriteProblem problem)
{
    switch (problem) {
    case WriteProblem::Separator:
        return QStringLiteral("contém o caractere \"¬\"");
    case WriteProblem::LoneCR:
        return QStringLiteral("contém uma quebra de linha incompleta");
    case WriteProblem::NotEncodable:
        return QStringLiteral("contém um caractere que o arquivo de transferência não aceita");
    case WriteProblem::None:
        break;
    }
    return {};
}

Stop refusedValue(const QString& table, const QString& column, int row, const QString& why)
{
    return {QStringLiteral("O valor da coluna %1 da tabela %2 (registro %3) %4. Nenhum arquivo foi gravado.")
                .arg(column, table)
                .arg(row)
                .arg(why)};
}

bool isDateKind(platform::ColumnKind kind)
{
    using K = platform::ColumnKind;
    return kind == K::Date || kind == K::Time || kind == K::DateTime;
}

bool digitsAt(const QString& s, qsizetype from, qsizetype count)
{
    for (qsizetype i = from; i < from + count; ++i)
        if (s.at(i) < u'0' || s.at(i) > u'9')
            return false;
    return true;
}

// A date or a time as the store keeps it (ISO text) in the file's form,
// without the date parser: every row has a date. Nothing for any other
// text, which goes the long way.
std::optional<QString> quickDateText(const QString& s, platform::ColumnKind kind)
{
    if (kind == platform::ColumnKind::Time) {
        if (s.size() == 8 && digitsAt(s, 0, 2) && s.at(2) == u':' && digitsAt(s, 3, 2) && s.at(5) == u':' &&
            digitsAt(s, 6, 2) && QTime::isValid(s.left(2).toInt(), s.mid(3, 2).toInt(), s.mid(6, 2).toInt()))
            return s;
        return std::nullopt;
    }
    if (s.size() != 10 || !digitsAt(s, 0, 4) || s.at(4) != u'-' || !digitsAt(s, 5, 2) || s.at(7) != u'-' ||
        !digitsAt(s, 8, 2) || !QDate::isValid(s.left(4).toInt(), s.mid(5, 2).toInt(), s.mid(8, 2).toInt()))
        return std::nullopt;
    QString text(10, Qt::Uninitialized);
    QChar* p = text.data();
    const QChar* d = s.constData();
    const int order[] = {8, 9, -1, 5, 6, -1, 0, 1, 2, 3};
    for (int i = 0; i < 10; ++i)
        p[i] = order[i] < 0 ? QChar(u'/') : d[order[i]];
    return text;
}

// The common values written straight as bytes, as valueText writes them:
// whole numbers and yes/no held as integers, dates as stored, and texts of
// characters that are the same in Windows-1252 and with nothing the format
// must refuse. False for any other value, which goes the long way.
bool appendQuick(QByteArray& line, const QVariant& v, platform::ColumnKind kind)
{
    using K = platform::ColumnKind;
    switch (kind) {
    case K::YesNo:
        if (v.typeId() != QMetaType::LongLong)
            return false;
        line += v.toLongLong() != 0 ? "True" : "False";
        break;
    case K::Byte:
    case K::Integer:
    case K::Long:
    case K::BigInt:
        if (v.typeId() != QMetaType::LongLong)
            return false;
        line += QByteArray::number(v.toLongLong());
        break;
    case K::Date:
    case K::Time:
    case K::DateTime: {
        if (v.typeId() != QMetaType::QString)
            return false;
        const std::optional<QString> text = quickDateText(v.toString(), kind);
        if (!text)
            return false;
        line += text->toLatin1();
        break;
    }
    case K::Text:
    case K::Memo: {
        if (v.typeId() != QMetaType::QString)
            return false;
        const QString s = v.toString();
        qsizetype begin = 0;
        qsizetype end = s.size();
        while (begin < end && s.at(begin) == u' ')
            ++begin;
        while (end > begin && s.at(end - 1) == u' ')
            --end;
        const qsizetype mark = line.size();
        for (qsizetype i = begin; i < end; ++i) {
            const char16_t c = s.at(i).unicode();
            const bool same = (c >= 0x20 && c < 0x80) || c == u'\n' || c == u'\t' || (c >= 0xA0 && c <= 0xFF && c != 0xAC);
            if (!same) {
                line.truncate(mark);
                return false;
            }
            line += char(c);
        }
        break;
    }
    default:
        return false;
    }
    line += '\xAC';
    return true;
}

// The table's rows of the company code as the section's row lines, each
// ending with a CR, in the order they were stored.
QByteArray sectionRows(platform::Database& db, const QString& table, const QList<platform::Column>& columns,
                       const QVariantList& code)
{
    QStringList names;
    bool hasCode = false;
    for (const platform::Column& c : columns) {
        // Dates come as the stored text, not parsed into values.
        names << (isDateKind(c.kind) ? QStringLiteral("CAST(%1 AS TEXT)").arg(quoted(c.name)) : quoted(c.name));
        hasCode = hasCode || c.name == QLatin1String("NMUNCP");
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), quoted(table));
    QVariantList params;
    if (hasCode) {
        sql += QStringLiteral(" WHERE NMUNCP = ? AND NSEQNC = ?");
        params = code;
    }
    sql += QStringLiteral(" ORDER BY rowid");

    QByteArray out;
    QByteArray line;
    int rowNumber = 0;
    for (const platform::Row& r : db.query(sql, params)) {
        ++rowNumber;
        line.clear();
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant& stored = r.value(i);
            if (stored.isNull()) {
                line += "Null\xAC";
            } else if (!appendQuick(line, stored, columns[i].kind)) {
                const WrittenValue v = valueText(stored, columns[i].kind);
                if (v.problem != WriteProblem::None)
                    throw refusedValue(table, columns[i].name, rowNumber, problemText(v.problem));
                line += *encodeCp1252(v.text);  // checked above
                line += '\xAC';
            }
            if (line.size() > kMaxLineLength)
                throw refusedValue(table, columns[i].name, rowNumber,
                                   QStringLiteral("faria a linha do registro passar de %1 caracteres")
                                       .arg(kMaxLineLength));
        }
        out += line;
        out += '\r';
    }
    return out;
}

void writeWorkFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        throw otherFailure(f.errorString());
}

QByteArray readWorkFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw otherFailure(f.errorString());
    return f.readAll();
}

}  // namespace

QString transferFileName(const QString& version, const QString& companyName, const QString& nmuncp,
                         const QString& nseqnc)
{
    QString name = companyName;
    for (QChar& c : name)
        if (QStringView(u"/\\:*?\"<>|").contains(c) || c == QChar(0))
            c = u' ';
    QString v = version;
    v.replace(u'.', u'_');
    return QStringLiteral("TAVL_") + v + u'_' + name + u'_' + nmuncp + nseqnc + QStringLiteral(".TXT");
}

bool Exportar_Tabelas(core::Context& ctx, const QString& folder, const std::function<void(int)>& progress)
{
    // Every number of the file with the same separators, read once.
    const platform::Regional::KeptSettings regional;
    int bar = 0;
    auto advance = [&](int value) {
        bar = value;
        if (progress)
            progress(bar);
    };
    const QString nmuncp = ctx.gExpNMUNCP.toString().trimmed();
    const QString nseqnc = ctx.gExpNSEQNC.toString().trimmed();
    const QVariantList code{ctx.gExpNMUNCP.toLongLong(), ctx.gExpNSEQNC.toLongLong()};
    const bool simplified = ctx.gExpSitca.toLongLong() != 0;

    try {
        platform::Database& db = ctx.db();
        // The section files stay out of the user's folder.
        QTemporaryDir work;
        if (!work.isValid())
            throw otherFailure(work.errorString());
        QSet<QString> written;
        for (const QString& table : db.tables()) {
            if (!isSectionTable(table))
                continue;
            QByteArray rows;
            if (!(simplified && table == QLatin1String("AGUA")))
                rows = sectionRows(db, table, db.columns(table), code);
            writeWorkFile(work.filePath(table + QStringLiteral(".TXT")), rows);
            written << table;
            advance(bar + 1);
        }

        QSaveFile out(QDir(folder).filePath(
            transferFileName(ctx.gVersao.toString(), ctx.gExpRazaoSocial.toString(), nmuncp, nseqnc)));
        if (!QFileInfo(folder).isDir())
            throw Stop{kNotReady};
        errno = 0;
        if (!out.open(QIODevice::WriteOnly)) {
            const int err = errno;
            throw folderFailure(out, err);
        }
        for (const QString& table : sectionTables()) {
            if (!written.contains(table))
                continue;
            QByteArray section = headerLine(table).toLatin1() + "\r\n";
            const QByteArray rows = readWorkFile(work.filePath(table + QStringLiteral(".TXT")));
            LineReader lines(rows);
            QByteArrayView line;
            while (lines.next(line)) {
                section += line;
                section += "\r\n";
            }
            errno = 0;
            if (out.write(section) != section.size()) {
                const int err = errno;
                throw folderFailure(out, err);
            }
        }

        // The status changes together with the file: both or neither.
        db.begin();
        ctx.gTransacao = core::kInicioTransacao;
        db.execute(QStringLiteral("UPDATE EMPRS SET CSITCA = 2 WHERE NMUNCP = ? AND NSEQNC = ?"), code);
        errno = 0;
        if (!out.commit()) {
            const int err = errno;
            const Stop stop = folderFailure(out, err);
            db.rollback();
            ctx.gTransacao.clear();
            throw stop;
        }
        db.commit();
        ctx.gTransacao.clear();
    } catch (const Stop& stop) {
        if (stop.diskFull)
            advance(0);
        ctx.dialogs->msgBox(stop.text, Buttons::Ok, Icon::Critical, platform::kProgramTitle);
        return false;
    } catch (...) {
        // An engine failure: the error routine tells the user and rolls the status back.
        ctx.gRetomar = false;
        core::TrataErro(ctx, core::currentFailure());
        ctx.gTransacao.clear();
        return false;
    }
    if (bar < kExportSteps)
        advance(bar + 1);
    ctx.dialogs->msgBox(QStringLiteral("Exportação Concluída."), Buttons::Ok, Icon::None, platform::kProgramTitle);
    return true;
}

}  // namespace transfer
