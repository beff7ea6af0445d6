// What the program answers on the terminal: --help and --version without a
// display, a refused command line with its usage, Qt's own options let by.
#include "app/command_line.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

#include <gtest/gtest.h>

namespace {

using Action = app::CommandLine::Action;

// Refusals end with this one-line usage, while the help opens with a different "Uso:" line, so the
// expected texts tell the two apart.
const QString kUsage = "Uso: tavolim [--help | --version]";

// The order of precedence matters here: a refused argument wins over an earlier --help or
// --version, and --help wins over an earlier --version. So "--version --help" answers Help, but
// "--help -x" answers Refuse.
TEST(CommandLine, EachArgumentListGetsItsAnswer)
{
    const struct {
        QStringList arguments;
        Action action;
        QString text;  // the whole text, or the start of the help
    } cases[] = {
        {{}, Action::Run, ""},
        // What a desktop or the session manager may hand the program.
        {{"-platform", "offscreen"}, Action::Run, ""},
        {{"--platform", "xcb", "-reverse"}, Action::Run, ""},
        {{"-session", "10d2a7c3e4000171816"}, Action::Run, ""},
        {{"-style=Fusion", "--stylesheet", "a.qss", "-qwindowtitle", "Tavolim"}, Action::Run, ""},
        // Qt takes the word after such an option as its value, whatever it is.
        {{"-qwindowtitle", "--help"}, Action::Run, ""},
        {{"--help"}, Action::Help, "Uso: tavolim [opção]\n"},
        {{"-h"}, Action::Help, "Uso: tavolim [opção]\n"},
        {{"--version"}, Action::Version, "tavolim " TAV_VERSION "\n"},
        {{"-v"}, Action::Version, "tavolim " TAV_VERSION "\n"},
        {{"--version", "--help"}, Action::Help, "Uso: tavolim [opção]\n"},
        {{"-style", "Fusion", "--version"}, Action::Version, "tavolim " TAV_VERSION "\n"},
        {{"--ajuda"}, Action::Refuse, "tavolim: opção desconhecida: --ajuda. " + kUsage + "\n"},
        {{"--help", "-x"}, Action::Refuse, "tavolim: opção desconhecida: -x. " + kUsage + "\n"},
        {{"--"}, Action::Refuse, "tavolim: opção desconhecida: --. " + kUsage + "\n"},
        {{"QDX.db"}, Action::Refuse, "tavolim: argumento inesperado: QDX.db. " + kUsage + "\n"},
        {{"-"}, Action::Refuse, "tavolim: argumento inesperado: -. " + kUsage + "\n"},
        {{"--version", "-platform"}, Action::Refuse,
         "tavolim: falta o valor da opção -platform. " + kUsage + "\n"},
    };
    for (const auto& c : cases) {
        const app::CommandLine read = app::readCommandLine(c.arguments);
        const QString name = c.arguments.join(' ');
        EXPECT_EQ(read.action, c.action) << name.toStdString();
        // Exit code 2 goes with a refusal alone; Run, Help and Version leave 0.
        EXPECT_EQ(read.exitCode, c.action == Action::Refuse ? 2 : 0) << name.toStdString();
        // The help is long, so only its first line is compared here; the next test looks for what
        // the rest must hold.
        if (c.action == Action::Help)
            EXPECT_TRUE(read.text.startsWith(c.text)) << read.text.toStdString();
        else
            EXPECT_EQ(read.text, c.text) << name.toStdString();
    }
}

TEST(CommandLine, TheHelpNamesEveryOptionTheStoreAndTheManual)
{
    const QString help = app::readCommandLine({"--help"}).text;
    for (const char* part : {"-h, --help", "-v, --version", "-platform", "-session", "$TAVOLIM_HOME",
                             "~/.local/share/Tavolim/Tavolim", "QDX.db", "tavolim(1)"})
        EXPECT_TRUE(help.contains(part)) << part;
    // 79 columns keep a line from wrapping on an 80-column terminal. The size counts UTF-16 units,
    // so a precomposed accented letter counts as one column, not as its two UTF-8 bytes.
    for (const QString& line : help.split('\n'))
        EXPECT_LE(line.size(), 79) << line.toStdString();
}

// The built program, as a terminal starts it: no display, no platform chosen.
struct Ran {
    // -1 when the run timed out or crashed; err then holds the reason instead of the program's own
    // output alone.
    int exitCode;
    std::string out;
    std::string err;
};

Ran runProgram(const QStringList& arguments, const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Any of these set where the tests run would be inherited by the child and change what is
    // tested.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "TAVOLIM_EXIT_AFTER_START"})
        env.remove(name);
    // Both folders are redirected so that a run neither reads nor writes those of the user who
    // runs the tests.
    env.insert("TAVOLIM_HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/config");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TAV_PROGRAM), arguments);
    // Also false when the program could not be started, so a wrong path ends here too. The second
    // wait, after the kill, reaps the process before its QProcess is destroyed.
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
        return {-1, {}, "did not end"};
    }
    // An exit code means nothing after a crash, so the status is looked at first.
    if (program.exitStatus() != QProcess::NormalExit)
        return {-1, {}, "crashed: " + program.readAllStandardError().toStdString()};
    return {program.exitCode(), program.readAllStandardOutput().toStdString(),
            program.readAllStandardError().toStdString()};
}

TEST(ProgramOnATerminal, AnswersHelpAndVersionWithoutADisplayAndRefusesAnUnknownOption)
{
    QTemporaryDir folder;
    // Only a path inside the temporary folder: nothing creates it here, which lets the last check
    // prove that the program did not either.
    const QString home = folder.filePath("home");

    const Ran help = runProgram({"--help"}, home);
    EXPECT_EQ(help.exitCode, 0) << help.err;
    const std::string start = "Uso: tavolim [opção]\nPrepara a declaração de caracterização";
    // The comparison is in UTF-8 bytes, and start.size() counts bytes as well, so accented letters
    // do not shift the cut.
    EXPECT_EQ(help.out.substr(0, start.size()), start);
    EXPECT_EQ(help.err, "");

    const Ran version = runProgram({"-v"}, home);
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, "tavolim " TAV_VERSION "\n");
    EXPECT_EQ(version.err, "");

    // A refusal writes to the error stream only, which leaves standard output empty for a script
    // that reads it.
    const Ran unknown = runProgram({"--ajuda"}, home);
    EXPECT_EQ(unknown.exitCode, 2) << unknown.err;
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "tavolim: opção desconhecida: --ajuda. Uso: tavolim [--help | --version]\n");

    // None of them went as far as the program's folder.
    EXPECT_FALSE(QDir(home).exists());
}

}  // namespace
