#include "platform/accessible_combo.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace platform {

namespace {

// The chosen entry is also the list's text: the Linux bridge publishes no
// value text, but publishes a text, which readers speak after the name.
class AccessibleCombo : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleCombo(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The list of entries, and the box typed into when it has one.
    int childCount() const override { return combo()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (combo()->isEditable() && combo()->lineEdit()->rect().contains(combo()->lineEdit()->mapFromGlobal(QPoint(x, y))))
            return child(1);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override { return combo()->isEditable() ? child(1) : nullptr; }

    QString chosen() const { return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText(); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return chosen();
        return QAccessibleWidget::text(t);
    }

    // The text of the chosen entry, read only.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override
    {
        const QString all = chosen();
        if (end < 0 || end > all.size())
            end = int(all.size());
        start = qBound(0, start, end);
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(chosen().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        s.editable = combo()->isEditable();
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }
};

// A window of the program that is a plain widget (the home screen, a screen
// opened on its own) is a window to a reader, not a filler; in the frame it
// is a part of the frame's window as before.
class AccessibleWindow : public QAccessibleWidget {
public:
    explicit AccessibleWindow(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}
    QAccessible::Role role() const override
    {
        return widget()->isWindow() ? QAccessible::Window : QAccessible::Client;
    }
};

// A frame is read by its own title. Qt's own interface reads a frame inside
// another by the outer one's title ("Fonte" told as "Etapas do Processo"),
// as it reads a field inside a frame.
class AccessibleFrame : public QAccessibleWidget {
public:
    explicit AccessibleFrame(QGroupBox* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

    QGroupBox* frame() const { return static_cast<QGroupBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            if (!frame()->accessibleName().isEmpty())
                return frame()->accessibleName();
            QString title = frame()->title();
            title.replace(QLatin1String("&&"), QString(QChar(0x1)));
            title.remove(u'&');
            title.replace(QChar(0x1), u'&');
            return title.simplified();
        }
        return QAccessibleWidget::text(t);
    }

    // The frame labels what it holds, as Qt's own interface says.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found = QAccessibleWidget::relations(match);
        if (!(match & QAccessible::Labelled) || frame()->title().isEmpty())
            return found;
        for (QWidget* w : frame()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isWindow())
                if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w))
                    found.append({i, QAccessible::Labelled});
        return found;
    }
};

// A window made of the program's own classes over QWidget alone: a class
// of Qt's keeps Qt's own interface.
bool ownWindow(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    if (type != Qt::Window && type != Qt::Dialog)
        return false;
    for (const QMetaObject* m = w->metaObject(); m && m != &QWidget::staticMetaObject; m = m->superClass())
        if (QByteArray(m->className()).startsWith('Q'))
            return false;
    return true;
}

QAccessibleInterface* comboFactory(const QString& className, QObject* object)
{
    // Asked once per class of the object, most derived first: the first ask decides.
    if (auto* combo = qobject_cast<QComboBox*>(object))
        return new AccessibleCombo(combo);
    // A frame ticked on and off keeps Qt's own (the program has none).
    if (auto* frame = qobject_cast<QGroupBox*>(object); frame && !frame->isCheckable())
        return new AccessibleFrame(frame);
    // Asked first for the object's own class, before any of Qt's.
    if (auto* w = qobject_cast<QWidget*>(object); w && className == QLatin1String(object->metaObject()->className()) &&
                                                   ownWindow(w))
        return new AccessibleWindow(w);
    return nullptr;
}

}  // namespace

void installComboNames()
{
    static const bool installed = [] {
        QAccessible::installFactory(comboFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace platform
