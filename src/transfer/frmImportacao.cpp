#include "transfer/frmImportacao.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/home.h"
#include "core/store.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "transfer/folder_import.h"
#include "transfer/frmImportacaoBar.h"
#include "transfer/frmImportacaoDir.h"
#include "transfer/import_file.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <cerrno>

namespace transfer {

using platform::Icon;

namespace {

const QString kDiskMissing = QStringLiteral("Disquete não está na unidade especificada.");
const QString kProtected = QStringLiteral("Disquete protegido contra gravação.");

// Runs on every way out of a run, so that the screens stay usable.
class RunEnd {
public:
    explicit RunEnd(std::function<void()> end) : end_(std::move(end)) {}
    ~RunEnd() { end_(); }
    RunEnd(const RunEnd&) = delete;
    RunEnd& operator=(const RunEnd&) = delete;

private:
    std::function<void()> end_;
};

}  // namespace

frmImportacao::frmImportacao(core::Context& context) : core::Screen(context, core::ScreenId::frmImportacao)
{
    setWindowTitle(QStringLiteral("Cadastro das Empresas Selecionadas"));
    setOwnHelpTopic(QStringLiteral("importacao.htm"));
    platform::form::size(this, 6990, 2490);

    lblTotalExis = platform::form::label(this, "lblTotalExis",
                                         QStringLiteral("Total de Arquivos Existentes no Diretório :"), 240, 390,
                                         4455, 255);
    lblTotalExis->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTotalExis = platform::form::displayBox(this, "txtTotalExis", 4815, 345, 1215, 345);
    lblTotalLidos = platform::form::label(this, "lblTotalLidos", QStringLiteral("Total de Arquivos Importados :"),
                                          240, 930, 4455, 255);
    lblTotalLidos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTotalLidos = platform::form::displayBox(this, "txtTotalLidos", 4815, 885, 1215, 345);
    txtTotalExis->setText(QStringLiteral("0"));
    txtTotalLidos->setText(QStringLiteral("0"));

    cmdImprt = platform::form::button(this, "cmdImprt", QStringLiteral("&Importar"), 585, 1755, 1815, 435);
    cmdProcr = platform::form::button(this, "cmdProcr", QStringLiteral("&Procurar TXTs"), 2595, 1755, 1815, 435);
    cmdFechr = platform::form::button(this, "cmdFechr", QStringLiteral("&Fechar"), 4605, 1755, 1815, 435);
    cmdImprt->setEnabled(false);
    tabOrder({cmdImprt, cmdProcr, cmdFechr});

    onClick(cmdImprt, &frmImportacao::cmdImprt_Click);
    onClick(cmdProcr, &frmImportacao::cmdProcr_Click);
    onClick(cmdFechr, &frmImportacao::cmdFechr_Click);
}

frmImportacaoDir* frmImportacao::chooser() const
{
    return chooser_;
}

frmImportacaoBar* frmImportacao::progress() const
{
    return bar_;
}

void frmImportacao::takeFolder(const QString& folder, const QList<platform::FolderFile>& files)
{
    files_ = files;
    txtTotalExis->setText(QString::number(files.size()));
    txtTotalLidos->setText(QStringLiteral("0"));
    if (files.isEmpty())
        return;
    dir_ = QDir::cleanPath(folder);
    if (!dir_.endsWith(u'/'))
        dir_ += u'/';
    cmdImprt->setEnabled(true);
}

void frmImportacao::cmdProcr_Click()
{
    if (!chooser_)
        chooser_ = new frmImportacaoDir(ctx, *this);
    chooser_->show();
    chooser_->raise();
    chooser_->activateWindow();
}

void frmImportacao::cmdFechr_Click()
{
    close();
}

void frmImportacao::Form_Unload()
{
    if (chooser_)
        chooser_->close();
    if (bar_)
        bar_->close();
    // However the screen is closed, the home screen's menu comes back with it.
    if (ctx.home)
        ctx.home->ativamenu();
}

void frmImportacao::message(const QString& text)
{
    inform(text, Icon::Critical);
}

void frmImportacao::cmdImprt_Click()
{
    if (dir_.isEmpty()) {
        message(QStringLiteral("Necessita localizar o diretório."));
        return;
    }
    if (!ask(QStringLiteral("Continuar Importação?"), Icon::Question, std::nullopt, QStringLiteral("Importação")))
        return;

    const RunEnd end([this] {
        setEnabled(true);
        if (bar_)
            bar_->close();
        platform::restoreDefaultCursor();
    });
    platform::WaitCursor wait;
    txtTotalLidos->setText(QStringLiteral("0"));
    platform::Database& db = ctx.db();

    // Every file is read through before anything is deleted: a file that
    // cannot be (gone, or not readable) is named, and the store stays as it
    // is. Each is read again at its import, still there if gone meanwhile.
    RunFiles opened = openRunFiles(dir_, files_);
    if (opened.unreadable >= 0) {
        platform::restoreDefaultCursor();
        const QString& name = files_.at(opened.unreadable).shown;
        if (opened.error == platform::kNotRegularFile) {
            message(notRegularText(name) + QStringLiteral(" Nenhum dado foi excluído."));
            return;
        }
        // The run's words for the kind of failure, then the file.
        const bool refused = opened.error == EACCES || opened.error == EPERM;
        message((refused ? kProtected : kDiskMissing) + QStringLiteral(" O Arquivo ") + name +
                QStringLiteral(" não pôde ser lido. Nenhum dado foi excluído."));
        return;
    }

    // A cause the program knows (the store held by another program, a full
    // disk) is told as such, not as the copy's fault.
    const auto knownCause = [&] {
        const core::StoreCause cause = core::storeCause(core::currentFailure());
        return cause == core::StoreCause::Other ? QString()
                                                : core::storeCauseText(cause, db.path()) + u' ';
    };

    // Each file is also checked as its import will check it, and its rows
    // as the emptied store will take them after the files before it: a run
    // with a file the import would refuse, or a row the store would, empties
    // nothing.
    try {
        RunCheck check(db);
        for (qsizetype i = 0; i < files_.size(); ++i) {
            if (const std::optional<QString> why =
                    refusal(files_.at(i).shown, *opened.devices.at(size_t(i)), check)) {
                platform::restoreDefaultCursor();
                message(*why + QStringLiteral(" Nenhum dado foi excluído."));
                return;
            }
        }
    } catch (const platform::EngineError&) {
        const QString cause = knownCause();
        if (cause.isEmpty())
            throw;
        platform::restoreDefaultCursor();
        message(cause + QStringLiteral("Nenhum dado foi excluído."));
        return;
    }

    // The store is about to be emptied: a copy of it comes first, and
    // without one nothing is deleted.
    const QString backup = core::backupPath(db.path(), QDate::currentDate());
    try {
        backupStore(db, backup);
    } catch (const platform::EngineError&) {
        platform::restoreDefaultCursor();
        const QString cause = knownCause();
        message(cause.isEmpty() ? QStringLiteral("Não foi possível copiar o arquivo de dados para ") +
                                      QDir::toNativeSeparators(backup) + QStringLiteral(". Nenhum dado foi excluído.")
                                : cause + QStringLiteral("Nenhum dado foi excluído."));
        return;
    }
    try {
        Limpa_Tabelas(db);
    } catch (const platform::EngineError& e) {
        platform::restoreDefaultCursor();
        const QString cause = knownCause();
        if (!cause.isEmpty())
            message(cause + QStringLiteral("Nenhum dado foi excluído."));
        else if (!e.description().isEmpty())
            ctx.dialogs->msgBox(e.description(), platform::Buttons::Ok, Icon::None, {});
        return;
    }

    // From here the store's earlier declarations are in the copy only.
    const QString inBackup = QStringLiteral("Os dados que havia antes da importação estão na cópia ") +
                             QDir::toNativeSeparators(backup) + u'.';
    int imported = 0;
    try {
        for (qsizetype i = 0; i < files_.size(); ++i)
            importOne(files_.at(i), *opened.devices.at(size_t(i)), imported);
    } catch (const DiskFull&) {
        setEnabled(true);
        platform::restoreDefaultCursor();
        message(kNoRoom + u' ' + inBackup);
        cmdImprt->setEnabled(false);
        cmdProcr->setEnabled(false);
        return;
    }

    setEnabled(true);
    platform::restoreDefaultCursor();
    // A file that failed after the emptying leaves its declaration in the copy only.
    inform(imported == files_.size() ? QStringLiteral("Importação Concluída")
                                     : QStringLiteral("Importação Concluída. ") + inBackup);
    cmdImprt->setEnabled(false);
    cmdProcr->setEnabled(false);
    if (bar_)
        bar_->close();
}

namespace {

// What the run says of a file whose company row cannot name its rows;
// nothing when it can.
std::optional<QString> companyRefusal(const QString& name, const PreScan& scan, QIODevice& device)
{
    if (scan.outcome == PreScan::Outcome::ReadFailed)
        return unreadableText(name, device.errorString());
    if (scan.outcome == PreScan::Outcome::Empty)
        return emptyText(name);
    const std::optional<qint32> nseqnc =
        scan.outcome == PreScan::Outcome::Found ? sequencePart(scan.row) : std::nullopt;
    if (!nseqnc)
        return QStringLiteral("O Arquivo ") + name +
               QStringLiteral(" possui dados que não podem ser importados por este sistema, "
                              "possivelmente podem estar corrompidos.");
    if (!cgcAccepted(scan.row.cgc))
        return QStringLiteral("O Arquivo ") + name + QStringLiteral(" possui o CNPJ inválido, não poderá ser importado");
    return std::nullopt;
}

}  // namespace

std::optional<QString> frmImportacao::refusal(const QString& name, QIODevice& device, RunCheck& check)
{
    if (!device.seek(0))
        return unreadableText(name, device.errorString());
    const PreScan scan = preScanFile(ctx.db(), device);
    if (std::optional<QString> why = companyRefusal(name, scan, device))
        return why;
    return check.refusalOf(device, name, *sequencePart(scan.row));
}

void frmImportacao::importOne(const platform::FolderFile& file, QIODevice& device, int& imported)
{
    const QString& name = file.shown;
    const PreScan scan = preScanFile(ctx.db(), device);
    if (const std::optional<QString> why = companyRefusal(name, scan, device)) {
        message(*why);
        return;
    }
    const std::optional<qint32> nseqnc = sequencePart(scan.row);

    setEnabled(false);
    if (!bar_) {
        bar_ = new frmImportacaoBar(ctx, this);
        bar_->pBar1->setRange(0, int(files_.size()));
        bar_->pBar1->setValue(0);
        // Over this screen: a window of its own would open in a corner.
        bar_->move(frameGeometry().center() - bar_->rect().center());
    }
    bar_->show();
    bar_->repaint();
    if (bar_->Importar(TransferFile(dir_ + name, &device), *nseqnc)) {
        ++imported;
        txtTotalLidos->setText(QString::number(imported));
    }
}

}  // namespace transfer
