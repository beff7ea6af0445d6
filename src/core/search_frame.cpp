/*
 * Builds the controls a screen uses to search a dictionary: the pick list, the frame with the two
 * search options, and the text of its note. The functions share no state and call none of each
 * other. A screen passes the same keyword caption to searchNote and to SearchFrame::build, then
 * hands build the finished note, so that the text names the option as the radio button shows it.
 */
#include "core/search_frame.h"

#include "core/list_search.h"
#include "platform/events.h"
#include "platform/form.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>

namespace core {

namespace form = platform::form;

QListWidget* pickList(QWidget* parent, const char* name, int left, int top, int width, int height, bool sorted)
{
    auto* list = form::make<QListWidget>(parent, name, left, top, width, height);
    setSorted(list, sorted);
    // Without tracking, Qt reports moves only while a button is held, and the tip would not follow
    // a hovering pointer.
    list->viewport()->setMouseTracking(true);
    platform::onEvent(list->viewport(), {QEvent::MouseMove}, [list](QEvent* e) {
        // itemAt takes viewport coordinates, which the event already has because it is the
        // viewport that is watched.
        QListWidgetItem* item = list->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        list->setToolTip(item ? item->text() : QString());
        return false;
    });
    return list;
}

QString searchNote(const QString& keywordCaption, bool lastStepOnItsOwnLine)
{
    QString option = keywordCaption;
    // The text before the option already ends in "Por ", so "Por Palavra-Chave" goes in as
    // "Palavra-Chave".
    option.remove(QLatin1String("Por "));
    // Joined, not filled in with arg(): a marker before "5." would read as %25.
    return QStringLiteral("Não encontrada a descrição desejada (Pesquisa Rápida) :\n1. Clique na opção Por ") + option +
           QStringLiteral(";\n2. Digite uma palavra contida na descrição desejada e aperte a tecla ENTER;\n"
                          "3. O programa localizará descrições que contenham a palavra digitada;\n"
                          "4. Não localizando a descrição desejada, o usuário poderá incluir essa nova descrição") +
           (lastStepOnItsOwnLine ? u'\n' : u' ') + QStringLiteral("5. Complete a descrição.");
}

SearchFrame SearchFrame::build(QWidget* parent, int left, int top, int height, Names names,
                               const QString& keywordCaption, const QString& note)
{
    SearchFrame f;
    f.fraPesquisa = form::frame(parent, "fraPesquisa", QStringLiteral("Pesquisa"), left, top, 8000, height);
    const QString captions[] = {QStringLiteral("Pesquisa Rápida"), keywordCaption};
    for (int i = 0; i < 2; ++i) {
        const QByteArray name = QStringLiteral("OptPesquisa(%1)").arg(i).toLatin1();
        f.OptPesquisa << form::make<QRadioButton>(f.fraPesquisa, name.constData(), 120, 300 + i * 360, 2000, 315,
                                                  captions[i]);
    }
    f.OptPesquisa[0]->setChecked(true);
    // Sizes follow the outer height: 2000 gives an inner frame of 1610 and a note of 1430, so the
    // height must stay above 570.
    f.inner = form::frame(f.fraPesquisa, names.inner, QString(), 2250, 300, 5580, height - 390);
    f.note = form::label(f.inner, names.note, note, 90, 120, 5400, height - 570);
    f.note->setWordWrap(true);
    f.note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form::fitLines(f.note);
    return f;
}

}  // namespace core
