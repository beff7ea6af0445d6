#pragma once

#include <QString>
#include <QStringList>

namespace app {

// What the program's arguments ask for, read before any window system is
// reached, so that --help and --version answer on a machine without one.
struct CommandLine {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    // The answer for standard output (Help, Version) or the one line for
    // standard error (Refuse), newline included.
    QString text;
    // 0 to answer, 2 for a refused command line (as getopt's programs do).
    int exitCode = 0;
};

// arguments: argv without the program's name. Qt's own options (-platform,
// -style, -session and the rest) are left for the application object.
CommandLine readCommandLine(const QStringList& arguments);

// Writes the answer where it belongs and gives the exit status, or -1 when
// the program is to start.
int answerCommandLine(const CommandLine& commandLine);

}  // namespace app
