#include "failing_device.h"
#include "pipe_writer.h"
#include "whole_file.h"

#include "core/cgc.h"
#include "core/store.h"
#include "platform/cursor.h"
#include "platform/file_chooser.h"
#include "shell/shell_fixture.h"
#include "shell/home_widgets.h"
#include "support/as_another_user.h"
#include "support/fixtures.h"
#include "transfer/folder_import.h"
#include "transfer/frmImportacao.h"
#include "transfer/frmImportacaoBar.h"
#include "transfer/frmImportacaoDir.h"
#include "transfer/import_file.h"
#include "transfer/screens.h"
#include "transfer/transfer_format.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::find;
using transfer::frmImportacao;
using transfer::frmImportacaoBar;
using transfer::frmImportacaoDir;
using testing_support::control;

namespace {

const QString kValidCnpj = QStringLiteral("11222333000181");
const QStringList kMenu = {"lblOrintGerais", "Label3", "Label16", "Label11", "Label12",
                           "lblImpressao",   "Label13", "lblImprt", "Label8"};

// A row line of the table with the values named, every other column empty.
QByteArray rowOf(platform::Database& db, const QString& table, const QMap<QString, QString>& values)
{
    QString line;
    for (const platform::Column& c : db.columns(table))
        transfer::appendValue(line, values.value(c.name));
    return *transfer::encodeCp1252(line + "\r\n");
}

// A whole transfer file whose company row holds the values named, every
// other column of EMPRS empty, and whose other sections hold the lines given.
QByteArray companyFile(platform::Database& db, const QString& nmuncp, const QString& nseqnc, const QString& cgc,
                       QMap<QString, QByteArray> lines = {})
{
    lines["EMPRS"] = rowOf(db, "EMPRS",
                           {{"NMUNCP", nmuncp}, {"NSEQNC", nseqnc}, {"DRAZAOSOCIL", QStringLiteral("EMPRESA Ç")},
                            {"CCGC", cgc}, {"ACADST", QStringLiteral("05/12/2005")}});
    return transfer_testing::wholeFile(lines);
}

// Text as the file holds it.
QByteArray cp(const QString& text)
{
    return *transfer::encodeCp1252(text);
}

// Every table's row count, by name.
QMap<QString, qint64> counts(platform::Database& db)
{
    QMap<QString, qint64> result;
    for (const QString& t : db.tables())
        result[t] = db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(t)).toLongLong();
    return result;
}

QList<qint64> codes(platform::Database& db, const QString& table, const QString& column)
{
    QList<qint64> result;
    for (const platform::Row& r : db.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(column, table)))
        result << r.value(0).toLongLong();
    return result;
}

struct Call {
    QString file;
    qint32 nseqnc;
};

// The import from the home screen's entry, with the one-file import
// replaced: it records the file, adds a company row and succeeds, or fails
// for the files named.
class FolderImport : public ShellTest {
protected:
    FolderImport() : ShellTest(testing_support::TestStore::Start::WithStore)
    {
        EXPECT_TRUE(folder.isValid());
        EXPECT_TRUE(empty.isValid());
        transfer::registerScreens(store.navigator);
        shell::MDIForm1::load(store.ctx);
        home = shell::F1_TelaPrincipal::existing();
        testing_support::showActive(home);
        // The chooser opens on the folder last taken: the test's own.
        QSettings().setValue("Folders/Import", folder.path());
        frmImportacaoBar::importHook() = [this](core::Context& ctx, const QString& path, qint32 nseqnc) {
            calls << Call{QFileInfo(path).fileName(), nseqnc};
            frmImportacaoBar* bar = screen->progress();
            EXPECT_TRUE(bar && bar->isVisible());
            // Over the import screen, not in a corner of the desktop.
            EXPECT_TRUE(bar && screen->frameGeometry().contains(bar->frameGeometry().center()));
            EXPECT_FALSE(screen->isEnabled());
            if (failing.contains(QFileInfo(path).fileName()))
                return false;
            ctx.db().execute("INSERT INTO EMPRS (NMUNCP, NSEQNC, DRAZAOSOCIL, ACADST, CSITCA) VALUES (?, ?, ?, ?, ?)",
                             {900 + int(calls.size()), nseqnc, "IMPORTADA", QDate(2026, 3, 2), 0});
            return true;
        };
    }

    ~FolderImport() override
    {
        frmImportacaoBar::importHook() = &transfer::importFile;
        if (screen)
            delete screen.data();
        testing_support::settle();
    }

