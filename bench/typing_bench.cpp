// Typing into the long free-text boxes: the "Sugestões" box of the home
// screen, and a multi-line box as the screens make one, each sent key after
// key as fast as the keys can be taken (no event loop between them, as a
// burst of typed or pasted keys arrives). Prints the time for the count of
// characters given (default 30,000) and the time of the last thousand
// keys, which grows with the text when each key costs more than the one
// before.
//
// Usage: typing_bench [count] [words|word|screen|paragraphs ...] (default:
// all). "words" is prose into the suggestions box, "word" the same count of
// letters without a blank, "screen" prose into a screen's box, "paragraphs"
// prose with a line break every 500 characters. The last lines are
// "typing <case> ms=T".

#include "bench_fill.h"

#include "core/context.h"
#include "core/declaration_key.h"
#include "core/home.h"
#include "core/store.h"
#include "platform/appearance.h"
#include "platform/folders.h"
#include "platform/form.h"
#include "shell/F1_TelaPrincipal.h"
#include "shell/suggestions_panel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

// Past the suggestion's limit the box says so at each key; the run goes on.
struct AnsweringDialogs : bench::NoDialogs {
    platform::Answer msgBox(const QString&, platform::Buttons, platform::Icon, const QString&,
                            std::optional<platform::Answer>) override
    {
        return platform::Answer::Ok;
    }
};

struct Timing {
    double total = 0;
    double lastThousand = 0;
};

enum class Text { Words, Word, Paragraphs };

// Words of Portuguese text with its accents and a space between them, with
// a line break now and then when asked for; or one letter after another.
Timing type(QWidget* box, int count, Text kind)
{
    const QString text = kind == Text::Word ? QStringLiteral("a")
                                            : QStringLiteral("Sugestão de melhoria para a declaração: ação rápida. ");
    const bool paragraphs = kind == Text::Paragraphs;
    QElapsedTimer timer;
    timer.start();
    qint64 thousandStart = 0;
    for (int i = 0; i < count; ++i) {
        if (i == count - 1000)
            thousandStart = timer.nsecsElapsed();
        const bool breakLine = paragraphs && i % 500 == 499;
        const QString c = breakLine ? QStringLiteral("\r") : QString(text.at(i % text.size()));
        const int key = breakLine ? int(Qt::Key_Return) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, c);
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, c);
        QApplication::sendEvent(box, &release);
    }
    QApplication::processEvents();
    return {timer.nsecsElapsed() / 1e6, (timer.nsecsElapsed() - thousandStart) / 1e6};
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("TAVOLIM_HOME", dir.path().toUtf8());
    QApplication app(argc, argv);
    // The figures read the same whatever the system's language: scripts parse them.
    std::setlocale(LC_NUMERIC, "C");
    platform::initSettings();
    platform::initAppearance();
    const int count = argc > 1 ? std::atoi(argv[1]) : 30000;
    QStringList cases;
    for (int i = 2; i < argc; ++i)
        cases << QString::fromLocal8Bit(argv[i]);
    if (cases.isEmpty())
        cases = {"words", "word", "screen", "paragraphs"};

    AnsweringDialogs dialogs;
    core::Context ctx;
    ctx.dialogs = &dialogs;
    ctx.gDb = core::openStore(platform::storePath());
    ctx.db().execute(QStringLiteral("INSERT INTO EMPRS (NMUNCP, NSEQNC, DRAZAOSOCIL, ACADST) VALUES (258, 1, 'EMPRESA', '2026-03-02')"));

    auto* home = shell::F1_TelaPrincipal::instance(ctx);
    home->show();
    QApplication::setActiveWindow(home);
    home->suggestionsPanel()->Exibir(core::CompanyCode{258, 1});
    QApplication::processEvents();
    auto* suggestion = bench::control<QPlainTextEdit>(home, QStringLiteral("Text1"));

    QStringList totals;
    for (const QString& name : cases) {
        Timing t;
        if (name == QLatin1String("words") || name == QLatin1String("word")) {
            suggestion->clear();
            suggestion->setFocus();
            t = type(suggestion, count, name == QLatin1String("word") ? Text::Word : Text::Words);
            std::printf("suggestions, %s: %d characters in %9.1f ms, the last 1,000 in %8.1f ms (%lld kept)\n",
                        qPrintable(name), count, t.total, t.lastThousand, qlonglong(suggestion->toPlainText().size()));
        } else {
            // A screen's multi-line box, as frmProcs makes its description.
            QWidget screen;
            screen.resize(11715 / 15, 4000 / 15);
            auto* box = platform::form::make<QPlainTextEdit>(&screen, "txtdProcsCompl", 120, 2070, 11475, 1095);
            box->setTabChangesFocus(true);
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            screen.show();
            QApplication::setActiveWindow(&screen);
            box->setFocus();
            QApplication::processEvents();
            t = type(box, count, name == QLatin1String("paragraphs") ? Text::Paragraphs : Text::Words);
            std::printf("screen box, %s: %d characters in %9.1f ms, the last 1,000 in %8.1f ms\n", qPrintable(name),
                        count, t.total, t.lastThousand);
        }
        std::fflush(stdout);
        totals << QStringLiteral("typing %1 ms=%2").arg(name).arg(t.total, 0, 'f', 1);
    }
    for (const QString& line : totals)
        std::printf("%s\n", qPrintable(line));
    delete home;
    ctx.gDb.reset();
    return 0;
}
