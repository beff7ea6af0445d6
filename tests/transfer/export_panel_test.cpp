/*
 * Drives the home screen's export panel with clicks and keys, on a store of each test's own. The
 * fixture loads the main form and shows the home screen; a test then fills the store, picks a
 * folder in the panel and scripts the boxes before it presses the export command, because a box
 * with no step waiting fails. The outcome is read from the files in the folder, the declaration's
 * CSITCA in the store and the controls left on the screen.
 */
#include "platform/file_chooser.h"
#include "platform/grid.h"
#include "shell/export_panel.h"
#include "shell/shell_fixture.h"
#include "support/fixtures.h"
#include "transfer/transfer_format.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::find;
using testing_support::control;

namespace {

class HomeExport : public ShellTest {
protected:
    HomeExport() : ShellTest(testing_support::TestStore::Start::WithStore)
    {
        // Must come first: existing() fetches the home screen this load brought up, it is not
        // asked to make one.
        shell::MDIForm1::load(store.ctx);
        home = shell::F1_TelaPrincipal::existing();
        testing_support::showActive(home);
    }

    void clickButton(const QString& name) { testing_support::click(find<QPushButton>(home, name)); }

    // The export list, the declaration's row, "Exportar" and a folder, as the user goes.
    void chooseFolder(const QString& folder)
    {
        testing_support::click(find<QWidget>(home, "Label12"));
        clickButton("Command2");
        platform::DirList* dir = control<platform::DirList>(home->exportPanel(), "Dir1");
        // The test raises Change itself after setting the path, the signal that tells of a newly
        // chosen folder.
        dir->setPath(folder);
        emit dir->Change(folder);
    }

    shell::F1_TelaPrincipal* home = nullptr;
    // Empty at the start of each test and removed with the fixture, so the file counts below start
    // from zero.
    QTemporaryDir out;
};

TEST_F(HomeExport, AFolderReachedByKeysIsTheOneListedAndWrittenInto)
{
    testing_support::fullDeclarationWithEverySection(store.db());
    ASSERT_TRUE(QDir(out.path()).mkpath("alfa") && QDir(out.path()).mkpath("beta"));
    // An old file in beta alone makes the two folders tell apart in the file list: one entry for
    // beta, none for alfa.
    QFile old(out.filePath("beta/TAVL_1_4_ANTIGA_1.TXT"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    chooseFolder(out.path());
    platform::DirList* dir = control<platform::DirList>(home->exportPanel(), "Dir1");
    auto* files = find<QListWidget>(home, "File1");
    // The chosen folder shows highlighted in the tree, its folders above open.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QRect at = dir->visualRect(dir->currentIndex());
        return at.isValid() && dir->viewport()->rect().contains(at.center());
    }));
    // Opened by the arrow, its subfolders read, one reached by the arrow and
    // the others by typing their names.
    dir->setFocus();
    QTest::keyClick(dir, Qt::Key_Right);
    // QFileSystemModel reads folders in the background, so the arrow down has no row to go to
    // until both subfolders are in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dir->model()->rowCount(dir->currentIndex()) == 2; }));
    QTest::keyClick(dir, Qt::Key_Down);
    // Either folder may be listed first; the file count expected next follows from the one
    // reached.
    const QString first = dir->path();
    EXPECT_TRUE(first == out.filePath("alfa") || first == out.filePath("beta")) << first.toStdString();
    EXPECT_EQ(files->count(), first == out.filePath("beta") ? 1 : 0);
    QTest::keyClicks(dir, "alfa");
    EXPECT_EQ(dir->path(), out.filePath("alfa"));
    EXPECT_EQ(files->count(), 0);
    // The view joins letters typed within the input interval into one search. Without the pause it
    // would look for "alfabeta" and stay on alfa.
    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    QTest::keyClicks(dir, "beta");
    ASSERT_EQ(dir->path(), out.filePath("beta"));
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), "TAVL_1_4_ANTIGA_1.TXT");
    // The panel names the chosen folder in full.
    auto* where = find<QLabel>(home, "lblPasta");
    EXPECT_TRUE(where->isVisible());
    EXPECT_EQ(where->toolTip(), out.filePath("beta"));
    EXPECT_EQ(where->text(), out.filePath("beta"));

    store.dialogs.expect("Exportação Concluída.", Answer::Ok)
        .expect("Deseja Imprimir o Formulário 'Solicitação de' ?", Answer::No);
    clickButton("cmdExportar");
    store.dialogs.verifyDone();
    // The old file and the new export. The two checks after it show that nothing went to the
    // parent folder or to alfa.
    EXPECT_EQ(QDir(out.filePath("beta")).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(out.filePath("alfa")).entryList(QDir::Files).isEmpty());
}

