// The session's end and SIGTERM close the program as its user would.
#include "shell/session_end.h"

#include "platform/database.h"
#include "program_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>

#include <gtest/gtest.h>

using testing_support::click;
using testing_support::control;
using testing_support::type;

namespace {

using SessionEnd = ProgramTest;

TEST_F(SessionEnd, ASigtermClosesTheScreenTheFrameAndTheStoreAsTheUsersExitWould)
{
    core::Screen* delivery = showInFrame("frmEntrg");
    ASSERT_TRUE(delivery);
    ASSERT_EQ(delivery->formName(), "frmEntrg");
    click(control<QPushButton>(delivery, "cmdAlterar"));
    auto* name = control<QLineEdit>(delivery, "txtDNOME");
    name->selectAll();
    type(name, "NOME NAO GRAVADO");
    const QPointer<QWidget> screen = delivery;
    const QPointer<QWidget> home = shell::F1_TelaPrincipal::existing();
    ASSERT_TRUE(home);
    // The frame's opening of the store closed the fixture's, which left its mark.
    const QString mark = store.storePath() + ".fechado";
    QFile::remove(mark);

    shell::F1_TelaPrincipal::endProgram() = [this] {
        ++programEnded;
        QCoreApplication::quit();
    };
    int rc = -1;
    {
        const shell::SessionEnd sessionEnd;
        QTimer::singleShot(0, [] { std::raise(SIGTERM); });
        rc = shell::runProgram(store.ctx);
    }
    testing_support::settle();

    EXPECT_EQ(rc, 0);
    EXPECT_EQ(programEnded, 1);
    // The screen went with the frame, asking nothing (the scripted dialogs
    // fail on any box): its typing is lost, as the frame's close loses it.
    EXPECT_FALSE(screen);
    EXPECT_EQ(shell::MDIForm1::instance(), nullptr);
    EXPECT_FALSE(home);
    EXPECT_FALSE(store.ctx.gDb);
    EXPECT_TRUE(QFile::exists(mark));
    platform::Database db(store.storePath());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM ENTRG WHERE DNOME = 'NOME NAO GRAVADO'").toInt(), 0);
}

// The program itself: the signal a session or a terminal ends it with
// closes it through its exit, with status 0 and the store's mark.
TEST(ProgramProcess, EndsOnTheSessionsSignalsThroughItsOwnClose)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        QTemporaryDir folder;
        const QString store = folder.filePath("home/QDX.db");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TAVOLIM_HOME", folder.filePath("home"));
        env.insert("XDG_CONFIG_HOME", folder.filePath("config"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("TAVOLIM_EXIT_AFTER_START");
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TAV_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted(30000)) << signal;
        // It takes the signals before it makes the store.
        for (int i = 0; i < 1500 && !QFile::exists(store) && program.state() == QProcess::Running; ++i)
            program.waitForFinished(20);
        ASSERT_TRUE(QFile::exists(store)) << signal;
        ASSERT_EQ(::kill(pid_t(program.processId()), signal), 0) << signal;
        ASSERT_TRUE(program.waitForFinished(60000)) << signal;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(program.exitCode(), 0) << signal;
        EXPECT_TRUE(QFile::exists(store + ".fechado")) << signal;
    }
}

}  // namespace
