/*
 * Keeps list widgets in order as entries are added, finds entries by their beginning or by their
 * code, and ties a search box to its list. Whether a list is sorted is kept as a property on the
 * widget itself, which AddItem reads at each insertion. The prefix search in Localizar_Lista
 * serves both kinds of search box and AutoCompletar, and its only result is the list's current
 * row. What a choice does is left to the caller's choose.
 */
#include "core/list_search.h"

#include "platform/events.h"
#include "platform/text_start.h"

#include <QCollator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace core {

namespace {

const char* const kSortedProperty = "Sorted";

const QCollator& listCollator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// Enter in the list (Space too when asked) and a double click on it choose.
void listChooses(QListWidget* list, const std::function<void()>& choose, bool spaceChooses)
{
    platform::onKeyDown(list, [choose, spaceChooses](QKeyEvent* e) {
        if (!platform::isEnter(e) && !(spaceChooses && e->key() == Qt::Key_Space))
            return false;
        choose();
        return true;
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [choose] { choose(); });
}

}  // namespace

// Sets the flag and moves no entry already in the list. AddItem's search relies on those being in
// order, so a list is marked before it is filled.
void setSorted(QListWidget* lst, bool sorted)
{
    lst->setProperty(kSortedProperty, sorted);
}

bool isSorted(const QListWidget* lst)
{
    // A list that was never marked has no such property, and the invalid value reads as false, so
    // it counts as unsorted.
    return lst->property(kSortedProperty).toBool();
}

int AddItem(QListWidget* lst, const QString& text, const QVariant& itemData)
{
    int row = lst->count();
    if (isSorted(lst)) {
        // After every entry that sorts before or with it.
        int lo = 0;
        int hi = lst->count();
        // Entries before lo sort before or with the text, those from hi on sort after it. With A,
        // C, C, E and a new c, lo and hi go from 0 and 4 to 3 and 4, then to 3 and 3, so c lands
        // in row 3, behind both equals.
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (listCollator().compare(lst->item(mid)->text(), text) <= 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        row = lo;
    }
    auto* item = new QListWidgetItem(text);
    item->setData(kItemData, itemData);
    lst->insertItem(row, item);
    return row;
}

void Localizar_Lista(QLineEdit* txt, QListWidget* lst)
{
    const QString typed = txt->text();
    if (typed.isEmpty() && lst->count() > 0) {
        lst->setCurrentRow(0);
        return;
    }
    const QString wanted = typed.toUpper();
    for (int i = 0; i < lst->count(); ++i) {
        // The entry is cut to the typed length before upper-casing, because upper-casing can
        // lengthen a text (ß becomes SS).
        if (lst->item(i)->text().left(typed.size()).toUpper() == wanted) {
            lst->setCurrentRow(i);
            return;
        }
    }
}

bool selectCode(QListWidget* lst, const QVariant& code)
{
    // Codes come as numbers from the store and as text from hidden boxes.
    const QString wanted = code.isNull() ? QString() : code.toString().trimmed();
    if (wanted.isEmpty())
        return false;
    for (int i = 0; i < lst->count(); ++i) {
        QListWidgetItem* item = lst->item(i);
        // Both sides are compared as trimmed text, so the number 12 finds an entry that carries
        // "12 ".
        if (item->data(kItemData).toString().trimmed() == wanted) {
            lst->setCurrentItem(item);
            lst->scrollToItem(item);
            return true;
        }
    }
    return false;
}

void selectCodeOrFirst(QListWidget* lst, const QVariant& code)
{
    if (!selectCode(lst, code) && lst->count() > 0)
        lst->setCurrentRow(0);
}

void AutoCompletar(qint16& KeyAscii, QLineEdit* txt, QListWidget* lst)
{
    const QString text = txt->text();
    // The selection is taken to be at the end, as this function leaves it. With "Santos" shown and
    // "ntos" selected, typed is "Sa"; the key n makes "San", p becomes 3, and "tos" ends up
    // selected.
    const QString typed = text.left(text.size() - txt->selectedText().size());
    if (KeyAscii == 8) {
        if (typed.size() < 2)
            return;
        txt->setText(typed.chopped(1));
    } else {
        txt->setText(typed + QChar(char16_t(quint16(KeyAscii))));
    }
    const int p = int(txt->text().size());
    KeyAscii = 0;
    Localizar_Lista(txt, lst);
    // After a search without a match this is still the earlier entry, whose text comes back into
    // the box. With no current entry the box is emptied and start is held down to 0.
    const QListWidgetItem* current = lst->currentItem();
    txt->setText(current ? current->text() : QString());
    const int start = qMin(p, int(txt->text().size()));
    txt->setSelection(start, int(txt->text().size()) - start);
    txt->setFocus();
}

void onChoose(QListWidget* lst, std::function<void()> choose)
{
    QObject::connect(lst, &QListWidget::itemDoubleClicked, lst, [choose] { choose(); });
    // On the press, whatever the shift state: the release of an Enter that
    // closed a message box lands here too. A held key chooses once.
    platform::onKeyDown(lst, [choose](QKeyEvent* key) {
        if (!platform::isEnter(key))
            return false;
        if (!key->isAutoRepeat())
            choose();
        return true;
    });
}

void searchPickList(QLineEdit* box, QListWidget* list, std::function<void()> choose, EmptyEnter empty,
                    bool spaceChooses)
{
    platform::selectOnEntry(box);
    QObject::connect(box, &QLineEdit::textChanged, box, [box, list](const QString& text) {
        // Emptying the box leaves the list's selection where it was, while followingSearch goes
        // back to the first entry.
        if (!text.isEmpty())
            Localizar_Lista(box, list);
    });
    platform::onKeyDown(box, [box, list, choose, empty](QKeyEvent* e) {
        if (e->key() == Qt::Key_Down) {
            list->setFocus();
            return true;
        }
        if (!platform::isEnter(e))
            return false;
        if (!box->text().isEmpty() || empty == EmptyEnter::Chooses) {
            choose();
            return true;
        }
        // Reached with an empty box only; PassesOn gives false here, which leaves the Enter
        // untaken.
        return empty == EmptyEnter::Taken;
    });
    listChooses(list, choose, spaceChooses);
}

void followingSearch(QLineEdit* box, QListWidget* list, std::function<void()> choose,
                     std::function<bool(const QString& text)> enterChooses, bool spaceChooses)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box, list] { Localizar_Lista(box, list); });
    platform::onKeyDown(box, [box, list, choose, enterChooses](QKeyEvent* e) {
        if (e->key() == Qt::Key_Down) {
            list->setFocus();
            return true;
        }
        if (!platform::isEnter(e))
            return false;
        if (enterChooses(box->text()))
            choose();
        return true;
    });
    listChooses(list, choose, spaceChooses);
}

}  // namespace core
