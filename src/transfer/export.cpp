#include "transfer/export.h"

#include "core/context.h"
#include "core/home.h"
#include "core/errors.h"
#include "core/tables/effluents.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "transfer/export_rows.h"
#include "transfer/transfer_format.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <cerrno>
#include <exception>
#include <optional>

namespace transfer {

using platform::Buttons;
using platform::Icon;

namespace {

const QString kNotReady = QStringLiteral("Disquete não está na unidade especificada.");
const QString& kFull = kNoRoom;
const QString kProtected = QStringLiteral("Disquete protegido contra gravação.");

using Stop = ExportStop;

// The file is handed its bytes in blocks of about this size, between rows.
constexpr qsizetype kBlockSize = 64 * 1024;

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
        return {kProtected, true};
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
        return {kNotReady, true};
    default: {
        Stop stop = otherFailure(file.errorString());
        stop.folderFailed = true;
        return stop;
    }
    }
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
    int bar = 0;
    auto advance = [&](int value) {
        bar = value;
        if (progress)
            progress(bar);
    };
    const core::ChosenDeclaration chosen = ctx.home ? ctx.home->chosenForExport() : core::ChosenDeclaration{};
    const QString version = ctx.home ? ctx.home->version() : QString();
    const QString nmuncp = chosen.nmuncp.trimmed();
    const QString nseqnc = chosen.nseqnc.trimmed();
    const QVariantList code{chosen.nmuncp.toLongLong(), chosen.nseqnc.toLongLong()};
    const bool simplified = chosen.situation != 0;

    try {
        platform::Database& db = ctx.db();
        const std::optional<char> decimal = quickDecimal();
        // The sections present, in the order the export has always read them.
        QStringList byName;
        for (const QString& table : db.tables())
            if (isSectionTable(table))
                byName << table;
        auto rowsOf = [&](const QString& table, QByteArray& bytes, const std::function<void()>& rowEnded) {
            if (!(simplified && table == core::tables::AGUA::table.name()))
                appendSectionRows(db, table, db.columns(table), code, decimal, bytes, rowEnded);
        };

        // Until its commit the file is a temporary one beside its name, gone
        // with out unless committed: a refused value leaves no file.
        QSaveFile out(QDir(folder).filePath(
            transferFileName(version, chosen.companyName, nmuncp, nseqnc)));
        // A failure of the folder is told once every section was read, so
        // that a refused value is told first, as it always was.
        std::optional<Stop> failure;
        if (!QFileInfo(folder).isDir()) {
            failure = Stop{kNotReady, true};
        } else {
            errno = 0;
            if (!out.open(QIODevice::WriteOnly)) {
                const int err = errno;
                failure = folderFailure(out, err);
            }
        }
        QByteArray block;
        auto handOn = [&] {
            if (!failure) {
                errno = 0;
                if (out.write(block) != block.size()) {
                    const int err = errno;
                    failure = folderFailure(out, err);
                }
            }
            block.resize(0);
        };
        const std::function<void()> rowEnded = [&] {
            if (block.size() >= kBlockSize)
                handOn();
        };

        // The sections go out in the file's order. A stop is told as when
        // they were all read by name before anything was written: a section
        // before it by name and not read yet may hold the stop told first,
        // and the bar stands after the sections before it by name.
        QSet<QString> read;
        auto standAt = [&](qsizetype value) {
            if (bar != int(value))
                advance(int(value));
        };
        auto stopAsByName = [&](const QString& table) {
            const std::exception_ptr stop = std::current_exception();
            for (qsizetype i = 0; i < byName.size() && byName.at(i) != table; ++i) {
                if (read.contains(byName.at(i)))
                    continue;
                QByteArray scratch;
                try {
                    rowsOf(byName.at(i), scratch, [&] { scratch.resize(0); });
                } catch (...) {
                    standAt(i);
                    throw;
                }
            }
            standAt(byName.indexOf(table));
            std::rethrow_exception(stop);
        };
        for (const QString& table : sectionTables()) {
            if (!byName.contains(table))
                continue;
            try {
                block += headerLine(table).toLatin1() + "\r\n";
                rowsOf(table, block, rowEnded);
            } catch (...) {
                stopAsByName(table);
            }
            read.insert(table);
            advance(bar + 1);
        }
        handOn();
        if (failure)
            throw *failure;

        // What the writes left in the file's buffer reaches the disk here, and
        // a full disk shows only now: the commit would not report it.
        errno = 0;
        if (!out.flush() || out.error() != QFileDevice::NoError) {
            const int err = errno;
            throw folderFailure(out, err);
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
        if (stop.folderFailed)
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
    // A finished export shows a full bar.
    if (bar < kExportSteps)
        advance(kExportSteps);
    ctx.dialogs->msgBox(QStringLiteral("Exportação Concluída."), Buttons::Ok, Icon::None, platform::kProgramTitle);
    return true;
}

}  // namespace transfer
