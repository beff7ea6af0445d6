/*
 * Exercises the main window from load to closing: a normal start, starts that fail on the data
 * file or its folder, and the swapping of screens inside the frame. The tests call MDIForm1::load
 * with the fixture's context, then compare the frame with the connection in ctx.gDb and with the
 * fixture's counters listsShown and programEnded. Failure tests must register the expected message
 * box before load, then let the program settle before checking the outcome.
 */
#include "shell/MDIForm1.h"

#include "core/screen.h"
#include "core/store.h"
#include "shell_fixture.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>

#include <functional>

#include <gtest/gtest.h>

using platform::Answer;
using shell::MDIForm1;
using testing_support::TestStore;

namespace {

using Frame = ShellTest;

TEST_F(Frame, StartsWithTheStoreOpenAndTheDeclarationListInside)
{
    MDIForm1* frame = MDIForm1::load(store.ctx);
    EXPECT_EQ(frame->windowTitle(), "Plavendo - [QDX]");
    // The state is a set of flags, so masking one bit lets others, such as the active flag, be set
    // too.
    EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);
    ASSERT_TRUE(store.ctx.gDb);
    EXPECT_TRUE(QFile::exists(store.storePath()));
    EXPECT_EQ(listsShown, 1);
    ASSERT_EQ(children().size(), 1);
    EXPECT_EQ(frame->currentScreen()->formName(), "frmQDX");
    EXPECT_EQ(MDIForm1::load(store.ctx), frame);  // loaded once

    QStringList menus;
    for (QAction* a : frame->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({"&Arquivo", "A&juda (F1)"}));
    auto* sair = frame->findChild<QAction*>("zMenuSair");
    ASSERT_TRUE(sair);
    EXPECT_EQ(sair->text(), "&Sair");
    EXPECT_EQ(sair->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
}

TEST_F(Frame, StartsWithTheHomeScreenInFront)
{
    MDIForm1* frame = MDIForm1::load(store.ctx);
    testing_support::settle();
    shell::F1_TelaPrincipal* home = shell::F1_TelaPrincipal::existing();
    ASSERT_TRUE(home);
    // Activation arrives from the window system after the show, so it is awaited before
    // activeWindow() is read.
    EXPECT_TRUE(QTest::qWaitForWindowActive(home));
    EXPECT_EQ(QApplication::activeWindow(), home);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(home->windowState() & Qt::WindowMaximized);
}

TEST_F(Frame, AStoreItCannotWorkOnIsReportedOnceAndTheStartEnds)
{
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        QString message;
    };
    const QString path = store.storePath();
    const Case cases[] = {
        {"damaged",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // QFile closes when the lambda ends, so all 2048 bytes are on disk before load opens
             // the path.
             f.write(QByteArray(2048, 'z'));
         },
         "O arquivo de dados " + path + " está danificado ou não é um arquivo de dados do programa."},
        {"newer",
         [](const QString& p) {
             core::createStore(p);
             // The store is valid except for its version, one above kStoreVersion, so only the
             // version check can refuse it.
             platform::Database(p).execute(QString("PRAGMA user_version = %1").arg(core::kStoreVersion + 1));
         },
         "O arquivo de dados " + path + " foi criado por uma versão mais nova do programa."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        c.make(path);
        // Measured after the bad file is made and compared after load: 2048 for the damaged case
        // must still be 2048, which catches a start that recreates or extends the file.
        const qint64 size = QFile(path).size();
        // Without this reset the second case would begin at 1 and end at 2, failing the check for
        // exactly one program end.
        programEnded = 0;
        listsShown = 0;
        // The list of shown boxes carries over between cases, so the check is for growth by one,
        // not for a fixed total.
        const qsizetype boxes = store.dialogs.shown().size();
        store.dialogs.expect(c.message, Answer::Ok, platform::Buttons::Ok, platform::Icon::Critical);

        MDIForm1* frame = MDIForm1::load(store.ctx);
        testing_support::settle();
        store.dialogs.verifyDone();
        EXPECT_EQ(store.dialogs.shown().size(), boxes + 1);
        EXPECT_FALSE(frame->isVisible());
        EXPECT_FALSE(store.ctx.gDb);
        EXPECT_EQ(listsShown, 0);
        EXPECT_TRUE(children().isEmpty());
        EXPECT_FALSE(shell::F1_TelaPrincipal::existing());
        EXPECT_EQ(programEnded, 1);
        EXPECT_EQ(QFile(path).size(), size);
        // load returns an existing frame instead of building another, so this one must go before
        // the next case can start afresh.
        delete frame;
        testing_support::settle();
    }
}

TEST_F(Frame, AProgramFolderThatCannotBeMadeIsReportedAndTheStartEnds)
{
    // A plain file stands where a parent folder is needed, so creating "casa" beneath it fails
    // whatever the user's permissions.
    QFile file(store.folder() + "/arquivo");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("TAVOLIM_HOME", (store.folder() + "/arquivo/casa").toUtf8());
    store.dialogs.expect("O arquivo de dados " + store.folder() +
                             "/arquivo/casa/QDX.db não pode ser criado, porque a sua pasta não pode ser criada. "
                             "Verifique se as pastas do caminho existem e permitem gravação.",
                         Answer::Ok, platform::Buttons::Ok, platform::Icon::Critical);

    MDIForm1* frame = MDIForm1::load(store.ctx);
    testing_support::settle();
    store.dialogs.verifyDone();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(store.ctx.gDb);
    EXPECT_EQ(listsShown, 0);
    EXPECT_FALSE(shell::F1_TelaPrincipal::existing());
    EXPECT_EQ(programEnded, 1);
    delete frame;
    testing_support::settle();
}

TEST_F(Frame, HoldsOneScreenAtATimeAndReloadsAfterClosing)
{
    MDIForm1::load(store.ctx);
    // QPointer turns null when its object is destroyed, so the old screen's end can be checked
    // without touching freed memory.
    QPointer<core::Screen> list = MDIForm1::instance()->currentScreen();
    store.navigator.show("frmOutra");
    ASSERT_EQ(children().size(), 1);
    EXPECT_EQ(MDIForm1::instance()->currentScreen()->formName(), "frmOutra");
    EXPECT_TRUE(list.isNull());

    // A screen that unloads itself takes its window along.
    QPointer<core::Screen> other = MDIForm1::instance()->currentScreen();
    other->close();
    EXPECT_TRUE(children().isEmpty());
    EXPECT_TRUE(other.isNull());

    // Kept only for comparing addresses; it must not be dereferenced once the frame has closed.
    const platform::Database* first = store.ctx.gDb.get();
    MDIForm1::instance()->findChild<QAction*>("zMenuSair")->trigger();
    testing_support::settle();
    EXPECT_EQ(MDIForm1::instance(), nullptr);

    // No load call comes first: showing a screen has to bring the frame back by itself.
    store.navigator.show("frmQDX");
    ASSERT_NE(MDIForm1::instance(), nullptr);
    EXPECT_NE(store.ctx.gDb.get(), first);  // the connection was opened again
    ASSERT_EQ(children().size(), 1);
    EXPECT_EQ(MDIForm1::instance()->currentScreen()->formName(), "frmQDX");
}

}  // namespace