// The panel opens with the keys in the folder tree, on the folder last
// exported into (kept from one run to the next), else on the user's home;
// the arrows walk the tree and leave the drive as it is.
TEST_F(HomeExport, TheFolderListsOpenInTheTreeOnTheFolderLastExportedInto)
{
    testing_support::fullDeclarationWithEverySection(store.db());
    // With no folder remembered, the first round has to fall back on the user's home. That round
    // exports into out, which is why the second expects out.
    QSettings().remove("Folders/Export");
    QStringList exportedInto;
    for (const QString& expected : {QDir::cleanPath(QDir::homePath()), QDir::cleanPath(out.path())}) {
        SCOPED_TRACE(expected.toStdString());
        // A new run: the home screen made again.
        delete shell::MDIForm1::instance();
        delete shell::F1_TelaPrincipal::existing();
        // Deletions still queued from the old screens run before the new ones are loaded, so the
        // two sets do not overlap.
        testing_support::settle();
        shell::MDIForm1::load(store.ctx);
        home = shell::F1_TelaPrincipal::existing();
        testing_support::showActive(home);

        // The list's "&OK" and the panel's "&Exportar" by their keys.
        testing_support::click(find<QWidget>(home, "Label12"));
        // Sent to the window and not to a button, so the Alt shortcut itself has to find the
        // command.
        QTest::keyClick(home->windowHandle(), Qt::Key_O, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return home->exportPanel()->isVisible(); }));
        auto* tree = control<platform::DirList>(home->exportPanel(), "Dir1");
        auto* drives = control<platform::DriveList>(home->exportPanel(), "Drive1");
        EXPECT_TRUE(QTest::qWaitFor([&] { return testing_support::focused() == tree; }));
        EXPECT_EQ(home->exportPanel()->folder(), expected);
        EXPECT_EQ(static_cast<QFileSystemModel*>(tree->model())->filePath(tree->currentIndex()), expected);
        // Noted before the arrow is pressed: the key must move within the tree and neither change
        // the drive nor take the focus away.
        const QString drive = drives->drive();
        QTest::keyClick(tree, Qt::Key_Down);
        EXPECT_EQ(drives->drive(), drive);
        EXPECT_EQ(testing_support::focused(), tree);

        tree->setPath(out.path());
        emit tree->Change(out.path());
        // Replaces the export proper with a note of the folder it was given. No file is written
        // and no "Exportação Concluída." box comes, so the script holds the form question alone.
        home->exportPanel()->Exportar_Tabelas = [&](const QString& folder, QProgressBar*) { exportedInto << folder; };
        store.dialogs.expect("Deseja Imprimir o Formulário 'Solicitação de' ?", Answer::No);
        QTest::keyClick(home->windowHandle(), Qt::Key_E, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return store.dialogs.done(); }));
        store.dialogs.verifyDone();
    }
    // Both rounds export into out, though the first opened on the user's home.
    EXPECT_EQ(exportedInto, QStringList({QDir::cleanPath(out.path()), QDir::cleanPath(out.path())}));
}