    void write(const QString& name, const QByteArray& bytes, const QString& dir = {})
    {
        QFile f(QDir(dir.isEmpty() ? folder.path() : dir).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void writeCompany(const QString& name, const QString& nmuncp, const QString& nseqnc, const QString& cgc)
    {
        write(name, companyFile(store.db(), nmuncp, nseqnc, cgc));
    }

    void open()
    {
        testing_support::click(find<shell::LinkLabel>(home, "lblImprt"));
        testing_support::settle();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<frmImportacao*>(w); s && s->isVisible())
                screen = s;
        ASSERT_TRUE(screen);
    }
    // The folder chooser opens inside the screen with a "cmdProcr" of its own:
    // a window's own commands are its direct children.
    QPushButton* button(QWidget* on, const QString& name)
    {
        const auto own = on->findChildren<QPushButton*>(name, Qt::FindDirectChildrenOnly);
        return own.size() == 1 ? own.front() : find<QPushButton>(on, name);
    }
    QString text(const QString& name) { return find<QLineEdit>(screen, name)->text(); }

    // Opens the chooser on the folder last taken and takes it with "&Abrir".
    frmImportacaoDir* chooseFolder()
    {
        testing_support::click(button(screen, "cmdProcr"));
        frmImportacaoDir* dir = screen->chooser();
        EXPECT_TRUE(dir && dir->isVisible());
        if (dir)
            testing_support::click(button(dir, "cmdProcr"));
        return dir;
    }
    // Opens the import and takes the folder of the test's files.
    void openWithFolder()
    {
        open();
        chooseFolder();
        ASSERT_TRUE(button(screen, "cmdImprt")->isEnabled());
    }

    // "Importar", confirmed; the boxes the run then shows are expected after the question.
    void run(const std::function<void()>& boxes)
    {
        store.dialogs.expect("Continuar Importação?", Answer::Yes, Buttons::YesNo, Icon::Question, "Importação");
        boxes();
        testing_support::click(button(screen, "cmdImprt"));
        testing_support::settle();
    }

    bool menuEnabled()
    {
        int enabled = 0;
        for (const QString& n : kMenu)
            enabled += find<shell::LinkLabel>(home, n)->isEnabled();
        return enabled == kMenu.size();
    }

    // The screens as any end of a run leaves them.
    void expectUsable()
    {
        EXPECT_TRUE(screen->isEnabled());
        EXPECT_TRUE(!screen->progress() || !screen->progress()->isVisible());
        EXPECT_FALSE(platform::isWaitCursor());
    }

    void expectConcluded()
    {
        store.dialogs.expect("Importação Concluída", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    }

    QString backupOfToday() { return core::backupPath(store.storePath(), QDate::currentDate()); }

    QTemporaryDir folder;
    QTemporaryDir empty;
    shell::F1_TelaPrincipal* home = nullptr;
    QPointer<frmImportacao> screen;
    QList<Call> calls;
    QStringList failing;
};

TEST_F(FolderImport, OpensFromTheHomeEntryWhichStaysDisabledUntilItCloses)
{
    open();
    EXPECT_EQ(screen->windowTitle(), "Cadastro das Empresas Selecionadas");
    EXPECT_EQ(text("txtTotalExis"), "0");
    EXPECT_EQ(text("txtTotalLidos"), "0");
    EXPECT_EQ(find<QLabel>(screen, "lblTotalExis")->text(), "Total de Arquivos Existentes no Diretório :");
    EXPECT_EQ(find<QLabel>(screen, "lblTotalLidos")->text(), "Total de Arquivos Importados :");
    QStringList captions;
    for (const char* b : {"cmdImprt", "cmdProcr", "cmdFechr"})
        captions << button(screen, b)->text();
    EXPECT_EQ(captions, QStringList({"&Importar", "&Procurar TXTs", "&Fechar"}));
    // The bar of buttons runs left to right along the bottom, below the counts.
    EXPECT_LT(button(screen, "cmdImprt")->x(), button(screen, "cmdProcr")->x());
    EXPECT_LT(button(screen, "cmdProcr")->x(), button(screen, "cmdFechr")->x());
    EXPECT_GT(button(screen, "cmdImprt")->y(), find<QLineEdit>(screen, "txtTotalLidos")->y());
    EXPECT_FALSE(button(screen, "cmdImprt")->isEnabled());
    EXPECT_FALSE(home->isEnabled());
    EXPECT_FALSE(menuEnabled());

    testing_support::click(button(screen, "cmdFechr"));
    testing_support::settle();
    EXPECT_FALSE(screen);
    EXPECT_TRUE(home->isEnabled());
    EXPECT_TRUE(menuEnabled());

    // The window's close box gives the menu back too.
    open();
    screen->close();
    testing_support::settle();
    EXPECT_TRUE(home->isEnabled());
    EXPECT_TRUE(menuEnabled());
}

// The chooser opens with the keys in the folder tree, on the folder last
// taken (kept from one run to the next), else on the user's home; the
// arrows walk the tree and leave the drive as it is.
TEST_F(FolderImport, TheChooserOpensInTheTreeOnTheFolderLastTaken)
{
    write("TAVL_1_4_ACME_1.TXT", "");
    QSettings().remove("Folders/Import");
    const struct {
        QString folder;
        bool take;
    } openings[] = {{QDir::cleanPath(QDir::homePath()), true}, {QDir::cleanPath(folder.path()), false}};
    for (const auto& o : openings) {
        SCOPED_TRACE(o.folder.toStdString());
        open();
        testing_support::click(button(screen, "cmdProcr"));
        frmImportacaoDir* dir = screen->chooser();
        ASSERT_TRUE(dir && dir->isVisible());
        auto* tree = control<platform::DirList>(dir, "Dir1");
        auto* drives = control<platform::DriveList>(dir, "Drive1");
        EXPECT_TRUE(QTest::qWaitFor([&] { return testing_support::focused() == tree; }));
        EXPECT_EQ(tree->path(), o.folder);
        EXPECT_EQ(static_cast<QFileSystemModel*>(tree->model())->filePath(tree->currentIndex()), o.folder);
        const QString drive = drives->drive();
        QTest::keyClick(tree, Qt::Key_Down);
        EXPECT_EQ(drives->drive(), drive);
        EXPECT_EQ(testing_support::focused(), tree);
        if (o.take) {
            tree->setPath(folder.path());
            emit tree->Change(folder.path());
            testing_support::click(button(dir, "cmdProcr"));
            EXPECT_FALSE(dir->isVisible());
        }
        // Closed and opened again as a new run would.
        testing_support::click(button(screen, "cmdFechr"));
        testing_support::settle();
        ASSERT_FALSE(screen);
    }
}

TEST_F(FolderImport, TheChooserListsTransferFilesWhateverTheirCaseAndTakesTheWholeFolder)
{
    write("TAVL_1_4_ACME S A_34512.TXT", "");
    write("tavl_1_4_b_1.txt", "");
    write("TAVL_semsequencia.txt", "");
    write("outro_1_4.txt", "");
    QSettings().setValue("Folders/Import", empty.path());
    open();
    testing_support::click(button(screen, "cmdProcr"));
    frmImportacaoDir* dir = screen->chooser();
    ASSERT_TRUE(dir && dir->isVisible());
    EXPECT_EQ(dir->windowTitle(), "Importação dos Dados");
    EXPECT_EQ(button(dir, "cmdProcr")->text(), "&Abrir");
    EXPECT_EQ(button(dir, "cmdFechar")->text(), "&Fechar");
    EXPECT_TRUE(dir->isModal());
    // It names the folder it stands on in full.
    EXPECT_EQ(find<QLabel>(dir, "lblPasta")->toolTip(), QDir::cleanPath(empty.path()));

    // A folder without transfer files: said so, and the chooser stays.
    store.dialogs.expect("Selecione um diretório que contenha o(s) arquivo(s) de texto relativos ao QDX.", Answer::Ok,
                         Buttons::Ok, Icon::Information, "QDX");
    testing_support::click(button(dir, "cmdProcr"));
    EXPECT_TRUE(dir->isVisible());
    EXPECT_EQ(text("txtTotalExis"), "0");
    EXPECT_FALSE(button(screen, "cmdImprt")->isEnabled());
    EXPECT_FALSE(platform::isWaitCursor());

    emit control<platform::DirList>(dir, "Dir1")->Change(folder.path());
    auto* list = find<platform::FileList>(dir, "File1");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dir));
    testing_support::settle();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "TAVL_1_4_ACME S A_34512.TXT");
    EXPECT_EQ(list->item(1)->text(), "tavl_1_4_b_1.txt");

    // The tip is the name under the pointer, as the pointer moves over the list.
    for (int row : {1, 0}) {
        const QPointF at = list->visualItemRect(list->item(row)).center();
        QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
        EXPECT_EQ(list->toolTip(), list->item(row)->text());
    }

    // A double click on one file takes the folder with both.
    const QPoint second = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
    testing_support::settle();
    EXPECT_FALSE(dir->isVisible());
    EXPECT_EQ(text("txtTotalExis"), "2");
    EXPECT_TRUE(button(screen, "cmdImprt")->isEnabled());
    EXPECT_EQ(screen->gDirImportacao(), QDir::cleanPath(folder.path()) + "/");

    // Shown again, it stands on the folder taken; a folder without files then
    // counts 0 and leaves "Importar" enabled.
    testing_support::click(button(screen, "cmdProcr"));
    EXPECT_EQ(screen->chooser(), dir);
    EXPECT_EQ(list->path(), folder.path());
    emit control<platform::DirList>(dir, "Dir1")->Change(empty.path());
    store.dialogs.expect("Selecione um diretório que contenha o(s) arquivo(s) de texto relativos ao QDX.");
    testing_support::click(button(dir, "cmdProcr"));
    EXPECT_EQ(text("txtTotalExis"), "0");
    EXPECT_TRUE(button(screen, "cmdImprt")->isEnabled());
    testing_support::click(button(dir, "cmdFechar"));
    testing_support::settle();
    EXPECT_FALSE(screen->chooser());

    // Such a run empties the store, reads nothing and ends.
    testing_support::fullDeclarationWithEverySection(store.db());
    run([&] { expectConcluded(); });
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(store.db().scalar("SELECT COUNT(*) FROM EMPRS").toInt(), 0);
    expectUsable();
}

