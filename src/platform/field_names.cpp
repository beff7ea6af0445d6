#include "platform/field_names.h"

#include "platform/accessible_combo.h"
#include "platform/caption_layout.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

#include <algorithm>

namespace platform::form {

namespace {

using captions::captionText;
using captions::isField;
using captions::Item;
using captions::kSlack;
using captions::sameRow;
using captions::Layout;

// The kinds whose accessible name Qt takes from a buddy beside them.
bool namedByBuddy(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w);
}

// An option, or a command answering a question beside it ("Deseja gerar o
// disquete ?" Sim Não).
bool isOption(const QWidget* w, const char* text)
{
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b)
        return false;
    QString shown = b->text();
    shown.remove(u'&');
    return shown.trimmed().compare(QString::fromUtf8(text), Qt::CaseInsensitive) == 0;
}

// Each "Sim" with its "Não" beside it carries the question both answer.
void describePairs(const Layout& layout)
{
    for (const Item& yes : layout.items()) {
        if (!isOption(yes.w, "Sim"))
            continue;
        for (const Item& no : layout.items()) {
            if (!isOption(no.w, "Não") || no.w->parentWidget() != yes.w->parentWidget() || !sameRow(no.r, yes.r) ||
                !yes.w->accessibleDescription().isEmpty() || !no.w->accessibleDescription().isEmpty())
                continue;
            const Item& first = yes.r.left() <= no.r.left() ? yes : no;
            const Item* asked = layout.before(first, true);
            if (!asked)
                asked = layout.over(yes, true);
            if (!asked)
                asked = layout.over(no, true);
            QString question = asked ? captionText(static_cast<QLabel*>(asked->w)) : QString();
            if (question.isEmpty() && yes.frame)
                question = yes.frame->title().remove(u'&').simplified();
            if (question.isEmpty())
                continue;
            yes.w->setAccessibleDescription(question);
            no.w->setAccessibleDescription(question);
        }
    }
}

bool namedAlready(const QWidget* w)
{
    if (!w->accessibleName().isEmpty())
        return true;
    for (const QLabel* l : w->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->buddy() == w)
            return true;
    return false;
}

struct Cell {
    const Item* field;
    const Item* row;     // the nearest caption before it on its row
    const Item* column;  // the nearest caption over it
};

// In a table the row caption heads fields lined up on its row, and the
// column caption fields lined up under it.
bool inTable(const std::vector<Cell>& cells, const Cell& c)
{
    if (!c.row || !c.column)
        return false;
    int onRow = 0, inColumn = 0;
    for (const Cell& o : cells) {
        onRow += o.row == c.row && qAbs(o.field->r.top() - c.field->r.top()) <= kSlack ? 1 : 0;
        inColumn += o.column == c.column && qAbs(o.field->r.left() - c.field->r.left()) <= kSlack ? 1 : 0;
    }
    return onRow > 1 && inColumn > 1;
}

// A column read as another is told apart by the nearest column before it
// that reads otherwise, in the same band of headings.
QString columnName(const Layout& layout, const std::vector<Cell>& table, const Cell& c)
{
    QRect band;
    const QString column = layout.stacked(c.column, &band);
    const Item* before = nullptr;
    bool namesake = false;
    for (const Cell& o : table) {
        QRect other;
        const QString heading = layout.stacked(o.column, &other);
        namesake = namesake || (o.column != c.column && heading == column);
        if (other.right() <= band.left() + kSlack && other.top() <= band.bottom() && other.bottom() >= band.top() &&
            heading != column && (!before || o.column->r.right() > before->r.right()))
            before = o.column;
    }
    return namesake && before ? layout.stacked(before) + QStringLiteral(", ") + column : column;
}

QString text(const Item* caption)
{
    return captionText(static_cast<QLabel*>(caption->w));
}

// Tab and Shift+Tab in a list's open entries close them and go on from
// the list, as from the list closed: a list the program opened by itself
// is no trap for the keys.
class PopupKeys : public QObject {
public:
    explicit PopupKeys(QComboBox* combo) : QObject(combo), combo_(combo) { combo->view()->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            return false;
        QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        combo_->hidePopup();
        QCoreApplication::sendEvent(combo_, &again);
        return true;
    }

private:
    QComboBox* combo_;
};

QString titleOf(const QGroupBox* frame)
{
    QString title = frame->title();
    title.remove(u'&');
    return title.simplified();
}