TEST_F(HomeExport, ExportsMarksAndOffersTheLicenceForm)
{
    const auto k = testing_support::fullDeclarationWithEverySection(store.db());
    chooseFolder(out.path());
    auto* bar = find<QProgressBar>(home, "pBar1");
    EXPECT_EQ(bar->maximum(), 33);
    EXPECT_EQ(bar->value(), 0);
    // The bar is checked while the box is up, as the panel is hidden once the export is over. By
    // then it must have gone from 0 to its maximum of 33.
    store.dialogs.expect("Exportação Concluída.", Answer::Ok, Buttons::Ok, Icon::None, "QDX").whenShown([&] {
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->value(), 33);
    });
    store.dialogs.expect("Deseja Imprimir o Formulário 'Solicitação de' ?", Answer::No, Buttons::YesNo,
                         Icon::Question, "QDX");
    clickButton("cmdExportar");
    store.dialogs.verifyDone();

    const QString name = "TAVL_1_4_INDÚSTRIA EXEMPLO LTDA_2581234560.TXT";
    ASSERT_TRUE(QFileInfo::exists(out.filePath(name)));
    // An exported declaration has 2 here and shows as EXPORTADO in the grid; the failed export
    // further down leaves it at 1.
    EXPECT_EQ(store.db().scalar("SELECT CSITCA FROM EMPRS WHERE NSEQNC = ?", {k.code.nseqnc}).toInt(), 2);
    EXPECT_FALSE(home->exportPanel()->isVisible());
    EXPECT_TRUE(find<QWidget>(home, "Label12")->isEnabled());
    // The panel lists the new file the next time it opens.
    chooseFolder(out.path());
    // Looked up again after the panel is reopened, to see that the list was read anew and not kept
    // from before the export.
    auto* files = control<platform::FileList>(home->exportPanel(), "File1");
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), name);
    // The list shows the declaration exported.
    EXPECT_EQ(find<platform::Grid>(home, "fgrQDX")->TextMatrix(1, 3), "EXPORTADO");
}