TEST_F(FolderImport, AnsweringNoLeavesEveryTable)
{
    testing_support::fullDeclarationWithEverySection(store.db());
    writeCompany("TAVL_1_4_A_2581.TXT", "258", "1", kValidCnpj);
    openWithFolder();
    const auto before = counts(store.db());
    store.dialogs.expect("Continuar Importação?", Answer::No, Buttons::YesNo, Icon::Question, "Importação");
    testing_support::click(button(screen, "cmdImprt"));
    EXPECT_EQ(counts(store.db()), before);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(backupOfToday()));
    EXPECT_TRUE(button(screen, "cmdImprt")->isEnabled());
}

TEST_F(FolderImport, ARunBacksUpEmptiesTheTransferTablesKeepsTheRestAndImports)
{
    platform::Database& db = store.db();
    testing_support::fullDeclarationWithEverySection(db);
    for (int code : {999900, 999901, 999990, 123498, 123499, 123489})
        db.execute("INSERT OR REPLACE INTO DICNRDESPJ (NDESPJ, DDESPJ) VALUES (?, 'x')", {code});
    for (const char* table : {"DICNRTRATM", "DICNRDISPSFINAL"}) {
        const QString key = QString(table) == "DICNRTRATM" ? "NTRATM" : "NDISPSFINAL";
        for (int code : {831, 901, 9, 89})
            db.execute(QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (?)").arg(table, key), {code});
    }
    // Only the transfer tables are emptied, whatever a table is called.
    db.execute("CREATE TABLE msExtra (A INT)");
    db.execute("INSERT INTO msExtra VALUES (1)");
    ASSERT_GT(db.scalar("SELECT COUNT(*) FROM SUGESTOES").toInt(), 0);
    const auto before = counts(db);
    const QList<qint64> despj = codes(db, "DICNRDESPJ", "NDESPJ");

    writeCompany("TAVL_1_4_A_2581.TXT", "258", "77", kValidCnpj);
    openWithFolder();
    run([&] { expectConcluded(); });

    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].file, "TAVL_1_4_A_2581.TXT");
    EXPECT_EQ(calls[0].nseqnc, 77);
    EXPECT_EQ(text("txtTotalLidos"), "1");
    EXPECT_FALSE(button(screen, "cmdImprt")->isEnabled());
    EXPECT_FALSE(button(screen, "cmdProcr")->isEnabled());
    EXPECT_TRUE(button(screen, "cmdFechr")->isEnabled());
    expectUsable();

    const auto after = counts(db);
    for (auto it = before.begin(); it != before.end(); ++it) {
        const QString& t = it.key();
        if (transfer::isSectionTable(t)) {
            EXPECT_EQ(after[t], t == "EMPRS" ? 1 : 0) << t.toStdString();
        } else if (t != "DICNRDESPJ" && t != "DICNRTRATM" && t != "DICNRDISPSFINAL") {
            EXPECT_EQ(after[t], it.value()) << t.toStdString();
        }
    }
    QList<qint64> keptDespj;
    for (qint64 c : despj)
        if (c % 100 < 90 || c % 100 == 99)
            keptDespj << c;
    EXPECT_EQ(codes(db, "DICNRDESPJ", "NDESPJ"), keptDespj);
    EXPECT_TRUE(keptDespj.contains(999900) && keptDespj.contains(999901) && keptDespj.contains(123499));
    EXPECT_FALSE(keptDespj.contains(999990) || keptDespj.contains(123498));
    for (const char* table : {"DICNRTRATM", "DICNRDISPSFINAL"}) {
        const QList<qint64> kept = codes(db, table, QString(table) == "DICNRTRATM" ? "NTRATM" : "NDISPSFINAL");
        EXPECT_TRUE(kept.contains(831) && kept.contains(89)) << table;
        for (qint64 c : kept)
            EXPECT_NE(QString::number(c).front(), u'9') << table << " keeps " << c;
    }

    // The backup beside the store holds the store as it was.
    QStringList backups = QDir(QFileInfo(store.storePath()).path()).entryList({"*.bak"});
    ASSERT_EQ(backups.size(), 1);
    platform::Database copy(QFileInfo(store.storePath()).dir().filePath(backups[0]));
    EXPECT_EQ(counts(copy), before);
}

