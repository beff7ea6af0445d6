/*
 * Lets the user pick a folder, exports the declaration chosen on the home screen into it and then
 * offers to print a form. The list panel stores the choice and calls openFor, which builds the
 * folder lists on first use; until then start_ stands for the folder. A drive change moves the
 * folder list and the file list, a folder change moves the file list, and drive_ keeps the last
 * drive that could be read. Exporting and cancelling both hide this panel and the declaration list
 * and enable the home menus.
 */
#include "shell/export_panel.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/navigator.h"
#include "core/screen.h"
#include "platform/dialogs.h"
#include "platform/file_chooser.h"
#include "shell/F1_TelaPrincipal.h"
#include "shell/declaration_list_panel.h"
#include "shell/home_store.h"
#include "platform/form.h"
#include "shell/home_widgets.h"
#include "transfer/export.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>

namespace shell {

using platform::Buttons;
using platform::Icon;

ExportPanel::ExportPanel(F1_TelaPrincipal& h) : QFrame(&h), home(h)
{
    setObjectName(QStringLiteral("Picture6"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    platform::form::place(this, 3160, 1680, 6915, 3840);

    Label10 = new QLabel(QStringLiteral("Exportação de Dados"), this);
    Label10->setObjectName(QStringLiteral("Label10"));
    QFont f = Label10->font();
    f.setBold(true);
    Label10->setFont(f);
    QPalette pal = Label10->palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    Label10->setPalette(pal);
    Label10->setAlignment(Qt::AlignCenter);
    platform::form::place(Label10, 1950, 180, 3000, 345);

    cmdExportar = platform::form::button(this, "cmdExportar", QStringLiteral("&Exportar"), 1785, 2670, 1545, 360);
    Command3 = platform::form::button(this, "Command3", QStringLiteral("Tela inicial"), 3375, 2670, 1545, 360);
    // Both buttons wait for openFor, which enables them once the folder lists exist.
    cmdExportar->setEnabled(false);
    Command3->setEnabled(false);

    pBar1 = new QProgressBar(this);
    pBar1->setObjectName(QStringLiteral("pBar1"));
    platform::form::place(pBar1, 1545, 3105, 3600, 360);
    // The scale comes from the transfer code, and the progress callback below puts its values on
    // the bar unchanged, so both must count the same steps.
    pBar1->setRange(0, transfer::kExportSteps);
    pBar1->hide();
    lblAvisoExportacao = new QLabel(QStringLiteral("Aguarde enquanto os dados são exportados..."), this);
    lblAvisoExportacao->setObjectName(QStringLiteral("lblAvisoExportacao"));
    platform::form::place(lblAvisoExportacao, 1695, 3525, 3675, 255);
    lblAvisoExportacao->hide();

    // The folder last exported into to begin with; the user's choice for the rest of the run.
    start_ = platform::lastFolder(QStringLiteral("Export"));
    // An empty function here is allowed: cmdExportar_Click then shows a message instead of
    // exporting and skips the question about the form.
    Exportar_Tabelas = [this](const QString& target, QProgressBar* bar) {
        transfer::Exportar_Tabelas(home.ctx, target, [bar](int value) { bar->setValue(value); });
    };
    connect(cmdExportar, &QPushButton::clicked, this, [this] { core::handled(home.ctx, [&] { cmdExportar_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { core::handled(home.ctx, [&] { Command3_Click(); }); });
    hide();
}

// The folder lists read the disks and watch them: they are built when the
// panel first opens, not with the home screen at every start.
void ExportPanel::buildChoosers()
{
    // Dir1 stands for all four widgets, which are created together below. Without this test a
    // second opening would build them again and lose the folder chosen before.
    if (Dir1)
        return;
    // In the Tab order they come before the buttons, as if built with the panel.
    QWidget* before = cmdExportar->previousInFocusChain();
    // Steps back over widgets that take no focus, such as labels, to the one that should precede
    // the drive list. The focus chain is a ring, so the window itself serves as the end of the
    // search.
    while (before->focusPolicy() == Qt::NoFocus && before != window())
        before = before->previousInFocusChain();

    // The tree wide enough to read a folder's name, and the chosen folder's
    // path under both lists.
    Drive1 = new platform::DriveList(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    platform::form::place(Drive1, 240, 720, 3450, 315);
    Dir1 = new platform::DirList(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    platform::form::place(Dir1, 240, 1125, 3450, 1200);
    File1 = new platform::FileList(this);
    File1->setObjectName(QStringLiteral("File1"));
    platform::form::place(File1, 3795, 720, 2880, 1605);
    lblPasta = new platform::PathLabel(Dir1, this);
    lblPasta->setObjectName(QStringLiteral("lblPasta"));
    platform::form::place(lblPasta, 240, 2355, 6435, 255);
    File1->setPattern(QStringLiteral("TAVL_*_*.txt"));
    // Each call puts its second widget right after its first, so the chain has to be built from
    // front to back: before, Drive1, Dir1, File1, cmdExportar.
    QWidget::setTabOrder(before, Drive1);
    QWidget::setTabOrder(Drive1, Dir1);
    QWidget::setTabOrder(Dir1, File1);
    QWidget::setTabOrder(File1, cmdExportar);

    // The root of the volume that holds the starting folder: a folder below D:/ gives D:/.
    drive_ = QDir::cleanPath(QStorageInfo(start_).rootPath());
    Drive1->setDrive(drive_);
    Dir1->setPath(start_);
    File1->setPath(start_);

    // Connected after the starting values are in place; otherwise a Change raised by setDrive
    // would run Drive1_Change and send the lists to the drive's root instead of start_.
    connect(Drive1, &platform::DriveList::Change, this, &ExportPanel::Drive1_Change);
    connect(Dir1, &platform::DirList::Change, this, &ExportPanel::Dir1_Change);
}

QString ExportPanel::folder() const
{
    return Dir1 ? Dir1->path() : QDir::cleanPath(start_);
}

void ExportPanel::openFor()
{
    // Has to come first, since File1 and Dir1 are null until the first opening.
    buildChoosers();
    cmdExportar->setEnabled(true);
    Command3->setEnabled(true);
    pBar1->setValue(0);
    File1->refresh();
    show();
    raise();
    // The keys start in the tree, where the arrows walk the folders, not
    // in the drive list, where they would change the drive.
    Dir1->setFocus(Qt::OtherFocusReason);
}

void ExportPanel::cmdExportar_Click()
{
    core::Context& ctx = home.ctx;
    lblAvisoExportacao->show();
    pBar1->show();
    // The export runs inside this click handler, so the event loop gets no turn to paint the
    // notice; repaint draws it at once.
    lblAvisoExportacao->repaint();

    // The list stored only the two numbers. The name and the situation are looked up and written
    // back before the export starts, because the export is handed just a folder and a bar.
    core::ChosenDeclaration chosen = home.chosenForExport();
    const core::CompanyCode code{chosen.nmuncp.toInt(), chosen.nseqnc.toInt()};
    chosen.companyName = home_store::companyName(home.principal(), code).toString();
    chosen.situation = home_store::simplifiedSituation(home.principal(), code);
    home.chooseForExport(chosen);

    if (Exportar_Tabelas) {
        // Remembered before the export runs, so the folder is kept even when the export fails. The
        // key is the one the constructor reads start_ from.
        platform::rememberFolder(QStringLiteral("Export"), folder());
        Exportar_Tabelas(folder(), pBar1);
    }
    else
        ctx.dialogs->msgBox(QStringLiteral("A geração do disquete ainda não está disponível nesta versão."),
                            Buttons::Ok, Icon::Information, platform::kProgramTitle);

    lblAvisoExportacao->hide();
    pBar1->hide();
    hide();
    home.declarationList()->hide();
    home.ativamenu();
    if (File1)
        File1->refresh();
    // The licence form is offered also after an export that stopped on a disk failure.
    if (!Exportar_Tabelas)
        return;
    if (ctx.dialogs->msgBox(QStringLiteral("Deseja Imprimir o Formulário 'Solicitação de' ?"), Buttons::YesNo,
                            Icon::Question, platform::kProgramTitle) != platform::Answer::Yes)
        return;
    home.AvisoSD.clear();
    core::Screen* form = ctx.navigator->create(core::ScreenId::frmSolctimp);
    if (!form)
        return;
    // Modality has to be set before show; on a window already visible it would not take effect
    // until it was hidden and shown again.
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    form->activate();
}

void ExportPanel::Command3_Click()
{
    hide();
    home.declarationList()->hide();
    home.ativamenu();
    home.TipoLista = ListMode::None;
}

// A drive that cannot be read is refused and the drive list goes back to drive_: with C:/ in use
// and an unreadable D:/ picked, it returns to C:/ and the folder and file lists stay as they were.
void ExportPanel::Drive1_Change(const QString& drive)
{
    if (!QFileInfo(drive).isReadable() || !QDir(drive).exists()) {
        home.ctx.dialogs->msgBox(QStringLiteral("Insira o Disquete"), Buttons::Ok, Icon::Critical,
                                 platform::kProgramTitle);
        Drive1->setDrive(drive_);
        return;
    }
    drive_ = drive;
    Dir1->setPath(drive);
    // Taken from Dir1 rather than from drive, so the file list shows the same folder as the tree.
    File1->setPath(Dir1->path());
}

void ExportPanel::Dir1_Change(const QString& path)
{
    File1->setPath(path);
}

}  // namespace shell