// Whatever the suggestions box lets the user save goes into the file.
TEST_F(HomeExport, ASuggestionAsLongAsItsBoxTakesIsExported)
{
    testing_support::fullDeclarationWithEverySection(store.db());
    testing_support::click(find<QWidget>(home, "Label13"));
    clickButton("Command2");
    auto* text = find<QPlainTextEdit>(home, "Text1");
    // What a record of 32767 characters leaves for the text once the other fields and their
    // separators are counted. These take 38, so room is 32729. The conversion from UTF-8 matters:
    // "¬" and "Ú" must count as one character each, not as two bytes.
    const int room = 32767 - int(QString::fromUtf8("258¬1234560¬INDÚSTRIA EXEMPLO LTDA¬¬0¬").size());
    // The box starts with 32726 characters, three short of the limit. Typing "fim." then fits
    // "fim", and the full stop is the one character refused with this message.
    text->setPlainText(QString(room - 3, u'y'));
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    const QString tooLong = QStringLiteral("O texto de Sugestões não pode ter mais de %1 caracteres.").arg(room);
    store.dialogs.expect(tooLong, Answer::Ok, Buttons::Ok, Icon::Critical);
    QTest::keyClicks(text, "fim.");
    store.dialogs.verifyDone();
    // Saving must succeed with the box filled to its limit, since the refused character never got
    // in.
    store.dialogs.expect("Sua sugestão foi alterada com sucesso.", Answer::Ok);
    clickButton("cmdInsere");
    clickButton("cmdTelaPrincipal");

    chooseFolder(out.path());
    store.dialogs.expect("Exportação Concluída.", Answer::Ok)
        .expect("Deseja Imprimir o Formulário 'Solicitação de' ?", Answer::No);
    clickButton("cmdExportar");
    store.dialogs.verifyDone();
    QFile file(out.filePath("TAVL_1_4_INDÚSTRIA EXEMPLO LTDA_2581234560.TXT"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Split at the line feed alone, so each line keeps its carriage return; the section name and
    // the sizes below include it.
    const QList<QByteArray> lines = file.readAll().split('\n');
    const qsizetype at = lines.indexOf("[SUGESTOES]\r");
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines.value(at + 1).size(), 32767 + 1);  // with its CR
    // The file holds one byte per character, "¬" being AC. The literal is cut in two after that
    // byte because a hex escape would otherwise take the following 0 as another of its digits.
    EXPECT_TRUE(lines.value(at + 1).endsWith(QByteArray(room - 3, 'y') + "fim\xAC" "0\xAC\r"));
}

TEST_F(HomeExport, EnterOnTheFocusedCommandPressesIt)
{
    testing_support::fullDeclarationWithEverySection(store.db());
    chooseFolder(out.path());
    auto* exportar = find<QPushButton>(home, "cmdExportar");
    exportar->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return exportar->hasFocus(); }));
    store.dialogs.expect("Exportação Concluída.", Answer::Ok)
        .expect("Deseja Imprimir o Formulário 'Solicitação de' ?", Answer::No);
    // A QPushButton answers Return by itself only as a default or auto-default button, so the
    // mouse clicks of the other tests do not cover this.
    QTest::keyClick(exportar, Qt::Key_Return);
    store.dialogs.verifyDone();
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(HomeExport, AFailedExportSaysSoAndStillOffersTheForm)
{
    const auto k = testing_support::simplifiedDeclaration(store.db());
    // "¬" separates the fields of an exported record, so a value that contains it cannot be
    // written without shifting the fields after it.
    store.db().execute("UPDATE ENTRG SET DNOME = ?", {QString::fromUtf8("JOSÉ ¬ SILVA")});
    chooseFolder(out.path());
    store.dialogs.expect("O valor da coluna DNOME da tabela ENTRG (registro 1) contém o caractere \"¬\". "
                         "Nenhum arquivo foi gravado.",
                         Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    store.dialogs.expect("Deseja Imprimir o Formulário 'Solicitação de' ?", Answer::No);
    clickButton("cmdExportar");
    store.dialogs.verifyDone();
    // Not even a partly written file may stay behind when a value is refused.
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    EXPECT_EQ(store.db().scalar("SELECT CSITCA FROM EMPRS WHERE NSEQNC = ?", {k.code.nseqnc}).toInt(), 1);
    EXPECT_TRUE(find<QWidget>(home, "Label12")->isEnabled());
}

TEST_F(HomeExport, AChosenFolderThatIsGoneGetsNoFileAnywhere)
{
    const auto k = testing_support::fullDeclarationWithEverySection(store.db());
    // Read beforehand, so that the check at the end compares with the status the declaration
    // really had.
    const QVariant status = store.db().scalar("SELECT CSITCA FROM EMPRS WHERE NSEQNC = ?", {k.code.nseqnc});
    // The sibling b is there to catch a tree that moves on to a neighbour when its current folder
    // vanishes, and an export that follows it.
    ASSERT_TRUE(QDir(out.path()).mkpath("a") && QDir(out.path()).mkpath("b"));
    chooseFolder(out.filePath("a"));
    platform::DirList* dir = control<platform::DirList>(home->exportPanel(), "Dir1");
    // A persistent index stays valid while rows under it come and go; the current index itself is
    // lost with the folder.
    const QPersistentModelIndex parent = dir->currentIndex().parent();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dir->model()->rowCount(parent) == 2; }));

    // The tree sees the folder go; the panel keeps it as the chosen one.
    ASSERT_TRUE(QDir(out.path()).rmdir("a"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dir->model()->rowCount(parent) == 1; }));
    testing_support::settle();
    // The tree has no current row any more, yet the path still names the missing folder. The
    // export must therefore fail on that folder and not turn to another.
    EXPECT_EQ(dir->path(), out.filePath("a"));
    EXPECT_FALSE(dir->currentIndex().isValid());
    EXPECT_EQ(find<QLabel>(home, "lblPasta")->toolTip(), out.filePath("a"));

    store.dialogs.expect("Disquete não está na unidade especificada.", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX")
        .expect("Deseja Imprimir o Formulário 'Solicitação de' ?", Answer::No);
    clickButton("cmdExportar");
    store.dialogs.verifyDone();
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(out.filePath("b")).isEmpty());
    EXPECT_EQ(store.db().scalar("SELECT CSITCA FROM EMPRS WHERE NSEQNC = ?", {k.code.nseqnc}), status);

    // A folder the user then picks is taken.
    chooseFolder(out.path());
    // The search by letters finds rows already read, so b has to be listed before it is typed. One
    // row is expected, as a is gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dir->model()->rowCount(dir->currentIndex()) == 1; }));
    dir->setFocus();
    QTest::keyClicks(dir, "b");
    EXPECT_EQ(dir->path(), out.filePath("b"));
}

}  // namespace