// The way back the manual gives: with the program closed, the copy put in
// the store's place under the store's name is a store the program opens,
// with the declarations of before the import.
TEST_F(FolderImport, TheCopyPutInTheStoresPlaceOpensWithTheDeclarationsOfBeforeTheImport)
{
    platform::Database& db = store.db();
    const testing_support::DeclarationKey full = testing_support::fullDeclarationWithEverySection(db);
    const int declarations = db.scalar("SELECT COUNT(*) FROM EMPRS").toInt();
    ASSERT_GE(declarations, 1);
    // The name the copy will take, free before the run.
    const QString backup = backupOfToday();
    writeCompany("TAVL_1_4_A_2581.TXT", "258", "77", kValidCnpj);
    openWithFolder();
    run([&] { expectConcluded(); });
    ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM EMPRS").toInt(), 1);
    ASSERT_TRUE(QFile::exists(backup));
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const QString placed = other.filePath("QDX.db");
    ASSERT_TRUE(QFile::copy(backup, placed));
    std::unique_ptr<platform::Database> reopened = core::openStore(placed);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->scalar("SELECT COUNT(*) FROM EMPRS").toInt(), declarations);
    EXPECT_EQ(reopened->scalar("SELECT COUNT(*) FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?",
                               {full.code.nmuncp, full.code.nseqnc})
                  .toInt(),
              1);
    EXPECT_EQ(reopened->scalar("SELECT COUNT(*) FROM EMPRS WHERE NSEQNC = 77").toInt(), 0);
}

