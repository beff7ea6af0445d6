#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace testing_support {

// A control the test asked for and the screen does not have (or has twice):
// the test stops where it asked, with what it asked for.
class MissingControl : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The control of a screen by its object name. A missing screen or control, a
// control of another type or two of that name fail the test and stop it.
template <class W>
W* control(const QObject* screen, const QString& name)
{
    QList<W*> found;
    if (screen)
        found = screen->findChildren<W*>(name);
    if (found.size() == 1)
        return found.front();
    std::string what;
    if (!screen)
        what = "no screen to look for ";
    else
        what = std::string(screen->metaObject()->className()) + " \"" + screen->objectName().toStdString() + "\" has " +
               (found.isEmpty() ? "no " : "more than one ");
    what += std::string(W::staticMetaObject.className()) + " named \"" + name.toStdString() + "\"";
    ADD_FAILURE() << what;
    throw MissingControl(what);
}

// A control of an array, as the screen names it: "optUnidd(1)".
template <class W>
W* control(const QObject* screen, const QString& array, int index)
{
    return control<W>(screen, QStringLiteral("%1(%2)").arg(array).arg(index));
}

// Every control of an array, from its first index (0, or 1 where the screen
// numbers from 1) to the first one missing.
template <class W>
QList<W*> controls(const QObject* screen, const QString& array)
{
    const auto has = [&](int i) {
        return screen && screen->findChild<W*>(QStringLiteral("%1(%2)").arg(array).arg(i));
    };
    QList<W*> all;
    for (int i = has(0) ? 0 : 1; has(i); ++i)
        all << control<W>(screen, array, i);
    if (all.isEmpty())
        control<W>(screen, array, 0);
    return all;
}

// The same lookup under its older name.
template <class W>
W* find(const QObject* screen, const QString& name)
{
    return control<W>(screen, name);
}

// Shows a screen as the active window, so that focus and key events behave.
inline void showActive(QWidget* w)
{
    w->show();
    w->window()->activateWindow();
    QApplication::setActiveWindow(w->window());
    EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
}

// Types text into a control with real key events, so key filters run.
inline void type(QWidget* w, const QString& text)
{
    w->setFocus();
    QTest::keyClicks(w, text);
}

// The pointer moving over a control, as the window system reports it.
inline void hover(QWidget* w)
{
    const QPointF local(1, 1);
    QMouseEvent move(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// A real click at the middle of the control (buttons, link labels).
inline void click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

// Runs the pending events, deferred deletions included, as the event loop would.
inline void settle()
{
    // A deletion can post another (a screen takes its window along).
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

inline QWidget* focused()
{
    return QApplication::focusWidget();
}

// Tab pressed from the control in focus, round the screen: the controls the
// focus went to, in order, until it is back where it started (or after the
// presses given, for a chain that changes as it is walked).
inline QList<QWidget*> tabRound(int presses = 80)
{
    QList<QWidget*> went;
    QWidget* start = focused();
    for (int i = 0; i < presses && focused(); ++i) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        went << focused();
        if (focused() == start)
            break;
    }
    return went;
}

// The controls' names, in order.
inline QString names(const QList<QWidget*>& controls)
{
    QStringList out;
    for (const QWidget* w : controls)
        out << (w ? w->objectName() : QStringLiteral("(none)"));
    return out.join(u' ');
}

// The controls of the screen that Tab stops at as it stands and that are not
// among those it went to, by name. An option group is one stop: Tab enters
// it at its ticked option. Left out: the controls named as handing the focus
// on as they are entered (a box whose list is drawn over it).
inline QStringList missedByTab(const QWidget* screen, const QList<QWidget*>& went, const QStringList& handOn = {})
{
    const auto reached = [&](const QWidget* w) {
        if (went.contains(w))
            return true;
        const auto* option = qobject_cast<const QAbstractButton*>(w);
        if (!option || !w->inherits("QRadioButton") || !option->autoExclusive())
            return false;
        for (const QWidget* other : went)
            if (other && other->parentWidget() == w->parentWidget() && other->inherits("QRadioButton"))
                return true;
        return false;
    };
    QStringList missed;
    for (QWidget* w : screen->findChildren<QWidget*>())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
            w->window() == screen->window() && !reached(w) && !handOn.contains(w->objectName()))
            missed << w->objectName();
    return missed;
}

}  // namespace testing_support
