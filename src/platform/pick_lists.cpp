#include "platform/pick_lists.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QSignalBlocker>

namespace platform {

namespace {

class FirstArrow : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keys that go to the first entry from none; End and PageDown go
        // on from the first as it is.
        const bool toFirst = key->key() == Qt::Key_Down || key->key() == Qt::Key_Up || key->key() == Qt::Key_Home ||
                             key->key() == Qt::Key_PageUp;
        if (!toFirst || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        // A list box, or the list a drop-down box opens: either is a list view.
        if (auto* view = qobject_cast<QListView*>(watched)) {
            QItemSelectionModel* selection = view->selectionModel();
            if (!selection || selection->hasSelection() || !view->model() ||
                view->model()->rowCount(view->rootIndex()) == 0)
                return false;
            // Back to no entry at all, unannounced: from there Qt's own key
            // goes to the first entry and chooses it, telling of it as ever.
            const QSignalBlocker quiet(view);
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            return false;
        }
        auto* box = qobject_cast<QComboBox*>(watched);
        if (!box || box->currentIndex() >= 0 || box->count() == 0)
            return false;
        const bool up = key->key() == Qt::Key_Up || key->key() == Qt::Key_PageUp;
        // A closed box showing an entry's text (its blank first entry, the
        // text an editable one was given) stands on that entry: the arrow
        // goes on from it, so that the entry shown changes.
        const int shown = box->findText(box->currentText());
        const bool down = key->key() == Qt::Key_Down;
        if (shown >= 0 && ((down && shown + 1 < box->count()) || (up && shown > 0))) {
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(shown);
            return false;
        }
        // Else it goes down to its first entry by itself; up, it does the same.
        if (!up)
            return false;
        QKeyEvent first(QEvent::KeyPress, Qt::Key_Down, key->modifiers(), key->text(), key->isAutoRepeat());
        QApplication::sendEvent(box, &first);
        return true;
    }
};

}  // namespace

void firstArrowTakesFirstEntry()
{
    static FirstArrow* filter = [] {
        auto* f = new FirstArrow;
        qApp->installEventFilter(f);
        return f;
    }();
    Q_UNUSED(filter);
}

}  // namespace platform
