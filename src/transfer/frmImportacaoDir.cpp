/*
 * Lets the user pick the folder of a run through three linked lists: a drive sets the folder tree,
 * and the tree sets the file list. Obterdados hands the listed files and their folder to the owner
 * screen, which runs the import; nothing is read from the files here. The drive last accepted is
 * remembered, so that a drive that cannot be read can be put back. The window is hidden after a
 * choice, and the owner shows the same one again.
 */
#include "transfer/frmImportacaoDir.h"

#include "core/context.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/file_chooser.h"
#include "platform/form.h"
#include "transfer/frmImportacao.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStorageInfo>

namespace transfer {

frmImportacaoDir::frmImportacaoDir(core::Context& context, frmImportacao& owner)
    : core::Screen(context, core::ScreenId::frmImportacaoDir, &owner), owner_(owner)
{
    setWindowFlags(Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Importação dos Dados"));
    setOwnHelpTopic(QStringLiteral("importacao.htm"));
    platform::form::size(this, 6390, 3660);

    Drive1 = new platform::DriveList(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    // The tree wide enough to read a folder's name, and the chosen folder's
    // path under both lists.
    platform::form::place(Drive1, 120, 120, 3300, 315);
    Dir1 = new platform::DirList(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    platform::form::place(Dir1, 120, 525, 3300, 2160);
    File1 = new platform::FileList(this);
    File1->setObjectName(QStringLiteral("File1"));
    platform::form::place(File1, 3540, 120, 2730, 2565);
    // The label is built on Dir1, so the tree must exist by now.
    lblPasta = new platform::PathLabel(Dir1, this);
    lblPasta->setObjectName(QStringLiteral("lblPasta"));
    platform::form::place(lblPasta, 120, 2745, 6150, 255);
    // Both underscores are needed: TAVL_1_2.txt is listed, TAVL_1.txt is not. Set before the first
    // path, so the list is filtered from the start.
    File1->setPattern(QStringLiteral("TAVL_*_*.txt"));
    cmdProcr = platform::form::button(this, "cmdProcr", QStringLiteral("&Abrir"), 2025, 3105, 1095, 375);
    cmdFechar = platform::form::button(this, "cmdFechar", QStringLiteral("&Fechar"), 3270, 3105, 1095, 375);
    tabOrder({Drive1, Dir1, File1, cmdProcr, cmdFechar});

    // The folder last taken, else the user's home.
    const QString start = platform::lastFolder(QStringLiteral("Import"));
    drive_ = QDir::cleanPath(QStorageInfo(start).rootPath());
    Drive1->setDrive(drive_);
    Dir1->setPath(start);
    // The Change signals are not connected yet, so the three lists are brought into line by hand.
    File1->setPath(start);

    // The handlers run inside handled, so that an error in one goes to the program's error routine
    // and does not escape into Qt's event loop.
    connect(Drive1, &platform::DriveList::Change, this, [this](const QString& d) { handled(ctx, [&] { Drive1_Change(d); }); });
    connect(Dir1, &platform::DirList::Change, this, [this](const QString& p) { handled(ctx, [&] { Dir1_Change(p); }); });
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { handled(ctx, [&] { Obterdados(); }); });
    onClick(cmdProcr, &frmImportacaoDir::Obterdados);
    onClick(cmdFechar, [this] { close(); });

    File1->setMouseTracking(true);
    // Without tracking, Qt reports mouse moves only while a button is held down. The viewport is
    // the widget that gets them, and its coordinates are the ones itemAt expects.
    File1->viewport()->setMouseTracking(true);
    platform::onEvent(File1->viewport(), {QEvent::MouseMove}, [this](QEvent* e) {
        File1_MouseMove(static_cast<QMouseEvent*>(e)->position().toPoint());
        return false;
    });
    platform::restoreDefaultCursor();
}

// The whole list is taken, whatever is selected, so a double click on one file does the same as
// the button.
void frmImportacaoDir::Obterdados()
{
    platform::WaitCursor wait;
    const QList<platform::FolderFile> files = File1->files();
    owner_.takeFolder(File1->path(), files);
    // With no file listed the window stays open for another try, and the folder is not remembered
    // for the next start.
    if (files.isEmpty()) {
        // The wait cursor is lifted before the message, which waits for the user.
        platform::restoreDefaultCursor();
        inform(QStringLiteral("Selecione um diretório que contenha o(s) arquivo(s) de texto relativos ao QDX."));
        return;
    }
    platform::rememberFolder(QStringLiteral("Import"), File1->path());
    // Hiding keeps the lists as they are, so the next opening from the owner shows the folder just
    // taken.
    hide();
    owner_.raise();
    owner_.activateWindow();
}

// drive_ changes only once the new drive has proved readable; until then it names the one to go
// back to.
void frmImportacaoDir::Drive1_Change(const QString& drive)
{
    if (!QFileInfo(drive).isReadable() || !QDir(drive).exists()) {
        inform(QStringLiteral("Disquete não está na unidade especificada."), platform::Icon::Critical);
        platform::restoreDefaultCursor();
        // The folder list keeps the folder it showed.
        Drive1->setDrive(drive_);
        return;
    }
    drive_ = drive;
    Dir1->setPath(drive);
    // The path is read back from Dir1, so that both lists show the same folder whatever form the
    // tree gives it.
    File1->setPath(Dir1->path());
}

void frmImportacaoDir::Dir1_Change(const QString& path)
{
    // Only the file list follows; the drive kept for going back stays as it was.
    File1->setPath(path);
}

void frmImportacaoDir::showEvent(QShowEvent* event)
{
    // Each opening starts in the tree, where the arrows walk the folders,
    // not in the drive list, where they would change the drive.
    Dir1->setFocus(Qt::OtherFocusReason);
    core::Screen::showEvent(event);
}

// The tip names the file under the pointer, whose name may not fit the list.
void frmImportacaoDir::File1_MouseMove(const QPoint& pos)
{
    const QListWidgetItem* item = File1->itemAt(pos);
    // Over the empty part of the list there is no item, and the empty text clears the tip of the
    // file last pointed at.
    const QString tip = item ? item->text() : QString();
    File1->setToolTip(tip);
    File1->viewport()->setToolTip(tip);
}

}  // namespace transfer
