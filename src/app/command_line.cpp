/*
 * Reads the program's arguments into one answer and writes that answer out. The reader walks the
 * list once, noting help and version requests, letting Qt's own options through and stopping with
 * a refusal at the first argument it can't place. The result carries its text and exit code to the
 * writer, which returns -1 when there is nothing to answer and the program should start. Nothing
 * is printed while reading.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

// Carries no newline, because refused() sets it behind the fault on one line and ends that line
// itself.
const QString kUsage = QStringLiteral("Uso: tavolim [--help | --version]");

// The options Qt documents for every Widgets program; the session manager
// restarts a program with -session. Qt takes each with one or two dashes.
const QStringList kQtWithValue = {
    QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"), QStringLiteral("session"), QStringLiteral("display"),
    QStringLiteral("geometry"), QStringLiteral("style"), QStringLiteral("stylesheet")};
const QStringList kQtFlags = {QStringLiteral("reverse"), QStringLiteral("widgetcount")};
// Matched as prefixes, so "-style=fusion" passes as one argument, while "-style" alone falls to
// kQtWithValue and takes the next argument.
const QStringList kQtJoined = {QStringLiteral("style="), QStringLiteral("stylesheet="),
                               QStringLiteral("qmljsdebugger=")};

QString helpText()
{
    return QStringLiteral(
        "Uso: tavolim [opção]\n"
        "Prepara a declaração de caracterização (o QDX, ou Plavendo) que o\n"
        "estabelecimento envia à agência ambiental com o pedido de licença.\n"
        "\n"
        "  -h, --help     mostra esta ajuda e sai\n"
        "  -v, --version  mostra a versão e sai\n"
        "\n"
        "Sem opções, abre a janela do programa. As opções do Qt para a janela\n"
        "(-platform, -style, -reverse, -session e outras) são aceitas.\n"
        "\n"
        "As declarações ficam em QDX.db, na pasta de $TAVOLIM_HOME quando\n"
        "definida, senão em ~/.local/share/Tavolim/Tavolim. Veja tavolim(1).\n");
}

CommandLine refused(const QString& fault)
{
    return {CommandLine::Action::Refuse, QStringLiteral("tavolim: %1. %2\n").arg(fault, kUsage), 2};
}

}  // namespace

CommandLine readCommandLine(const QStringList& arguments)
{
    // Only noted here and answered after the loop, so a bad argument later on still wins: "--help
    // --foo" is refused. With both set, help comes before version.
    bool help = false;
    bool version = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"-h" || argument == u"--help") {
            help = true;
            continue;
        }
        if (argument == u"-v" || argument == u"--version") {
            version = true;
            continue;
        }
        // An empty argument and a lone "-" are refused here too, since neither names an option.
        if (!argument.startsWith(u'-') || argument.size() == 1)
            return refused(QStringLiteral("argumento inesperado: %1").arg(argument));
        // Strips two dashes at most: "--style" and "-style" both give "style", but "---style"
        // leaves "-style" and is refused as unknown.
        const QString name = argument.mid(argument.startsWith(u"--") ? 2 : 1);
        if (kQtFlags.contains(name))
            continue;
        if (std::any_of(kQtJoined.begin(), kQtJoined.end(), [&](const QString& p) { return name.startsWith(p); }))
            continue;
        if (kQtWithValue.contains(name)) {
            // Steps over the value, so one that begins with a dash is not read as an option.
            // Reaching the end means the option came last, without its value.
            if (++i == arguments.size())
                return refused(QStringLiteral("falta o valor da opção %1").arg(argument));
            continue;
        }
        return refused(QStringLiteral("opção desconhecida: %1").arg(argument));
    }
    if (help)
        return {CommandLine::Action::Help, helpText(), 0};
    if (version)
        return {CommandLine::Action::Version, QStringLiteral("tavolim %1\n").arg(QStringLiteral(TAV_VERSION)), 0};
    // The default CommandLine means Run, with no text.
    return {};
}

int answerCommandLine(const CommandLine& commandLine)
{
    if (commandLine.action == CommandLine::Action::Run)
        return -1;
    const QByteArray bytes = commandLine.text.toUtf8();
    std::FILE* stream = commandLine.action == CommandLine::Action::Refuse ? stderr : stdout;
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    // An answer that could not be written (a closed or full output) is a failure.
    if (std::fflush(stream) != 0 && commandLine.exitCode == 0)
        return 1;
    // A refusal keeps its 2 even if standard error could not be written, as the test above only
    // replaces a 0.
    return commandLine.exitCode;
}

}  // namespace app