// A grid is read by its own caption: the title of the frame it alone fills,
// else the caption just over it. Frames around several grids would give
// them all one name, the frame's.
void nameGrids(QWidget* screen)
{
    for (auto* grid : screen->findChildren<QTableView*>()) {
        if (!grid->accessibleName().isEmpty())
            continue;
        QWidget* parent = grid->parentWidget();
        auto* frame = qobject_cast<QGroupBox*>(parent);
        if (frame && !titleOf(frame).isEmpty() &&
            frame->findChildren<QTableView*>(Qt::FindDirectChildrenOnly).size() == 1) {
            grid->setAccessibleName(titleOf(frame));
            continue;
        }
        const QRect g = grid->geometry();
        const QLabel* caption = nullptr;
        for (const QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            const QRect r = l->geometry();
            if (r.bottom() > g.top() + kSlack || g.top() - r.bottom() > 2 * kSlack + r.height() ||
                r.right() < g.left() || r.left() > g.right() || captionText(l).isEmpty())
                continue;
            if (!caption || r.bottom() > caption->geometry().bottom())
                caption = l;
        }
        if (caption)
            grid->setAccessibleName(captionText(caption));
    }
}

}  // namespace

void nameFields(QWidget* screen)
{
    installComboNames();
    const Layout layout(screen);
    std::vector<Cell> cells;
    for (const Item& f : layout.items())
        if (!f.caption && isField(f.w))
            cells.push_back({&f, layout.before(f, false), layout.over(f, false)});

    // Every field outside a table has one caption: beside it, over it, or
    // before the fields of its row.
    std::vector<Cell> table;
    std::vector<std::pair<const Item*, const Item*>> single;
    QSet<const Item*> used;
    for (const Cell& c : cells) {
        if (inTable(cells, c)) {
            table.push_back(c);
            used << c.row << c.column;
            continue;
        }
        const Item* caption = layout.before(*c.field, true);
        if (!caption)
            caption = layout.over(*c.field, true);
        if (!caption)
            caption = c.row;
        if (caption) {
            single.emplace_back(c.field, caption);
            used << caption;
        }
    }
    // A caption that reads as another one is told apart by the heading it stands under.
    const auto underHeading = [&](const Item* caption, bool namesake) {
        const Item* h = namesake ? layout.heading(caption, used) : nullptr;
        return h ? text(h) + QStringLiteral(", ") + text(caption) : text(caption);
    };

    for (const Cell& c : table) {
        if (namedAlready(c.field->w))
            continue;
        const bool namesake = std::any_of(table.cbegin(), table.cend(), [&](const Cell& o) {
            return o.row != c.row && text(o.row) == text(c.row);
        });
        c.field->w->setAccessibleName(underHeading(c.row, namesake) + QStringLiteral(", ") +
                                      columnName(layout, table, c));
    }

    for (const auto& [field, caption] : single) {
        QWidget* w = field->w;
        auto* label = static_cast<QLabel*>(caption->w);
        const bool named = namedAlready(w);
        if (!label->buddy())
            label->setBuddy(w);
        if (named)
            continue;
        bool namesake = false, besideNamesake = false;
        for (const auto& other : single)
            if (other.second != caption && text(other.second) == text(caption)) {
                namesake = true;
                besideNamesake = besideNamesake || (other.second->frame == caption->frame &&
                                                    sameRow(other.second->r, caption->r));
            }
        QString name = underHeading(caption, namesake);
        // Without a heading, namesakes on one row go with the caption before each ("Potência, Unidade").
        if (besideNamesake && name == text(caption))
            if (const Item* before = layout.captionBefore(caption))
                name = text(before) + QStringLiteral(", ") + name;
        // Qt reads a buddy beside the field itself, and follows its caption as it changes.
        if (name != text(caption) || label->buddy() != w || label->parentWidget() != w->parentWidget() ||
            !namedByBuddy(w))
            w->setAccessibleName(name);
    }
    describePairs(layout);
    nameGrids(screen);
    for (auto* combo : screen->findChildren<QComboBox*>()) {
        // Its entries, opened, are read under the list's name.
        if (QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo);
            list && combo->view()->accessibleName().isEmpty())
            combo->view()->setAccessibleName(list->text(QAccessible::Name));
        new PopupKeys(combo);
    }
    // An editable list's own box is read apart from its list: it goes by the list's name.
    for (auto* combo : screen->findChildren<QComboBox*>()) {
        QLineEdit* box = combo->isEditable() ? combo->lineEdit() : nullptr;
        if (!box || !box->accessibleName().isEmpty())
            continue;
        if (QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo))
            box->setAccessibleName(list->text(QAccessible::Name));
    }
}

void nameSearch(QWidget* box, const QString& what, std::initializer_list<QWidget*> lists)
{
    if (box)
        box->setAccessibleName(QStringLiteral("Pesquisa de ") + what);
    for (QWidget* list : lists)
        list->setAccessibleName(what);
}

}  // namespace platform::form
