#include "app/command_line.h"
#include "core/context.h"
#include "core/navigator.h"
#include "core/store.h"
#include "platform/accessible_combo.h"
#include "platform/appearance.h"
#include "platform/folders.h"
#include "platform/print_chooser.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_translations.h"
#include "platform/reader_focus.h"
#include "shell/MDIForm1.h"
#include "shell/screens.h"
#include "shell/session_end.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

int main(int argc, char* argv[])
{
    // --help and --version answer before anything reaches for a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const int answered = app::answerCommandLine(app::readCommandLine(arguments)); answered >= 0)
        return answered;
    // Before the application object, which takes as long as the font configuration.
    const platform::FontConfigPreload fontConfig;
    QApplication app(argc, argv);
    // From here on the session's end and SIGTERM close the program as its
    // user would, the store with its mark.
    const shell::SessionEnd sessionEnd;
    const platform::FontListPreload fonts(fontConfig);
    // The installed menu entry's and icon's name, by which the desktop finds
    // both for the window; from the build tree no theme has the icon, and the
    // window shows none, as before.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tavolim.Tavolim"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.tavolim.Tavolim")));
    platform::initSettings();
    platform::installQtTranslations();
    // Opened on a thread of its own while the frame is made; the frame takes it.
    core::openStoreAhead(platform::storePath());
    platform::initAppearance();
    // Before any pick list is built: a list keeps the interface it was first read by.
    platform::installComboNames();
    platform::tellFocusWhereItLands();

    platform::QtDialogs dialogs;
    core::Context ctx;
    ctx.dialogs = &dialogs;
    platform::QtPrintChooser printChooser;
    ctx.printChooser = &printChooser;
    core::Navigator navigator(ctx);
    ctx.navigator = &navigator;
    shell::registerScreens(navigator);
    navigator.setHostProvider(shell::MDIForm1::hostProvider(ctx));

    shell::MDIForm1::load(ctx);
    // For bench/startup.sh: quit as soon as the loop starts, the frame shown.
    if (qEnvironmentVariableIsSet("TAVOLIM_EXIT_AFTER_START"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return shell::runProgram(ctx);
}