// A run holding a file its import would refuse names that file and
// empties nothing: the store keeps every declaration it had.
TEST_F(FolderImport, AFileTheImportWouldRefuseIsNamedAndNothingIsEmptied)
{
    frmImportacaoBar::importHook() = &transfer::importFile;
    platform::Database& db = store.db();
    const QString cpf = QStringLiteral("52998224725");
    ASSERT_TRUE(core::Validar_CGC(cpf));
    ASSERT_FALSE(core::Validar_CGC("000" + cpf));
    const QString corrupted = " possui dados que não podem ser importados por este sistema, possivelmente podem "
                              "estar corrompidos.";
    const QString why = " possui dados que não podem ser importados por este sistema (linha %1: %2).";
    QByteArray full;
    {
        QFile golden(QStringLiteral(TAV_GOLDEN_DIR) + "/full.TXT");
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        full = golden.readAll();
    }
    // Cut inside the last row of the water section, before the grants.
    const QByteArray cut = full.left(full.indexOf("[AGUAOUTRG]") - 12);
    ASSERT_EQ(cut.count('\r'), 59);
    // Cut at a line end: the first two lines, and all but the last two.
    const QByteArray company = full.left(full.indexOf("\r\n[EMPRSINVNT]") + 2);
    const QByteArray noSuggestion = full.left(full.indexOf("[SUGESTOES]"));
    const QByteArray unit = cp("345¬12¬15/03/2024¬1¬LINHA DE EXTRUSÃO¬P¬\r\n");
    ASSERT_EQ(full.count(unit), 1);
    const QByteArray secondUnit = cp("345¬12¬15/03/2024¬2¬");
    const qsizetype wasteAt = full.indexOf("345\xAC" "12\xAC" "15/03/2024\xAC" "1\xAC" "A007\xAC");
    const QByteArray waste = full.mid(wasteAt, full.indexOf("\r\n", wasteAt) + 2 - wasteAt);
    const QString passing = "TAVL_1_4_G_1.txt";
    enum class Kind { Bytes, Link, HardLink };
    struct Case {
        QString file;
        QByteArray bytes;
        QString message;
        Kind kind = Kind::Bytes;  // a link to the file that passes, in place of the bytes
    } cases[] = {
        {"TAVL_1_4_A_1.txt", "", "O Arquivo TAVL_1_4_A_1.txt está vazio."},
        {"TAVL_1_4_B_1.txt", cp("[EMPRSINVNT]\r\n258¬1¬\r\n"), "O Arquivo TAVL_1_4_B_1.txt" + corrupted},
        {"TAVL_1_4_C_1.txt", companyFile(db, "", "5", kValidCnpj), "O Arquivo TAVL_1_4_C_1.txt" + corrupted},
        // The code is looked at before the CNPJ.
        {"TAVL_1_4_D_1.txt", companyFile(db, "258", "", "123"), "O Arquivo TAVL_1_4_D_1.txt" + corrupted},
        {"TAVL_1_4_E_1.txt", companyFile(db, "258", "6", "11222333000182"),
         "O Arquivo TAVL_1_4_E_1.txt possui o CNPJ inválido, não poderá ser importado"},
        {"TAVL_1_4_F_1.txt", companyFile(db, "258", "7", cpf),
         "O Arquivo TAVL_1_4_F_1.txt possui o CNPJ inválido, não poderá ser importado"},
        // A byte Windows-1252 leaves undefined in the company row.
        {"TAVL_1_4_J_1.txt", cp("[EMPRS]\r\n258¬1¬") + "\x81" + cp("¬\r\n"), "O Arquivo TAVL_1_4_J_1.txt" + corrupted},
        // Past the company row: what only reading the whole file shows.
        {"TAVL_1_4_K_1.txt", cut, "O Arquivo TAVL_1_4_K_1.txt" + why.arg(60).arg("o arquivo termina no meio de uma linha")},
        {"TAVL_1_4_L_1.txt",
         companyFile(db, "258", "8", kValidCnpj,
                     {{"EMPRSINVNT",
                       rowOf(db, "EMPRSINVNT", {{"NMUNCP", "258"}, {"AINFRM", "05/12/2005"}}) + "[NADA]\r\n"}}),
         "O Arquivo TAVL_1_4_L_1.txt" + why.arg(5).arg("a seção [NADA] não é uma tabela do sistema")},
        {"TAVL_1_4_M_1.txt", companyFile(db, "258", "9", kValidCnpj, {{"EMPRSINVNT", QByteArray(40000, 'x') + "\r\n"}}),
         "O Arquivo TAVL_1_4_M_1.txt" + why.arg(4).arg("a linha tem mais de 32767 caracteres")},
        // Sections the export always writes, missing.
        {"TAVL_1_4_N_1.txt", company,
         "O Arquivo TAVL_1_4_N_1.txt possui dados que não podem ser importados por este sistema (o arquivo termina "
         "antes da seção [EMPRSINVNT])."},
        {"TAVL_1_4_O_1.txt", noSuggestion,
         "O Arquivo TAVL_1_4_O_1.txt possui dados que não podem ser importados por este sistema (o arquivo termina "
         "antes da seção [SUGESTOES])."},
        // What only writing the rows would show.
        {"TAVL_1_4_P_1.txt", full + "\r\n", "O Arquivo TAVL_1_4_P_1.txt" + why.arg(89).arg("a linha está em branco")},
        {"TAVL_1_4_Q_1.txt", QByteArray(full).replace(unit, unit + unit),
         "O Arquivo TAVL_1_4_Q_1.txt" + why.arg(9).arg("o registro da tabela EMPRSUNIDD repete o da linha 8")},
        // Codes compare as the store compares them, letter case aside.
        {"TAVL_1_4_QA_1.txt", QByteArray(full).replace(waste, waste + QByteArray(waste).replace("A007", "a007")),
         "O Arquivo TAVL_1_4_QA_1.txt" + why.arg(72).arg("o registro da tabela RESDU repete o da linha 71")},
        {"TAVL_1_4_R_1.txt", QByteArray(full).replace(secondUnit, cp("345¬12¬¬2¬")),
         "O Arquivo TAVL_1_4_R_1.txt" + why.arg(9).arg("falta o valor da coluna AINFRM da tabela EMPRSUNIDD")},
        // The declaration of the file that passes, again after it.
        {"TAVL_1_4_S_1.txt", companyFile(db, "258", "10", ""),
         "O Arquivo TAVL_1_4_S_1.txt" +
             why.arg(2).arg("o registro da tabela EMPRS repete o da linha 2 do Arquivo " + passing)},
        {"TAVL_1_4_T_1.txt", {}, "O Arquivo TAVL_1_4_T_1.txt" +
             why.arg(2).arg("o registro da tabela EMPRS repete o da linha 2 do Arquivo " + passing), Kind::Link},
        {"TAVL_1_4_U_1.txt", {}, "O Arquivo TAVL_1_4_U_1.txt" +
             why.arg(2).arg("o registro da tabela EMPRS repete o da linha 2 do Arquivo " + passing), Kind::HardLink},
    };
    write(passing, companyFile(db, "258", "10", ""));  // one that passes
    testing_support::simplifiedDeclaration(db);
    const auto before = counts(db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        if (c.kind == Kind::Link)
            ASSERT_TRUE(QFile::link(folder.filePath(passing), folder.filePath(c.file)));
        else if (c.kind == Kind::HardLink)
            ASSERT_EQ(::link(QFile::encodeName(folder.filePath(passing)).constData(),
                             QFile::encodeName(folder.filePath(c.file)).constData()),
                      0);
        else
            write(c.file, c.bytes);
        openWithFolder();
        EXPECT_EQ(text("txtTotalExis"), "2");
        run([&] {
            store.dialogs.expect(c.message + " Nenhum dado foi excluído.", Answer::Ok, Buttons::Ok, Icon::Critical,
                                 "QDX");
        });
        store.dialogs.verifyDone();
        EXPECT_EQ(counts(db), before);
        EXPECT_EQ(text("txtTotalLidos"), "0");
        EXPECT_TRUE(QDir(store.folder()).entryList({"*.bak"}, QDir::Files).isEmpty());
        expectUsable();
        ASSERT_TRUE(QFile::remove(folder.filePath(c.file)));
        testing_support::click(button(screen, "cmdFechr"));
        testing_support::settle();
    }
}

