/*
 * Switches a screen's dictionary search between a quick and a keyword mode and runs the keyword
 * search. connect stores the screen, controls and options that the other two methods use, so it
 * must be called first. Radio buttons then lead to switchTo, while searchKeyword wraps the search
 * in the screen's optional before and after hooks.
 */
#include "core/dictionary_search_box.h"

#include "core/context.h"
#include "core/dictionary_search.h"
#include "core/errors.h"
#include "core/screen.h"
#include "core/text_cleanup.h"
#include "platform/cursor.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <optional>

namespace core {

void DictionarySearchBox::connect(Screen& screen, const Controls& controls, Options options)
{
    screen_ = &screen;
    c_ = controls;
    o_ = std::move(options);
    // The lambdas hold this, so the object must outlive the connections.
    for (int i = 0; i < c_.options.size(); ++i) {
        QRadioButton* option = c_.options[i];
        const Mode mode = i == 1 ? Mode::Keyword : Mode::Quick;
        if (o_.switchOn == SwitchOn::Clicked) {
            QObject::connect(option, &QRadioButton::clicked, &screen, [this] {
                handled(screen_->ctx, [this] {
                    switchTo(c_.options[0]->isChecked() ? Mode::Quick : Mode::Keyword);
                });
            });
        } else {
            // Switching buttons toggles one off and one on; acting only on the latter switches
            // once.
            QObject::connect(option, &QRadioButton::toggled, &screen, [this, mode](bool on) {
                if (on)
                    handled(screen_->ctx, [this, mode] { switchTo(mode); });
            });
        }
    }
}

void DictionarySearchBox::switchTo(Mode mode)
{
    std::optional<platform::WaitCursor> wait;
    if (o_.busyCursor)
        wait.emplace();
    if (!o_.kind.isEmpty())
        screen_->ctx.gTipoPesquisa = o_.kind;
    const bool quick = mode == Mode::Quick;
    // With one list for both modes there is nothing to show or hide, so it is emptied instead.
    if (c_.quick == c_.keyword) {
        c_.quick->clear();
        c_.hint->setText(quick ? o_.quickHint : o_.keywordHint);
        if (quick && o_.refill)
            o_.refill();
    } else if (quick) {
        c_.hint->setText(o_.quickHint);
        c_.keyword->hide();
        // In Over mode the quick list was never hidden, only covered.
        if (o_.keywordList != KeywordList::Over)
            c_.quick->show();
        for (QWidget* w : o_.shownForQuick)
            w->show();
    } else {
        c_.hint->setText(o_.keywordHint);
        if (o_.keywordList == KeywordList::InPlace)
            c_.keyword->setGeometry(c_.quick->geometry());
        c_.keyword->clear();
        c_.keyword->show();
        if (o_.keywordList == KeywordList::Over)
            c_.keyword->raise();
        else
            c_.quick->hide();
    }
    for (QLineEdit* box : o_.cleared)
        box->clear();
    c_.box->clear();
    // Always ignores the box's state, WhenShown needs it visible, and any other setting needs it
    // visible and enabled.
    const bool focusable = o_.focus == Focus::Always ||
                           (c_.box->isVisible() && (o_.focus == Focus::WhenShown || c_.box->isEnabled()));
    if (focusable)
        c_.box->setFocus();
}

void DictionarySearchBox::searchKeyword()
{
    Searched s;
    s.keyword = c_.box->text();
    if (o_.skipBlank && trimBlanks(s.keyword).isEmpty())
        return;
    s.kept = s.keyword.trimmed().isEmpty() ? QString() : s.keyword;
    Context& ctx = screen_->ctx;
    if (!o_.kind.isEmpty() && o_.kindOnSearch)
        ctx.gTipoPesquisa = o_.kind;
    if (o_.before)
        o_.before(s);
    // Noted before the search, which may hide the box when a new item is accepted; the after hook
    // learns of that through boxHidden.
    const bool shown = !c_.box->isHidden();
    if (o_.search)
        o_.search(c_.box, c_.keyword);
    else
        Pesquisar_Dicionario(ctx, c_.box, c_.keyword);
    s.boxHidden = shown && c_.box->isHidden();
    if (o_.after)
        o_.after(s);
    if (!o_.foundHint.isEmpty() && c_.keyword->count() > 0)
        c_.hint->setText(o_.foundHint);
}

}  // namespace core
