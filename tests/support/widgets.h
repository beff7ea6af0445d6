#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace testing_support {

// The control of a screen by its name; fails the test when it is missing.
template <class W>
W* find(QObject* screen, const QString& name)
{
    W* w = screen->findChild<W*>(name);
    if (!w)
        ADD_FAILURE() << "no control named " << name.toStdString();
    return w;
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

}  // namespace testing_support