// Files that pass are imported; one that fails at its import after the store
// was emptied leaves its declaration in the copy, which the last message names.
TEST_F(FolderImport, AFileFailingAfterTheEmptyingIsToldWithTheCopyThatHoldsTheEarlierData)
{
    platform::Database& db = store.db();
    write("TAVL_1_4_G_1.txt", companyFile(db, "258", "8", ""));  // no CNPJ: not checked
    write("TAVL_1_4_H_1.txt", companyFile(db, "258", "9", kValidCnpj));
    write("TAVL_1_4_I_1.txt", companyFile(db, "258", "10", "1222333000128"));  // thirteen digits, padded
    ASSERT_TRUE(core::Validar_CGC("01222333000128"));
    failing << "TAVL_1_4_H_1.txt";
    testing_support::simplifiedDeclaration(db);
    const QString backup = backupOfToday();
    openWithFolder();
    run([&] {
        store.dialogs.expect("Importação Concluída. Os dados que havia antes da importação estão na cópia " + backup +
                                 ".",
                             Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    });
    QStringList imported;
    for (const Call& c : calls)
        imported << c.file;
    EXPECT_EQ(imported, QStringList({"TAVL_1_4_G_1.txt", "TAVL_1_4_H_1.txt", "TAVL_1_4_I_1.txt"}));
    // Counted are the files committed, one with no CNPJ among them.
    EXPECT_EQ(text("txtTotalLidos"), "2");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM EMPRS").toInt(), 2);
    EXPECT_TRUE(QFile::exists(backup));
    expectUsable();
}

// The store's disk fills up with the second of three files: one message,
// naming the copy of the earlier data, and the run ends there.
TEST_F(FolderImport, AFullDiskEndsTheRunWithOneMessageNamingTheCopy)
{
    frmImportacaoBar::importHook() = &transfer::importFile;
    platform::Database& db = store.db();
    QByteArray units;
    const QList<platform::Column> columns = db.columns("EMPRSUNIDD");
    for (int n = 1; n <= 2000; ++n) {
        QString line;
        for (const platform::Column& c : columns)
            transfer::appendValue(line, c.name == "NMUNCP"   ? QStringLiteral("258")
                                        : c.name == "AINFRM" ? QStringLiteral("05/12/2005")
                                        : c.name == "NUNIDD" ? QString::number(n)
                                        : c.name == "DUNIDD" ? QString(200, u'U')
                                                             : QString());
        units += cp(line) + "\r\n";
    }
    write("TAVL_1_4_A_1.txt", companyFile(db, "258", "11", kValidCnpj));
    write("TAVL_1_4_B_1.txt", companyFile(db, "258", "12", kValidCnpj, {{"EMPRSUNIDD", units}}));
    write("TAVL_1_4_C_1.txt", companyFile(db, "258", "13", kValidCnpj));
    testing_support::simplifiedDeclaration(db);
    const QString backup = backupOfToday();
    db.execute("PRAGMA max_page_count = " + QString::number(db.scalar("PRAGMA page_count").toInt() + 4));
    openWithFolder();
    run([&] {
        store.dialogs.expect("Espaço na unidade especificada como destino é insuficiente. Os dados que havia antes da "
                             "importação estão na cópia " + backup + ".",
                             Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    });
    store.dialogs.verifyDone();
    db.execute("PRAGMA max_page_count = 1073741823");
    EXPECT_EQ(codes(db, "EMPRS", "NSEQNC"), QList<qint64>({11}));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM EMPRSUNIDD").toInt(), 0);
    EXPECT_EQ(text("txtTotalLidos"), "1");
    EXPECT_TRUE(QFile::exists(backup));
    EXPECT_FALSE(button(screen, "cmdImprt")->isEnabled());
    expectUsable();
}

// Another program writing the store: the run says so and empties nothing,
// rather than blaming the copy it could not take.
TEST_F(FolderImport, AStoreHeldByAnotherProgramIsToldAndNothingIsEmptied)
{
    platform::Database& db = store.db();
    write("TAVL_1_4_A_1.txt", companyFile(db, "258", "11", kValidCnpj));
    testing_support::simplifiedDeclaration(db);
    const auto before = counts(db);
    openWithFolder();
    {
        platform::Database other(db.path());
        other.execute("BEGIN EXCLUSIVE");
        run([&] {
            store.dialogs.expect("O arquivo de dados " + db.path() +
                                     " está sendo usado por outro programa. Feche esse programa e inicie este "
                                     "novamente. Nenhum dado foi excluído.",
                                 Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        });
        store.dialogs.verifyDone();
    }
    EXPECT_EQ(counts(db), before);
    EXPECT_TRUE(calls.isEmpty());
    expectUsable();
}

TEST_F(FolderImport, AFailingBackupDeletesNothing)
{
    testing_support::fullDeclarationWithEverySection(store.db());
    writeCompany("TAVL_1_4_A_2581.TXT", "258", "1", kValidCnpj);
    // The backup's name leads nowhere that can be written.
    const QString backup = backupOfToday();
    ASSERT_TRUE(QFile::link(empty.path() + "/missing/folder/copy.db", backup));
    openWithFolder();
    const auto before = counts(store.db());
    run([&] {
        store.dialogs.expect("Não foi possível copiar o arquivo de dados para " + QDir::toNativeSeparators(backup) +
                                 ". Nenhum dado foi excluído.",
                             Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    });
    EXPECT_EQ(counts(store.db()), before);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(text("txtTotalLidos"), "0");
    EXPECT_TRUE(button(screen, "cmdImprt")->isEnabled());
    expectUsable();
}

TEST_F(FolderImport, AFailingEmptyingLeavesTheStoreWholeAndEndsTheRun)
{
    platform::Database& db = store.db();
    testing_support::fullDeclarationWithEverySection(db);
    db.execute("INSERT INTO DICNRTRATM (NTRATM) VALUES (901)");
    // The last table emptied refuses.
    db.execute("CREATE TRIGGER keep BEFORE DELETE ON SUGESTOES BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
    writeCompany("TAVL_1_4_A_2581.TXT", "258", "1", kValidCnpj);
    openWithFolder();
    const auto before = counts(db);
    run([&] { store.dialogs.expect("bloqueado", Answer::Ok, Buttons::Ok, Icon::None, "QDX"); });
    EXPECT_EQ(counts(db), before);
    EXPECT_TRUE(calls.isEmpty());
    expectUsable();
}

TEST_F(FolderImport, EveryFileIsReadBeforeTheStoreIsEmptied)
{
    platform::Database& db = store.db();
    testing_support::fullDeclarationWithEverySection(db);
    writeCompany("TAVL_1_4_A_2581.TXT", "258", "1", kValidCnpj);
    writeCompany("TAVL_1_4_B_2582.TXT", "258", "2", kValidCnpj);
    openWithFolder();
    const QByteArray first = companyFile(db, "258", "1", kValidCnpj);

    // The first file gone once the folder was taken: named, and nothing deleted.
    ASSERT_TRUE(QFile::remove(folder.filePath("TAVL_1_4_A_2581.TXT")));
    const auto before = counts(db);
    run([&] {
        store.dialogs.expect("Disquete não está na unidade especificada. O Arquivo TAVL_1_4_A_2581.TXT não pôde "
                             "ser lido. Nenhum dado foi excluído.",
                             Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    });
    EXPECT_EQ(counts(db), before);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(backupOfToday()));
    EXPECT_EQ(text("txtTotalLidos"), "0");
    EXPECT_TRUE(button(screen, "cmdImprt")->isEnabled());
    expectUsable();

    // Back again, the run imports both, also the one that goes while the first is imported.
    write("TAVL_1_4_A_2581.TXT", first);
    const frmImportacaoBar::ImportFile real = &transfer::importFile;
    frmImportacaoBar::importHook() = [&](core::Context& ctx, const auto& file, qint32 nseqnc) {
        QFile::remove(folder.filePath("TAVL_1_4_B_2582.TXT"));
        return real(ctx, file, nseqnc);
    };
    run([&] { expectConcluded(); });
    EXPECT_EQ(codes(db, "EMPRS", "NSEQNC"), QList<qint64>({1, 2}));
    EXPECT_EQ(text("txtTotalLidos"), "2");
    expectUsable();
}

// A file the user may not read: the run's words for a refused access, the file named.
TEST_F(FolderImport, AFileTheUserMayNotReadIsNamedAndNothingIsEmptied)
{
    platform::Database& db = store.db();
    testing_support::fullDeclarationWithEverySection(db);
    writeCompany("TAVL_1_4_A_2581.TXT", "258", "1", kValidCnpj);
    openWithFolder();
    const QString path = folder.filePath("TAVL_1_4_A_2581.TXT");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    const auto before = counts(db);
    {
        const testing_support::AsAnotherUser other;
        run([&] {
            store.dialogs.expect("Disquete protegido contra gravação. O Arquivo TAVL_1_4_A_2581.TXT não pôde ser "
                                 "lido. Nenhum dado foi excluído.",
                                 Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        });
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(counts(db), before);
    EXPECT_FALSE(QFileInfo::exists(backupOfToday()));
    expectUsable();
}

// A listed file put aside for a named pipe once the folder was taken: the
// run does not wait for something to write to it, names it and empties nothing.
TEST_F(FolderImport, AFileSwappedForAPipeIsNamedAndNothingIsEmptied)
{
    platform::Database& db = store.db();
    testing_support::fullDeclarationWithEverySection(db);
    writeCompany("TAVL_1_4_A_2581.TXT", "258", "1", kValidCnpj);
    writeCompany("TAVL_1_4_B_2582.TXT", "258", "2", kValidCnpj);
    openWithFolder();
    const QString path = folder.filePath("TAVL_1_4_B_2582.TXT");
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const transfer_testing::PipeWriter unblock(path);
    const auto before = counts(db);
    run([&] {
        store.dialogs.expect("O Arquivo TAVL_1_4_B_2582.TXT não é um arquivo comum, não poderá ser importado. "
                             "Nenhum dado foi excluído.",
                             Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    });
    store.dialogs.verifyDone();
    EXPECT_FALSE(unblock.wrote());
    EXPECT_EQ(counts(db), before);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(backupOfToday()));
    expectUsable();
}

// Names as a diskette written elsewhere brings them: Latin-1, not UTF-8.
TEST_F(FolderImport, AFileWhoseNameIsNotUtf8IsListedAndImported)
{
    frmImportacaoBar::importHook() = &transfer::importFile;
    platform::Database& db = store.db();
    const QByteArray name = QFile::encodeName(folder.path()) + "/TAVL_1_4_CAF\xC9_2581.TXT";
    const QByteArray bytes = companyFile(db, "258", "3", kValidCnpj);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // Qt's own removal of the folder would pass the file over.
    const struct Unlink {
        QByteArray path;
        ~Unlink() { ::unlink(path.constData()); }
    } removed{name};
    ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(fd);
    writeCompany("TAVL_1_4_D_2584.TXT", "258", "4", kValidCnpj);

    openWithFolder();
    EXPECT_EQ(text("txtTotalExis"), "2");
    auto* list = find<platform::FileList>(screen->chooser(), "File1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "TAVL_1_4_CAFÉ_2581.TXT");
    run([&] { expectConcluded(); });
    EXPECT_EQ(codes(db, "EMPRS", "NSEQNC"), QList<qint64>({3, 4}));
    EXPECT_EQ(text("txtTotalLidos"), "2");
}

// The pre-scan reads the company row alone, whatever comes before it.
TEST(FolderPreScan, ReadsTheCompanyRowUpToItsCnpj)
{
    testing_support::TestStore store;
    platform::Database& db = store.db();
    using Outcome = transfer::PreScan::Outcome;
    struct Case {
        const char* name;
        QByteArray bytes;
        Outcome outcome;
        QString nmuncp, nseqnc, cgc;
    } cases[] = {
        {"empty", "", Outcome::Empty, "Null", "Null", "Null"},
        {"blank lines", "\r\n\r\n", Outcome::Empty, "Null", "Null", "Null"},
        {"a header alone", "[EMPRS]\r\n", Outcome::NoCompanyRow, "Null", "Null", "Null"},
        {"no section", cp("258¬1¬X¬\r\n"), Outcome::NoCompanyRow, "Null", "Null", "Null"},
        {"other sections first", cp("[ENTRG]\r\n1¬2¬\r\n[EMPRS]\r\n") + companyFile(db, "5", "6", "191").mid(9),
         Outcome::Found, "5", "6", "00000000000191"},
        {"the row ends early", cp("[EMPRS]\r\n258¬12¬ACME¬"), Outcome::Found, "258", "12", "Null"},
        {"an LF alone stays in the line", cp("[EMPRS]\n258¬1¬\r\n"), Outcome::NoCompanyRow, "Null", "Null", "Null"},
        {"letters in the CNPJ", "[EMPRS]\r\n" + companyFile(db, "1", "2", "ABC").mid(9), Outcome::Found, "1", "2",
         "ABC"},
    };
    for (const Case& c : cases) {
        const transfer::PreScan scan = transfer::preScanFile(db, c.bytes);
        EXPECT_EQ(scan.outcome, c.outcome) << c.name;
        EXPECT_EQ(scan.row.nmuncp, c.nmuncp) << c.name;
        EXPECT_EQ(scan.row.nseqnc, c.nseqnc) << c.name;
        EXPECT_EQ(scan.row.cgc, c.cgc) << c.name;
    }
    EXPECT_FALSE(transfer::cgcAccepted("ABC"));
    EXPECT_FALSE(transfer::sequencePart({"258", "1x", "Null"}));
    EXPECT_EQ(transfer::sequencePart({"258", "12", "Null"}), 12);
}

// With the one-file import in place: a file's rows reach the store.
TEST_F(FolderImport, ImportsTheRowsOfARealFile)
{
    frmImportacaoBar::importHook() = &transfer::importFile;
    writeCompany("TAVL_1_4_A_2581.TXT", "258", "77", kValidCnpj);
    openWithFolder();
    run([&] { store.dialogs.expect("Importação Concluída"); });
    EXPECT_EQ(store.db().scalar("SELECT NSEQNC FROM EMPRS WHERE NMUNCP = 258").toInt(), 77);
    EXPECT_EQ(store.db().scalar("SELECT DRAZAOSOCIL FROM EMPRS").toString(), "EMPRESA Ç");
    EXPECT_EQ(text("txtTotalLidos"), "1");
}


// However many files the run holds, each read before the store was emptied
// is imported, also one gone from the folder during the run: those kept open
// and those past them, held in memory.
TEST_F(FolderImport, EveryFileOfALargeFolderIsImportedAlsoOnesGoneDuringTheRun)
{
    platform::Database& db = store.db();
    const int n = transfer::kFilesKeptOpen + 2;
    auto name = [](int i) { return QStringLiteral("TAVL_1_4_A_%1.TXT").arg(i, 4, 10, QChar(u'0')); };
    for (int i = 1; i <= n; ++i)
        writeCompany(name(i), "258", QString::number(i), kValidCnpj);
    openWithFolder();
    EXPECT_EQ(text("txtTotalExis"), QString::number(n));
    const frmImportacaoBar::ImportFile real = &transfer::importFile;
    frmImportacaoBar::importHook() = [&](core::Context& ctx, const auto& file, qint32 nseqnc) {
        if (nseqnc == 1) {
            EXPECT_TRUE(QFile::remove(folder.filePath(name(2))));
            EXPECT_TRUE(QFile::remove(folder.filePath(name(n))));
        }
        return real(ctx, file, nseqnc);
    };
    run([&] { expectConcluded(); });
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM EMPRS").toInt(), n);
    EXPECT_EQ(db.scalar("SELECT MAX(NSEQNC) FROM EMPRS").toInt(), n);
    EXPECT_EQ(text("txtTotalLidos"), QString::number(n));
    expectUsable();
}

// Read again at its import, a file that now fails before its company row is
// told unreadable; one that fails after it has given what the pre-scan reads.
TEST(FolderPreScan, AFileFailingBeforeItsCompanyRowCannotBeRead)
{
    testing_support::TestStore store;
    platform::Database& db = store.db();
    const QByteArray file = cp("[ENTRG]\r\n1¬2¬\r\n") + companyFile(db, "5", "6", kValidCnpj);
    using Outcome = transfer::PreScan::Outcome;
    struct Case {
        qint64 readable;
        Outcome outcome;
    } cases[] = {{0, Outcome::ReadFailed}, {12, Outcome::ReadFailed}, {file.size() - 14, Outcome::Found}};
    for (const Case& c : cases) {
        transfer_testing::FailingDevice device(file, c.readable);
        const transfer::PreScan scan = transfer::preScanFile(db, device);
        EXPECT_EQ(scan.outcome, c.outcome) << c.readable;
        if (c.outcome == Outcome::Found) {
            EXPECT_EQ(scan.row.cgc, kValidCnpj);
        }
    }
}

}  // namespace
